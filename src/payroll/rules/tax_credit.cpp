/*
 * Computes the employee's tax credit, for a month or a whole year, and the tax base with its
 * supplement. The credit is a percentage of the income up to a maximum, and it is withdrawn once
 * the yearly base passes limits that vary by year. Where the parameter table has no par_tbdat
 * column, only the first credit exists in the monthly computation, and it runs for twelve months.
 * szuper_brutto() is separate from the credit and needs its SupplementTerms only where the
 * supplement applies above a limit.
 */
#include "payroll/rules/tax_credit.h"

#include "payroll/rules/contributions.h"
#include "payroll/rules/law.h"
#include "payroll/rules/rulebook.h"

namespace zan {
namespace {

/// Until then the second credit followed the first in the year's later months; since, it is added to it.
constexpr int additionalCreditFrom = 2004;
constexpr int additionalCreditYearlyThreshold = 600'000;
constexpr int supplementMonthlyLimit = 202'000;

// With par_tb1 at 27, an amount of 2,510,000 becomes 3,187,700.
Number grossedUp(const Zanparm& par, const Number& amount)
{
    return amount * (100 + par.par_tb1) / 100;
}

Number withdrawalLimit(const Rulebook& rules, const Zanparm& par)
{
    // The years are tested from the latest down, so each test relies on those above it having
    // failed.
    const int ev = rules.ev();
    if (ev >= 2011)
        return 2'750'000;
    if (ev == 2010)
        return grossedUp(par, 2'510'000);
    if (ev >= 2008)
        return 1'250'000;
    if (ev >= 2006)
        return 1'500'000;
    // The income just below the last band: if that band begins at 1,500,001, the limit is
    // 1,500,000, and 1,350,000 in 2004 and 2005.
    return (rules.taxBands().last().tbl11 - 1) * (ev >= 2004 ? 0.9_n : 1);
}

Number additionalLimit(const Rulebook& rules, const Zanparm& par)
{
    const int ev = rules.ev();
    if (ev >= 2010)
        return grossedUp(par, 1'000'000);
    if (ev >= 2008)
        return 750'000;
    if (ev >= 2006)
        return 1'000'000;
    const Number& firstBand = rules.taxBands().first().tbl12;
    return ev == 2005 ? firstBand * 2 / 3 : ev == 2004 ? firstBand * 0.9_n : firstBand;
}

bool hasCreditMonths(const Rulebook& rules)
{
    return rules.db().has(&Zanparm::par_tbdat);
}

Number firstCredit(const Zanparm& par, const Number& wage)
{
    return min(par.par_maxjov, roundedPercent(wage, par.par_adojov));
}

Number secondCredit(const Zanparm& par, const Number& wage)
{
    return min(par.par_maxjo2, roundedPercent(wage, par.par_adojo2));
}

Number creditBelowLimit(const Rulebook& rules, const Zanparm& par, int month, const Number& wage)
{
    if (!hasCreditMonths(rules))
        return firstCredit(par, wage);
    // With par_tbdat at 8, August still has the first credit and September the second.
    if (rules.ev() < additionalCreditFrom)
        return month <= par.par_tbdat ? firstCredit(par, wage) : secondCredit(par, wage);

    const Number additional = wage < par.par_minber ? 0 : secondCredit(par, wage);
    // The yearly limit is applied by the month. In 2008 it is 750,000 / 12 = 62,500, so with
    // par_adojo2 at 10 a wage of 72,500 loses 1,000 of its additional credit. The max() below
    // keeps a larger loss from eating into the first credit.
    const Number withdrawn = roundedPercent(max(0, wage - additionalLimit(rules, par) / 12), par.par_adojo2);
    return firstCredit(par, wage) + max(0, additional - withdrawn);
}

/// The credit of a whole year that the withdrawal has to use up.
Number creditToWithdraw(const Rulebook& rules, const Zanparm& par)
{
    if (!hasCreditMonths(rules))
        return 12 * par.par_maxjov;
    // From 2004 the additional credit is left out here; creditBelowLimit() reduces it by a limit
    // of its own.
    const Number second = rules.ev() < additionalCreditFrom ? par.par_tbdat2 * par.par_maxjo2 : 0;
    return par.par_tbdat * par.par_maxjov + second;
}

Number supplementOf2012(const Zanparm& par, const Number& gross, const SupplementTerms& terms)
{
    if (terms.method != TaxMethod::Cumulative) {
        // The general monthly limit is a twelfth of supplementYearlyLimit. With par_tb1 at 27, a
        // gross of 302,000 bears a supplement of 27,000.
        const bool ownLimit = terms.method == TaxMethod::OwnSupplementLimit && terms.limit;
        return roundedPercent(max(0, gross - (ownLimit ? *terms.limit : supplementMonthlyLimit)), par.par_tb1);
    }
    if (terms.monthTax) {
        // What the tax exceeds that of the gross alone must come from the supplement. With
        // par_kifad at 16, a gross of 300,000 and a tax of 52,000, the excess is 4,000 and the
        // supplement 25,000. par_kifad is a divisor and must not be 0.
        const Number taxOfSupplement = *terms.monthTax - round(gross * par.par_kifad / 100, 2);
        return max(0, round(taxOfSupplement * 100 / par.par_kifad, -1));
    }
    if (!terms.yearBase)
        return 0;
    if (*terms.yearBase > supplementYearlyLimit)
        return roundedPercent(gross, par.par_tb1);
    // yearBase does not yet include this gross. A base of 2,400,000 and a gross of 100,000 pass
    // the limit by 76,000, and only that part bears the supplement.
    return roundedPercent(max(0, *terms.yearBase + gross - supplementYearlyLimit), par.par_tb1);
}

} // namespace

Number adojov_hatar(const Rulebook& rules, const Zanparm& par, CreditLimit limit)
{
    return limit == CreditLimit::Withdrawal ? withdrawalLimit(rules, par) : additionalLimit(rules, par);
}

Number adojov_2000(const Rulebook& rules, const Zanparm& par, int month, const Number& yearBase, const Number& wage,
                   const Number& creditSoFar)
{
    const Number excess = yearBase - withdrawalLimit(rules, par);
    if (excess <= 0)
        return creditBelowLimit(rules, par, month, wage);
    // Once the withdrawal would use up the whole year's credit, everything granted so far is taken
    // back and the month gets none.
    if (par.par_jovisz > 0 && excess * par.par_jovisz / 100 >= creditToWithdraw(rules, par))
        return -creditSoFar;
    if (!hasCreditMonths(rules))
        return -min(creditSoFar, roundedPercent(excess, par.par_jovisz));
    // The month's full maximum is granted, then reduced for the part of this wage above the limit;
    // min() leaves out excess from earlier months. With par_maxjov at 10,000, par_jovisz at 20, a
    // wage of 200,000 and enough earlier credit, an excess of 50,000 gives 0 and one of 250,000
    // gives -30,000.
    return par.par_maxjov - min(creditSoFar, roundedPercent(min(wage, excess), par.par_jovisz));
}

Number adojov_2000(const Rulebook& rules, const Zanparm& par, const Number& yearBase)
{
    const auto above = [&](const Number& limit) { return max(0, yearBase - limit); };
    const Number firstMaximum = (hasCreditMonths(rules) ? par.par_tbdat : 12) * par.par_maxjov;
    const Number secondMaximum = par.par_tbdat2 * par.par_maxjo2;

    const Number credit = min(firstMaximum, roundedPercent(yearBase, par.par_adojov))
                          + min(secondMaximum, roundedPercent(above(additionalCreditYearlyThreshold), par.par_adojov));
    // The second withdrawal is capped at the second credit's maximum, but the first has no cap, so
    // the result needs the max() with 0.
    const Number withdrawn = roundedPercent(above(withdrawalLimit(rules, par)), par.par_jovisz)
                             + min(secondMaximum, roundedPercent(above(additionalLimit(rules, par)), par.par_adojo2));
    return max(0, credit - withdrawn);
}

Number szuper_brutto(const Zanparm& par, int ev, const Number& gross, const SupplementTerms& terms)
{
    if (!law::baseSupplement.contains({ev, 1}))
        return gross;
    const bool aboveLimitOnly = Month(ev, 1) >= law::supplementAboveLimitFrom;
    return gross + (aboveLimitOnly ? supplementOf2012(par, gross, terms) : roundedPercent(gross, par.par_tb1));
}

} // namespace zan
