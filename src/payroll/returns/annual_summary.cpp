/*
 * Folds a person's monthly rows in four return tables into one annual row for each table. A
 * Folding loads and sorts out the rows, fold() builds default sums in memory, the year functions
 * then overwrite the columns that follow other rules, and place() writes the result into the
 * annual row. The order is fixed: fold() needs at least one month, the corrections need its sums,
 * and place() comes last. For adobev, derived monthly columns are recomputed first so that the
 * sums include them. A single transaction covers the four tables.
 */
#include "payroll/returns/annual_summary.h"

#include "payroll/returns/return_row.h"
#include "payroll/rules/rulebook.h"
#include "store/database.h"
#include "store/transaction.h"

#include <algorithm>
#include <map>

namespace zan::returns {
namespace {

using Rows = std::vector<std::unique_ptr<Row>>;

// Equals the number of annual slots in takeAbsences: 165 and 206 to 216, which is 1 + 11.
constexpr int maxAbsences = 12;

// Builds a column code: field(\"adj\", 165, \"b\") gives \"adj165b\".
QString field(const char* prefix, int number, const char* suffix = "")
{
    return prefix + QString::number(number) + suffix;
}

/// A table's rows of the person, as the collection folds them.
struct Folding {
    Folding(Database& db, ReturnTable table, const QString& person) : db(db), columns(db, table)
    {
        // A year without the table leaves both lists empty, and the year functions then return
        // nothing.
        if (!columns.exists())
            return;
        Selection all(db, columns.rowType());
        all.where(ColumnRef(columns.rowType(), "zan11"), Is::Equal, person).withDeleted();
        for (auto& row : all.rows()) {
            const QString month = row->get("adt10").text();
            // Annual rows are kept even when deleted, so that place() can recall one. Deleted
            // monthly rows are left out. The length test is needed because the comparison is by
            // text, where \"011\" would lie between \"01\" and \"12\".
            if (month == annualMonth)
                annual.push_back(std::move(row));
            else if (!row->deleted && month.size() == 2 && month >= "01" && month <= "12")
                months.push_back(std::move(row));
        }
        // Puts the earliest month in front, from which fold() takes the columns that are not
        // numbers.
        std::ranges::stable_sort(months, {}, [](const auto& row) { return row->get("adt10").text(); });
    }

    // False for a column that the year lacks, so sums and maxima over it come out as 0.
    bool isNumber(const QString& code) const
    {
        const int index = columns.rowType().indexOf(code);
        if (index < 0 || !columns.has(code))
            return false;
        const auto storage = columns.rowType().member(index).storage;
        return storage == RowType::Storage::Number || storage == RowType::Storage::Integer;
    }
    // The first part is January to August, the second September to December. The values come from
    // the monthly rows, not from sums, so columns already overwritten there do not matter.
    Number sum(const QString& code, bool firstPart, bool secondPart) const
    {
        Number total;
        if (!isNumber(code))
            return total;
        for (const auto& row : months) {
            const bool first = row->get("adt10").text() < "09";
            if ((first && firstPart) || (!first && secondPart))
                total += row->get(code).number();
        }
        return total;
    }
    // Starts from 0, so months with only negative values give 0.
    Number maximum(const QString& code) const
    {
        Number most;
        if (isNumber(code))
            for (const auto& row : months)
                most = std::max(most, row->get(code).number());
        return most;
    }
    // Writes into the sums and therefore needs fold() to have run. Columns that the year lacks are
    // passed over.
    void set(const QString& code, const Value& value)
    {
        if (columns.has(code))
            sums->set(code, value);
    }
    bool has(int part) const
    {
        return std::ranges::any_of(months,
                                   [&](const auto& row) { return (row->get("adt10").text() < "09") == (part == 1); });
    }

    /// Numbers summed, anything else from the first month. A column one character wide holds a flag or a code,
    /// which a sum would overflow: it takes the largest value.
    void fold()
    {
        // The months must not be empty, since front() is read below; the callers return before
        // this when they are.
        sums = columns.rowType().create();
        for (const QString& code : columns.codes()) {
            if (!isNumber(code)) {
                sums->set(code, months.front()->get(code));
                continue;
            }
            // A flag of 1 in three months stays 1 instead of becoming 3.
            const bool flag = columns.width(code) == 1 && !columns.column(code)->decimals;
            sums->set(code, flag ? maximum(code) : sum(code, true, true));
        }
        // Set after the loop, which filled adt10 from the first month's row.
        sums->set("adt10", annualMonth);
    }
    /// The annual row of the person, a recalled one, a blank one or a new one, takes every column of the sums.
    Row& place()
    {
        Row* target = annual.empty() ? nullptr : annual.front().get();
        std::unique_ptr<Row> reused;
        if (!target) {
            Selection blank(db, columns.rowType());
            blank.where(ColumnRef(columns.rowType(), "zan11"), Is::Equal, QString())
                .where(ColumnRef(columns.rowType(), "adt10"), Is::Equal, QString())
                .withDeleted();
            Rows found = blank.rows();
            if (!found.empty())
                reused = std::move(found.front());
            else
                reused = columns.rowType().create();
            target = reused.get();
            // The Folding takes ownership, so the returned reference stays valid as long as it
            // lives. The pointer in target still holds, because moving a unique_ptr does not move
            // the row.
            annual.push_back(std::move(reused));
        }
        for (const QString& code : columns.codes())
            target->set(code, sums->get(code));
        target->deleted = false;
        db.save(*target);
        return *target;
    }

    Database& db;
    ReturnColumns columns;
    Rows months;
    Rows annual;
    std::unique_ptr<Row> sums;
};

// Derives the difference and total columns of each monthly row and saves the rows that changed. It
// has to run before fold(), which sums these very columns.
void recomputeIncome(Folding& f)
{
    // A column that the year lacks reads as 0 and is not written, so the same lists of codes serve
    // different years.
    const auto n = [&](Row& row, const char* code) { return f.isNumber(code) ? row.get(code).number() : Number(); };
    const auto put = [&](Row& row, const char* code, const Number& value) {
        if (f.isNumber(code))
            row.set(code, value);
    };
    for (auto& r : f.months) {
        Row& row = *r;
        const std::unique_ptr<Row> before = row.clone();
        static const std::pair<const char*, std::pair<const char*, const char*>> differences[] = {
            {"ado181", {"adb181", "adm181"}}, {"ado232", {"add232", "adm232"}}, {"ado182", {"adb182", "adm182"}},
            {"ado202", {"adb202", "adm202"}}, {"ado122", {"adb122", "adm122"}}, {"ado231", {"add231", "adm231"}},
            {"ado24", {"adk24", "adm24"}},    {"ado252", {"adk252", "adm252"}}};
        // These come first because the totals below add up several of the results. With adb181 900
        // and adm181 200, ado181 becomes 700.
        for (const auto& [result, terms] : differences)
            put(row, result, n(row, terms.first) - n(row, terms.second));
        Number lines;
        for (int line = 71; line <= 79; ++line)
            lines += n(row, qPrintable(field("adb", line)));
        // The second run of columns has a leading zero: adb080 to adb088, after adb71 to adb79.
        for (int line = 80; line <= 88; ++line)
            lines += n(row, qPrintable(field("adb0", line)));
        // Written before ado31 is summed, which includes adt21.
        put(row, "adt21", lines);
        Number all;
        for (const char* code : {"adh011", "ado181", "ado232", "adt22", "adb18", "ado182", "adt241", "ado202", "adt21",
                                 "adb192", "ado231", "adb19", "ado24", "ado252"})
            all += n(row, code);
        put(row, "ado31", all);
        Number wage;
        for (const char* code : {"adh011", "ado181", "ado232", "adt22", "adb24", "adb252"})
            wage += n(row, code);
        put(row, "adb31", wage);
        // The copy made at the start of the loop spares a write for rows whose values came out the
        // same.
        if (!sameValues(row, *before))
            f.db.save(row);
    }
}

std::optional<Adobev> incomeYear(Database& db, const QString& person)
{
    Folding f(db, ReturnTable::Adobev, person);
    if (f.months.empty())
        return {};
    recomputeIncome(f);
    f.fold();
    // These columns take the largest month instead of the sum from fold(). The number test keeps
    // maximum() from putting a 0 over a column of another kind.
    for (const char* code : {"adt46", "adt64", "adk181", "adk182", "adm241", "adk14", "adk202", "adnok1", "adnok2",
                             "adnok3", "adnok4", "adnok5", "adnok6"})
        if (f.isNumber(code))
            f.set(code, f.maximum(code));
    // The cast relies on the Folding having been opened on the same table. The row is copied into
    // the result before the Folding and its rows are destroyed.
    return static_cast<const Adobev&>(f.place());
}

enum class Choice { Smallest, SmallestGiven };

/// The rows are grouped by the value of a column; the chosen group gives the value, its earliest start and its
/// latest end. SmallestGiven passes over a blank value where another month has one.
void takeGroup(Folding& f, const QString& value, const QString& from, const QString& to, Choice choice)
{
    if (!f.columns.has(value))
        return;
    std::optional<Value> chosen;
    for (const auto& row : f.months) {
        const Value v = row->get(value);
        // With Smallest, a blank value takes part in the comparison and can be the one chosen.
        if (choice == Choice::SmallestGiven && v.isBlank())
            continue;
        if (!chosen || compare(v, *chosen) < 0)
            chosen = v;
    }
    Date start;
    Date end;
    // A second pass is needed because the smallest value is known only after the first. For values
    // 2, 1 and 1, the dates come from the last two rows.
    if (chosen)
        for (const auto& row : f.months) {
            if (compare(row->get(value), *chosen) != 0)
                continue;
            const Date b = row->get(from).date();
            if (!b.isEmpty() && (start.isEmpty() || b < start))
                start = b;
            end = std::max(end, row->get(to).date());
        }
    // When no value was chosen, the column is blanked and both dates stay empty, replacing what
    // fold() took from the first month.
    f.set(value, chosen ? *chosen : f.columns.rowType().blank().get(value));
    f.set(from, start);
    f.set(to, end);
}

void takeAbsences(Folding& f)
{
    // A month can hold absences in 20 slots: 165, 527 to 534 and 206 to 216. The annual row is
    // given only 165 and 206 to 216.
    std::vector<int> slots = {165};
    for (int slot = 527; slot <= 534; ++slot)
        slots.push_back(slot);
    for (int slot = 206; slot <= 216; ++slot)
        slots.push_back(slot);
    struct Absence {
        Value code;
        Date from;
        Date to;
    };
    std::vector<Absence> absences;
    for (const auto& row : f.months)
        for (const int slot : slots) {
            // Skips slots that the year's table does not have.
            if (!f.columns.isDate(field("adj", slot, "b")))
                continue;
            const Date from = row->get(field("adj", slot, "b")).date();
            const Date to = row->get(field("adj", slot, "c")).date();
            // An absence counts only with both a start and an end.
            if (!from.isEmpty() && !to.isEmpty())
                absences.push_back({row->get(field("adj", slot, "a")), from, to});
        }
    // Ordered by start over the whole year; those with the same start keep the order of month and
    // slot.
    std::ranges::stable_sort(absences, {}, &Absence::from);
    std::vector<int> annualSlots = {165};
    for (int slot = 206; slot <= 216; ++slot)
        annualSlots.push_back(slot);
    for (int index = 0; index < static_cast<int>(annualSlots.size()); ++index) {
        const int slot = annualSlots[index];
        // The earliest twelve are kept and later ones dropped. Unused slots are cleared, since
        // fold() left the first month's values there: three absences fill 165, 206 and 207 and
        // empty 208 to 216.
        const bool taken = index < std::min<int>(absences.size(), maxAbsences);
        const QString code = field("adj", slot, "a");
        f.set(code, taken ? absences[index].code : f.columns.rowType().blank().get(code));
        f.set(field("adj", slot, "b"), taken ? absences[index].from : Date());
        f.set(field("adj", slot, "c"), taken ? absences[index].to : Date());
    }
}

void takePeriods(Folding& f)
{
    Date start;
    Date end;
    for (const auto& row : f.months) {
        const Date b = row->get("adj43").date();
        if (!b.isEmpty() && (start.isEmpty() || b < start))
            start = b;
        // The end is taken from months without a start as well, unlike in takeAllowancePeriod.
        end = std::max(end, row->get("adj44").date());
    }
    if (f.columns.isDate("adj43")) {
        f.set("adj43", start);
        f.set("adj44", end);
    }
}

/// The earliest allowance start and the latest end among the months that have a start.
void takeAllowancePeriod(Folding& f)
{
    if (!f.columns.isDate("adt43"))
        return;
    Date start;
    Date end;
    for (const auto& row : f.months) {
        const Date b = row->get("adt43").date();
        // Leaving the month out here also ignores its adt44, even if that is the latest end of the
        // year.
        if (b.isEmpty())
            continue;
        if (start.isEmpty() || b < start)
            start = b;
        end = std::max(end, row->get("adt44").date());
    }
    f.set("adt43", start);
    f.set("adt44", end);
}

std::optional<Adjbev> relationshipYear(Database& db, const QString& person)
{
    Folding f(db, ReturnTable::Adjbev, person);
    if (f.months.empty())
        return {};
    f.fold();
    takePeriods(f);
    takeAllowancePeriod(f);
    if (f.isNumber("adj283")) {
        // September belongs to the earlier part here, unlike in sum(), whose first part ends with
        // August. With 90 up to September and 120 in the year, adj364 becomes 90 and adj283 30.
        const Number toSeptember = [&] {
            Number total;
            for (const auto& row : f.months)
                if (row->get("adt10").text() <= "09")
                    total += row->get("adj283").number();
            return total;
        }();
        f.set("adj364", toSeptember);
        f.set("adj283", f.sum("adj283", true, true) - toSeptember);
    }
    takeGroup(f, "adj162a", "adj162b", "adj162c", Choice::Smallest);
    takeGroup(f, "adj163a", "adj163b", "adj163c", Choice::SmallestGiven);
    takeGroup(f, "adj164a", "adj164b", "adj164c", Choice::SmallestGiven);
    takeGroup(f, "adj167a", "adj167b", "adj167c", Choice::SmallestGiven);
    for (const char* code : {"adm85", "adm05", "adm248", "adm151", "adm182", "adm85e", "adm05e"})
        if (f.isNumber(code))
            f.set(code, f.maximum(code));

    // The January to August sums go into columns of their own. adj16 keeps the whole year's sum,
    // with its later part in adj240.
    f.set("adj238", f.sum("adj16", true, false));
    f.set("adj239", f.sum("adj24", true, false) + f.sum("adj23", true, false));
    f.set("adj247", f.sum("adj150", true, false));
    f.set("adj248", f.sum("adj151", true, false) + f.sum("adj182", true, false));
    f.set("adj1581", f.sum("adj158", true, false));
    f.set("adj1591", f.sum("adj159", true, false));
    f.set("adj240", f.sum("adj16", false, true));
    // These columns keep only September to December, as their earlier part has just been moved: 80
    // up to August out of 120 leaves 40.
    for (const char* code : {"adj24", "adj23", "adj150", "adj151", "adj182", "adj158", "adj159"})
        f.set(code, f.sum(code, false, true));
    takeAbsences(f);
    return static_cast<const Adjbev&>(f.place());
}

// Splits the year at September much as relationshipYear does, but also splits adj208, with its
// earlier part in adj268.
std::optional<Adsbev> startYear(Database& db, const QString& person)
{
    Folding f(db, ReturnTable::Adsbev, person);
    if (f.months.empty())
        return {};
    f.fold();
    takeAllowancePeriod(f);
    f.set("adj239", f.sum("adj24", true, false) + f.sum("adj23", true, false));
    f.set("adj247", f.sum("adj150", true, false));
    f.set("adj248", f.sum("adj151", true, false) + f.sum("adj182", true, false));
    f.set("adj1581", f.sum("adj158", true, false));
    f.set("adj1591", f.sum("adj159", true, false));
    f.set("adj268", f.sum("adj208", true, false));
    f.set("adj240", f.sum("adj16", false, true));
    // adj309 is cut to September to December too, without a column here that takes its earlier
    // part.
    for (const char* code : {"adj24", "adj23", "adj150", "adj151", "adj182", "adj158", "adj159", "adj208", "adj309"})
        f.set(code, f.sum(code, false, true));
    f.set("adj269", f.sum("adj202", false, true));
    return static_cast<const Adsbev&>(f.place());
}

std::optional<Adebev> earlierYears(Database& db, const QString& person, int ev)
{
    Folding f(db, ReturnTable::Adebev, person);
    if (!f.columns.isDate("adt43"))
        return {};
    // Drops, from memory only, the months whose allowance has no start or starts in the tax year
    // or later. For 2004, a start of 15 December 2003 stays and 1 January 2004 goes.
    std::erase_if(f.months, [&](const auto& row) {
        const Date start = row->get("adt43").date();
        return start.isEmpty() || start.year() >= ev;
    });
    // Tested after the filter, because fold() reads the first month that remains.
    if (f.months.empty())
        return {};
    f.fold();
    return static_cast<const Adebev&>(f.place());
}

} // namespace

// Runs the four tables in the order written, which braces guarantee. A table without usable months
// gives an empty result, and its existing annual row is left alone.
AnnualRows bevgyujt(const Rulebook& rules, const QString& person)
{
    Database& db = rules.db();
    Transaction transaction(db);
    AnnualRows rows{incomeYear(db, person), relationshipYear(db, person), startYear(db, person),
                    earlierYears(db, person, rules.ev())};
    transaction.commit();
    return rows;
}

} // namespace zan::returns
