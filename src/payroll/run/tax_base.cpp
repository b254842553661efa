/*
 * Settles the month's tax base and the sums of the year so far that the tax methods start from.
 * Gross income is split into wages and other income, reliefs and contributions are taken off, the
 * previous employer's last pay is added, and then the year is closed. Everything passes through
 * s.tax and s.soFar, which the steps change in place, so their order matters. Months before
 * law::wageIncomeApartFrom know only one base, havi_alap, and leave by a shorter path.
 */
#include "payroll/rules/contributions.h"
#include "payroll/rules/tax_credit.h"
#include "payroll/run/phases.h"

namespace zan::run {
namespace {

/// Items of ADO12 that only the run itself puts on a payslip.
constexpr int pensionContributionRelief = 4;
constexpr int solidarityContributionRelief = 12;

void splitGrossIncome(PayrollState& s)
{
    TaxBase& tax = s.tax;
    const Number& gross = s.payslip.blt16;
    tax.egyszeri = s.income.egyszeri();
    if (s.month < law::wageIncomeApartFrom) {
        s.totals.ho_11 = tax.havi_alap = tax.ber_alap = gross;
        return;
    }
    // ho_11, ho_22 and the gross must be filled by now. ho_24 counts as other income only up to
    // correctedBaseKept, since later it holds other figures. A gross of 300,000 with 50,000 of
    // other income leaves wages of 250,000.
    tax.jov_alap = s.totals.ho_11 + s.totals.ho_22 + when(s.month < law::correctedBaseKept.from, s.totals.ho_24);
    tax.ber_alap = gross - tax.jov_alap;

    SupplementTerms terms;
    terms.method = s.employee.zan132;
    if (terms.method == TaxMethod::OwnSupplementLimit)
        terms.limit = s.employee.zan140;
    // Only what szuper_brutto() adds to the gross is kept, so the wage and the supplement stay
    // separate parts of the base.
    tax.havialap_kieg = szuper_brutto(s.par, s.ev, gross, terms) - gross;
}

void relieveContributions(PayrollState& s)
{
    const Contributions& c = s.contributions;
    TaxBase& tax = s.tax;
    if (c.nyug > 0 && s.month <= law::pensionContributionRelief.until) {
        // Stays the full contribution unless the first branch below replaces it with the relief.
        s.totals.ho_20 = c.nyug;
        // Here a share of the contribution comes off the tax: 10,000 at a par_nyad1 of 25 gives
        // 2,500. In 1994 the whole 10,000 comes off the base instead.
        if (s.ev == 1995 || law::pensionContributionRelief.contains(s.month)) {
            s.totals.ho_20 = tax.nyjk1 = roundedPercent(c.nyug, s.par.par_nyad1);
            tax.adocsokk += tax.nyjk1;
            appendSlot(s.payslip, SlotGroup::Reliefs, pensionContributionRelief, tax.nyjk1);
        } else if (s.ev == 1994) {
            lowerTaxBase(s, c.nyug);
            appendSlot(s.payslip, SlotGroup::Reliefs, pensionContributionRelief, c.nyug);
        }
    }
    if (c.mvjar > 0 && (s.ev == 1994 || s.ev == 1995)) {
        lowerTaxBase(s, c.mvjar);
        appendSlot(s.payslip, SlotGroup::Reliefs, solidarityContributionRelief, c.mvjar);
        tax.mejar = roundedPercent(atLeastZero(s.bases.tb_egy), s.par.par_mvjar);
    }
}

/// The last pay at the previous employer is taxed together with the month of entry. Up to 1998 the certificate kept
/// it out of its yearly sums, so later months add it to the year so far.
void addPreviousEmployersMonth(PayrollState& s)
{
    YearSoFar& soFar = s.soFar;
    TaxBase& tax = s.tax;
    const Adolap& certificate = s.history.certificate;
    // The whole last pay goes to one side: to wages if the certificate shows any, otherwise to
    // other income if it shows that. With neither, both stay 0.
    const Number wage = when(certificate.adu011 > 0, soFar.utrend);
    const Number otherIncome = when(certificate.adu011 <= 0 && certificate.adu012 > 0, soFar.utrend);

    if (s.terms.belep) {
        if (s.month < law::wageIncomeApartFrom) {
            tax.havi_alap += soFar.utrend;
        } else {
            tax.previousWage = wage;
            tax.ber_alap += wage;
            tax.jov_alap += otherIncome;
        }
        // The tax already withheld on that pay counts against this month's tax, because the pay
        // itself has just joined the base.
        tax.adocsokk += soFar.utszja;
    } else if (s.ev <= 1998) {
        soFar.osszjalap += when(s.month < law::wageIncomeApartFrom, soFar.utrend);
        soFar.osszber += wage;
        soFar.osszjov += otherIncome;
        soFar.osszja += soFar.utszja;
    }
}

void closeYearSoFar(PayrollState& s)
{
    YearSoFar& soFar = s.soFar;
    soFar.osszjov += soFar.esjovosz + when(law::pensionCountsAsIncome(s.month), soFar.ossznyug);
    // oszszak must already include a yearly union fee of this month, which unionFee() adds while
    // the relief rows are applied.
    soFar.osszber += soFar.esberosz - soFar.oszszak;
    soFar.osszber += when(law::untaxedIncomeCounts.contains(s.month), soFar.osszcsp + soFar.osszanj);
    // Assigned rather than added to, so both parts must be complete before this line.
    soFar.osszjalap = soFar.osszjov + soFar.osszber;

    s.tax.evicsokk = soFar.osszja + soFar.osszadj + soFar.osszegp + soFar.ossznyp
                     + when(s.month < law::disabilityOffBaseFrom, soFar.oszrokk)
                     + when(s.month >= law::pensionContributionRelief.from, soFar.ossznyj)
                     + when(law::familyAllowanceOffTax.contains(s.month), soFar.oszgyer)
                     + when(law::pensionCountsAgain.contains(s.month), s.pension.enyugado);
}

void closeYearSoFarUntil1995(PayrollState& s)
{
    YearSoFar& soFar = s.soFar;
    const int monthsSoFar = s.month.number() - 1;
    // The pension's tax is worked out for a month and multiplied by the months before this one,
    // which are 4 in May.
    const Number nyugado =
        when(s.terms.nyugdijas, s.rules.taxBands().szja_ho(proportion(soFar.ossznyug, monthsSoFar)) * monthsSoFar);

    s.tax.evicsokk = soFar.osszja + nyugado;
    // oszrokk and ossznyj change sides between the years: 1995 adds them to evicsokk, while 1994
    // takes them off the income.
    if (s.ev == 1995) {
        soFar.osszjalap += soFar.ossznyug - soFar.oszszak;
        s.tax.evicsokk += soFar.osszadj + soFar.oszrokk + soFar.ossznyj;
    } else if (s.ev == 1994) {
        soFar.osszjalap += soFar.ossznyug - soFar.oszszak - soFar.oszrokk - soFar.ossznyj;
        s.tax.evicsokk += soFar.oszgyer;
    } else {
        s.tax.evicsokk += soFar.osszalk;
    }
}

/// The allowance of mothers of four frees the whole month, and its slot shows the income that it covers.
void freeTheMonth(PayrollState& s)
{
    const int slot = s.tax.motherOfFourSlot;
    if (slot == 0)
        return;
    Number& amount = slotAmount(s.payslip, SlotGroup::Reliefs, slot);
    // The slot was entered with 0 by motherOfFour() only to mark the claim; the amount is filled
    // in here.
    amount = s.income.gy4adokedv;
    s.tax.havi_alap = s.tax.egyszeri = 0;
    s.totals.ho_29 = amount;
}

/// The allowances of the young have taken what they exempt off the base already.
void keepExemption(PayrollState& s, int slot, Number Berall::*total)
{
    // Slot 0 means that nothing was exempted, and then the total keeps what it held.
    if (slot != 0)
        s.totals.*total = slotAmount(s.payslip, SlotGroup::Reliefs, slot);
}

} // namespace

void lowerTaxBase(PayrollState& s, const Number& relief)
{
    Number& base = s.month < law::wageIncomeApartFrom ? s.tax.havi_alap : s.tax.ber_alap;
    // What exceeds the base is lost, not carried over: a relief of 8,000 on a base of 5,000 leaves
    // 0.
    base = atLeastZero(base - relief);
}

void settleTaxBase(PayrollState& s)
{
    TaxBase& tax = s.tax;
    splitGrossIncome(s);
    // Takes off the slots entered so far. It has to run before applyReliefRows(), which appends
    // slots of its own to the same group; those would otherwise lower the base a second time.
    for (const Slot& costs : slotsOf(s.payslip, SlotGroup::Reliefs))
        lowerTaxBase(s, costs.amount);
    applyReliefRows(s);
    relieveContributions(s);
    // Comes after the reliefs, so that they neither reduce the previous employer's pay nor take a
    // percentage of it.
    addPreviousEmployersMonth(s);
    tax.adocsokk += s.pension.hnyugado;

    if (s.month < law::wageIncomeApartFrom)
        return closeYearSoFarUntil1995(s);

    closeYearSoFar(s);
    // havialap_csokk is not subtracted here; withholdTaxAdvance() takes it off when it enters
    // blt18.
    tax.havi_alap = atLeastZero(tax.ber_alap + tax.jov_alap + tax.havialap_kieg);
    // Needs the base just computed, which it sets to 0; run earlier, its zero would be
    // overwritten.
    freeTheMonth(s);
    keepExemption(s, tax.under25Slot, &Berall::ho_24);
    keepExemption(s, tax.motherUnder30Slot, &Berall::ho_30);
}

} // namespace zan::run
