#include "payroll/rules/contributions.h"
#include "payroll/rules/law.h"
#include "payroll/rules/tax_credit.h"
#include "payroll/run/tax_methods.h"

namespace zan::run {
namespace {

/// The additional credit is due on the monthly wage above this.
constexpr int additionalCreditThreshold = 50'000;

/// The month as if it stood for the whole year: a twelfth of the tax on twelve regular months, and all the tax that
/// the non-regular pay adds to them.
struct Projection {
    Number regularTax;
    Number wholeTax;

    Number ofRegularPay() const { return trunc(regularTax / 12); }
    Number ofOtherPay() const { return wholeTax - regularTax; }
    Number ofMonth() const { return ofRegularPay() + ofOtherPay(); }
};

Projection project(const PayrollState& s, const Number& regularBase, const Number& wholeBase,
                   TaxTable table = TaxTable::General)
{
    const TaxBands& bands = s.rules.taxBands();
    return {bands.szja_ev(atLeastZero(regularBase), table), bands.szja_ev(atLeastZero(wholeBase), table)};
}

void show(const Projection& projection, ResultPage& page)
{
    page.szjo1 = projection.regularTax;
    page.szjo2 = projection.wholeTax;
    page.szjo3 = projection.ofOtherPay();
    page.szjo0 = projection.ofRegularPay();
    page.szjob = projection.ofMonth();
}

/// A month with nothing but regular income is taxed straight from the monthly bands.
bool isRegularMonth(const PayrollState& s)
{
    const bool retiredThisYear = s.terms.nyugdijas && s.employee.zan129 > Date(s.ev, 1, 1);
    return round(s.tax.egyszeri).isZero() && !retiredThisYear;
}

Number taxOfRegularMonth(const PayrollState& s)
{
    return s.rules.taxBands().szja_ho(atLeastZero(incomeOfMonth(s) - s.tax.havialap_csokk));
}

/// In 1996 the credit was the difference between the general table and the one for wages, for the wage's share.
Number creditOf1996(const PayrollState& s, const Number& regularWage, const Number& yearlyWage)
{
    const TaxBase& tax = s.tax;
    const TaxBands& bands = s.rules.taxBands();
    const Number yearlyIncome = (s.soFar.masjov + tax.havi_alap - tax.egyszeri) * 12 + tax.egyszeri;
    const Number arber = yearlyIncome.isZero() ? 1 : yearlyWage / yearlyIncome;
    const Number difference = round(s.income.egyber).isZero()
                                  ? bands.szja_ho(tax.ber_alap) - bands.szja_ho(tax.ber_alap, TaxTable::Wage1996)
                                  : project(s, regularWage, yearlyWage).ofMonth()
                                        - project(s, regularWage, yearlyWage, TaxTable::Wage1996).ofMonth();
    return round(difference * arber);
}

Number monthlyCredit(const PayrollState& s, const Number& regularWage, const Number& yearlyWage)
{
    const Zanparm& par = s.par;
    if (s.month < law::taxCreditFrom)
        return creditOf1996(s, regularWage, yearlyWage);
    if (!s.terms.adojov)
        return 0;
    if (s.month < law::creditWithdrawalFrom)
        return earlyCredit(s, s.tax.ber_alap);
    if (s.month < law::additionalCreditFrom) {
        // A large repayment is spread over the rest of the year.
        const Number credit = adojov_2000(s.rules, par, s.month.number(), yearlyWage, s.tax.ber_alap, s.soFar.osszadj);
        return credit < -par.par_maxjov ? credit / (13 - s.month.number()) : credit;
    }
    const Number wage = atLeastZero(s.tax.ber_alap + s.tax.havialap_kieg + s.income.egyber);
    const Number additional = roundedPercent(atLeastZero(wage - additionalCreditThreshold), par.par_adojov);
    return when(yearlyWage < s.basis.jovhatar, creditOn(s, wage))
           + when(yearlyWage < s.basis.jovhatar2, min(par.par_maxjo2, additional));
}

/// The month's yearly bases: twelve months of its regular pay less the reliefs, and its non-regular pay once. What the
/// regular pay cannot absorb of the reliefs comes off the non-regular pay, once.
void projectMonth(const PayrollState& s, const Number& nonRegular, ResultPage& page)
{
    const TaxBase& tax = s.tax;
    const Number regular = tax.havi_alap - nonRegular;
    const Number reliefsLeft = atLeastZero(tax.havialap_csokk - regular);
    page.alap1 = atLeastZero(regular - tax.havialap_csokk) * 12 + s.pension.enyugdij;
    page.alapb = atLeastZero(page.alap1 + nonRegular - reliefsLeft);
}

/// Completes the two methods without a credit, whose yearly base is on the page by now.
Advance withSpecialTax(const PayrollState& s, const Number& grossAdvance, ResultPage& page)
{
    page.ber_alap = incomeOfMonth(s);
    page.egyber = s.tax.egyszeri;
    page.adocsokk = s.tax.adocsokk;

    Advance advance;
    advance.szja = atLeastZero(grossAdvance - s.tax.adocsokk);
    advance.lnMkalap = round((page.alapb - specialTaxThreshold(s)) / 12);
    if (law::specialTax.contains(s.month))
        advance.lnMkado = roundedPercent(atLeastZero(advance.lnMkalap), law::specialTaxPercent);
    return advance;
}

} // namespace

Advance monthlyWithCredit(const PayrollState& s, ResultPage& page)
{
    const TaxBase& tax = s.tax;
    const Number wage = tax.ber_alap + tax.havialap_kieg;
    page.alap1 = atLeastZero(wage - s.income.egyber) * 12;
    page.alapb = page.alap1 + s.income.egyber;
    show(project(s, page.alap1, page.alapb), page);

    Advance advance;
    advance.adjov = monthlyCredit(s, page.alap1, page.alapb);
    if (isRegularMonth(s)) {
        page.szjob = taxOfRegularMonth(s);
    } else {
        projectMonth(s, tax.egyszeri, page);
        page.szjob = project(s, page.alap1, page.alapb).ofMonth();
    }
    advance.szja = atLeastZero(page.szjob - tax.adocsokk - advance.adjov);

    page.ber_alap = atLeastZero(wage - tax.havialap_csokk);
    page.egyber = s.income.egyber;
    page.adocsokk = tax.adocsokk;
    return advance;
}

Advance monthlyWithoutCredit(const PayrollState& s, ResultPage& page)
{
    projectMonth(s, s.tax.egyszeri - s.tax.mejar, page);
    const Projection projection = project(s, page.alap1, page.alapb);
    show(projection, page);
    return withSpecialTax(s, isRegularMonth(s) ? taxOfRegularMonth(s) : projection.ofMonth(), page);
}

Advance atFlatRate(const PayrollState& s, ResultPage& page)
{
    const TaxBase& tax = s.tax;
    const Number nonRegular = tax.egyszeri - tax.mejar;
    page.alap1 = atLeastZero(tax.havi_alap - nonRegular) * 12 + s.pension.enyugdij;
    page.alapb = page.alap1 + nonRegular;
    return withSpecialTax(s, roundedPercent(atLeastZero(incomeOfMonth(s) - tax.havialap_csokk), s.par.par_kifad), page);
}

} // namespace zan::run
