/*
 * Applies the employer's contribution allowance named by zan64 when its period overlaps the month.
 * applyEmployerAllowance picks a branch by kind: the START card, START bonus and jobseeker
 * branches work out the exempt part of the base and rewrite the employer's charge in blt26, while
 * other kinds are only recorded. The branches read bases that must already be filled in
 * PayrollState and overwrite some of them in place, so the order of their steps matters.
 */
#include "payroll/rules/contributions.h"
#include "payroll/rules/periods.h"
#include "payroll/run/phases.h"
#include "payroll/run/terms.h"

// The allowances on the employer's contribution that the run itself applies. The later kinds are only noted on the
// payslip, and the wage posting computes them.
namespace zan::run {
namespace {

/// zan64
namespace Kind {
constexpr int Start = 2;
constexpr int LongTermJobseeker = 3;
constexpr int StartPlus = 12;
constexpr int StartExtra = 14;
constexpr int StartRegion = 15;
constexpr int StartBonus = 16;
} // namespace Kind

/// The first school qualification (zan76) of higher education.
constexpr int graduate = 10;

/// A START card has a first rate up to the switch day, and a second one up to its last day.
struct CardPeriod {
    Date switchDay;
    Date lastDay;
};

CardPeriod cardPeriod(const Zantovar& employee)
{
    const bool isGraduate = employee.zan76 >= graduate;
    // A stored last day has the switch day counted back from it; otherwise both are counted
    // forward from the first day. A last day of 30 June 2012 puts the switch on 30 June 2011, or
    // on 30 March 2012 for a graduate.
    if (!employee.zan62.isEmpty())
        return {employee.zan62.addMonths(isGraduate ? -3 : -12), employee.zan62};
    return {employee.zan61.addMonths(isGraduate ? 9 : 12), employee.zan61.addMonths(isGraduate ? 12 : 24)};
}

/// The allowance's days in the month in which it begins or ends.
int daysOfBrokenMonth(const PayrollState& s, Date lastDay)
{
    const Date firstDay = s.employee.zan61;
    // Both end days count: in a month of 30 days, a start on the 11th gives 20 days and a last day
    // on the 10th gives 10.
    return (s.month.contains(firstDay) ? s.hovege - firstDay + 1 : 0)
           + (s.month.contains(lastDay) ? lastDay - s.hoeleje + 1 : 0);
}

bool beginsOrEndsInMonth(const PayrollState& s, Date lastDay)
{
    return s.month.contains(s.employee.zan61) || s.month.contains(lastDay);
}

/// Takes the exempt part off the employer's bases, and charges the rest.
void exemptFromCharges(PayrollState& s, const Number& exempt)
{
    const Berjogcm& title = s.terms.alapjog;
    Bases& b = s.bases;
    // The reduction is made in place, so a second call would take the exempt part off twice. From
    // a base of 200,000 with 150,000 exempt, 50,000 is left to charge; a larger exemption leaves
    // zero.
    b.otb_alap = atLeastZero(b.otb_alap - exempt);
    b.ma_alap = atLeastZero(b.ma_alap - exempt);
    s.payslip.blt26 =
        s.month >= law::socialTaxFrom
            ? roundedPercent(b.otb_alap, s.par.par_tb1)
            : percentOf(b.otb_alap, employerInsuranceRate(s.par, title) + when(title.jog61, s.par.par_mpj));
}

Number baseCoveredByCard(const PayrollState& s, Date lastDay)
{
    const Zantovar& employee = s.employee;
    const Number multiple = employee.zan76 >= graduate || employee.zan64 != Kind::Start ? 2 : 1.5_n;
    Date end = std::min(s.hovege, lastDay);
    if (!employee.zan44.isEmpty())
        end = std::min(end, employee.zan44);
    const int daysCovered = std::max(0, end - std::max(employee.zan61, s.hoeleje) + 1);
    // With a minimum wage of 100,000 and the multiple of 1.5, a base of 180,000 is cut to 150,000;
    // if the card covers 15 of 30 days, 75,000 remains. The share is held at 1 because alap_nap
    // can be smaller than the days covered.
    return min(s.bases.tb_jaralap, multiple * s.par.par_minber) * min(1, proportion(daysCovered, s.bases.alap_nap));
}

void chargeCardRates(PayrollState& s, const Number& start_alap, Date switchDay)
{
    const int kind = s.employee.zan64;
    const Number& alap_nap = s.bases.alap_nap;
    // The switch day itself still has the first rate. If it is the 10th of a month of 30 full
    // days, 10 days are first and 20 second; a card base of 90,000 splits into 30,000 and 60,000,
    // which at 15% and 25% makes 4,500 + 15,000 = 19,500.
    Number secondDays = switchDay < s.hoeleje ? alap_nap : min(alap_nap, atLeastZero(s.hovege - switchDay));
    Number firstDays = alap_nap - secondDays;
    // The days up to the switch drop out of the charge and those after it take the first rate, so
    // the same 10 and 20 days become 20 first and no second days.
    if (kind == Kind::StartExtra || kind == Kind::StartRegion) // These begin with a free period.
        firstDays = std::exchange(secondDays, 0);

    const bool hasRates = s.has(&Zanparm::par_start1);
    const Number firstBase = start_alap * proportion(firstDays, alap_nap);
    const Number secondBase = start_alap * proportion(secondDays, alap_nap);
    s.payslip.blt187 = round(percentOf(firstBase, hasRates ? s.par.par_start1 : 15)
                             + percentOf(secondBase, hasRates ? s.par.par_start2 : 25));
    // For StartRegion secondBase is zero here, so blt39 holds the whole card base, free days
    // included; for StartExtra it holds only the charged part.
    s.payslip.blt39 = kind == Kind::StartExtra ? firstBase : start_alap - secondBase;
    if (alap_nap > 0)
        s.payslip.blt40 = secondBase;
}

/// The lump sums are due only for the days that the card does not cover.
void chargeLumpSumsBesideCard(PayrollState& s, Date lastDay)
{
    // Someone who joins with a card already valid has no uncovered days before it, so a card that
    // begins in the entry month does not break that month.
    const bool coveredSinceEntry = s.terms.belep && s.employee.zan61 <= s.employee.zan43;
    const bool brokenMonth = beginsOrEndsInMonth(s, lastDay) && !coveredSinceEntry;
    if (brokenMonth)
        s.days.nnap = daysOfBrokenMonth(s, lastDay);

    const ExemptDays covered(s.days.nnap, s.days.nnap);
    s.payslip.blt38 = when(brokenMonth, eujar(s.par, s.ev, s.employee.zan53, s.bases.alap_nap, covered));
    if (paysLumpHealthService(s))
        s.payslip.blt26 = when(brokenMonth, euszjar(s.par, s.bases.alap_nap, covered));
}

/// False when the card has run out.
bool applyStartCard(PayrollState& s)
{
    const Date expiry = s.employee.zan62.isEmpty() ? s.employee.zan61.addMonths(24) : s.employee.zan62;
    if (!isInForce(expiry, s.month))
        return false;

    const auto [switchDay, lastDay] = cardPeriod(s.employee);
    const Number start_alap = baseCoveredByCard(s, lastDay);
    // exemptFromCharges reduces otb_alap, so it needs the full base first. The lump sums come last
    // because they may replace the blt26 that it wrote.
    s.bases.otb_alap = s.bases.tb_alap;
    exemptFromCharges(s, start_alap);
    chargeCardRates(s, start_alap, switchDay);
    chargeLumpSumsBesideCard(s, lastDay);
    return true;
}

void applyStartBonus(PayrollState& s)
{
    Bases& b = s.bases;
    const Date firstDay = s.employee.zan61;
    const Date lastDay = s.employee.zan62;
    s.payslip.blt40 = 0;
    if (!beginsOrEndsInMonth(s, lastDay)) {
        s.payslip.blt39 = b.tb_jaralap;
        s.payslip.blt26 = 0;
        return;
    }
    const int days = s.month.contains(firstDay) ? s.hovege - firstDay + 1 : lastDay - s.hoeleje + 1;
    // With 300,000 declared and a start on the 21st of a 30-day month, 10 days make 100,000
    // exempt, and the rest of tb_alap is charged below.
    s.payslip.blt39 = round(b.declared * proportion(min(b.alap_nap, days), s.days.naptari_nap));
    b.otb_alap = atLeastZero(b.tb_alap - s.payslip.blt39);
    s.payslip.blt26 = roundedPercent(b.otb_alap, s.par.par_tb1);
}

/// False when the month's first day of employment lies outside the allowance.
bool applyJobseekerAllowance(PayrollState& s)
{
    const Zantovar& employee = s.employee;
    const Date lastDay = employee.zan62.isEmpty() ? employee.zan61.addMonths(3) : employee.zan62;
    // Only the first day worked in the month is tested: for someone already employed on 1 May, an
    // allowance from 10 May is not applied in May.
    const Date firstDayAtWork = std::max(s.hoeleje, employee.zan43);
    if (firstDayAtWork < employee.zan61 || firstDayAtWork > lastDay)
        return false;

    Bases& b = s.bases;
    Days& days = s.days;
    // Both bases drop any floor and return to the amounts that enterTakenOverParts treats as the
    // real ones.
    b.eugy_alap = b.eugy_jaralap;
    b.nyug_alap = b.nyug_jaralap;
    s.payslip.blt38 = 0;
    if (beginsOrEndsInMonth(s, lastDay) && !s.terms.belep) {
        days.nnap = daysOfBrokenMonth(s, lastDay);
        s.payslip.blt38 = eujar(s.par, s.ev, employee.zan53, days.naptari_nap, {days.nnap, days.nnap});
        // If the allowance ends on the 10th of a 30-day month, 150,000 declared gives 50,000
        // exempt. In an unbroken month kedv_alap keeps the value it had on entry.
        b.kedv_alap = round(b.declared * proportion(days.nnap, days.naptari_nap));
    }
    exemptFromCharges(s, b.kedv_alap);
    if (paysLumpHealthService(s))
        s.payslip.blt26 = euszjar(s.par, days.naptari_nap, {days.nnap, days.nnap});
    return true;
}

} // namespace

void applyEmployerAllowance(PayrollState& s)
{
    const Zantovar& employee = s.employee;
    const int kind = employee.zan64;
    const bool isCard =
        kind == Kind::Start || kind == Kind::StartPlus || kind == Kind::StartExtra || kind == Kind::StartRegion;
    int& kindApplied = s.payslip.blt44;

    if (employee.zan61.isEmpty() || !overlaps(employee.zan61, employee.zan62, s.month)) {
        kindApplied = s.bases.otb_alap.isZero() ? 0 : kind;
    } else if (isCard && s.has(&Berlist::blt187)) {
        kindApplied = applyStartCard(s) ? kind : noItem;
    } else if (kind == Kind::StartBonus) {
        applyStartBonus(s);
        kindApplied = kind;
    } else if (kind == Kind::LongTermJobseeker) {
        kindApplied = applyJobseekerAllowance(s) ? kind : noItem;
    } else {
        // A card kind also ends up here when s.has finds no blt187; nothing is exempted then.
        s.bases.otb_alap = s.bases.tb_alap;
        kindApplied = s.bases.otb_alap.isZero() ? 0 : kind;
    }
}

} // namespace zan::run
