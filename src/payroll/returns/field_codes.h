#pragma once

#include <QString>

// The codes of the return's fields, which are also the names of the return tables' columns: three letters and a line
// number, sometimes followed by letters of a variant ("ADB071J"). Codes come in any letter case, as titles and
// summary rows hold them; columns compare without it.
namespace zan::returns {

/// The variants of a field that a letter after its line number names.
enum class Variant : char16_t {
    SingleContribution = u'J', ///< From posting period 2020-07: the field of the single social-security contribution.
    Relief2020 = u'D',         ///< The part under the contribution relief of 2020.
    PlusCard = u'p',           ///< Start card plus, before 2010.
    ExtraCard = u'e',          ///< Start card extra, before 2010.
    StartCard = u's',
    AllowanceBase = u'a', ///< Of the social contribution tax's allowances, a base.
    Allowance = u'k',     ///< Of the same, an amount.
    ExpectedRaise = u'n', ///< The allowance for the expected wage raise of 2012 and 2013.
};

/// "ADB071" with SingleContribution gives "ADB071J".
QString withVariant(const QString& code, Variant variant);

/// The part of a line's income that an income-tax allowance exempts, named by the third letter of the line's code.
enum class ExemptPart : char16_t {
    MothersOfFour = u'E',
    UnderTwentyFive = u'F',
    MothersUnderThirty = u'G',
};

/// "ADO181" with MothersOfFour gives "ADE181".
QString exemptPartOf(const QString& code, ExemptPart part);

/// The prefixes of an income line's fields.
namespace prefix {
inline constexpr char16_t gross[] = u"ADB";   ///< The gross income of the line.
inline constexpr char16_t cost[] = u"ADM";    ///< The costs deducted from the gross.
inline constexpr char16_t income[] = u"ADO";  ///< Gross less costs.
inline constexpr char16_t method[] = u"ADK";  ///< The cost method's code.
inline constexpr char16_t advance[] = u"ADA"; ///< The tax advance of the line.
} // namespace prefix

/// The same line under another prefix: sameLine("ADB181", prefix::cost) is "ADM181".
QString sameLine(const QString& code, QStringView otherPrefix);

/// The first three letters in capitals: "ADB".
QString prefixOf(const QString& code);

/// The routing's test: a code is `other` when it begins with it, so that a code with a variant still is the code
/// without one ("ADJ85J" is "ADJ85"). Letter case does not count.
bool isCode(const QString& code, QStringView other);

} // namespace zan::returns
