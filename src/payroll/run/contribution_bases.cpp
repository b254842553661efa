/*
 * Settles the month's contribution bases and charges the social, solidarity and entrepreneur
 * contributions on them. The steps change the Bases of one PayrollState in place and write the
 * amounts to its payslip, so each sees what the earlier ones left. The real bases are settled
 * first and raised to the declared base; the social contribution is charged before the yearly
 * ceiling cuts the pension base. The solidarity contribution comes late because it may go by the
 * health base after its ceiling and floor.
 */
#include "payroll/rules/contributions.h"
#include "payroll/rules/law.h"
#include "payroll/run/phases.h"
#include "payroll/run/terms.h"

namespace zan::run {
namespace {

// Multiples of the minimum wage.
constexpr Number undeclaredBaseFactor = 1.3_n;
constexpr Number memberTaxFactor = 1.125_n;
constexpr Number memberHealthFactor = 1.5_n;

/// A par_maxber above this is meant for a month, not for a day.
constexpr int highestDailyCeiling = 50'000;

/// The reduced rates of late 2009 hold up to this monthly base.
Number reducedRateLimit(const Zanparm& par)
{
    return par.par_mszor * par.par_minber;
}

void keepRealBases(PayrollState& s)
{
    Bases& b = s.bases;
    if (isSparedAsPensioner(s, law::singleContributionFrom))
        b.nyug_alap = 0;
    if (!bearsSocialTax(s))
        b.tb_alap = 0;
    // Copied after the exemptions have zeroed their bases but before any raise or ceiling, so the
    // copies start from what was really earned.
    b.otb_alap = b.tb_jaralap = b.tb_alap;
    b.nyug_jaralap = b.nyug_alap;
    b.eugy_jaralap = b.eugy_alap;
    b.alap_nap = s.days.naptari_nap - s.days.nnap;
}

Number declaredBase(const PayrollState& s)
{
    const Number& zan63 = s.employee.zan63;
    // Without a zan63, the base is 1.3 times the minimum wage in proportion to the hours: a
    // par_minber of 100,000 at half the full-time hours gives 65,000.
    if (zan63.isZero())
        return round(undeclaredBaseFactor * s.par.par_minber * s.employee.zan53 / law::fullTimeHours);
    return s.grade.isStored ? min(s.grade.besorolas, zan63) : zan63;
}

/// Who is graded below the declared base pays on that base, but only the contributions that are due at all.
void raiseToDeclaredBase(PayrollState& s)
{
    Bases& b = s.bases;
    b.declared = declaredBase(s);
    // The floor shrinks with the days that count: a declared 300,000 with 15 of 30 days left after
    // nnap gives 150,000.
    b.kedv_alap = round(b.declared * proportion(b.alap_nap, s.days.naptari_nap));

    // The grade pay of the hourly graded is a rate per hour, so the declared monthly base is
    // divided by the hours of an average month before the two are compared.
    const Number payUnits =
        PayForm::isGradedByTheHour(s.employee.zan134) ? law::workingDaysOfAverageMonth * s.employee.zan53 : 1;
    if (s.month < law::declaredBaseFrom || round(proportion(b.declared, payUnits)) <= s.grade.besorolas)
        return;

    // A base of zero stays zero. The health base must be raised first, because eugy_alap1,
    // eugy_alap2 and mv_alap take it as their own floor.
    const auto raise = [](Number& base, const Number& floor) { base = when(!base.isZero(), max(base, floor)); };
    raise(b.eugy_alap, b.kedv_alap);
    raise(b.eugy_alap1, b.eugy_alap);
    raise(b.eugy_alap2, b.eugy_alap);
    raise(b.nyug_alap, b.kedv_alap);
    raise(b.tb_alap, b.kedv_alap);
    if (s.month >= law::labourMarketContributionFrom)
        raise(b.mv_alap, b.eugy_alap);
}

/// The floor of a member's or owner's base: a multiple of the minimum wage for the insured days. The `salmuz` client
/// takes the multiple of the real base too.
Number raisedToMemberFloor(const PayrollState& s, const Number& base, const Number& factor)
{
    const Number daysOff = s.days.nnap + s.days.mnap + s.days.dnap;
    // A month without days off counts as a full pay month whatever its calendar length. Otherwise
    // the calendar days count: one day off in a month of 31 leaves 30.
    const Number days = daysOff.isZero() ? daysOfPayMonth : s.days.naptari_nap - daysOff;
    // With a minimum of 100,000, a base of 200,000, a factor of 1.125 and no days off, this client
    // gets 225,000, while the others keep 200,000, as their floor is just 112,500.
    if (s.client.salmuz)
        return factor * round(days * max(s.terms.lnMinber, base) / daysOfPayMonth);
    return max(factor * round(days * s.terms.lnMinber / daysOfPayMonth), base);
}

/// For the `salmuz` client, members who are insured elsewhere pay on no multiple.
bool isSparedTheMultiple(const PayrollState& s)
{
    const QString code = s.terms.alkmin.left(2);
    return s.client.salmuz && (code == u"26" || code == u"36");
}

void chargeSocialContribution(PayrollState& s)
{
    Bases& b = s.bases;
    Berlist& payslip = s.payslip;
    const Berjogcm& title = s.terms.alapjog;

    // The lump sum takes the place of the percentages, so neither the member floor nor the
    // proportional health charge below applies.
    if (paysLumpHealthService(s)) {
        const bool exempt = isSparedAsPensioner(s, law::singleContributionFrom);
        payslip.blt26 = when(!exempt, euszjar(s.par, s.days.naptari_nap, {s.days.nnap, s.days.nnap}));
        return;
    }
    if (title.jog22 && s.month >= law::socialTaxFrom) {
        const Number factor = isSparedTheMultiple(s) ? 1 : memberTaxFactor;
        // The floor goes into otb_alap alone; tb_alap keeps its value for the later steps.
        b.otb_alap = s.terms.lnaptari && bearsSocialTax(s) ? raisedToMemberFloor(s, b.tb_alap, factor) : b.tb_alap;
        payslip.blt26a = b.otb_alap;
        payslip.blt26 = roundedPercent(b.otb_alap, s.par.par_tb1);
    } else {
        payslip.blt26a = b.tb_alap;
        payslip.blt26 = percentOf(b.tb_alap, employerInsuranceRate(s.par, title))
                        + percentOf(b.ma_alap, when(title.jog61, s.par.par_mpj));
    }
    // Charged where no social contribution came out, so blt26 must be set before this test.
    if (s.month >= law::proportionalHealthChargeFrom && payslip.blt26.isZero())
        payslip.blt38 = percentOf(b.eho_alap, s.par.par_eho);
}

/// In late 2009 the health rates were lower up to a multiple of the minimum wage.
void splitByReducedRates(PayrollState& s)
{
    const Zanparm& par = s.par;
    const Berjogcm& title = s.terms.alapjog;
    const Number& base = s.bases.otb_alap;
    if (!law::reducedEmployerRates.contains(s.month) || base <= 0 || title.jog24)
        return;

    // With a limit of 200,000, a base of 250,000 splits into 200,000 at the lower rates and 50,000
    // at the higher ones.
    const Number below = min(base, reducedRateLimit(par));
    const Number above = base - below;
    Berlist& payslip = s.payslip;
    payslip.blt26a = base;
    payslip.blt26t = roundedPercent(below, when(title.jog51, par.par_ebt));
    payslip.blt26tk = roundedPercent(above, when(title.jog51, par.par_ebtk));
    // par_tb1 is a total rate. The parts charged separately, par_tb0 on the whole base and par_ebt
    // above, come off it so that nothing is charged twice.
    payslip.blt26p = roundedPercent(below, when(title.jog21, par.par_tb1 - par.par_tb0 - par.par_ebt));
    payslip.blt26pk = roundedPercent(above, when(title.jog21, par.par_tb1k - par.par_tb0 - par.par_ebtk));
    payslip.blt26 = payslip.blt26t + payslip.blt26tk + payslip.blt26p + payslip.blt26pk
                    + roundedPercent(base, when(title.jog22, par.par_tb0));
}

/// A leaver's ceiling shrinks with the insured days, so the base can turn negative and give back what was overpaid.
Number belowCeiling(const PayrollState& s, const Number& base, const Number& baseSoFar)
{
    // With a ceiling of 1,000,000 and 900,000 so far, a base of 300,000 is cut to 100,000. With
    // 1,100,000 so far, the result is -100,000 if there are kilnap days, otherwise zero.
    const Number room = s.bases.max_tblap - baseSoFar;
    if (room > 0)
        return min(base, room);
    return when(s.insured.kilnap > 0, room);
}

void applyYearlyCeiling(PayrollState& s)
{
    Bases& b = s.bases;
    const InsuredDays& year = s.insured;
    const Number& ceiling = s.par.par_maxber;
    const Number ossznap = atLeastZero(year.evnap - year.belnap - year.tavnap - year.kilnap);
    // A par_maxber of 20,000 is taken as daily, so 100 insured days allow 2,000,000; one of
    // 600,000 is first divided by the days of the pay month.
    b.max_tblap = ossznap * (ceiling > highestDailyCeiling ? ceiling / daysOfPayMonth : ceiling);

    if (s.month <= law::healthCeilingUntil)
        b.eugy_alap = belowCeiling(s, b.eugy_alap, s.soFar.osszegalap);
    // A par_maxber of zero means no ceiling, and the pension base stays as it is.
    if (ceiling > 0)
        b.nyug_alap = when(!b.max_tblap.isZero(), belowCeiling(s, b.nyug_alap, s.soFar.ossznyalap));
}

// Runs after the yearly ceiling, so the floor of a member's health base is not cut by it.
void raiseMemberHealthBase(PayrollState& s)
{
    if (s.month < law::socialTaxFrom || !s.terms.lnaptari)
        return;
    Bases& b = s.bases;
    const Berjogcm& title = s.terms.alapjog;
    // A factor of 1 still leaves the minimum wage for the insured days as the floor; just the
    // multiple falls away.
    const bool withoutMultiple = s.month >= law::singleContributionFrom && (!s.client.salmuz || isSparedTheMultiple(s));
    const Number raised = raisedToMemberFloor(s, b.eugy_alap, withoutMultiple ? 1 : memberHealthFactor);

    b.eugy_alap = when(title.jog31 || title.jog52, raised);
    b.eugy_alap1 = when(title.jog31, b.eugy_alap);
    b.eugy_alap2 = when(title.jog52, b.eugy_alap);
    if (title.jog62 && b.eugy_alap > 0)
        b.mv_alap = b.eugy_alap;
    // A member who declared the base pay itself bears the whole contribution; the employer takes nothing over.
    if (s.employee.zan116 == s.employee.zan63)
        b.eugy_jaralap = b.eugy_alap;
}

void chargeSolidarityContribution(PayrollState& s)
{
    if (!s.terms.alapjog.jog23)
        return;
    // The health base counts here as the member floor left it. A zan64 above noItem keeps the
    // contribution on ma_alap.
    const bool onHealthBase = s.month >= law::solidarityOnHealthBaseFrom && s.employee.zan64 <= noItem;
    const Number& base = onHealthBase ? s.bases.eugy_alap : s.bases.ma_alap;
    s.payslip.blt30 = majar(s.par, base, true, s.month);
    s.payslip.blt30a = base;
    s.payslip.blt30m = roundedPercent(min(base, reducedRateLimit(s.par)), s.par.par_majar);
}

void chargeEntrepreneurContribution(PayrollState& s)
{
    if (!s.terms.lvalljar)
        return;
    const Bases& b = s.bases;
    // Parameters without a par_vajar charge the sum of two other rates on the larger of the two
    // bases.
    s.payslip.blt188 = s.has(&Zanparm::par_vajar)
                           ? vajar(s.rules, s.par, s.employee, b.va_alap, s.terms.alapjog.jog53, s.month)
                           : roundedPercent(max(b.mv_alap, b.ma_alap), s.par.par_majar + s.par.par_mvjar);
    s.payslip.blt188a = b.va_alap;
    s.payslip.blt188m = roundedPercent(min(b.va_alap, reducedRateLimit(s.par)), s.par.par_vajar);
}

} // namespace

void settleContributionBases(PayrollState& s)
{
    keepRealBases(s);
    raiseToDeclaredBase(s);
    chargeSocialContribution(s);
    applyEmployerAllowance(s);
    // Must follow the social contribution: it splits the otb_alap settled there and replaces its
    // blt26.
    splitByReducedRates(s);
    applyYearlyCeiling(s);
    raiseMemberHealthBase(s);
    s.payslip.blt24 = s.totals.ho_26 = s.bases.eugy_alap;
    s.payslip.blt25 = s.totals.ho_25 = s.bases.nyug_alap;
    chargeSolidarityContribution(s);
    chargeEntrepreneurContribution(s);
}

} // namespace zan::run
