/*
 * Gathers the year's rows of one or many persons, querying by table and not by person. Both public
 * functions go through read, which makes one slot for each identifier, looks up the owner of every
 * row in a hash, and moves the row into that owner's slot. The person's own row decides whether
 * the slot is kept. Slots without one are dropped at the end, and the rest leave in the order of
 * the identifiers.
 */
#include "payroll/contributions/person_year.h"

#include "payroll/rules/payslip_slots.h"
#include "payroll/rules/rulebook.h"

#include <QHash>

#include <algorithm>

namespace zan::contributions {
namespace {

/// The payslip columns that the sheet reads: a year of a large firm is read whole, so the other columns stay blank.
std::vector<ColumnRef> payslipColumns()
{
    std::vector<ColumnRef> columns{
        &Berlist::blt00,  &Berlist::blt10,   &Berlist::blt11,  &Berlist::blt24,   &Berlist::blt25,   &Berlist::blt26,
        &Berlist::blt27,  &Berlist::blt33,   &Berlist::blt34,  &Berlist::blt35,   &Berlist::blt36,   &Berlist::blt37,
        &Berlist::blt38,  &Berlist::blt39,   &Berlist::blt40,  &Berlist::blt46,   &Berlist::blt187,  &Berlist::blt191,
        &Berlist::blt192, &Berlist::blt192k, &Berlist::blt194, &Berlist::blt194k, &Berlist::blt195k, &Berlist::blt13,
        &Berlist::blt15,  &Berlist::blt20,   &Berlist::blt22};
    // The slots of these groups are numbered from 1, and each adds a code column and an amount
    // column.
    for (const SlotGroup group :
         {SlotGroup::WageItems, SlotGroup::Allowances, SlotGroup::Deductions, SlotGroup::TaxFree}) {
        for (int slot = 1; slot <= slotsPerGroup; ++slot) {
            const SlotColumns slotColumn = slotColumns(group, slot);
            columns.emplace_back(slotColumn.code);
            columns.emplace_back(slotColumn.amount);
        }
    }
    return columns;
}

/// One query a table, narrowed to the persons.
struct Reader {
    const Database& db;
    const std::vector<QString>& persons;

    template <class R>
    std::vector<R> rowsOf(Query<R> query, QString R::*key) const
    {
        // The list holds at least one identifier here, since readPersonYears returns early on an
        // empty one.
        if (persons.size() == 1)
            query.where(key, persons.front());
        else
            query.whereOneOf(key, persons);
        return query.all();
    }
};

// Moves each row to its owner's list, keeping the query's order within a person. The key is read
// before the row is moved, and a row whose key is not in the hash is dropped.
template <class R>
void share(std::vector<R>&& rows, QString R::*key, const QHash<QString, PersonYear*>& persons,
           std::vector<R> PersonYear::*into)
{
    for (R& row : rows) {
        if (PersonYear* person = persons.value(row.*key))
            (person->*into).push_back(std::move(row));
    }
}

std::vector<PersonYear> read(const Rulebook& rules, PersonKind kind, const std::vector<QString>& personIds)
{
    const Database& db = rules.db();
    const Reader reader{db, personIds};
    // Sized once and never grown, because the hash below keeps pointers to its elements, which a
    // reallocation would leave dangling.
    std::vector<PersonYear> found(personIds.size());
    QHash<QString, PersonYear*> persons;
    for (std::size_t i = 0; i < personIds.size(); ++i) {
        found[i].kind = kind;
        // A repeated identifier points to its last slot. The earlier slot stays blank and falls
        // out below, so A, B, A gives B, then A.
        persons.insert(personIds[i], &found[i]);
    }
    if (kind == PersonKind::Employee) {
        for (Zantovar& row : reader.rowsOf(db.from<Zantovar>(), &Zantovar::zan11)) {
            if (PersonYear* person = persons.value(row.zan11))
                person->employee = std::move(row);
        }
        Query<Berlist> payslips = db.from<Berlist>();
        // Narrows the query in place. The column list must keep blt11, by which share finds the
        // owner of each payslip.
        static_cast<Selection&>(payslips).only(payslipColumns());
        share(reader.rowsOf(payslips, &Berlist::blt11), &Berlist::blt11, persons, &PersonYear::payslips);
        share(reader.rowsOf(db.from<Berall>(), &Berall::all11), &Berall::all11, persons, &PersonYear::cumulative);
        share(reader.rowsOf(db.from<Zantavol>(), &Zantavol::zan11), &Zantavol::zan11, persons, &PersonYear::absences);
        share(reader.rowsOf(db.from<Zanlevon>().only(&Zanlevon::zan11, &Zanlevon::lev11), &Zanlevon::zan11),
              &Zanlevon::zan11, persons, &PersonYear::deductions);
        // The tables of return rows may be absent from a database; the person's list then stays
        // empty.
        if (db.has<Adjbev>())
            share(reader.rowsOf(db.from<Adjbev>(), &Adjbev::zan11), &Adjbev::zan11, persons, &PersonYear::returns);
        if (db.has<Adjbev2>())
            share(reader.rowsOf(db.from<Adjbev2>(), &Adjbev2::zan11), &Adjbev2::zan11, persons,
                  &PersonYear::reducedReturns);
    } else {
        for (Zanalk& row : reader.rowsOf(db.from<Zanalk>(), &Zanalk::alk11)) {
            if (PersonYear* person = persons.value(row.alk11))
                person->contractor = std::move(row);
        }
    }
    // From here on the rows are read for employees and contractors alike.
    share(reader.rowsOf(db.from<Beralk>(), &Beralk::all11), &Beralk::all11, persons, &PersonYear::occasionalTotals);
    Query<Zanber> items = db.from<Zanber>().where(&Zanber::ber18, false).where(&Zanber::ber21, false);
    share(reader.rowsOf(items, &Zanber::ber11), &Zanber::ber11, persons, &PersonYear::occasionalItems);

    std::vector<PersonYear> years;
    years.reserve(found.size());
    for (PersonYear& year : found) {
        // A blank identifier means that no employee or contractor row was found, so the slot goes,
        // with any other rows it has collected.
        if (year.azon().isEmpty())
            continue;
        // Compares the month first, then the work number: month 3 with number 9 comes before month
        // 4 with number 1. The sort is stable, so items equal in both keep the order in which they
        // were read.
        std::stable_sort(
            year.occasionalItems.begin(), year.occasionalItems.end(),
            [](const Zanber& a, const Zanber& b) { return std::tie(a.ber12, a.ber13) < std::tie(b.ber12, b.ber13); });
        years.push_back(std::move(year));
    }
    return years;
}

} // namespace

std::optional<PersonYear> readPersonYear(const Rulebook& rules, PersonKind kind, const QString& personId)
{
    std::vector<PersonYear> years = read(rules, kind, {personId});
    if (years.empty())
        return std::nullopt;
    return std::move(years.front());
}

std::vector<PersonYear> readPersonYears(const Rulebook& rules, PersonKind kind, const std::vector<QString>& personIds)
{
    if (personIds.empty())
        return {};
    return read(rules, kind, personIds);
}

} // namespace zan::contributions
