#pragma once

#include <QString>

// Names for the item numbers and codes that the rules act on. The numbers are plain ints, as the columns that hold
// them are: `employee.zan134 == PayForm::Hourly`.
namespace zan {

/// Item 1 of every dictionary, like 0, means that nothing is chosen.
inline constexpr int noItem = 1;
/// Payment title 1 is the hidden empty one.
inline constexpr int noTitle = 1;
/// Deduction slots from this code on hold contributions, not items of LEV11.
inline constexpr int firstContributionSlotCode = 90;

/// Whether an employment quality (an item of ZAN46, a person's or a payslip's) is set. Item 1, "ismeretlen v. nincs",
/// which a person saved without a quality has and his payslips copy, means none, as 0 does on a payslip that no
/// payroll run has filled.
constexpr bool hasEmploymentQuality(int quality)
{
    return quality > noItem;
}

namespace Dictionary {
inline const QString Citizenship = QStringLiteral("ZAN22");
inline const QString Termination = QStringLiteral("ZAN39");
inline const QString EmploymentQuality = QStringLiteral("ZAN46");
inline const QString Unit = QStringLiteral("ZAN48");
inline const QString Job = QStringLiteral("ZAN49");
inline const QString ContributionAllowance = QStringLiteral("ZAN64");
inline const QString AbsenceReason = QStringLiteral("ZAN67");
inline const QString LeaveKind = QStringLiteral("ZAN124");
inline const QString TaxMethod = QStringLiteral("ZAN132");
inline const QString PayForm = QStringLiteral("ZAN134");
inline const QString PensionerStatus = QStringLiteral("ZAN139");
inline const QString TaxAllowance = QStringLiteral("ADO12");
inline const QString TaxType = QStringLiteral("JOG13");
inline const QString DeductionKind = QStringLiteral("LEV11");
inline const QString Obligation = QStringLiteral("LEV19");
/// Stands in a column's comment where the column holds a payment title.
inline const QString Titles = QStringLiteral("BERJOGCM");
} // namespace Dictionary

/// zan22
namespace CitizenshipItem {
inline constexpr int Hungarian = 2;
} // namespace CitizenshipItem

/// zan134
namespace PayForm {
inline constexpr int Monthly = 2;
inline constexpr int Performance = 3;
inline constexpr int Hourly = 4;
inline constexpr int PerformanceInShifts = 5;
inline constexpr int HourlyInShifts = 6;
/// A monthly pay whose absence fee holds nothing but the shift supplement.
inline constexpr int MonthlyInShifts = 7;
inline constexpr int Teacher = 8;

/// The hours worked are paid.
constexpr bool isHourly(int form)
{
    return form == Hourly || form == HourlyInShifts;
}
/// The grade pay is that of an hour.
constexpr bool isGradedByTheHour(int form)
{
    return isHourly(form) || form == PerformanceInShifts;
}
} // namespace PayForm

/// jog13
namespace TaxType {
inline constexpr int TaxFree = 1;
inline constexpr int Aggregated = 2;
inline constexpr int SmallAmount = 3;
inline constexpr int Dividend = 4;
inline constexpr int Securities = 5;
inline constexpr int RealEstate = 6;
inline constexpr int FringeBenefit = 7;
inline constexpr int SimplifiedEmployment = 8;
inline constexpr int TransportPerDiem = 9;
inline constexpr int Ekho = 10;
} // namespace TaxType

constexpr bool isTaxedAtSource(int taxType)
{
    return taxType >= TaxType::SmallAmount && taxType <= TaxType::RealEstate;
}

/// zan132 and alk32: how the income-tax advance is found.
namespace TaxMethod {
inline constexpr int MonthlyWithCredit = 2;
inline constexpr int CumulativeWithCredit = 3;
inline constexpr int Cumulative = 4;
inline constexpr int CumulativeBalancing = 5;
inline constexpr int Monthly = 6;
/// In 2012 with the tax-base supplement above the person's own limit; before that, at the highest rate.
inline constexpr int OwnSupplementLimit = 7;
inline constexpr int Ekho = 8;
} // namespace TaxMethod

/// ado12 of a person's allowance, and ber19, the tax treatment of a payment item.
namespace TaxAllowance {
inline constexpr int None = 1;
/// An allowance of the early years; in 2012 the one for keeping the net wage.
inline constexpr int Employee = 2;
inline constexpr int UnionFee = 3;
inline constexpr int IndependentActivity = 5;
inline constexpr int Disability = 6;
inline constexpr int PensionFund = 7;
inline constexpr int MutualFund = 8;
inline constexpr int FirstMarriage = 9;
inline constexpr int TaxFree = 10;
inline constexpr int Family = 11;
inline constexpr int MotherOfFour = 12;
/// Item 13 got its second meaning in 2022.
inline constexpr int IntellectualActivity = 13;
inline constexpr int Under25 = 13;
inline constexpr int TaxFreePart = 14;
inline constexpr int MotherUnder30 = 15;
} // namespace TaxAllowance

/// adotipus: how the employer itself is taxed.
namespace Taxation {
inline constexpr int CorporateTax = 1;
inline constexpr int Eva = 2;
inline constexpr int Kiva = 3;
inline constexpr int Kata = 4;
inline constexpr int IncomeTax = 5;
inline constexpr int FlatRateIncomeTax = 6;
} // namespace Taxation

} // namespace zan
