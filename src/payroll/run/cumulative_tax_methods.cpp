/*
 * Computes the month's tax advance from the figures of the whole year. The cumulative methods tax
 * the base of the year up to this month and take off the tax of the earlier months; the balanced
 * ones forecast the full year, tax the forecast and spread the result over the months left. Each
 * method reads the PayrollState without changing it, returns an Advance and leaves its
 * intermediate figures in the ResultPage. Which reliefs, credits and tables count depends on the
 * month, so the same method follows different rules in different years.
 */
#include "payroll/rules/contributions.h"
#include "payroll/rules/law.h"
#include "payroll/rules/tax_credit.h"
#include "payroll/run/tax_methods.h"

namespace zan::run {
namespace {

/// The additional credit is due on the yearly wage above this.
constexpr int additionalCreditThreshold = 600'000;

/// The base of the earlier months after the reliefs that came off it.
Number netBaseSoFar(const PayrollState& s)
{
    // Each relief comes off only from the month in which the law took it off the base. The result
    // can be negative, so the callers clamp it.
    const YearSoFar& soFar = s.soFar;
    return soFar.osszjalap - when(s.month >= law::familyAllowanceOffBaseFrom, soFar.oszgyer) - soFar.firstMarriage
           - when(s.month >= law::disabilityOffBaseFrom, soFar.oszrokk);
}

Number cumulatedBase(const PayrollState& s)
{
    // The clamp comes after the month is added, so relief left over from earlier months still
    // lowers this one: -20,000 so far and 100,000 now give 80,000.
    return atLeastZero(netBaseSoFar(s) + incomeOfMonth(s) - s.tax.havialap_csokk);
}

/// The advance is never less than what the items themselves ask for.
Number settleCumulated(const PayrollState& s, const Number& taxStillDue, const Number& reductions, ResultPage& page)
{
    page.havi_alap = s.tax.havi_alap;
    page.osszjalap = s.soFar.osszjalap;
    page.szjob = atLeastZero(taxStillDue);
    page.adocsokk = reductions;
    page.szjo2 = atLeastZero(page.szjob - reductions);
    page.sajat_ado = s.income.sajat_ado;
    // With 50,000 still due, reductions of 60,000 and a sajat_ado of 5,000, szjo2 is 0 but the
    // advance is 5,000.
    return max(page.szjo2, s.income.sajat_ado);
}

Number cumulativeCredit(const PayrollState& s)
{
    const TaxBase& tax = s.tax;
    // Before the withdrawal rules the credit goes by wages alone: those of the month in 1999,
    // those of the year so far otherwise.
    if (s.month < law::creditWithdrawalFrom)
        return earlyCredit(s, s.ev == 1999 ? tax.ber_alap : s.soFar.osszber);
    if (!s.terms.adojov)
        return 0;
    // The year's income must include this month, as the credit is withdrawn by income; the credit
    // already given goes in as well.
    return adojov_2000(s.rules, s.par, s.month.number(), s.soFar.osszjalap + tax.havi_alap,
                       tax.ber_alap + tax.havialap_kieg, s.soFar.osszadj);
}

/// The year as it will be if the months left bring what this one regularly does.
struct Forecast {
    int hatra = 0; ///< Months left, this one included
    Number wage;   ///< alapb
    Number income; ///< alapj
};

Number yearlyIncome(const PayrollState& s, const Number& soFar, const Number& regularBase, int hatra)
{
    // The caller must leave one-off income out of regularBase, because egyszeri is added once here
    // and not multiplied by the months left.
    return soFar + (regularBase + s.pension.hnyugdij + s.income.hcsp + s.income.hanj) * hatra + s.tax.egyszeri;
}

Number creditOfYear(const PayrollState& s, const Forecast& year)
{
    const Zanparm& par = s.par;
    // The percentage of the part above a limit: 700,000 against 600,000 at 18 percent gives
    // 18,000. It serves both the grant and the withdrawal.
    const auto above = [](const Number& amount, const Number& limit, const Number& percent) {
        return roundedPercent(atLeastZero(amount - limit), percent);
    };
    if (s.month < law::additionalCreditFrom) {
        const Number months = s.has(&Zanparm::par_tbdat) ? par.par_tbdat : 12;
        const Number most = months * par.par_maxjov + par.par_tbdat2 * par.par_maxjo2;
        return min(most, roundedPercent(year.wage, max(par.par_adojov, par.par_adojo2)))
               - above(year.wage, s.basis.jovhatar, par.par_jovisz);
    }
    // Who has no claim this month is credited just for the jovho months, at most par_tbdat of
    // them.
    const Number months = s.terms.adojov ? par.par_tbdat : min(s.soFar.jovho, par.par_tbdat);
    const Number mostAdditional = (s.terms.adojov ? par.par_tbdat2 : min(months, par.par_tbdat2)) * par.par_maxjo2;
    const Number granted = min(months * par.par_maxjov, roundedPercent(year.wage, par.par_adojov))
                           + min(mostAdditional, above(year.wage, additionalCreditThreshold, par.par_adojov));
    // The second withdrawal is capped at the additional credit, so high income cannot take back
    // more than that part through it.
    const Number withdrawn = above(year.income, s.basis.jovhatar, par.par_jovisz)
                             + min(mostAdditional, above(year.income, s.basis.jovhatar2, par.par_adojo2));
    return atLeastZero(granted - withdrawn);
}

Number balancedCreditOf1996(const PayrollState& s, const Forecast& year)
{
    const TaxBands& bands = s.rules.taxBands();
    const Number allIncome = s.soFar.masjovosz + year.income;
    // The credit is the gap between the general table and the wage table, reduced to the share of
    // wages in all income: 800,000 of 1,000,000 gives 0.8. Without income the share is 1, which
    // avoids a division by zero.
    const Number arber = allIncome.isZero() ? 1 : proportion(year.wage, allIncome + s.soFar.osztjov);
    const Number ofYear = round((bands.szja_ev(year.wage) - bands.szja_ev(year.wage, TaxTable::Wage1996)) * arber);
    return round((ofYear - s.soFar.osszadj) / year.hatra);
}

/// What is left of the year's credit, spread over the months left. Even one who may get none can owe some back.
Number balancedCredit(const PayrollState& s, const Forecast& year)
{
    if (s.month < law::taxCreditFrom)
        return balancedCreditOf1996(s, year);
    if (s.month < law::creditWithdrawalFrom)
        return earlyCredit(s, s.tax.ber_alap);

    const Zanparm& par = s.par;
    const Number& osszadj = s.soFar.osszadj;
    // A year's credit of 100,000 with 40,000 already given and 6 months left yields 10,000 a
    // month. A negative result takes credit back, but not more than was given.
    Number credit = (creditOfYear(s, year) - osszadj) / year.hatra;
    if (osszadj > 0)
        credit = max(credit, -osszadj);
    const Number wage = atLeastZero(s.tax.ber_alap + s.tax.havialap_kieg);
    const Number most = min(par.par_maxjov + par.par_maxjo2, roundedPercent(wage, par.par_adojov + par.par_adojo2));
    // Without a claim the upper limit is zero, so a credit of 3,000 becomes 0 while a repayment of
    // -3,000 passes.
    return min(credit, s.terms.adojov ? most : min(most, 0));
}

void addBalancedSpecialTax(const PayrollState& s, const Forecast& year, Advance& advance)
{
    advance.lnMkalap = max(year.wage, year.income) - specialTaxThreshold(s);
    if (!law::specialTax.contains(s.month) || advance.lnMkalap <= 0)
        return;
    const Number ofMonth = (percentOf(advance.lnMkalap, law::specialTaxPercent) - s.soFar.lnMkadossz) / year.hatra;
    // lnMkalap held the year's excess until here; now it becomes the month's base, worked back
    // from the tax so that base and tax agree.
    advance.lnMkalap = round(ofMonth * 100 / law::specialTaxPercent);
    advance.lnMkado = round(ofMonth);
}

} // namespace

Advance cumulativeWithCredit(const PayrollState& s, ResultPage& page)
{
    const TaxBands& bands = s.rules.taxBands();
    const YearSoFar& soFar = s.soFar;
    page.alap1 = cumulatedBase(s);
    page.szjo1 = bands.szja_ev(page.alap1);
    page.osszja = soFar.osszja;

    // Of the month's tax reductions this method knows only the pensioner's.
    Advance advance;
    // With a yearly tax of 300,000, 200,000 of earlier tax and 30,000 of earlier credit, 70,000 is
    // due before this month's credit.
    advance.szja = settleCumulated(s, page.szjo1 - soFar.osszja, s.pension.enyugado + soFar.osszadj, page);
    if (s.month >= law::taxCreditFrom) {
        advance.adjov = cumulativeCredit(s);
        advance.szja = atLeastZero(advance.szja - advance.adjov);
    } else if (s.month >= law::wageIncomeApartFrom) {
        // Here the credit is not computed by itself: it is what the advance loses when the wage
        // table replaces the general one. So adjov must be taken before szja is overwritten, and
        // the two still add up to the first result.
        const Number byWageTable = bands.szja_ev(soFar.osszjalap + s.tax.havi_alap, TaxTable::Wage1996);
        page.szjo1 = max(byWageTable - soFar.osszja - s.pension.enyugado, s.income.sajat_ado);
        advance.adjov = advance.szja - page.szjo1;
        advance.szja = page.szjo1;
    }
    return advance;
}

Advance cumulativeWithoutCredit(const PayrollState& s, ResultPage& page)
{
    const YearSoFar& soFar = s.soFar;
    const Number& rate = s.par.par_kifad;
    page.alap1 = cumulatedBase(s);
    page.osszja = soFar.osszja;
    if (s.ev == law::supplementAboveLimitFrom.year()) {
        SupplementTerms terms;
        terms.method = TaxMethod::Cumulative;
        // The yearly base must be handed over before the supplement is added to alap1. The earlier
        // months are then taxed again at the flat rate instead of using the recorded tax, so both
        // sides of the difference use one rate.
        terms.yearBase = page.alap1;
        page.alap1 += szuper_brutto(s.par, s.ev, s.payslip.blt16, terms) - s.payslip.blt16;
        page.osszja = roundedPercent(soFar.osszjalap, rate);
        page.szjo1 = roundedPercent(page.alap1, rate);
    } else {
        page.szjo1 = s.rules.taxBands().szja_ev(page.alap1);
    }

    // With much income from another source the month is taxed by itself, so the earlier months do not count.
    const bool cumulates = soFar.masjovosz <= s.basis.jovhatar;
    // Other income exactly at jovhatar still cumulates. Above it, the earlier tax and the earlier
    // credits are both left out below, as neither belongs to a month taxed alone.
    if (!cumulates)
        page.szjo1 = roundedPercent(incomeOfMonth(s), rate);

    Advance advance;
    advance.szja = settleCumulated(s, page.szjo1 - when(cumulates, page.osszja) - s.pension.enyugado,
                                   s.tax.adocsokk + when(cumulates, soFar.osszadj), page);
    return advance;
}

Advance balancedOverYear(const PayrollState& s, ResultPage& page)
{
    const TaxBands& bands = s.rules.taxBands();
    const YearSoFar& soFar = s.soFar;
    const TaxBase& tax = s.tax;

    Forecast year;
    // March gives 10 and December 1, so the divisions by hatra never meet a zero.
    year.hatra = 13 - s.month.number();
    page.alap1 = atLeastZero(tax.ber_alap + tax.havialap_kieg + s.income.hcsp + s.income.hanj - s.income.egyber);
    page.alaph = atLeastZero(tax.havi_alap - tax.egyszeri);
    // One-off wages were taken out of alap1 and count once: 400,000 so far, 200,000 for 10 months
    // and 100,000 once make 2,500,000.
    year.wage = soFar.osszber + page.alap1 * year.hatra + s.income.egyber;
    year.income = yearlyIncome(s, soFar.osszjalap, page.alaph, year.hatra);

    // The credit goes by the income before the reliefs that come off the base.
    Advance advance;
    advance.adjov = balancedCredit(s, year);
    if (s.month >= law::familyAllowanceOffBaseFrom) {
        page.alaph = atLeastZero(tax.havi_alap - tax.havialap_csokk - tax.egyszeri);
        year.income = yearlyIncome(s, atLeastZero(netBaseSoFar(s)), page.alaph, year.hatra);
    }

    page.alapm = soFar.masjovosz + year.income;
    // Without a regular base no advance is computed, and szja keeps its initial value.
    if (page.alaph > 0) {
        page.szjaj = bands.szja_ev(page.alapm);
        page.szjam = soFar.masosszja;
        page.szja1 = atLeastZero(page.szjaj - tax.evicsokk - page.szjam);
        // The yearly reduction came off before the division, the monthly ones come off after it:
        // 500,000 over 10 months, less 5,000 and a credit of 9,000, leaves 36,000. A negative
        // credit raises the advance.
        advance.szja = atLeastZero(page.szja1 / year.hatra - tax.adocsokk - advance.adjov);
    }
    // Works on the forecast after the reliefs, so it must follow the recalculation of year.income.
    addBalancedSpecialTax(s, year, advance);

    // The advance is settled by now; the rest records the forecast for the page.
    page.hatra = year.hatra;
    page.rend_ber = page.alap1 * year.hatra;
    page.osszber = soFar.osszber;
    page.alapb = year.wage;
    page.szjob = bands.szja_ev(year.wage);
    page.rend_jov = page.alaph * year.hatra;
    page.osszjalap = soFar.osszjalap;
    page.alapj = year.income;
    page.masjovosz = soFar.masjovosz;
    page.osztjov = soFar.osztjov;
    page.evicsokk = tax.evicsokk;
    page.adocsokk = tax.adocsokk;
    return advance;
}

Advance balancedOverYearUntil1995(const PayrollState& s, ResultPage& page)
{
    const YearSoFar& soFar = s.soFar;
    const TaxBase& tax = s.tax;
    const int hatra = 13 - s.month.number();
    // mejar is part of egyszeri but counts as regular here: a base of 150,000 with an egyszeri of
    // 60,000 and a mejar of 20,000 splits into 110,000 regular and 40,000 once.
    const Number nonRegular = tax.egyszeri - tax.mejar;
    const Number regular = atLeastZero(tax.havi_alap - nonRegular);
    const Number yearBase = soFar.osszjalap + regular * hatra + nonRegular + s.pension.enyugdij;
    const Number yearTax = s.rules.taxBands().szja_ev(yearBase);
    const Number taxLeft = atLeastZero(yearTax - tax.evicsokk);

    Advance advance;
    // With 240,000 left, 10 months and a monthly reduction of 4,000, the advance is 20,000.
    advance.szja = atLeastZero(taxLeft / hatra - tax.adocsokk);
    // The rows for the pension's tax, the earlier credit and the contribution bases are
    // information; the advance above does not use them.
    page.details = {
        {"Eddigi éves adóalap", soFar.osszjalap},
        {"Hátralévő hónapok", hatra},
        {"Havi adóalap", regular},
        {"Nem rendszeres jövedelem", nonRegular},
        {"Éves adóalap", yearBase},
        {"Éves adóalap adója", yearTax},
        {"Nyugdíj adója", s.pension.enyugado},
        {"Eddig levont adó", soFar.osszja},
        {"Eddigi adójóváírás", soFar.osszadj},
        {"Eddigi nyugdíjjárulék-kedvezmény", soFar.ossznyj},
        {"Hátralévő adó", taxLeft},
        {"Havi adócsökkentés", tax.adocsokk},
        {"Havi adóelőleg", advance.szja},
        {"Munkáltatói járulékalap", s.bases.otb_alap},
        {"TB-járulék alapja", s.bases.tb_alap},
        {"Nyugdíjjárulék alapja", s.bases.nyug_alap},
    };
    return advance;
}

} // namespace zan::run
