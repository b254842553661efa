/*
 * Condenses what a person's year holds before the month in hand into running sums, insured-day
 * counts and pension figures. yearSoFar folds in the earlier monthly totals, then the certificate
 * of the former employer, then the credit of a shared entry month, and last the occasional totals.
 * insuredDays works from the employment dates and the payslips, and shares with yearSoFar the rule
 * that payslips from the start of a long absence are left out. pensionFigures reads s.soFar, so
 * the year's sums must be in the state before it runs. The functions change nothing in the state
 * and hand their results back.
 */
#include "payroll/rules/contributions.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/tax_credit.h"
#include "payroll/run/phases.h"

namespace zan::run {
namespace {

/// ho_24 has had three meanings: the base of intellectual activity, the month's whole base, the under-25 allowance.
void addIncome(const PayrollState& s, const Berall& row, YearSoFar& sum)
{
    const Number otherIncome = row.ho_11 + row.ho_22;
    // The month in hand picks the branch, not the month of the row, so all rows of one run are
    // read by the same rule.
    if (s.month > law::correctedBaseKept.until) {
        // The floor applies to each row by itself: 100 of income less 150 of deductions adds 0,
        // and does not eat into the other months.
        sum.osszber += atLeastZero(row.ho_13 + otherIncome - row.ho_24 - row.ho_29 - row.ho_30);
    } else if (s.month >= law::correctedBaseKept.from) {
        sum.osszber += row.ho_24;
        sum.osszjov += when(row.ho_24.isZero(), otherIncome) + row.ho_22;
    } else if (s.month >= law::wageIncomeApartFrom) {
        sum.osszber += row.ho_13;
        sum.osszjov += (row.ho_24.isZero() ? otherIncome : row.ho_24) + row.ho_22 + row.ho_24;
    } else {
        sum.osszber += row.ho_13;
        sum.osszjalap += row.ho_13 + row.ho_22 + row.ho_24;
    }
}

void addMonth(const PayrollState& s, const Berall& row, YearSoFar& sum)
{
    addIncome(s, row, sum);
    sum.ossznyug += row.ho_10;
    sum.osszcsp += atLeastZero(row.ho_08);
    sum.osszja += row.ho_23;
    sum.osszadj += row.ho_15;
    // Counts months, not money: a row with a positive ho_15 adds one, whatever its amount.
    sum.jovho += when(row.ho_15 > 0, 1);
    sum.oszszak += row.ho_16;
    sum.ossznyp += row.ho_17;
    sum.oszrokk += row.ho_18;
    sum.firstMarriage += when(s.month >= law::firstMarriageFrom, row.ho_19);
    sum.ossznyj += row.ho_20;
    sum.osszegp += row.ho_21;
    sum.oszgyer += row.ho_27;
    sum.ossznyalap += row.ho_25;
    sum.osszegalap += row.ho_26;
}

void addOccasionalMonth(const Beralk& row, YearSoFar& sum)
{
    sum.esberosz += row.ho_13;
    sum.esjovosz += row.ho_11 + row.ho_22;
    sum.masjovosz += row.ho_09;
    sum.masosszja += row.ho_15;
    sum.osztjov += row.ho_19;
    sum.osszanj += atLeastZero(row.ho_08);
    sum.osszja += row.ho_23;
    sum.ossznyalap += row.ho_25;
    sum.osszegalap += row.ho_26;
}

// Adds to the sums that the monthly rows have already built, except for osszalk, utrend and
// utszja, which are set here outright. Anything to be added to those three must come after this
// call.
void addCertificate(const PayrollState& s, YearSoFar& sum)
{
    const Adolap& c = s.history.certificate;
    const Number activities = c.ado202 + c.ado14;
    if (s.month >= law::wageIncomeApartFrom) {
        sum.osszber += c.adh011 + c.adh03 + (c.adb181 - c.adm181) + (c.add232 - c.adm232) + c.adb12 + c.adb13 + c.adt22;
        sum.osszjov += c.adh012 + c.adh02 + activities + (c.adb08 - c.adm08) + c.ado18 + c.ado182 + c.ado192 + c.ado231;
    } else {
        sum.osszjalap += c.adh011 + c.adh012 + c.adh02 + c.adh03 + c.adb12 + c.adb14 + (c.adb18 - c.adm18) + activities;
    }
    sum.osszja += c.adh11 + c.ada12 + c.ada13 + c.ada22 + c.ada18 + c.ada182 + c.ada14 + c.ada202 + c.ada192 + c.ada231;

    sum.osszadj += c.adc23;
    // Months on the certificate can overlap the person's own, so the sum stops at the current
    // month: 5 own months and 4 certified ones give 7 in July, not 9.
    sum.jovho = min(sum.jovho + c.adt23, s.month.number());
    // Nonzero in two years only: 4 certified months give 1000 in 1991 and 800 in 1993.
    sum.osszalk = c.adt23 * (s.ev == 1991 ? 250 : s.ev == 1993 ? 200 : 0);
    sum.oszszak += c.adh04 + c.adu04;
    sum.ossznyj += c.adh071 + c.adh072;
    sum.ossznyp += c.adh091;
    sum.osszegp += c.adh092;
    sum.oszrokk += c.adh06;
    sum.oszgyer += c.adh07;

    sum.utrend = szuper_brutto(s.par, s.ev, max(c.adu011, c.adu012));
    sum.utszja = c.adu11;
}

/// When both employers pay in the month of entry, the credit that the first one granted counts as tax it withheld.
Number creditOfSharedMonth(const PayrollState& s, const YearSoFar& sum)
{
    const int method = s.employee.zan132;
    const bool grantsCredit = method == TaxMethod::MonthlyWithCredit || method == TaxMethod::CumulativeWithCredit
                              || method == TaxMethod::CumulativeBalancing;
    // The entry month must equal the certified number of credit months: an entry in May qualifies
    // with adt23 at 5, but not at 4.
    if (!s.terms.belep || s.employee.zan43.month() != s.history.certificate.adt23 || sum.utrend <= 0 || !grantsCredit)
        return 0;
    // Two credits are added up, each with its own income limit, rate and cap. The limits are
    // compared with osszber as it stands after the certificate was added.
    return when(sum.osszber < s.basis.jovhatar, min(s.par.par_maxjov, roundedPercent(sum.utrend, s.par.par_adojov)))
           + when(sum.osszber < s.basis.jovhatar2, min(s.par.par_maxjo2, roundedPercent(sum.utrend, s.par.par_adojo2)));
}

Month monthOf(const PayrollState& s, const Berlist& payslip)
{
    return {s.ev, monthNumber(payslip.blt00)};
}

/// The earlier payslips up to the long absence, whose days are counted from its own dates.
std::span<const Berlist> payslipsBeforeLongAbsence(const PayrollState& s)
{
    // Stops at the first payslip of the absence's starting month or later, so the payslips must be
    // in order of month. An absence from 10 April leaves January to March; without a starting date
    // all of them stay.
    const auto end = std::ranges::find_if(s.history.payslips, [&](const Berlist& payslip) {
        return !s.employee.zan65.isEmpty() && monthOf(s, payslip) >= Month::of(s.employee.zan65);
    });
    return {s.history.payslips.begin(), end};
}

// Clips the absence to the year and to the last insured day. One that began last November and is
// still open gives 365 days in a common year if there is no exit date and the last insured day is
// 31 December.
int longAbsenceDays(const Zantovar& employee, Date eveleje, Date lastInsuredDay)
{
    const bool endedEarlier = !employee.zan66.isEmpty() && employee.zan66 < eveleje;
    const bool beginsAfterExit = !employee.zan44.isEmpty() && employee.zan65 > employee.zan44;
    if (employee.zan65.isEmpty() || endedEarlier || beginsAfterExit)
        return 0;
    const Date openEnd = employee.zan44.isEmpty() ? lastInsuredDay : employee.zan44;
    const Date end = employee.zan66.isEmpty() ? openEnd : std::min(employee.zan66, lastInsuredDay);
    // Both ends count, hence the one added: 10 March to 19 March is 10 days.
    return end - std::max(employee.zan65, eveleje) + 1;
}

/// An interval of a payslip that only stands for the days before entry or after exit is no absence.
int absentDays(const Zantovar& employee, const Berlist& payslip)
{
    // The comparisons are strict, so an interval starting on the very day of entry or exit is not
    // counted. One without an end date gives 0 as well.
    const bool duringEmployment =
        payslip.blt35 > employee.zan43 && (employee.zan44.isEmpty() || payslip.blt35 < employee.zan44);
    return duringEmployment && !payslip.blt36.isEmpty() ? payslip.blt36 - payslip.blt35 + 1 : 0;
}

} // namespace

YearSoFar yearSoFar(const PayrollState& s)
{
    YearSoFar sum;
    // Both contribution bases start from zan28, not from zero, and the rows below are added on
    // top.
    sum.ossznyalap = sum.osszegalap = s.employee.zan28;
    for (const Berall& row : s.history.totals)
        addMonth(s, row, sum);
    addCertificate(s, sum);
    // Has to follow addCertificate, which sets utrend, the input of the credit, and assigns
    // utszja, which would wipe out a credit added earlier.
    sum.utszja += creditOfSharedMonth(s, sum);

    for (const Beralk& row : s.history.occasionalTotals)
        addOccasionalMonth(row, sum);
    if (s.rows.occasionalTotals)
        sum.masjov = s.rows.occasionalTotals->ho_09;
    for (const Berlist& payslip : payslipsBeforeLongAbsence(s))
        sum.lnMkadossz += payslip.blt186;
    return sum;
}

InsuredDays insuredDays(const PayrollState& s)
{
    const Zantovar& employee = s.employee;
    const Date eveleje(s.ev, 1, 1);
    const Date evvege(s.ev, 12, 31);
    const bool endsAtRetirement = s.month < law::pensionersInsuredFrom && employee.zan125 && !employee.zan129.isEmpty();
    // Under the older rule the insured year ends on the eve of retirement: with zan129 on 1 July
    // the last day is 30 June, and evnap is 181 in a common year.
    const Date lastDay = endsAtRetirement ? employee.zan129 - 1 : evvege;

    InsuredDays days;
    days.evnap = std::min(evvege, lastDay) - eveleje + 1;
    // The days of the year before entry: 59 for an entry on 1 March of a common year, 0 for one in
    // an earlier year.
    days.belnap = std::max(employee.zan43, eveleje) - eveleje;
    days.tavnap = longAbsenceDays(employee, eveleje, lastDay);
    if (lastDay != evvege)
        days.kilnap = atLeastZero(employee.zan129 - employee.zan44);
    else if (employee.zan44.year() == s.ev)
        days.kilnap = (evvege - employee.zan44) - daysOfPayMonth * employee.zan27;

    for (const Berlist& payslip : payslipsBeforeLongAbsence(s)) {
        days.tavnap += absentDays(employee, payslip);
        // A payslip from before the month of entry shows that the person was paid then too, so
        // that month is taken off the days before entry. An entry on 1 May gives 120 days in a
        // common year; payslips for January and February bring it down to 61.
        if (monthOf(s, payslip) < Month::of(employee.zan43))
            days.belnap = atLeastZero(days.belnap - monthOf(s, payslip).days());
    }
    return days;
}

Pension pensionFigures(const PayrollState& s)
{
    Pension pension;
    if (!law::pensionCountsAsIncome(s.month))
        return pension;

    const TaxBands& bands = s.rules.taxBands();
    // The starting month counts in full: retirement in April of this year gives 9 months, in an
    // earlier year 12.
    const int monthsAsPensioner = s.employee.zan129.year() == s.ev ? 13 - s.employee.zan129.month() : 12;
    int nyugho = static_cast<int>(s.history.totals.size());
    if (s.terms.nyugdijas) {
        const int monthsLeft = 13 - s.month.number();
        const bool isFirstMonth = s.soFar.ossznyug.isZero();
        nyugho = isFirstMonth ? monthsAsPensioner : nyugho + monthsLeft;
        pension.hnyugdij = s.employee.zan128;
        // What was received so far plus the months ahead at the present amount. In June, after 500
        // 000, a monthly 100 000 gives 500 000 + 7 × 100 000 = 1 200 000. If nothing is recorded
        // yet, all the months as pensioner are counted instead.
        pension.enyugdij = s.soFar.ossznyug + (isFirstMonth ? nyugho : monthsLeft) * pension.hnyugdij;
        pension.enyugado = bands.szja_ev(pension.enyugdij);
    }

    switch (s.employee.zan132) {
    case TaxMethod::OwnSupplementLimit: pension.hnyugado = round(pension.enyugado / monthsAsPensioner); break;
    case TaxMethod::MonthlyWithCredit:
    // The clamp keeps the divisor from being zero, as it would be in January for someone who is
    // not a pensioner and has no earlier rows.
    case TaxMethod::Monthly: pension.hnyugado = round(pension.enyugado / std::clamp(nyugho, 1, 12)); break;
    case TaxMethod::CumulativeWithCredit:
    // Replaces the tax on the whole year's estimate with the tax on the pension up to and
    // including this month.
    case TaxMethod::Cumulative: pension.enyugado = bands.szja_ev(s.soFar.ossznyug + pension.hnyugdij); break;
    default: break;
    }
    return pension;
}

} // namespace zan::run
