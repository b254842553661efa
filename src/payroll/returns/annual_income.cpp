/*
 * Builds a person's income row for the year by adding payroll months, occasional payments and
 * items into the columns of one adobev row. The sources are loaded first, for one person or for
 * everybody, and a collection then picks or makes the row, wraps it in Totals and adds to it step
 * by step. The order matters: the item steps take amounts back out of totals that the month steps
 * have built. The employee collection works directly in the row held by the sources, while the
 * contractor collection works in a copy and writes it back on request. Both save inside a
 * transaction of their own.
 */
#include "payroll/returns/annual_income.h"

#include "core/clock.h"
#include "core/progress.h"
#include "payroll/returns/field_codes.h"
#include "payroll/returns/income_routing.h"
#include "payroll/rules/contributions.h"
#include "payroll/rules/deductions.h"
#include "payroll/rules/income_sheets.h"
#include "payroll/rules/rulebook.h"
#include "store/database.h"
#include "store/transaction.h"

#include <algorithm>

namespace zan::returns {
namespace {

// Months compare as two-digit text. The sort is stable, so rows of the same month keep their
// stored order and monthRow finds the first stored one.
template <class R>
void byMonth(std::vector<R>& rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const R& a, const R& b) { return a.ho_00 < b.ho_00; });
}

// The order decides which row receives the totals, since incomeRowOf takes the front one. Within a
// month the lowest recno wins, whatever order the query returned.
void sortIncomeRows(std::vector<Adobev>& rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const Adobev& a, const Adobev& b) {
        return a.adt10 != b.adt10 ? a.adt10 < b.adt10 : a.recno < b.recno;
    });
}

/// The public totals while a collection works: one for each numeric column of the year's adobev, kept in the row
/// that they are given.
class Totals {
public:
    // Both references are kept, so the columns and the row must outlive this object. When the row
    // lies in incomeRows, that vector must not grow meanwhile, or the reference would dangle.
    Totals(const ReturnColumns& columns, Adobev& row) : m_columns(columns), m_row(row) {}

    bool has(const QString& code) const { return m_columns.isAmount(code); }
    // Reads 0 for a column that the year's table lacks or that holds no amount, so callers need no
    // test of their own.
    Number operator[](const QString& code) const
    {
        const int index = amountIndex(code);
        return index >= 0 ? m_row.get(index).number() : Number();
    }
    // A code without an amount column is passed over silently. The collections can therefore name
    // columns that exist only in some years.
    void add(const QString& code, const Number& amount)
    {
        const int index = amountIndex(code);
        if (index >= 0)
            m_row.set(index, m_row.get(index).number() + amount);
    }
    void set(const QString& code, const Number& amount)
    {
        const int index = amountIndex(code);
        if (index >= 0)
            m_row.set(index, amount);
    }
    // Clears amounts only: the person key, texts and dates of the row stay as they are.
    void zero()
    {
        for (const int index : m_columns.indices())
            if (isAmount(index))
                m_row.set(index, Number());
    }

private:
    bool isAmount(int index) const { return m_columns.rowType().member(index).storage == RowType::Storage::Number; }
    // Gives -1 unless the row type knows the code, the year's table has the column and the member
    // is stored as a Number.
    int amountIndex(const QString& code) const
    {
        const int index = m_columns.rowType().indexOf(code);
        return index >= 0 && m_columns.column(code) && isAmount(index) ? index : -1;
    }

    const ReturnColumns& m_columns;
    Adobev& m_row;
};

/// The person's row, found by the person key alone: recalled when deleted, made when missing.
Adobev& incomeRowOf(AnnualSources& sources, const QString& person, Date today, bool& made)
{
    // The result refers into incomeRows. The deleted mark is left for the caller to clear, because
    // alkgyujt must see it first to know that the row was recalled.
    made = sources.incomeRows.empty();
    if (made) {
        Adobev& row = sources.incomeRows.emplace_back();
        row.zan11 = person;
        row.adj50 = today;
        return row;
    }
    return sources.incomeRows.front();
}

// Returns the first row of the month, or null when there is none. The pointer holds as long as the
// vector is not changed.
template <class R>
const R* monthRow(const std::vector<R>& rows, const QString& month)
{
    const auto found = std::ranges::find(rows, month, &R::ho_00);
    return found == rows.end() ? nullptr : &*found;
}

// The yearly ceiling for adc23. With par_maxjov 3000 and par_maxjo2 9000, 2002 gives 8 * 3000 + 4
// * 9000 = 60000, an employee from 2004 on gets 12 * 12000 = 144000, and the remaining cases get
// 36000.
Number capOfTaxCredit(int ev, const Zanparm& par, bool employee)
{
    if (ev == 2002)
        return 8 * par.par_maxjov + 4 * par.par_maxjo2;
    if (employee && ev >= 2004)
        return 12 * (par.par_maxjov + par.par_maxjo2);
    return 12 * par.par_maxjov;
}

// Adds the payroll months to the totals. For a contractor who is also an employee the wage columns
// are left out and the fund is not looked at, so it may be null there.
void takeMonths(const Rulebook& rules, Totals& totals, const AnnualSources& sources, const Zanlevon* fund,
                const Zanparm& par, bool employee)
{
    const int ev = rules.ev();
    for (const Berall& month : sources.months) {
        // ho_16 is taken out of the wage here and added to adh04 below, so the amount does not
        // stand in both columns.
        const Number wage = month.ho_13 - month.ho_16;
        if (employee) {
            totals.add("adh011", wage);
            totals.add("adb18", month.ho_11);
            totals.add("adb181", month.ho_14);
            // adt23 counts months: for an employee those with a positive wage, otherwise those
            // with a non-zero ho_15.
            if (wage > 0)
                totals.add("adt23", 1);
            // In 2002 the year is split at September, as in capOfTaxCredit: \"08\" still falls
            // into adt104 and \"09\" into adt105.
            if (ev == 2002) {
                totals.add(month.ho_00 < "09" ? "adt104" : "adt105", wage);
                if (month.ho_15 > 0)
                    totals.add(month.ho_00 < "09" ? "adh104" : "adh105", 1);
            }
            totals.add("adh07", month.ho_27);
            // In 2002 ho_27 stays out of ado54 and is counted in adh07 alone; in other years it
            // enters both.
            totals.add("ado54", ev == 2002 ? month.ho_28 : month.ho_28 + month.ho_27);
            if (fundDeductedIn(fund, month.ho_00.toInt()))
                totals.add("adb076", month.ho_25);
        } else if (!month.ho_15.isZero()) {
            totals.add("adt23", 1);
        }
        if (ev < 2002)
            totals.add("adt20", month.ho_10);
        totals.add("adc23", month.ho_15);
        totals.add("adh04", month.ho_16);
        totals.add("adh091", month.ho_17);
        totals.add("adh06", month.ho_18);
        totals.add("adh071", month.ho_20);
        totals.add("adb071", month.ho_25);
        totals.add("adh092", month.ho_21);
        totals.add("adh11", month.ho_23);
    }
    // The ceiling applies to the finished sum, including what the row held at the start: 40000
    // against a ceiling of 36000 becomes 36000. Without payroll months the value is left uncapped.
    if (!sources.months.empty() && ev >= 1997)
        totals.set("adc23", std::min(totals["adc23"], capOfTaxCredit(ev, par, employee)));
}

// Takes the items' amounts out of the wage totals and then books them item by item in their own
// columns. It must run after the payroll months and occasional payments, whose sums in adh011 and
// adb18 it reduces.
void takeItemsOfEmployee(const Rulebook& rules, Totals& totals, AnnualSources& sources, const Zanlevon* fund,
                         const Zanparm& par)
{
    std::vector<const Zanber*> items;
    for (const Zanber& item : sources.items)
        items.push_back(&item);
    // The amount comes off adh011 first and what is left off adb18, neither falling below 0
    // through it. With 700 in items, adh011 500 and adb18 300, adh011 becomes 0, the rest is 200
    // and adb18 ends at 100.
    Number rest = itemsCountedAsWage(rules, items);
    if (rest >= totals["adh011"]) {
        rest -= totals["adh011"];
        totals.set("adh011", 0);
    } else {
        totals.add("adh011", -rest);
        rest = 0;
    }
    totals.set("adb18", std::max(Number(), totals["adb18"] - rest));

    for (Zanber& item : sources.items) {
        // Items marked ber21 are not booked below, although they were in the list handed to
        // itemsCountedAsWage.
        if (item.ber21)
            continue;
        const Berjogcm* title = validTitle(rules, item);
        if (!item.ber14.isZero()) {
            bool collected = false;
            if (title) {
                // Either row may be missing for the item's month; both() then counts it as 0.
                const Berall* month = monthRow(sources.months, item.ber12);
                const Beralk* occasional = monthRow(sources.occasional, item.ber12);
                const auto both = [&](Number Berall::*a, Number Beralk::*b) {
                    return (month ? month->*a : Number()) + (occasional ? occasional->*b : Number());
                };
                if (title->jog32 || title->jog31) {
                    // The item is passed to be changed: its completed contributions are what
                    // store() later finds different from the copy made at the start.
                    const ItemPension pension =
                        completeContributions(rules, par, item, *title, both(&Berall::ho_25, &Beralk::ho_25),
                                              both(&Berall::ho_26, &Beralk::ho_26), fund);
                    // Each item's share is rounded by itself before it is added. With par_nyad1 at
                    // 8, a contribution of 10000 adds 800.
                    if (title->jog32 && (!occasional || occasional->ho_20.isZero()) && !item.ber18)
                        totals.add("adh071", round(pension.contribution * par.par_nyad1 / 100));
                }
                collected = takeByRubric(totals, title->jog16.trimmed(), item, taxablePart(item), true);
            }
            // The treatment decides only where no rubric took the item, which includes items
            // without a valid title, so an item is not booked by both routes.
            if (!collected)
                takeByTreatment(totals, item, title);
        }
        // Runs for items with a zero ber14 too, since it stands outside that test.
        takeTaxAdvance(totals, item, title);
    }
}

// Books a contractor's items without changing them. It runs after the occasional payments, because
// it moves amounts out of the adb202 that they filled.
void takeItemsOfContractor(const Rulebook& rules, Totals& totals, const AnnualSources& sources, const Zanparm& par)
{
    for (const Zanber& item : sources.items) {
        if (item.ber21)
            continue;
        const Berjogcm* title = validTitle(rules, item);
        if (!item.ber14.isZero()) {
            bool collected = false;
            if (title) {
                totals.add("adh071", round((item.ber15 + item.ber35) * par.par_nyad1 / 100));
                const QString rubric = title->jog16.trimmed();
                if (!rubric.isEmpty() && totals.has(rubric)) {
                    // Items with ber19 5 or 13 leave adb202 untouched. Others are taken out of it
                    // before takeByRubric books them: with adb202 at 1000 an item of 300 leaves
                    // 700, and a larger item than the total leaves 0.
                    const bool fives = item.ber19 == 5 || item.ber19 == 13;
                    if (!fives)
                        totals.set("adb202", std::max(Number(), totals["adb202"] - item.ber14));
                    takeByRubric(totals, rubric, item, taxablePart(item), false);
                    // ber19 5 is tested before the rubrics, so such an item adds its taxable part
                    // to ado202 even if its rubric is ADB14.
                    if (item.ber19 == 5 || rubric.compare("ADB202", Qt::CaseInsensitive) == 0)
                        totals.add("ado202", taxablePart(item));
                    else if (item.ber19 == 13 || rubric.compare("ADB14", Qt::CaseInsensitive) == 0)
                        totals.add("ado14", taxablePart(item));
                    collected = true;
                }
            }
            if (!collected) {
                if (item.ber19 == 5) {
                    totals.add("adb202", item.ber14);
                    totals.add("ado202", taxablePart(item));
                } else if (item.ber19 == 13) {
                    totals.add("adb14", item.ber14);
                    totals.add("ado14", taxablePart(item));
                } else if (item.ber19 == 10 && taxKindOf(title) > 1) {
                    // The gross goes into both columns. As recomputeIncome forms ado182 from
                    // adb182 less adm182, such an item leaves that difference unchanged.
                    totals.add("adb182", item.ber14);
                    totals.add("adm182", item.ber14);
                }
            }
        }
        // Counted for items with a zero ber14 as well. alkgyujt leaves out ho_23 of the occasional
        // rows when there are items, so adh11 has one source.
        totals.add("adh11", item.ber20);
    }
}

/// The previous employer's sheet as the income row takes it in, with the two amounts that go elsewhere.
struct Intake {
    Adolap sheet;
    // The sheet's own adm181, which allgyujt puts into adm182 and adb182.
    Number r1;
    // A sum of several ada amounts, which allgyujt puts into ada19.
    Number r2;
};

// Works on a copy, so the original sheet stays as it was read.
Intake intakeOf(const Adolap& original, Date today)
{
    Intake in{original, {}, {}};
    Adolap& s = in.sheet;
    s.adh011 = s.adh011 + s.adh03 + s.adb12 + s.adb13 - s.adh04;
    s.adb18 = s.adb18 + s.adh012 + s.adh02;
    // Must be read before the next line overwrites adm181 with adb181. That overwriting makes the
    // difference of the two 0 for the sheet's part.
    in.r1 = s.adm181;
    s.adm181 = s.adb181;
    s.adh11 = s.adh11 + s.ada12 + s.ada13 + s.ada22 + s.ada18 + s.ada182 + s.ada14 + s.ada202 + s.ada192 + s.ada231
              + s.ada241;
    s.adj50 = today;
    in.r2 = s.ada143 + s.ada191 + s.ada190 + s.ada173 + s.ada27 + s.ada135;
    return in;
}

/// Columns of the same name and type take the sheet's value; any other numeric column of the row becomes 0.
void takeSheet(const Database& db, const ReturnColumns& columns, Adobev& row, const Adolap& sheet, bool made)
{
    const RowType& sheetType = sheet.type();
    // For a new row, columns without a match take the type's blank value, except the key zan11. In
    // an existing row, texts and dates without a match keep what they held.
    for (const QString& code : columns.codes()) {
        const int index = sheetType.indexOf(code);
        // The column must exist in the database table of the sheet, not only in its row type, and
        // be stored in the same way.
        const bool sameType = index >= 0 && db.has(sheetType.name(), code)
                              && sheetType.member(index).storage == row.type().member(row.type().indexOf(code)).storage;
        if (sameType)
            row.set(code, sheet.get(index));
        else if (columns.isAmount(code) && !made)
            row.set(code, Number());
        else if (made && code != "zan11")
            row.set(code, row.type().blank().get(code));
    }
}

/// The rows were read in the caller's transaction, or just now: what changed since is written.
void store(Database& db, AnnualSources& sources, const std::vector<Zanber>& itemsBefore, const Adobev& rowBefore,
           Adobev& row)
{
    // Items are compared with their copies by position, so a collection must not add, drop or
    // reorder them. The items and the row are committed together.
    Transaction transaction(db);
    for (std::size_t index = 0; index < sources.items.size(); ++index)
        if (!sameValues(sources.items[index], itemsBefore[index]))
            db.save(itemsBefore[index], sources.items[index]);
    db.save(rowBefore, row);
    transaction.commit();
}

// Reads the columns on first use and keeps them in the sources, so the second call in allgyujt and
// later collections reuse them.
const ReturnColumns& columnsOf(const Database& db, AnnualSources& sources)
{
    if (!sources.columns)
        sources.columns = std::make_shared<ReturnColumns>(db, ReturnTable::Adobev);
    return *sources.columns;
}

} // namespace

// Leaves previousEmployer empty; whoever wants the sheet taken in must fill it. Deleted income
// rows are read too, so that one can be recalled instead of a second being made.
AnnualSources annualSourcesOf(const Database& db, const QString& person)
{
    AnnualSources sources;
    sources.months = db.from<Berall>().where(&Berall::all11, person).all();
    sources.occasional = db.from<Beralk>().where(&Beralk::all11, person).all();
    sources.items = db.from<Zanber>().where(&Zanber::ber11, person).all();
    sources.deductions = deductionsOf(db, person);
    sources.incomeRows = db.from<Adobev>().where(&Adobev::zan11, person).withDeleted().all();
    byMonth(sources.months);
    byMonth(sources.occasional);
    sortIncomeRows(sources.incomeRows);
    return sources;
}

// Reads whole tables and hands the rows out by person. previousEmployer is left empty here as
// well.
std::map<QString, AnnualSources> annualSourcesOfAll(const Database& db)
{
    std::map<QString, AnnualSources> all;
    // The rows of a person mostly lie together.
    auto last = all.end();
    // Remembers the last person found to spare a lookup. The iterator stays valid because
    // inserting into a std::map does not move its other entries.
    const auto of = [&](const QString& person) -> AnnualSources& {
        if (last == all.end() || last->first != person)
            last = all.try_emplace(person).first;
        return last->second;
    };
    for (Berall& row : db.from<Berall>().all())
        of(row.all11).months.push_back(std::move(row));
    for (Beralk& row : db.from<Beralk>().all())
        of(row.all11).occasional.push_back(std::move(row));
    for (Zanber& row : db.from<Zanber>().all())
        of(row.ber11).items.push_back(std::move(row));
    for (Zanlevon& row : db.from<Zanlevon>().all())
        of(row.zan11).deductions.push_back(std::move(row));
    // Only the first month of each person's rows receives the totals: read the keys first, then those rows.
    std::map<QString, QString> firstMonths;
    for (const Adobev& row : db.from<Adobev>().only(&Adobev::zan11, &Adobev::adt10).withDeleted().all()) {
        const auto [found, fresh] = firstMonths.try_emplace(row.zan11, row.adt10);
        // Keeps the smallest month: rows \"03\", \"01\" and \"07\" of one person leave \"01\".
        if (!fresh && row.adt10 < found->second)
            found->second = row.adt10;
    }
    std::vector<QString> months;
    for (const auto& [person, month] : firstMonths)
        if (std::ranges::find(months, month) == months.end())
            months.push_back(month);
    // The query brings the chosen months for everybody, so rows that are not their person's first
    // are dropped. If one person starts at \"01\" and another at \"03\", the first person's \"03\"
    // row comes along and is skipped.
    if (!months.empty())
        for (Adobev& row : db.from<Adobev>().whereOneOf(&Adobev::adt10, months).withDeleted().all())
            if (firstMonths[row.zan11] == row.adt10)
                of(row.zan11).incomeRows.push_back(std::move(row));
    // Read once and shared, so that columnsOf does not go to the database again for each person.
    const auto columns = std::make_shared<ReturnColumns>(db, ReturnTable::Adobev);
    for (auto& [person, sources] : all) {
        sources.columns = columns;
        byMonth(sources.months);
        byMonth(sources.occasional);
        sortIncomeRows(sources.incomeRows);
    }
    return all;
}

EmployeeCollection allgyujtArgs()
{
    return {.previousEmployer = false, .fromZero = false};
}

// Giving the argument turns fromZero on, so allgyujtArgs(false) is not the same as allgyujtArgs().
// The month keeps its default and is set by the caller if needed.
EmployeeCollection allgyujtArgs(bool previousEmployer)
{
    return {.previousEmployer = previousEmployer, .fromZero = true};
}

EmployeeCollection allgyujtArgs(bool previousEmployer, bool fromZero)
{
    return {.previousEmployer = previousEmployer, .fromZero = fromZero};
}

ContractorCollection alkgyujtArgs()
{
    return {.store = true, .fromZero = false};
}

// alkgyujtArgs(true) differs from the call without arguments in the same way: it starts from 0.
ContractorCollection alkgyujtArgs(bool store)
{
    return {.store = store, .fromZero = true};
}

ContractorCollection alkgyujtArgs(bool store, bool fromZero)
{
    return {.store = store, .fromZero = fromZero};
}

// ber30 is a percentage. A gross of 100000 gives 70000 at 30 and 90000 at 5, where the 10 %
// minimum applies. Number(1) / 10 avoids the integer division, which would give 0.
Number taxablePart(const Zanber& item)
{
    return round(item.ber14 * (1 - std::max(Number(1) / 10, item.ber30 / 100)));
}

QString collectionProgress(int stops)
{
    return QStringLiteral("Adatgyüjtés és mentés") + QString(stops, u'.');
}

Adobev allgyujt(const Rulebook& rules, const Clock& clock, const QString& person, AnnualSources& sources,
                const EmployeeCollection& how, Progress& progress)
{
    Database& db = rules.db();
    const Zanparm& par = rules.parameters(how.month);
    const Date today = clock.today();
    // Copied before anything changes the items, for the comparison in store().
    const std::vector<Zanber> itemsBefore = sources.items;
    progress.setText(collectionProgress(1));

    bool made = false;
    Adobev& row = incomeRowOf(sources, person, today, made);
    // Taken before the deleted mark is cleared, so that the save sees a recall as a change.
    const Adobev rowBefore = row;
    row.deleted = false;
    bool fromZero = how.fromZero;
    Number r1;
    Number r2;
    const bool intake = how.previousEmployer && sources.previousEmployer;
    if (intake) {
        const Intake in = intakeOf(*sources.previousEmployer, today);
        takeSheet(db, columnsOf(db, sources), row, in.sheet, made);
        row.zan11 = person;
        r1 = in.r1;
        r2 = in.r2;
        // The sheet's values are already in the row; zeroing the totals would wipe them out.
        fromZero = false;
    }

    Totals totals(columnsOf(db, sources), row);
    if (fromZero)
        totals.zero();
    // Set after takeSheet, which has filled or cleared these columns by name, so the amounts set
    // aside in the intake replace what it left there.
    if (intake) {
        totals.set("ada19", r2);
        totals.set("adm182", r1);
        totals.set("adb182", r1);
    }
    progress.setText(collectionProgress(2));

    const Zanlevon* fund = privateFundOf(rules, sources.deductions);
    takeMonths(rules, totals, sources, fund, par, true);
    progress.setText(collectionProgress(3));

    // With items, ho_23 and ho_20 of the occasional rows are left out; takeItemsOfEmployee then
    // adds to adh071 item by item.
    const bool hasItems = !sources.items.empty();
    for (const Beralk& month : sources.occasional) {
        const Number wage = month.ho_13 - month.ho_16;
        totals.add("adb18", month.ho_11);
        totals.add("adh011", wage);
        if (rules.ev() == 2002)
            totals.add(month.ho_00 < "09" ? "adt104" : "adt105", wage);
        totals.add("adb181", month.ho_14);
        if (!hasItems) {
            totals.add("adh11", month.ho_23);
            totals.add("adh071", month.ho_20);
        }
        totals.add("adb071", month.ho_25);
    }

    if (hasItems) {
        progress.setText(collectionProgress(4));
        takeItemsOfEmployee(rules, totals, sources, fund, par);
    }

    store(db, sources, itemsBefore, rowBefore, row);
    progress.setText({});
    return row;
}

Adobev allgyujt(const Rulebook& rules, const Clock& clock, const QString& person, const EmployeeCollection& how,
                Progress& progress)
{
    AnnualSources sources = annualSourcesOf(rules.db(), person);
    // The sheet is looked up only on request; when none is found, the collection goes on without
    // it.
    if (how.previousEmployer)
        sources.previousEmployer = findSheet(rules.db(), person, rules.ev(), IncomeSheet::PreviousEmployer);
    return allgyujt(rules, clock, person, sources, how, progress);
}

Adobev alkgyujt(const Rulebook& rules, const Clock& clock, const QString& person, AnnualSources& sources,
                const ContractorCollection& how, Progress& progress)
{
    Database& db = rules.db();
    const Zanparm& par = rules.parameters(how.month);
    if (how.store)
        progress.setText(collectionProgress(5));

    bool made = false;
    Adobev& row = incomeRowOf(sources, person, clock.today(), made);
    // Noted before the mark is cleared: a recalled row has to be saved even when the totals are
    // not.
    const bool recalled = row.deleted;
    row.deleted = false;
    // The sums are built in a copy, so the row in the sources keeps its values when they are not
    // to be stored.
    Adobev sums = row;
    Totals totals(columnsOf(db, sources), sums);
    if (how.fromZero)
        totals.zero();

    const bool hasItems = !sources.items.empty();
    // Padded for the text comparison with ho_00: 3 becomes \"03\". The limit applies to the
    // occasional payments; items and payroll months are taken whole.
    const QString firstMonth = QString::number(how.firstMonth).rightJustified(2, u'0');
    for (const Beralk& month : sources.occasional) {
        if (month.ho_00 < firstMonth)
            continue;
        totals.add("adb202", month.ho_13);
        totals.add("adb182", month.ho_14);
        if (!hasItems)
            totals.add("adh11", month.ho_23);
        totals.add("adb071", month.ho_25);
    }
    if (how.alsoEmployee)
        takeMonths(rules, totals, sources, nullptr, par, false);
    takeItemsOfContractor(rules, totals, sources, par);

    if (how.store)
        row.assign(sums);
    // Without store, a made or recalled row is saved with its own values and the sums are only
    // returned.
    if (how.store || made || recalled) {
        Transaction transaction(db);
        db.save(row);
        transaction.commit();
    }
    if (how.store)
        progress.setText({});
    return sums;
}

Adobev alkgyujt(const Rulebook& rules, const Clock& clock, const QString& person, const ContractorCollection& how,
                Progress& progress)
{
    AnnualSources sources = annualSourcesOf(rules.db(), person);
    return alkgyujt(rules, clock, person, sources, how, progress);
}

} // namespace zan::returns
