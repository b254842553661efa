#include "payroll/rules/contributions.h"
#include "payroll/run/phases.h"

namespace zan::run {
namespace {

/// Codes of the tax-free slots in which the employer takes a contribution over.
namespace TakenOver {
constexpr int Pension = 92;
constexpr int Solidarity = 93;
constexpr int Health = 94;
} // namespace TakenOver

struct Reliefs {
    Number cashHealth;
    Number inKindHealth;
    Number pension;
    Number labourMarket;

    Number onHealth() const { return cashHealth + inKindHealth + labourMarket; }
};

/// From July 2020 a single social-security contribution stands in for the pension contribution.
Number pensionContribution(const PayrollState& s, const Number& base)
{
    return s.terms.llTbjar ? tbjar(s.par, base, true) : nyugjar(s.par, base, true);
}

Number solidarityBase(const PayrollState& s)
{
    const bool student = s.rules.dictionaries().employmentKinds(s.employee.zan46).has(EmploymentKind::Student);
    const bool exempt = s.terms.nyugdijas || student;
    return s.month >= law::solidarityOnHealthBaseFrom && !exempt ? s.bases.eugy_alap : s.bases.mv_alap;
}

/// What only a floor makes due is the employer's burden: it is withheld, and given back as a tax-free amount.
void enterTakenOverParts(PayrollState& s)
{
    if (s.terms.egyvall || s.month < law::declaredBaseFrom)
        return;
    Contributions& c = s.contributions;
    const Bases& b = s.bases;
    const Berjogcm& title = s.terms.alapjog;
    const auto takeOver = [&](int code, const Number& amount) {
        return appendSlot(s.payslip, SlotGroup::TaxFree, code, amount);
    };
    const auto takeOverExcess = [&](int code, const Number& due, const Number& onRealBase) {
        return !due.isZero() && due > onRealBase ? takeOver(code, due - onRealBase) : 0;
    };

    if (b.eugy_alap > b.eugy_jaralap) {
        const Number& real = b.eugy_jaralap;
        const Number health = eugyjar(s.par, real, title.jog31) + eugyjar(s.par, real, false, title.jog52);
        if (c.eugy > health)
            takeOver(TakenOver::Health, c.eugy - c.mpjar - health);
        if (s.month >= law::solidarityOnHealthBaseFrom)
            takeOverExcess(TakenOver::Solidarity, c.mvjar, mvjar(s.par, real, title.jog33));
        takeOverExcess(TakenOver::Solidarity, c.mpjar, roundedPercent(real, s.par.par_mpjar));
    }
    if (b.nyug_alap > b.nyug_jaralap)
        c.takenOverPensionSlot = takeOverExcess(TakenOver::Pension, c.nyug, pensionContribution(s, b.nyug_jaralap));
}

/// In spring 2020 nothing was due in the listed activities but in-kind health insurance up to the lump sum.
Reliefs activityRelief(const PayrollState& s)
{
    const Contributions& c = s.contributions;
    return {.cashHealth = c.eugy1,
            .inKindHealth = c.eugy2 - min(c.eugy2, s.par.par_tb2),
            .pension = c.nyug,
            .labourMarket = c.mpjar};
}

/// Members and owners get no relief on what only their higher health floor makes due.
Number memberReliefLimit(const PayrollState& s)
{
    const Number& base = s.bases.nyug_alap;
    if (s.month >= law::singleContributionFrom)
        return roundedPercent(base, s.par.par_tbjar);
    return roundedPercent(base, s.par.par_nyug1 + s.par.par_eujar - s.par.par_mpjar);
}

/// The tax on the unused family allowance comes off in-kind health first, then cash health, then the pension.
void applyFamilyRelief(PayrollState& s, Reliefs& reliefs)
{
    const Contributions& c = s.contributions;
    Berlist& payslip = s.payslip;

    Number left = roundedPercent(payslip.blt195a, s.par.par_kifad);
    if (s.terms.lnaptari)
        left = min(left, memberReliefLimit(s));
    const auto setAgainst = [&](const Number& contribution) {
        const Number relief = min(left, contribution);
        left -= relief;
        return relief;
    };
    reliefs.inKindHealth = setAgainst(c.eugy2);
    reliefs.cashHealth = setAgainst(c.eugy1);
    reliefs.pension = setAgainst(c.nyug);

    // The returns ask how much of the allowance each relief used up.
    const auto allowanceUsed = [&](const Number& relief) { return round(proportion(relief * 100, s.par.par_kifad)); };
    payslip.blt192a = allowanceUsed(reliefs.pension);
    payslip.blt194a = allowanceUsed(reliefs.cashHealth);
    payslip.blt195a = allowanceUsed(s.month >= law::singleContributionFrom ? reliefs.pension : reliefs.inKindHealth);
}

void enterReliefs(PayrollState& s)
{
    const Contributions& c = s.contributions;
    if (c.eugy.isZero() && c.nyug.isZero())
        return;

    Reliefs reliefs = s.terms.llJarkedv ? activityRelief(s) : Reliefs();
    const bool familyRelief = s.tax.csajarkedv && (c.nyug > reliefs.pension || c.eugy > reliefs.onHealth());
    if (familyRelief)
        applyFamilyRelief(s, reliefs);
    if (!familyRelief && !s.terms.llJarkedv)
        return;

    s.payslip.blt192k = s.totals.ho_20 = reliefs.pension;
    s.payslip.blt193k = reliefs.labourMarket;
    s.payslip.blt194k = s.totals.ho_17 = reliefs.cashHealth;
    s.payslip.blt195k = s.totals.ho_21 = reliefs.inKindHealth;
}

} // namespace

Contributions employeeContributions(const PayrollState& s)
{
    const Bases& b = s.bases;
    Contributions c;
    if (s.month >= law::healthInKindFrom) {
        c.eugy1 = eugyjar(s.par, b.eugy_alap1, true);
        c.eugy2 = eugyjar(s.par, b.eugy_alap2, false, true);
        c.eugy = c.eugy1 + c.eugy2;
    } else {
        c.eugy = eugyjar(s.par, b.eugy_alap, true);
    }
    c.nyug = pensionContribution(s, b.nyug_alap);

    if (s.month >= law::labourMarketContributionFrom) {
        c.mpjar = roundedPercent(b.mv_alap, s.par.par_mpjar);
        c.eugy += c.mpjar;
    } else if (!s.terms.lvalljar) {
        c.mvjar = mvjar(s.par, solidarityBase(s), true);
    }
    return c;
}

void enterContributions(PayrollState& s)
{
    const Contributions& c = s.contributions;
    s.payslip.blt192 = c.nyug;
    s.payslip.blt193 = c.mvjar + c.mpjar; // No year has both.
    s.payslip.blt194 = c.eugy;
    s.payslip.blt195 = c.eugy2;
    enterTakenOverParts(s);
    enterReliefs(s);
}

} // namespace zan::run
