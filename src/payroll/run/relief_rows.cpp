#include "payroll/rules/ages.h"
#include "payroll/rules/contributions.h"
#include "payroll/rules/periods.h"
#include "payroll/rules/tax_allowances.h"
#include "payroll/run/phases.h"

// The reliefs that a person claims, one function for each kind. Several item numbers of ADO12 have been used twice;
// a row of a relief that has been abolished is closed with the relief's last year.
namespace zan::run {
namespace {

// The yearly limit of the two reliefs on voluntary funds together.
constexpr int fundReliefLimit = 100'000;
constexpr int fundReliefLimitNearPension = 130'000;
constexpr Date nearPensionDay{2020, 1, 1};
/// A relief row's percentage up to this is the fee's share of the wage.
constexpr int highestFundPercent = 10;

constexpr int employeeAllowance1995 = 600;
constexpr int employeeAllowanceIncomeLimit = 500'000;

int enter(PayrollState& s, const Berado& row, const Number& amount)
{
    return appendSlot(s.payslip, SlotGroup::Reliefs, row.ado12, amount);
}

int takeOffBase(PayrollState& s, const Berado& row, const Number& amount)
{
    s.tax.havialap_csokk += amount;
    return enter(s, row, amount);
}

void takeOffTax(PayrollState& s, const Berado& row, const Number& amount)
{
    s.tax.adocsokk += amount;
    enter(s, row, amount);
}

/// The older way: the income itself counts as smaller.
void takeOffIncome(PayrollState& s, const Berado& row, const Number& amount)
{
    lowerTaxBase(s, amount);
    enter(s, row, amount);
}

void closeWith(Berado& row, int lastYear)
{
    row.ado15 = Date(lastYear, 12, 31);
}

bool isActive(const PayrollState& s, const Berado& row)
{
    return isInForce(row.ado15, s.month);
}

/// The allowances of the young hold for the whole month in which they expire.
bool reachesMonth(const PayrollState& s, const Berado& row)
{
    return row.ado15.isEmpty() || row.ado15 >= s.hoeleje;
}

/// Takes off the base what an allowance of the young exempts: the income that it covers, up to its limit, less what the
/// other allowance of the young has exempted of that income already. Returns its slot, 0 when it exempts nothing.
int exemptYoung(PayrollState& s, const Berado& row, const Number& covered)
{
    const Number exempt = min(youngAllowanceLimit(row, s.par), atLeastZero(covered - s.tax.youngExempt));
    if (exempt <= 0)
        return 0;
    s.tax.youngExempt += exempt;
    return takeOffBase(s, row, exempt);
}

void motherUnder30(PayrollState& s, const Berado& row)
{
    if (s.month < law::motherUnder30From || s.income.anya30kedv <= 0 || !reachesMonth(s, row))
        return;
    if (const int slot = exemptYoung(s, row, s.income.anya30kedv))
        s.tax.motherUnder30Slot = slot;
}

void under25(PayrollState& s, const Berado& row)
{
    if (s.month >= law::under25From && s.income.am25kedv > 0 && reachesMonth(s, row)) {
        if (const int slot = exemptYoung(s, row, s.income.am25kedv))
            s.tax.under25Slot = slot;
    } else if (s.month < law::wageIncomeApartFrom) { // Intellectual activity: a tenth of it is untaxed.
        takeOffIncome(s, row, row.ado13 - roundedPercent(row.ado13, 90));
        s.totals.ho_24 += row.ado13;
    }
}

void motherOfFour(PayrollState& s, const Berado& row)
{
    if (s.month >= law::motherOfFourFrom && isActive(s, row)) {
        s.tax.motherOfFourSlot = enter(s, row, 0);
    } else if (s.month < law::labourMarketContributionFrom && !s.employee.zan123 && !s.terms.nyugdijas) {
        Number& mvjar = s.contributions.mvjar; // The row set a least solidarity contribution.
        mvjar = max(mvjar, max(row.ado13, roundedPercent(s.bases.tb_alap, row.ado16)));
    }
}

/// Whether the row came off the base; the rest of it may come off the contributions once every row is known.
bool family(PayrollState& s, const Berado& row)
{
    if (s.month < law::familyAllowanceOffTax.from || !isActive(s, row) || !overlaps(row.ado05, row.ado15, s.month))
        return false;
    if (s.month < law::familyAllowanceOffBaseFrom) {
        s.tax.familySlot = enter(s, row, row.ado13);
        return false;
    }
    takeOffBase(s, row, row.ado13);
    s.totals.ho_27 = row.ado13;
    return true;
}

/// The personal and the first-marriage allowances that came off the month's base.
Number personalAndMarriageAllowances(const PayrollState& s)
{
    Number taken;
    for (const Slot& slot : slotsOf(s.payslip, SlotGroup::Reliefs)) {
        if (slot.code == TaxAllowance::FirstMarriage
            || (slot.code == TaxAllowance::Disability && s.month >= law::disabilityOffBaseFrom))
            taken += slot.amount;
    }
    return taken;
}

/// What the exemptions and the allowances before the family allowance leave of the month's tax base; the allowance of
/// mothers of four frees all of it.
Number leftByExemptions(const PayrollState& s)
{
    if (s.tax.motherOfFourSlot != 0)
        return 0;
    const Number base = s.tax.ber_alap + s.tax.jov_alap + s.tax.havialap_kieg;
    return atLeastZero(base - s.tax.youngExempt - personalAndMarriageAllowances(s));
}

/// The family allowance comes off the base last, after the exemptions and the personal and first-marriage
/// allowances, so what those take is no income for it to use. The allowance is that of all the family rows that came
/// off the base, however the clerk has split it between rows.
void claimFamilyContributionRelief(PayrollState& s, const Number& allowance, bool asked)
{
    const Number unused = allowance - leftByExemptions(s);
    s.tax.csajarkedv = s.month >= law::familyContributionReliefFrom && asked && unused > 0;
    if (s.tax.csajarkedv)
        s.payslip.blt195a = unused;
}

void firstMarriage(PayrollState& s, Berado& row)
{
    if (s.month < law::firstMarriageFrom) {
        closeWith(row, 1992);
    } else if (isActive(s, row) && s.income.am25kedv.isZero()) {
        takeOffBase(s, row, row.ado13);
        s.totals.ho_19 = row.ado13;
    }
}

/// A share of what is paid into a fund: of the employer's payment, or else of the row's percentage of the wage.
/// Returns the relief granted.
Number relieveFundPayment(PayrollState& s, const Berado& row, const Number& employersPayment, int rateUntil1999)
{
    const Number rate = s.month >= law::fundReliefRateFrom ? s.par.par_nyad3 : rateUntil1999;
    Number claimed = row.ado13;
    if (!employersPayment.isZero())
        claimed = roundedPercent(employersPayment, rate);
    else if (s.tax.ber_alap > 0 && row.ado16 > 0 && row.ado16 <= highestFundPercent)
        claimed = roundedPercent(percentOf(s.tax.ber_alap, row.ado16), rate);

    const Number limit = nyugjog(s.employee.zan11, nearPensionDay) ? fundReliefLimitNearPension : fundReliefLimit;
    const Number granted = atLeastZero(min(claimed, limit - s.soFar.osszegp - s.soFar.ossznyp));
    if (granted > 0)
        takeOffTax(s, row, granted);
    return granted;
}

void mutualFund(PayrollState& s, Berado& row)
{
    if (s.ev == 1995)
        return closeWith(row, 1994);
    if (!isActive(s, row))
        return;
    if (s.month >= law::wageIncomeApartFrom) {
        s.totals.ho_21 = relieveFundPayment(s, row, s.income.egpot, 25);
    } else { // A donation to a foundation.
        s.totals.ho_19 = max(row.ado13, roundedPercent(s.payslip.blt16, row.ado16));
        takeOffIncome(s, row, s.totals.ho_19);
    }
}

void pensionFund(PayrollState& s, Berado& row)
{
    if (s.month >= law::wageIncomeApartFrom && isActive(s, row)) {
        s.totals.ho_17 = relieveFundPayment(s, row, when(s.income.potsz == row.ado16, s.income.nyugpot), 50);
        return;
    }
    if (!s.employee.zan31)
        return;
    closeWith(row, 1994); // The child allowance of single parents.
    if (isActive(s, row)) {
        (s.ev <= 1992 ? takeOffIncome : takeOffTax)(s, row, row.ado13);
        s.totals.ho_17 = row.ado13;
    }
}

void disability(PayrollState& s, const Berado& row)
{
    if (!isActive(s, row))
        return;
    Number amount = row.ado13;
    if (s.month >= law::disabilityOffBaseFrom) {
        if (amount.isZero())
            amount = disabledPersonsAllowance(s.ev, s.rules.parameters(1).par_minber);
        takeOffBase(s, row, amount);
    } else {
        (s.ev <= 1994 ? takeOffIncome : takeOffTax)(s, row, amount);
    }
    s.totals.ho_18 = amount;
}

void unionFee(PayrollState& s, const Berado& row)
{
    if (!isActive(s, row))
        return;
    TaxBase& tax = s.tax;
    tax.szdijmax = max(row.ado13, roundedPercent(s.payslip.blt16, row.ado16));
    tax.szdij = max(row.ado13, roundedPercent(s.grade.atlagber + s.income.nyelvpot, row.ado16));

    // A row that expires in the month stands for a fee paid once for the whole year.
    const bool yearlyFee = s.month >= law::wageIncomeApartFrom && s.month.contains(row.ado15);
    lowerTaxBase(s, yearlyFee ? tax.szdij / 12 : tax.szdij);
    s.soFar.oszszak += when(yearlyFee, tax.szdij);
    enter(s, row, tax.szdij);
    s.totals.ho_16 = tax.szdij;
}

void employeeAllowanceOf1995(PayrollState& s, Berado& row)
{
    if (s.payslip.blt16 + s.tax.egyszeri > employeeAllowanceIncomeLimit) {
        s.tax.employeeAllowanceSlot = enter(s, row, 0);
        return;
    }
    if (row.ado13 >= 0)
        row.ado13 = employeeAllowance1995;
    takeOffTax(s, row, row.ado13);
    s.totals.ho_15 = row.ado13;
}

/// Since 1997 the row waives the tax credit, and with a negative amount pays back what was granted.
void employeeAllowance(PayrollState& s, Berado& row)
{
    if (s.ev == 1995)
        return employeeAllowanceOf1995(s, row);
    if (s.ev == 1994 || s.ev == 1996)
        return closeWith(row, s.ev - 1);
    if (s.employee.zan132 <= TaxMethod::CumulativeWithCredit)
        return;
    s.terms.adojov = false;
    if (row.ado13 < 0 && s.soFar.osszadj > 0) {
        s.totals.ho_15 = max(-s.soFar.osszadj, row.ado13);
        takeOffTax(s, row, s.totals.ho_15);
    }
}

} // namespace

void applyReliefRows(PayrollState& s)
{
    Number familyAllowance;
    bool familyReliefAsked = false;
    bool anyFamilyRow = false;
    for (Berado& row : s.rows.reliefs) {
        switch (row.ado12) {
        case TaxAllowance::MotherUnder30: motherUnder30(s, row); break;
        case TaxAllowance::Under25: under25(s, row); break;
        case TaxAllowance::MotherOfFour: motherOfFour(s, row); break;
        case TaxAllowance::Family:
            if (family(s, row)) {
                anyFamilyRow = true;
                familyAllowance += row.ado13;
                familyReliefAsked = familyReliefAsked || row.ado14;
            }
            break;
        case TaxAllowance::FirstMarriage: firstMarriage(s, row); break;
        case TaxAllowance::MutualFund: mutualFund(s, row); break;
        case TaxAllowance::PensionFund: pensionFund(s, row); break;
        case TaxAllowance::Disability: disability(s, row); break;
        case TaxAllowance::UnionFee: unionFee(s, row); break;
        case TaxAllowance::Employee: employeeAllowance(s, row); break;
        default: break;
        }
    }
    if (anyFamilyRow)
        claimFamilyContributionRelief(s, familyAllowance, familyReliefAsked);
}

} // namespace zan::run
