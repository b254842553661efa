/*
 * Works out the month's tax advance and books it on the payslip, the cumulative row and the result
 * page. The method chosen by zan132 returns an Advance, which may then be replaced by a decision,
 * is rounded, and is lowered by the family allowance before it is copied to the rows. The
 * contributions and the tax base must be settled by then. The small helpers at the end also serve
 * the methods themselves.
 */
#include "payroll/rules/contributions.h"
#include "payroll/run/phases.h"
#include "payroll/run/tax_methods.h"

namespace zan::run {
namespace {

/// The most credit that one month takes back.
constexpr int lowestCredit = -99'999;

Advance advanceByMethod(const PayrollState& s, ResultPage& page)
{
    const bool until1995 = s.month < law::wageIncomeApartFrom;
    switch (s.employee.zan132) {
    case TaxMethod::MonthlyWithCredit: return until1995 ? monthlyWithoutCredit(s, page) : monthlyWithCredit(s, page);
    case TaxMethod::CumulativeWithCredit: return cumulativeWithCredit(s, page);
    case TaxMethod::Cumulative: return cumulativeWithoutCredit(s, page);
    case TaxMethod::CumulativeBalancing:
        return until1995 ? balancedOverYearUntil1995(s, page) : balancedOverYear(s, page);
    case TaxMethod::Monthly: return until1995 ? Advance() : monthlyWithoutCredit(s, page);
    case TaxMethod::OwnSupplementLimit: return atFlatRate(s, page);
    // An unknown method withholds nothing, since an empty Advance comes back instead of an error.
    default: return {};
    }
}

void showContributions(const PayrollState& s, ResultPage& page)
{
    page.number = resultPageOf(s.employee.zan132);
    page.max_tblap = s.bases.max_tblap;
    page.osszegalap = s.soFar.osszegalap;
    page.ossznyalap = s.soFar.ossznyalap;
    page.eugy_alap = s.bases.eugy_alap;
    page.eugy = s.contributions.eugy;
    page.nyug_alap = s.bases.nyug_alap;
    page.nyug = s.contributions.nyug;
    page.nyjk1 = s.tax.nyjk1;
    page.mvjar = s.contributions.mvjar;
}

void enterCredit(PayrollState& s)
{
    if (s.advance.adjov.isZero())
        return;
    // A negative credit takes back earlier ones, but not without bound: -120,000 is booked as
    // -99,999.
    s.totals.ho_15 = max(lowestCredit, s.advance.adjov);
    appendSlot(s.payslip, SlotGroup::Reliefs, TaxAllowance::Employee, s.totals.ho_15);
}

/// Until 2010 the family allowance came off the tax itself, as far as that went.
void setOffFamilyAllowance(PayrollState& s)
{
    if (s.tax.familySlot == 0)
        return;
    // A reference into the payslip, so the assignment below also corrects the slot. An allowance
    // of 10,000 against a tax of 7,000 leaves 7,000 in the slot and in ho_27, 3,000 in ho_28 and
    // no tax.
    Number& allowance = slotAmount(s.payslip, SlotGroup::Reliefs, s.tax.familySlot);
    const Number used = min(allowance, s.advance.szja);
    s.totals.ho_28 = allowance - used;
    s.totals.ho_27 = allowance = used;
    s.advance.szja -= used;
    s.result.page.adocsokk += used;
}

} // namespace

Number incomeOfMonth(const PayrollState& s)
{
    return s.tax.havi_alap + s.pension.hnyugdij + s.income.hcsp + s.income.hanj;
}

Number creditOn(const PayrollState& s, const Number& wage)
{
    return min(s.par.par_maxjov, roundedPercent(wage, s.par.par_adojov));
}

Number earlyCredit(const PayrollState& s, const Number& wage)
{
    // The limit counts this month's base too, and reaching it exactly already ends the credit.
    const bool aboveLimit = s.ev == 1999 && s.soFar.osszjalap + s.tax.havi_alap >= s.basis.jovhatar;
    return when(s.terms.adojov && !aboveLimit, creditOn(s, wage));
}

Number specialTaxThreshold(const PayrollState& s)
{
    // The difference of the two dates is the number of days in the year, so the daily par_maxber
    // is multiplied by 366 in a leap year.
    return s.par.par_maxber * (Date(s.ev + 1, 1, 1) - Date(s.ev, 1, 1));
}

void withholdTaxAdvance(PayrollState& s, const Decisions& decisions)
{
    ResultPage& page = s.result.page;
    showContributions(s, page);
    s.advance = advanceByMethod(s, page);
    // Kept apart so that the method's own figure survives when a decision replaces the advance.
    s.result.computedAdvance = round(s.advance.szja);
    s.advance.szja = round(decisions.advance.value_or(s.advance.szja));
    page.adjov = s.advance.adjov = round(s.advance.adjov);

    enterCredit(s);
    // Must come before the advance is copied to the rows below, because it lowers s.advance.szja.
    setOffFamilyAllowance(s);

    page.szja = s.payslip.blt19 = s.totals.ho_23 = s.advance.szja;
    s.payslip.blt18 = atLeastZero(incomeOfMonth(s) - s.tax.havialap_csokk);
    if (law::correctedBaseKept.contains(s.month))
        s.totals.ho_24 = s.tax.havi_alap;
}

} // namespace zan::run
