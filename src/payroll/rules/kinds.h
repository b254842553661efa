#pragma once

#include <QString>

#include <cstdint>

// The rules that follow from the words of a dictionary item's text or of a payment title's name. The words are read
// here and nowhere else: the rulebook resolves every item and title once, and the rules ask the kind. A company that
// renames an item keeps its kind as long as the words stay in the name.
namespace zan {

struct Berjogcm;
struct Zankodszo;
class Dictionaries;

/// The kinds that one item or title may be at once.
template <class Kind>
class KindSet {
public:
    constexpr bool has(Kind kind) const { return (m_bits & bit(kind)) != 0; }
    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr KindSet& add(Kind kind)
    {
        m_bits |= bit(kind);
        return *this;
    }
    constexpr KindSet& addIf(bool holds, Kind kind) { return holds ? add(kind) : *this; }
    bool operator==(const KindSet&) const = default;

private:
    static constexpr std::uint32_t bit(Kind kind) { return std::uint32_t(1) << static_cast<int>(kind); }
    std::uint32_t m_bits = 0;
};

/// Of an item of LEV11. The words are compared in any letter case unless the kind says otherwise.
enum class DeductionKind {
    ChildSupport,             ///< "gyer" and "tart"
    StudyContract,            ///< "tan" and "szer"
    Garnishment,              ///< "letilt"
    GarnishmentOrder,         ///< the whole word "letiltás": how the payslip lists and the payees know a garnishment
    SupplementaryPensionFund, ///< "kieg" and "nyug"
    PrivatePensionFund,       ///< "mag" and "nyug"
    EmployersPensionFund,     ///< "munk" and "nyug"
    SpecialTax,               ///< "külön" and "adó"
    UnionFee,                 ///< "szaksz"
    FundFee,                  ///< "nyug" or "seg": a percentage of the month's gross wage
    EmployersFundPayment,     ///< "dim" and "munk": only tells the posting what the employer pays into a fund
    MembershipFee,            ///< "tagdíj", in this letter case: the student cooperative's fee
    WageAdvance,              ///< begins with "bérelőleg"
    Advance,                  ///< "előleg" anywhere: the transfers take its fixed monthly amount
};
using DeductionKinds = KindSet<DeductionKind>;

/// Of an item of LEV19.
enum class ObligationKind {
    VoluntaryFund, ///< "Dim", in this letter case: a voluntary fund, not the private one
};
using ObligationKinds = KindSet<ObligationKind>;

/// Of an item of ZAN46, the employment quality.
enum class EmploymentKind {
    Student,            ///< "tanul"
    BesideChildCare,    ///< "gyes mellett" or "gyed mellett"
    BesideChildCareFee, ///< "gyed mellett": the return tells it apart from the allowance
    BesideChildCareAid, ///< "gyes mellett"
};
using EmploymentKinds = KindSet<EmploymentKind>;

/// Of a payment title. The words are compared in any letter case, but for the kinds marked "as written": there a
/// capital letter keeps a similar title out.
enum class SpecialTitle {
    BasePay,              ///< "alapbér"
    ShiftAllowance,       ///< "műszakpótlék"
    Supplement,           ///< "pótlék"
    Overtime,             ///< "túlóra"
    Severance,            ///< "végkiel"
    Holiday,              ///< "ünnep"
    Leave,                ///< "szab"
    LeaveRedemption,      ///< "szab" and "megv"
    PaidLeave,            ///< "szab" and "fiz"
    PaidHoliday,          ///< "fiz" and "ünn"
    FamilyAllowance,      ///< "csal" and "pót"
    PensionFund,          ///< "nyug"
    LanguageAllowance,    ///< "nyelv"
    Bonus,                ///< "jutalom"
    ProfitShare,          ///< "részesedés"
    SimplifiedEmployment, ///< "egysz" and "fogl"
    CompanyMember,        ///< "tag", as written
    Rounding,             ///< "kerek", as written
    RoundingInAnyCase,    ///< "kerek": the wage card's rounding item, whose amount is no income
    ForPensioners,        ///< "nyug", as written
    HolidayAsWritten,     ///< "ünnep", as written
    LeaveAsWritten,       ///< "szab", as written
    SickLeaveAsWritten,   ///< "bet" and "szab", as written
    PaidLeaveAsWritten,   ///< "fiz" and "szab", as written
    PaidHolidayAsWritten, ///< "fiz" and "ünn", as written
    SickPayAsWritten,     ///< "beteg", as written
    ChildCareBenefit,     ///< the whole name, trimmed, is a part of "GYED,GYES", as written
    BonusOrPremium,       ///< "jutalom" or "prémium": the bonuses of the labour statistics
    OvertimeHours,        ///< "túlóra" without "pótlék", as written: the overtime hours of the labour statistics
};
using TitleKinds = KindSet<SpecialTitle>;

DeductionKinds deductionKindsOf(const QString& text);
ObligationKinds obligationKindsOf(const QString& text);
EmploymentKinds employmentKindsOf(const QString& text);
TitleKinds titleKindsOf(const QString& name);
TitleKinds titleKindsOf(const Berjogcm& title);

/// The deduction under which a benefit in kind is taken back: the item named after the title and " miatt". Null when
/// there is none.
const Zankodszo* benefitInKindDeduction(const Dictionaries& dictionaries, const Berjogcm& title);

} // namespace zan
