#include "core/format.h"
#include "payroll/rules/contributions.h"
#include "payroll/rules/day_pay.h"
#include "payroll/run/item_list.h"
#include "payroll/run/phases.h"
#include "payroll/run/terms.h"

namespace zan::run {
namespace {

constexpr int highestYearlyPay = 999'999'999;

/// What the clerk has recorded already, and so is not to be added.
struct Recorded {
    Number ober14; ///< Amounts
    Number ober29; ///< Days
    /// Of the items that pay days of the month, as leave paid out does not.
    Number monthsPay;
    Number monthsDays;
    bool hasLeave = false;
    bool hasHoliday = false;
    bool replacesBasePay = false;
};

struct AutomaticPay {
    bool lfizszab = false;  ///< A leave item is due
    bool lfizunnep = false; ///< A holiday item is due
    Number alapber;
    Number szabiber;
    Number unnepber;
    /// Of the leave pay and the holiday pay, the days' share of the monthly amount, without what paid absence adds.
    Number leaveShare;
    Number holidayShare;
};

/// Outworkers and commissioned workers (zan46) can be paid by their items alone.
bool isPaidByItemsAlone(const PayrollState& s)
{
    constexpr int outworker = 3;
    constexpr int commissioned = 5;
    return s.par.par_bedbes && (s.employee.zan46 == outworker || s.employee.zan46 == commissioned);
}

/// Leave paid out on leaving pays days of the year's leave that were not taken, none of them a day of the month.
bool paysDaysOfMonth(const PayrollState& s, const Zanber& item)
{
    const Titles& titles = s.rules.titles();
    return !titles.is(titles.title(item.ber27), SpecialTitle::LeaveRedemption);
}

/// The days of the month that the recorded items pay come off the days of the base pay.
Recorded scanRecordedItems(PayrollState& s)
{
    Recorded recorded;
    for (const Zanber* item : monthlyItems(s)) {
        if (isPaidByItemsAlone(s) && item->ber14 > 0) {
            s.days.autonap = 0;
            recorded.replacesBasePay = true;
            break;
        }
        const bool ofMonth = paysDaysOfMonth(s, *item);
        const Number days = when(ofMonth, item->ber29);
        s.days.autonap = atLeastZero(s.days.autonap - days);
        s.days.mnap += when(!s.terms.lnaptari, days);
        recorded.hasLeave |= item->ber27 == s.terms.absenceTitles.fizszab;
        recorded.hasHoliday |= item->ber27 == s.terms.absenceTitles.fizunnep;
        recorded.ober14 += item->ber14;
        recorded.ober29 += item->ber29;
        recorded.monthsPay += when(ofMonth, item->ber14);
        recorded.monthsDays += days;
    }
    return recorded;
}

/// A performance worker without a grade pay is worth a month of the days of the month that were recorded.
void estimateMonthlyAmount(PayrollState& s, const Recorded& recorded)
{
    const int payForm = s.employee.zan134;
    const bool byPerformance = payForm == PayForm::Performance || payForm == PayForm::PerformanceInShifts;
    if (byPerformance && s.grade.besorolas.isZero() && recorded.monthsDays > 0) {
        const Number days = s.terms.lnaptari ? daysOfPayMonth : s.terms.payableDays();
        s.grade.atlagber = round(recorded.monthsPay / recorded.monthsDays) * days;
    }
}

struct AbsencePay {
    Number amount;
    Number share; ///< Without what paid absence adds
};

AbsencePay absencePay(const PayrollState& s, int title, const Number& days, const std::optional<Number>& daysUsed = {})
{
    const PayBasis basis{s.employee, s.month.number(), s.grade.besorolas, s.rows.allowances};
    const Berjogcm& priced = s.rules.titles().title(title);
    return {berkalk(s.rules, basis, days, 100, priced, daysUsed),
            shareOfPay(s.rules, basis, days, 100, priced, daysUsed)};
}

Number payOfWorkingDays(const PayrollState& s, const Number& days)
{
    return round(days * s.grade.atlagber / s.terms.payableDays());
}

Number payOfCalendarDays(const PayrollState& s, const Number& days)
{
    return round(days * s.grade.atlagber / daysOfPayMonth);
}

void priceLeave(PayrollState& s, AutomaticPay& pay)
{
    const Berlist& payslip = s.payslip;
    const Number& leaveDays = payslip.blt32;
    if (s.terms.lnaptari) {
        s.days.naptari_nap -= leaveDays;
        pay.szabiber = pay.leaveShare = payOfCalendarDays(s, leaveDays);
        return;
    }
    s.days.autonap -= leaveDays;
    if (s.days.autonap.isZero() && !pay.lfizunnep) {
        pay.szabiber = pay.leaveShare = payOfWorkingDays(s, leaveDays);
        return;
    }
    const AbsencePay leave =
        absencePay(s, s.terms.absenceTitles.fizszab, leaveDays, payslip.blt27 + leaveDays + payslip.blt33);
    pay.szabiber = leave.amount;
    pay.leaveShare = leave.share;
}

Number basePay(const PayrollState& s, const AutomaticPay& pay)
{
    const Days& days = s.days;
    if (!s.terms.lnaptari)
        return payOfWorkingDays(s, days.autonap);
    const Number daysOff = days.nnap + days.mnap + days.dnap;
    if (daysOff.isZero())
        return round(s.grade.atlagber) - pay.unnepber - pay.szabiber;
    return payOfCalendarDays(s, days.naptari_nap - daysOff);
}

/// The balancing method looks at the whole year, and so at the income from capital of every month.
void countCapitalIncome(PayrollState& s)
{
    Number capitalIncome;
    const auto add = [&](const Zanber& item) {
        const int taxType = s.rules.titles().title(item.ber27).jog13;
        capitalIncome += when(taxType >= TaxType::Dividend && taxType <= TaxType::RealEstate, item.ber14);
    };
    std::ranges::for_each(s.history.otherItems, add);
    std::ranges::for_each(s.rows.items, add);
    if (capitalIncome > 0)
        s.soFar.osztjov = capitalIncome;
    s.soFar.osszjov += s.soFar.osztjov;
}

/// `lumpSum` is the item's part of the monthly charge that a supplementary activity bears in place of a percentage.
void addItem(PayrollState& s, int title, const Number& amount, const Number& days, const Number& lumpSum = 0)
{
    avoidTakenWorkNumber(s);
    if (amount <= 0)
        return;
    Zanber item = automaticItem(s, title, amount);
    item.ber19 = s.terms.alapjog.jog13 > TaxType::TaxFree ? TaxAllowance::None : TaxAllowance::TaxFree;
    item.ber22 = paysLumpHealthService(s) ? round(lumpSum) : roundedPercent(amount, s.terms.tb_kulcs);
    item.ber29 = days;
    s.rows.items.push_back(std::move(item));
}

void addBasePay(PayrollState& s, AutomaticPay& pay)
{
    const Number insuredDays = s.days.naptari_nap - s.days.nnap;
    if (s.days.autonap <= 0 || (s.terms.lnaptari && insuredDays <= 0))
        return;
    if (s.employee.zan132 == TaxMethod::CumulativeBalancing)
        countCapitalIncome(s);

    pay.alapber = basePay(s, pay);
    if (12 * pay.alapber > highestYearlyPay) {
        throw Error("A számított havi alapbér túl magas: " + formatNumber(pay.alapber)
                    + "\nezzel a programmal számfejtés nem végezhető részére erre a tárgyhóra !");
    }
    addItem(s, s.terms.alapjog.jog10, pay.alapber, s.days.autonap, s.par.par_tb2 * insuredDays / daysOfPayMonth);
}

/// Whether the month consists of nothing but base pay, leave and holidays, which then must add up to a month's pay.
/// Paid by calendar days, a whole month's base pay is the rest of the month's pay already, and a month that misses
/// only days off, as after an entry on the first Monday, is no whole month.
bool isPlainWholeMonth(const PayrollState& s, const Recorded& recorded)
{
    const bool nothingRecorded = recorded.ober14.isZero() && recorded.ober29.isZero() && !recorded.replacesBasePay;
    const bool atUsualPay = s.grade.besorolas == s.employee.zan116 || s.grade.atlagber == s.employee.zan111;
    return !law::generalHoursDivisor.contains(s.month) && !s.terms.lnaptari && s.days.nap.isZero()
           && s.days.dnap.isZero() && nothingRecorded && !PayForm::isGradedByTheHour(s.employee.zan134) && atUsualPay
           && s.rows.allowances.empty();
}

/// Each of the three is rounded by itself, and leave and holidays may be priced by a day other than the base pay's,
/// so that their days' shares miss the monthly amount that they were priced from; the difference goes into the leave
/// pay, or else the holiday pay. What paid absence adds to its share stays as priced.
void correctRounding(const PayrollState& s, AutomaticPay& pay)
{
    const Number difference = round(s.grade.atlagber) - (pay.alapber + pay.leaveShare + pay.holidayShare);
    if (pay.szabiber > 0)
        pay.szabiber += difference;
    else if (pay.unnepber > 0)
        pay.unnepber += difference;
}

/// A helping family member paid below the minimum wage owes the health contribution as a percentage.
void chargeHelpingFamilyMember(PayrollState& s, const Number& pay)
{
    const Berjogcm& title = s.terms.alapjog;
    if (s.month >= law::lumpHealthContribution.from && title.jog20 && !title.jog17 && pay > 0 && pay < s.par.par_minber)
        s.payslip.blt38 = roundedPercent(pay, s.par.par_eho);
}

} // namespace

void addAutomaticItems(PayrollState& s)
{
    const AbsenceTitles& titles = s.terms.absenceTitles;
    const Number& leaveDays = s.payslip.blt32;
    const Number& holidays = s.payslip.blt31;

    const Recorded recorded = scanRecordedItems(s);
    estimateMonthlyAmount(s, recorded);

    AutomaticPay pay;
    pay.lfizszab = leaveDays > 0 && isUsable(titles.fizszab) && !recorded.hasLeave;
    pay.lfizunnep = holidays > 0 && isUsable(titles.fizunnep) && !recorded.hasHoliday && !s.terms.lnaptari;
    if (pay.lfizszab)
        priceLeave(s, pay);
    if (pay.lfizunnep) {
        s.days.autonap -= holidays;
        const AbsencePay holidayPay = absencePay(s, titles.fizunnep, holidays);
        pay.unnepber = holidayPay.amount;
        pay.holidayShare = holidayPay.share;
    }
    // A student is paid for the recorded days only; the others are days without pay.
    if (s.terms.lldiaktag)
        s.payslip.blt27 = std::exchange(s.days.autonap, 0);

    addBasePay(s, pay);
    if (isPlainWholeMonth(s, recorded))
        correctRounding(s, pay);
    if (pay.lfizunnep)
        addItem(s, titles.fizunnep, pay.unnepber, holidays);
    if (pay.lfizszab)
        addItem(s, titles.fizszab, pay.szabiber, leaveDays);
    chargeHelpingFamilyMember(s, pay.alapber + pay.szabiber + pay.unnepber);
}

} // namespace zan::run
