/*
 * Classifies free-text names by the word fragments found in them and gives the kinds as a set. The
 * tests of a set do not exclude one another: a text can have several kinds at once or none, and
 * the order of the tests carries no priority. Words does the matching, in any letter case or
 * exactly as written. benefitInKindDeduction works on whole names instead, to get from a payment
 * title to its deduction item.
 */
#include "payroll/rules/kinds.h"

#include "core/text.h"
#include "payroll/rules/dictionaries.h"
#include "rows/berjogcm.h"

#include <algorithm>

namespace zan {
namespace {

/// The words of one text, asked in any letter case or as written.
class Words {
public:
    explicit Words(const QString& text) : m_text(text) {}

    // Matches inside words too, so a fragment such as "tan" is also found in "tanul".
    bool any(QStringView word) const { return m_text.contains(word, Qt::CaseInsensitive); }
    // Both fragments must occur, but in any order and at any distance.
    bool any(QStringView word, QStringView other) const { return any(word) && any(other); }
    bool written(QStringView word) const { return m_text.contains(word, Qt::CaseSensitive); }
    bool written(QStringView word, QStringView other) const { return written(word) && written(other); }
    // Leading blanks are ignored here, while the other tests on the text take it as it stands.
    bool beginsWith(QStringView word) const { return m_text.trimmed().startsWith(word, Qt::CaseInsensitive); }
    /// An empty text is a part of nothing.
    bool partOf(QStringView whole) const
    {
        // The search runs the other way round: the text is looked for in the list, so "GYED" is
        // part of "GYED,GYES" and "gyed" is not. Without the check for empty, a blank name would
        // match, since every string contains the empty one.
        const QString text = m_text.trimmed();
        return !text.isEmpty() && whole.contains(text, Qt::CaseSensitive);
    }

private:
    // A reference, not a copy: the text must outlive this object.
    const QString& m_text;
};

} // namespace

DeductionKinds deductionKindsOf(const QString& text)
{
    using enum DeductionKind;
    // "Magánnyugdíjpénztári tagdíj" gets PrivatePensionFund, FundFee and MembershipFee together.
    // "Bérelőleg" is both WageAdvance and Advance, but "Fizetési előleg" only Advance, since
    // WageAdvance looks at the beginning.
    const Words w(text);
    return DeductionKinds()
        .addIf(w.any(u"gyer", u"tart"), ChildSupport)
        .addIf(w.any(u"tan", u"szer"), StudyContract)
        .addIf(w.any(u"letilt"), Garnishment)
        .addIf(w.any(u"letiltás"), GarnishmentOrder)
        .addIf(w.any(u"kieg", u"nyug"), SupplementaryPensionFund)
        .addIf(w.any(u"mag", u"nyug"), PrivatePensionFund)
        .addIf(w.any(u"munk", u"nyug"), EmployersPensionFund)
        .addIf(w.any(u"külön", u"adó"), SpecialTax)
        .addIf(w.any(u"szaksz"), UnionFee)
        .addIf(w.any(u"nyug") || w.any(u"seg"), FundFee)
        .addIf(w.any(u"dim", u"munk"), EmployersFundPayment)
        .addIf(w.written(u"tagdíj"), MembershipFee)
        .addIf(w.beginsWith(u"bérelőleg"), WageAdvance)
        .addIf(w.any(u"előleg"), Advance);
}

ObligationKinds obligationKindsOf(const QString& text)
{
    // The letter case counts here: "dim" or "DIM" does not make a voluntary fund, though the
    // deduction test accepts them.
    return ObligationKinds().addIf(Words(text).written(u"Dim"), ObligationKind::VoluntaryFund);
}

EmploymentKinds employmentKindsOf(const QString& text)
{
    // "gyes mellett" and "gyed mellett" each give the general kind and their own one.
    const Words w(text);
    return EmploymentKinds()
        .addIf(w.any(u"tanul"), EmploymentKind::Student)
        .addIf(w.any(u"gyes mellett") || w.any(u"gyed mellett"), EmploymentKind::BesideChildCare)
        .addIf(w.any(u"gyed mellett"), EmploymentKind::BesideChildCareFee)
        .addIf(w.any(u"gyes mellett"), EmploymentKind::BesideChildCareAid);
}

TitleKinds titleKindsOf(const QString& name)
{
    using enum SpecialTitle;
    // Kinds in any case and as written can differ for one name. "Fizetett ünnep" is Holiday,
    // PaidHoliday and HolidayAsWritten, but not PaidHolidayAsWritten, because its "Fiz" has a
    // capital. Changing the case of a stored name can therefore change its kinds.
    const Words w(name);
    return TitleKinds()
        .addIf(w.any(u"alapbér"), BasePay)
        .addIf(w.any(u"műszakpótlék"), ShiftAllowance)
        .addIf(w.any(u"pótlék"), Supplement)
        .addIf(w.any(u"túlóra"), Overtime)
        .addIf(w.any(u"végkiel"), Severance)
        .addIf(w.any(u"ünnep"), Holiday)
        .addIf(w.any(u"szab"), Leave)
        .addIf(w.any(u"szab", u"megv"), LeaveRedemption)
        .addIf(w.any(u"szab", u"fiz"), PaidLeave)
        .addIf(w.any(u"fiz", u"ünn"), PaidHoliday)
        .addIf(w.any(u"csal", u"pót"), FamilyAllowance)
        .addIf(w.any(u"nyug"), PensionFund)
        .addIf(w.any(u"nyelv"), LanguageAllowance)
        .addIf(w.any(u"jutalom"), Bonus)
        .addIf(w.any(u"részesedés"), ProfitShare)
        .addIf(w.any(u"egysz", u"fogl"), SimplifiedEmployment)
        .addIf(w.written(u"tag"), CompanyMember)
        .addIf(w.written(u"kerek"), Rounding)
        .addIf(w.any(u"kerek"), RoundingInAnyCase)
        .addIf(w.written(u"nyug"), ForPensioners)
        .addIf(w.written(u"ünnep"), HolidayAsWritten)
        .addIf(w.written(u"szab"), LeaveAsWritten)
        .addIf(w.written(u"bet", u"szab"), SickLeaveAsWritten)
        .addIf(w.written(u"fiz", u"szab"), PaidLeaveAsWritten)
        .addIf(w.written(u"fiz", u"ünn"), PaidHolidayAsWritten)
        .addIf(w.written(u"beteg"), SickPayAsWritten)
        .addIf(w.partOf(u"GYED,GYES"), ChildCareBenefit)
        .addIf(w.any(u"jutalom") || w.any(u"prémium"), BonusOrPremium)
        .addIf(w.written(u"túlóra") && !w.written(u"pótlék"), OvertimeHours);
}

TitleKinds titleKindsOf(const Berjogcm& title)
{
    // Only the name decides; no other column of the title is looked at.
    return titleKindsOf(title.jog11);
}

const Zankodszo* benefitInKindDeduction(const Dictionaries& dictionaries, const Berjogcm& title)
{
    const auto& kinds = dictionaries.items(Dictionary::DeductionKind);
    // The title "Étkezés" belongs to the deduction item "Étkezés miatt"; letter case and outer
    // blanks do not matter.
    const QString name = trim(title.jog11) + " miatt";
    const auto kind = std::ranges::find_if(
        kinds, [&](const Zankodszo& item) { return trim(item.kod3).compare(name, Qt::CaseInsensitive) == 0; });
    // Null when no item has that name, the first one when several do. The pointer leads into the
    // list of items, so it is valid only as long as that list is.
    return kind != kinds.end() ? &*kind : nullptr;
}

} // namespace zan
