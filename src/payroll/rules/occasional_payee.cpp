/*
 * Gathers what the settling of one person's occasional payments needs to know about the person,
 * for one month. loadPayeeMonth is the way in: it sums the year's earlier beralk rows, decides
 * whether the person is under 25, and then fills the payee from the employee's record or, failing
 * that, the contractor's. An employee's payroll is added to the year's bases as well, and the
 * month's payslips tell how much of the young people's allowances is already used. The helpers
 * write into one shared PayeeMonth, so a later step may rely on what an earlier one has set. The
 * code reads the database and stores nothing.
 */
#include "payroll/rules/occasional_payee.h"

#include "core/text.h"
#include "payroll/rules/ages.h"
#include "payroll/rules/deductions.h"
#include "payroll/rules/law.h"
#include "payroll/rules/persons.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/tax_allowances.h"
#include "rows/berall.h"

#include <algorithm>

namespace zan {
namespace {

// The sums cover the months before the given one; the month's own row is left out because settling
// computes it anew.
YearSoFar loadYear(const Database& db, const QString& personId, Month month)
{
    YearSoFar year;
    Beralk& sum = year.earlier;
    for (const Beralk& row :
         db.from<Beralk>().where(&Beralk::all11, personId).where(&Beralk::ho_00, Is::Less, month.text()).all()) {
        // The columns not listed here keep their default in `earlier`, so a rule that needs the
        // yearly sum of another column must have it added to this list first.
        for (const auto column : {&Beralk::ho_09, &Beralk::ho_10, &Beralk::ho_13, &Beralk::ho_20, &Beralk::ho_22,
                                  &Beralk::ho_23, &Beralk::ho_24, &Beralk::ho_25, &Beralk::ho_26, &Beralk::ho_27})
            sum.*column += row.*column;
    }
    year.pensionBase = sum.ho_25;
    year.healthBase = sum.ho_26;
    // The make-up of the tax base depends on the month being settled, not on the month of the
    // summed rows. With ho_10 = 10, ho_13 = 20, ho_22 = 30 and ho_24 = 40 it is 50 once the base
    // supplement applies, 90 before that, and 100 in the years before 2001.
    if (month >= law::baseSupplement.from)
        year.taxBase = sum.ho_24 + sum.ho_10;
    else
        year.taxBase = sum.ho_13 + sum.ho_22 + sum.ho_24 + (month.year() < 2001 ? sum.ho_10 : 0);
    return year;
}

// Unlike loadYear this takes the month itself too (AtMost, not Less), so the payroll of the month
// counts towards the bases before its occasional items do.
void addPayroll(YearSoFar& year, const Database& db, const QString& personId, Month month)
{
    for (const Berall& row :
         db.from<Berall>().where(&Berall::all11, personId).where(&Berall::ho_00, Is::AtMost, month.text()).all()) {
        year.pensionBase += row.ho_25;
        year.healthBase += row.ho_26;
        year.wageIncome += row.ho_11 + row.ho_13;
    }
}

// Counts calendar days with both ends included. For zan43 = 1 March, zan44 = 30 June of the same
// year and zan27 = 2, the end moves 60 days to 29 August, which gives 182 days.
int insuredDays(const Zantovar& employee, int ev)
{
    Date from(ev, 1, 1);
    Date to(ev, 12, 31);
    if (employee.zan43.year() == ev)
        from = employee.zan43;
    // The extension of 30 days for each unit of zan27 is cut off at 31 December, so that the count
    // stays within the year.
    if (employee.zan44.year() == ev)
        to = std::min(to, employee.zan44 + 30 * employee.zan27.toInt());
    return to - from + 1;
}

/// The payslip's exemptions, as far as its income reached them.
void addPayslipExemptions(PayeeMonth& state)
{
    const Database& db = state.rules.db();
    Payee& payee = state.payee;
    // The column ho_30 need not exist in the database, so it is looked for before any row's value
    // is used.
    const bool hasMothersColumn = db.has(&Berall::ho_30) && state.month >= law::motherUnder30From;
    for (const Berall& row :
         db.from<Berall>().where(&Berall::all11, payee.id).where(&Berall::ho_00, state.month.text()).all()) {
        // The under-25 exemption takes its share of the income first and the mothers' gets what is
        // left. An income of 300 with ho_24 = 200 and ho_30 = 150 counts 200 and 100. Negative
        // income or exemptions count as 0, and several payslips of the month add up.
        const Number income = max(0, row.ho_13 + row.ho_11 + row.ho_22);
        const Number under25 = min(max(0, row.ho_24), income);
        payee.under25UsedByPayslip += under25;
        if (hasMothersColumn)
            payee.motherUnder30UsedByPayslip += min(max(0, row.ho_30), income - under25);
    }
}

void describeEmployee(PayeeMonth& state, const Zantovar& employee)
{
    const Database& db = state.rules.db();
    Payee& payee = state.payee;
    payee.isEmployee = true;
    payee.employeeName = employee.zan12;
    payee.basePay = employee.zan116;
    payee.isPensioner = employee.zan125;
    const auto fund = magnyug(state.rules, 0, payee.id);
    payee.isFundMember = fund && !isBlank(fund->atu11);

    payee.taxMethod = employee.zan132;
    if (db.has(&Zantovar::zan140))
        payee.supplementLimit = employee.zan140;
    payee.taxAllowances = taxAllowancesOf(db, payee.id);
    payee.isMotherOfFour = state.month >= law::motherOfFourFrom && gy4anya(db, payee.id, state.month);
    // Relies on isUnder25, which loadPayeeMonth sets before it calls this; otherwise the limit
    // would stay at its default.
    if (payee.isUnder25)
        payee.under25Limit = am25limit(db, state.par, payee.id, state.month);
    if (state.month >= law::under25From)
        addPayslipExemptions(state);

    // par_maxber is an amount per day here, so the ceiling shrinks for someone employed for part
    // of the year.
    payee.yearlyCeiling = state.par.par_maxber * insuredDays(employee, state.month.year());
    // One payslip with a positive blt186, in this month or before, is enough to make the tax due.
    payee.owesSpecialTax = law::specialTax.contains(state.month)
                           && db.from<Berlist>()
                                  .where(&Berlist::blt11, payee.id)
                                  .where(&Berlist::blt00, Is::AtMost, state.month.text())
                                  .where(&Berlist::blt186, Is::Greater, 0)
                                  .exists();
}

// Gives 0 when the law keeps pensions out of the tax base, or when the contractor is neither
// marked as a pensioner nor has a pension amount. A pension already recorded in the year's earlier
// months takes precedence over the estimate made from the contractor's record.
Number pensionTaxOf(const PayeeMonth& state, const Zanalk& contractor)
{
    if (law::pensionOutsideTaxBase.contains(state.month) || (!contractor.alk22 && contractor.alk23 <= 0))
        return 0;
    const TaxBands& bands = state.rules.taxBands();
    if (state.year.earlier.ho_10 > 0)
        return bands.szja_ev(state.year.earlier.ho_10);

    const int month = state.month.number();
    // Without a start date the pension counts as drawn since January. With one, thirty days make a
    // month and the begun month counts: from 1 April to 1 June is 61 days, so 61 / 30 + 1 = 3. The
    // clamps below raise a start later than the settled month to 1.
    const int monthsDrawn = contractor.alk24.isEmpty() ? month : (state.month.firstDay() - contractor.alk24) / 30 + 1;
    // A pension of unknown amount is taken as two thirds of the minimum wage.
    const Number pension = contractor.alk23 > 0 ? contractor.alk23 * std::clamp(monthsDrawn, 1, 12)
                                                : round(12 * state.par.par_minber * 2 / 3, -2);
    return bands.szja_ev(pension) * std::clamp(monthsDrawn, 1, month) / 12;
}

void describeContractor(PayeeMonth& state, const Zanalk& contractor)
{
    Payee& payee = state.payee;
    payee.isPensioner = contractor.alk22;
    payee.isFundMember = !isBlank(contractor.alk27);

    payee.taxMethod = contractor.alk32;
    if (state.rules.db().has(&Zanalk::alk40))
        payee.supplementLimit = contractor.alk40;
    if (payee.isUnder25) {
        // The law limits the allowance to the year's average earnings, also where the contractor has no limit of his
        // own.
        payee.under25ByMark = contractor.alk31 <= 0;
        payee.under25Limit = youngAllowanceLimit(payee.under25ByMark ? Number() : contractor.alk31, state.par);
    }

    payee.pensionTax = pensionTaxOf(state, contractor);
    payee.monthlyPension = contractor.alk23;
    payee.owesSpecialTax = contractor.alk36;
}

} // namespace

// The result keeps a reference to the rulebook, which therefore has to outlive it.
PayeeMonth loadPayeeMonth(const Rulebook& rules, const QString& personId, int month)
{
    const Database& db = rules.db();
    PayeeMonth state{rules, rules.parameters(month), rules.month(month), {.id = personId}};
    state.year = loadYear(db, personId, state.month);
    // Has to come before the payee is described, since both describing functions read the flag to
    // decide on the under-25 limit.
    state.payee.isUnder25 = state.month >= law::under25From && isUnderAllowanceAge(personId, 25, state.month);

    if (const auto employee = findEmployee(db, personId)) {
        addPayroll(state.year, db, personId, state.month);
        describeEmployee(state, *employee);
    } else {
        // A person found in neither table is treated as a contractor with an empty record, so the
        // caller gets a state in any case.
        describeContractor(state, findContractor(db, personId).value_or(Zanalk()));
    }
    return state;
}

} // namespace zan
