/*
 * Settles a person's occasional payments for a month and, separately, estimates the tax advance of
 * a single item. Settling loads the person's state, runs the items through settleItem one after
 * the other with a shared running total, and then saves the items and the month's totals row
 * together. The estimate reads the person, the title and the parameters but stores nothing and
 * does not look at the month's other items, so its result may differ from the settled tax.
 */
#include "payroll/rules/occasional_payments.h"

#include "payroll/rules/contributions.h"
#include "payroll/rules/law.h"
#include "payroll/rules/occasional_item.h"
#include "payroll/rules/open_months.h"
#include "payroll/rules/persons.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/tax_allowances.h"
#include "payroll/rules/tax_credit.h"

namespace zan {
namespace {

/// The month's row with nothing in it but what is entered by hand.
Beralk clearedTotals(const PayeeMonth& state)
{
    // Starting from an empty row keeps the sums of an earlier run from being added again when the
    // month is settled once more.
    Beralk totals;
    totals.all11 = state.payee.id;
    totals.ho_00 = state.month.text();
    const Database& db = state.rules.db();
    if (const auto row =
            db.from<Beralk>().where(&Beralk::all11, totals.all11).where(&Beralk::ho_00, totals.ho_00).first()) {
        // The record number ties the new totals to the row already stored for the month.
        totals.recno = row->recno;
        totals.ho_09 = row->ho_09;
        totals.ho_10 = row->ho_10;
        totals.ho_12 = row->ho_12;
    }
    // For a contractor the pension on his record replaces whatever the stored row held.
    if (!state.payee.isEmployee)
        totals.ho_10 = state.payee.monthlyPension;
    return totals;
}

// The allowance of mothers under 30 needs the item's own mark beside the person's record, while
// the other two follow from the record alone. Each also needs its law to be in force in the month.
bool isExempt(const Database& db, const Zanber& item, const Berjogcm& title, Month month)
{
    const std::vector<Berado> records = taxAllowancesOf(db, item.ber11);
    const auto covers = [&](int kind, Month from) {
        return month >= from && exemptingAllowance(records, kind, title.jog16, month) != nullptr;
    };
    return covers(TaxAllowance::MotherOfFour, law::motherOfFourFrom) || covers(TaxAllowance::Under25, law::under25From)
           || (item.ber19 == TaxAllowance::MotherUnder30
               && covers(TaxAllowance::MotherUnder30, law::motherUnder30From));
}

Number estimatedBase(const Rulebook& rules, const Zanparm& par, Month month, const Zanber& item, const Berjogcm& title)
{
    const Number base = item.ber19 == TaxAllowance::IntellectualActivity  ? 0
                        : item.ber19 == TaxAllowance::IndependentActivity ? lessActivityCosts(item)
                                                                          : item.ber14;
    // The supplement and the exemptions below concern aggregated income; for other tax types the
    // base is returned as it is, without looking up the person.
    if (title.jog13 != TaxType::Aggregated)
        return base;
    if (const auto employee = findEmployee(rules.db(), item.ber11)) {
        if (isExempt(rules.db(), item, title, month))
            return 0;
        return szuper_brutto(par, rules.ev(), base, {employee->zan132, employee->zan140});
    }
    const Zanalk contractor = findContractor(rules.db(), item.ber11).value_or(Zanalk());
    return szuper_brutto(par, rules.ev(), base, {contractor.alk32, contractor.alk40});
}

Number estimatedPension(const Zanparm& par, Month month, const Zanber& item, const Berjogcm& title, const Number& base)
{
    const Number days = daysOf(item, month);
    // Both forms are amounts per day. Before 2007 par_mintb is a percentage of the minimum wage:
    // 60,000 at 30 percent over 30 days gives 600, so 5,000 earned in 10 days, 500 a day, bears no
    // pension contribution. From 2007 par_mintb is itself the daily amount.
    const Number threshold = month.year() < 2007 ? par.par_minber * par.par_mintb / 100 / month.days() : par.par_mintb;
    if (base / days < threshold)
        return 0;
    // A zero par_maxber means that there is no ceiling; without this test the base would be cut to
    // 0.
    return nyugjar(par, par.par_maxber.isZero() ? base : min(base, par.par_maxber * days), title.jog32);
}

} // namespace

bool isOccasional(const Zanber& item)
{
    return !item.ber18 && !item.ber21;
}

Number megber(const Rulebook& rules, Prompter& prompter, const QString& personId, int month,
              const ItemFilter& takesPart, const ItemFilter& countsInResult)
{
    if (!checkParameters(rules, month, prompter))
        return 0;

    Database& db = rules.db();
    // Opened before the state and the items are read, so that the figures and the writes that rest
    // on them belong to one transaction.
    Transaction transaction(db);
    const PayeeMonth state = loadPayeeMonth(rules, personId, month);
    std::vector<Zanber> items = itemsOf(db, personId, month);
    std::erase_if(items, std::not_fn(takesPart));

    MonthSoFar settled{clearedTotals(state)};
    Number countedBase;
    // The order of the items matters, because `settled` carries the used-up limits and bases from
    // one item to the next. Items outside countsInResult are settled and saved like the others and
    // merely left out of the returned base.
    for (Zanber& item : items) {
        // The item's share is the growth of the running base: if it goes from 100 to 250, this
        // item counts 150.
        const Number baseBefore = settled.employerBase;
        settleItem(state, settled, item);
        if (!countsInResult || countsInResult(item))
            countedBase += settled.employerBase - baseBefore;
    }
    // A closed month keeps the figures it was closed with, and the totals stay with the items they sum.
    if (std::ranges::any_of(items, [&db](const Zanber& item) { return isInClosedMonth(db, item); }))
        return countedBase;
    // A second pass is needed because whether the employer's contribution is due depends on the
    // base of the whole month, known only after the last item.
    for (Zanber& item : items) {
        if (state.payee.isEmployee && settled.employerBase > 0)
            chargeEmployer(state, item);
        db.save(item);
    }
    db.save(settled.totals);
    transaction.commit();
    return countedBase;
}

Number megb_szja(const Rulebook& rules, const Zanparm& par, int month, const Zanber& item)
{
    const Berjogcm& title = rules.titles().title(item.ber27);
    if (item.ber19 == TaxAllowance::TaxFree || title.jog13 < TaxType::Aggregated)
        return 0;

    const Month period = rules.month(month);
    const Number base = estimatedBase(rules, par, period, item, title);
    // Before the base supplement came in, the flat-rate types are taxed on the full amount,
    // without deducting costs.
    const Number& taxed = period >= law::baseSupplement.from ? base : item.ber14;
    // The small-amount flag overrides the title's own tax type.
    switch (item.ber21 ? TaxType::SmallAmount : title.jog13) {
    case TaxType::SmallAmount: return roundedPercent(taxed, par.par_kisfa);
    // A dividend item may carry its own rate; 0 stands for none and brings in the general one.
    case TaxType::Dividend: return roundedPercent(taxed, item.ber28.isZero() ? par.par_oszta : item.ber28);
    case TaxType::Securities: return roundedPercent(taxed, par.par_ertpa);
    case TaxType::RealEstate: return roundedPercent(taxed, par.par_ingat);
    case TaxType::FringeBenefit: return 0;
    case TaxType::TransportPerDiem: return roundedPercent(round(base * perDiemMultiplier), par.par_kifad);
    }
    // Types without a case above end up here. With a base of 1,000 and a rate of 18 the tax is
    // 180; a pension credit of 20 leaves 160, and one of 200 leaves 0, since the credit is capped
    // at the tax.
    const Number tax = roundedPercent(base, item.ber28);
    return tax - min(tax, roundedPercent(estimatedPension(par, period, item, title, base), par.par_nyad1));
}

} // namespace zan
