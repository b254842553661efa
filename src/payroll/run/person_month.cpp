/*
 * Reads what the computation of one person's month needs, and writes back the rows that it
 * changed. loadPersonMonth splits its result into rows, which may be stored again, and history,
 * which is only read. The computation works on a copy of the rows, and storePersonRows compares
 * that copy with the loaded ones to choose between insert, save, remove and no write. Both calls
 * belong in one transaction, because a save relies on the loaded values still being current.
 */
#include "payroll/run/person_month.h"

#include "payroll/rules/deductions.h"
#include "payroll/rules/income_sheets.h"
#include "payroll/rules/persons.h"
#include "payroll/rules/tax_allowances.h"
#include "payroll/rules/vocabulary.h"
#include "store/database.h"

#include <algorithm>

namespace zan::run {
namespace {

/// Fills `earlier` with the person's cumulative rows before the month, and returns the month's own.
template <class R>
std::optional<R> loadTotals(const Database& db, const QString& zan11, Month month, std::vector<R>& earlier)
{
    // The order matters: everything from the month's own row onwards is cut off below. With rows
    // for months 1, 2 and 3 and month 3 asked for, `earlier` keeps 1 and 2, and 3 is returned.
    earlier = db.from<R>().where(&R::all11, zan11).where(&R::ho_00, Is::AtMost, month.text()).orderBy(&R::ho_00).all();
    const auto own = std::ranges::find(earlier, month.text(), &R::ho_00);
    if (own == earlier.end())
        return std::nullopt;
    R row = std::move(*own);
    earlier.erase(own, earlier.end());
    return row;
}

std::vector<Zanber> lateItemsOf(const Database& db, const QString& zan11, Month month)
{
    auto items = db.from<Zanber>().where(&Zanber::ber11, zan11).where(&Zanber::ber10, month.text()).all();
    // Keeps flagged items (ber18) without ber21 that are booked to this month through ber10 but
    // whose ber12 lies before it.
    std::erase_if(items, [&](const Zanber& item) { return !item.ber18 || item.ber21 || item.ber12 >= month.text(); });
    return items;
}

// Without `wholeRows` only five columns are read, so the other fields of these rows say nothing.
std::vector<Berlist> earlierPayslipsOf(const Database& db, const QString& zan11, Month month, bool wholeRows)
{
    auto query = db.from<Berlist>().where(&Berlist::blt11, zan11).where(&Berlist::blt00, Is::Less, month.text());
    if (!wholeRows)
        query.only(&Berlist::blt00, &Berlist::blt29, &Berlist::blt35, &Berlist::blt36, &Berlist::blt186);
    return query.orderBy(&Berlist::blt00).all();
}

std::vector<Zanber> otherItemsOf(const Database& db, const QString& zan11, Month month)
{
    return db.from<Zanber>()
        .where(&Zanber::ber11, zan11)
        .where(&Zanber::ber12, Is::NotEqual, month.text())
        .only(&Zanber::ber14, &Zanber::ber27)
        .all();
}

// `loaded` may be null only if `computed` has not been stored yet. An unchanged row costs no
// write.
void storeRow(Database& db, const Row* loaded, Row& computed)
{
    if (!computed.isStored())
        db.insert(computed);
    else if (!sameValues(*loaded, computed))
        db.save(*loaded, computed); // read in this transaction, so nobody can have changed it since
}

// Rows are paired by recno. If 4 and 5 were loaded and 5 and a new row come back, 4 is removed, 5
// is saved if it differs, and the new one is inserted.
template <class R>
void storeRows(Database& db, const std::vector<R>& loaded, std::vector<R>& computed)
{
    for (const R& row : loaded) {
        const auto kept = std::ranges::find(computed, row.recno, &R::recno);
        if (kept != computed.end()) {
            storeRow(db, &row, *kept);
        } else {
            R dropped = row;
            db.remove(dropped);
        }
    }
    for (R& row : computed) {
        if (!row.isStored())
            db.insert(row);
    }
}

} // namespace

PersonMonth loadPersonMonth(const Database& db, const Zantovar& employee, Month month)
{
    const QString& zan11 = employee.zan11;
    PersonMonth person;
    auto& [rows, history] = person;

    rows.employee = employee;
    // Without a payslip the default row stays, which storeRow later inserts.
    if (auto payslip = findPayslip(db, zan11, month.number()))
        rows.payslip = std::move(*payslip);
    if (auto totals = loadTotals(db, zan11, month, history.totals))
        rows.totals = std::move(*totals);
    rows.occasionalTotals = loadTotals(db, zan11, month, history.occasionalTotals);
    rows.items = itemsOf(db, zan11, month.number());
    rows.lateItems = lateItemsOf(db, zan11, month);
    rows.allowances = db.from<Zanpot>().where(&Zanpot::zan11, zan11).all();
    rows.reliefs = taxAllowancesOf(db, zan11);
    rows.deductions = deductionsOf(db, zan11);

    if (auto certificate = findSheet(db, zan11, month.year(), IncomeSheet::PreviousEmployer))
        history.certificate = std::move(*certificate);
    // Needs the late items loaded above: only they call for whole earlier payslips.
    history.payslips = earlierPayslipsOf(db, zan11, month, !rows.lateItems.empty());
    history.absences = absencesOf(db, zan11, month.year(), month.number());
    // An absence lacking either of its dates is left out.
    std::erase_if(history.absences, [](const Zantavol& row) { return row.zan65.isEmpty() || row.zan66.isEmpty(); });
    if (employee.zan132 == TaxMethod::CumulativeBalancing)
        history.otherItems = otherItemsOf(db, zan11, month);
    return person;
}

void storePersonRows(Database& db, const PersonRows& loaded, PersonRows computed)
{
    storeRow(db, &loaded.payslip, computed.payslip);
    storeRow(db, &loaded.totals, computed.totals);
    // If the computation leaves no occasional totals, a loaded row stays in the database as it
    // was.
    if (computed.occasionalTotals)
        storeRow(db, loaded.occasionalTotals ? &*loaded.occasionalTotals : nullptr, *computed.occasionalTotals);
    storeRows(db, loaded.items, computed.items);
    storeRows(db, loaded.lateItems, computed.lateItems);
    storeRows(db, loaded.allowances, computed.allowances);
    storeRows(db, loaded.reliefs, computed.reliefs);
    storeRows(db, loaded.deductions, computed.deductions);
    storeRow(db, &loaded.employee, computed.employee);
}

} // namespace zan::run
