/*
 * Holds the return rows of one person, or of all persons of a month, in memory while they are
 * computed, and then writes the outcome to the database. Each row read is kept with a copy of its
 * stored state, so that storing can tell what changed. Deleted rows are held as well and can be
 * recalled instead of making new ones. MonthReturns either reads the month in one go or makes it
 * afresh, in which case the stored rows are erased before the first write. Amounts whose code a
 * table does not know are collected in MissedCodes.
 */
#include "payroll/returns/person_returns.h"

#include "core/error.h"
#include "core/text.h"
#include "store/database.h"
#include "store/transaction.h"

#include <algorithm>
#include <iterator>

namespace zan::returns {
namespace {

const QString personColumn = "zan11";
const QString monthColumn = "adt10";
const QString madeOnColumn = "adj50";

/// Keys compare exactly, but a stored text has no trailing blanks, and a code may come padded to its column.
bool sameKeyValue(const Value& a, const Value& b)
{
    if (a.isText() || b.isText())
        return trimRight(a.text()) == trimRight(b.text());
    return a == b;
}

Selection rowsOf(const Database& db, const RowType& type, const QString& person, const QString& month)
{
    Selection rows(db, type);
    rows.where(ColumnRef(type, personColumn), Is::Equal, person).where(ColumnRef(type, monthColumn), Is::Equal, month);
    return rows;
}

} // namespace

// The code is put in upper case first, so spellings that differ only in case share one entry. For
// amounts 100 and 50 the entry shows 2 times and a total of 150.
void MissedCodes::note(ReturnTable table, const QString& code, const Number& amount)
{
    const QString upper = code.toUpper();
    Entry& entry = m_entries.try_emplace({table, upper}, Entry{table, upper}).first->second;
    ++entry.times;
    entry.total += amount;
}

std::vector<MissedCodes::Entry> MissedCodes::entries() const
{
    std::vector<Entry> found;
    for (const auto& [key, entry] : m_entries)
        found.push_back(entry);
    return found;
}

// Built once and shared by the persons of a month, which spares looking up the columns again for
// each of them.
ReturnLayout::ReturnLayout(const Database& db)
{
    for (const ReturnTable table : returnTables)
        m_columns.emplace_back(db, table);
}

PersonReturns::PersonReturns(const Database& db, const QString& person, const QString& month, MissedCodes* missed)
    : PersonReturns(db, std::make_shared<ReturnLayout>(db), person, month, missed, true)
{
}

PersonReturns::PersonReturns(const Database& db, std::shared_ptr<const ReturnLayout> layout, const QString& person,
                             const QString& month, MissedCodes* missed, bool read)
    : m_db(&db), m_layout(std::move(layout)), m_person(person), m_month(month), m_missed(missed)
{
    // Room for all tables at once, so the parts do not move while they are being filled.
    m_parts.reserve(std::size(returnTables));
    for (const ReturnTable table : returnTables) {
        const Part& part = m_parts.emplace_back(Part{m_layout->columns(table), {}});
        // The part is added even when nothing is read or the table does not exist, so every table
        // has its part.
        if (!read || !part.columns.exists())
            continue;
        for (auto& row : rowsOf(db, part.columns.rowType(), person, month).withDeleted().rows())
            adopt(table, std::move(row));
    }
}

void PersonReturns::adopt(ReturnTable table, std::unique_ptr<Row> row)
{
    Part& p = part(table);
    // Copied before the row is handed over; changed() measures later edits against this copy.
    std::unique_ptr<Row> stored = row->clone();
    p.rows.push_back({ReturnRow(p.columns, std::move(row)), std::move(stored)});
}

ReturnRow* PersonReturns::find(ReturnTable table)
{
    for (Held& held : part(table).rows)
        if (!held.row.row().deleted)
            return &held.row;
    return nullptr;
}

// Without a key every row matches, so exactly one live row remains and the other live ones are
// marked deleted. The result is null when the table does not exist.
ReturnRow* PersonReturns::findOrMake(ReturnTable table, Date today)
{
    return place(part(table), nullptr, OtherSplits::Delete, today);
}

ReturnRow* PersonReturns::findSplit(ReturnTable table, const SplitKey& key)
{
    Part& p = part(table);
    for (Held& held : p.rows)
        if (!held.row.row().deleted && hasKey(p, held.row, key))
            return &held.row;
    return nullptr;
}

ReturnRow* PersonReturns::findOrMakeSplit(ReturnTable table, const SplitKey& key, OtherSplits others, Date today)
{
    return place(part(table), &key, others, today);
}

/// A live row first, then a deleted one, then a new one.
ReturnRow* PersonReturns::place(Part& p, const SplitKey* key, OtherSplits others, Date today)
{
    if (!p.columns.exists())
        return nullptr;
    const auto matches = [&](const Held& held) { return !key || hasKey(p, held.row, *key); };
    ReturnRow* found = nullptr;
    // The deleted rows get their turn only if no live row matched, so a recalled row cannot
    // displace a live one.
    for (const bool live : {true, false})
        for (Held& held : p.rows)
            if (!found && held.row.row().deleted != live && matches(held))
                found = &held.row;
    if (found) {
        // A recalled row comes back with the values it had when it was deleted; nothing is blanked
        // here.
        found->row().deleted = false;
    } else {
        found = &make(p, today);
        for (const auto& [column, value] : key ? *key : SplitKey())
            found->set(column, value);
    }
    // Further live rows with the same key are deleted in either mode, since the key must be
    // unique. Rows of other splits go only with OtherSplits::Delete: asked for split B while A and
    // B are live, that mode leaves B alone.
    for (Held& held : p.rows)
        if (&held.row != found && !held.row.row().deleted && (matches(held) || others == OtherSplits::Delete))
            held.row.row().deleted = true;
    return found;
}

// Person and month are set after the defaults, so a default cannot override them. The empty stored
// state marks the row as new, and changed() then reports it for writing.
ReturnRow& PersonReturns::make(Part& p, Date today)
{
    auto row = p.columns.rowType().create();
    m_db->applyDefaults(*row);
    Held& held = p.rows.emplace_back(Held{ReturnRow(p.columns, std::move(row)), nullptr});
    held.row.set(personColumn, m_person);
    held.row.set(monthColumn, m_month);
    if (!today.isEmpty())
        held.row.set(madeOnColumn, today);
    return held.row;
}

// A split column that the key does not name must be blank in the row. With split columns A and B
// and a key that gives only A, a row with some value in B does not match.
bool PersonReturns::hasKey(const Part& p, const ReturnRow& row, const SplitKey& key) const
{
    for (const QString& column : p.columns.splitKey()) {
        const auto given = std::find_if(key.begin(), key.end(), [&](const auto& entry) {
            return entry.first.compare(column, Qt::CaseInsensitive) == 0;
        });
        const Value expected = given == key.end() ? p.columns.rowType().blank().get(column) : given->second;
        if (!sameKeyValue(row.get(column), expected))
            return false;
    }
    return true;
}

// A table without split columns has nothing to compare, so any two of its rows count as the same
// split.
bool PersonReturns::sameSplit(const Part& p, const ReturnRow& a, const ReturnRow& b) const
{
    return std::all_of(p.columns.splitKey().begin(), p.columns.splitKey().end(),
                       [&](const QString& column) { return sameKeyValue(a.get(column), b.get(column)); });
}

std::vector<ReturnRow*> PersonReturns::rows(ReturnTable table, const RowFilter& filter)
{
    std::vector<ReturnRow*> found;
    for (Held& held : part(table).rows)
        if (!held.row.row().deleted && (!filter || filter(held.row)))
            found.push_back(&held.row);
    return found;
}

// Returns how many live rows took the amount. An unknown code gives 0 and is noted once per call,
// however many rows the filter would have let through.
int PersonReturns::add(ReturnTable table, const QString& code, const Number& amount, const RowFilter& filter)
{
    if (!columns(table).isAmount(code)) {
        if (m_missed)
            m_missed->note(table, code, amount);
        return 0;
    }
    int reached = 0;
    for (ReturnRow* row : rows(table, filter))
        reached += row->add(code, amount) ? 1 : 0;
    return reached;
}

int PersonReturns::set(ReturnTable table, const QString& code, const Value& value, const RowFilter& filter)
{
    int reached = 0;
    for (ReturnRow* row : rows(table, filter))
        reached += row->set(code, value) ? 1 : 0;
    return reached;
}

// One transaction covers all tables. The stored rows are read inside it, just before each table is
// written, to notice rows that were added after this person was read.
void PersonReturns::store(Database& db)
{
    Transaction transaction(db);
    for (Part& p : m_parts)
        if (p.columns.exists())
            storePart(db, p, rowsOf(db, p.columns.rowType(), m_person, m_month).rows());
    transaction.commit();
}

bool PersonReturns::Held::changed() const
{
    return !stored || row.row().deleted != stored->deleted || !row.row().differences(*stored).empty();
}

/// Deletions first, since the key of the splits is unique among the live rows. A row that has not changed since it
/// was read is left as it is.
void PersonReturns::storePart(Database& db, Part& p, Rows current, bool keep)
{
    // Collected before anything is erased, because erasing resets the number of a row and the row
    // would no longer be recognised below.
    std::vector<RecNo> held;
    for (Held& h : p.rows) {
        held.push_back(h.row.row().recno);
        // A row that was made and deleted again without being stored has no stored state, so
        // nothing is written for it.
        if (h.row.row().deleted && h.stored && h.changed()) {
            if (!m_erasesDeleted) {
                db.save(h.row.row());
                continue;
            }
            // As if it had never been written: recalled, it is written afresh.
            db.erase(h.row.row());
            h.row.row().recno = 0;
            h.stored.reset();
        }
    }
    // Rows stored in the meantime by someone else are removed only if they clash with a live row
    // held here: the same split, or any row where the table has no splits. The others stay.
    for (auto& other : current) {
        if (std::ranges::find(held, other->recno) != held.end())
            continue;
        ReturnRow foreign(p.columns, std::move(other));
        const bool inTheWay = std::ranges::any_of(p.rows, [&](const Held& h) {
            return !h.row.row().deleted && (!holdsSplits(p.columns.table()) || sameSplit(p, h.row, foreign));
        });
        if (inTheWay)
            db.remove(foreign.row());
    }
    for (Held& h : p.rows) {
        // A row read before is written by what changed since, without reading it again; the last writer wins.
        if (!h.row.row().deleted && h.changed()) {
            // Only a row that was live when read is written by its differences. A recalled one,
            // like a new one, is saved whole.
            if (h.stored && !h.stored->deleted)
                db.save(*h.stored, h.row.row());
            else
                db.save(h.row.row());
        }
        // The new state becomes the basis of comparison, so a second store writes only what
        // changed after this one.
        if (keep && h.row.row().isStored())
            h.stored = h.row.row().clone();
    }
    // Pointers to the rows handed out earlier end here.
    if (!keep)
        p.rows.clear();
}

// One query for each table fetches the whole month, and the rows are dealt out to their persons.
// Deleted rows come along so that place() can recall them.
MonthReturns::MonthReturns(const Database& db, const QString& month, MissedCodes* missed)
    : m_db(&db), m_layout(std::make_shared<ReturnLayout>(db)), m_month(month), m_missed(missed)
{
    for (const ReturnTable table : returnTables) {
        const RowType& type = *rowTypeNamed(nameOf(table));
        Selection rows(db, type);
        rows.where(ColumnRef(type, monthColumn), Is::Equal, month).withDeleted();
        for (auto& row : rows.rows()) {
            const QString person = row->get(personColumn).text();
            of(person).adopt(table, std::move(row));
        }
    }
}

// Reads nothing: the persons start empty, and the month's stored rows go only when the first
// person or the whole month is stored.
MonthReturns::MonthReturns(const Database& db, const QString& month, Afresh, MissedCodes* missed)
    : m_db(&db), m_layout(std::make_shared<ReturnLayout>(db)), m_month(month), m_missed(missed), m_afresh(true)
{
}

PersonReturns& MonthReturns::of(const QString& person)
{
    auto& found = m_persons[person];
    if (!found) {
        // A person already written by storePerson() is read back from the database; for any other
        // person there is nothing left to read here.
        found.reset(new PersonReturns(*m_db, m_layout, person, m_month, m_missed, m_stored.contains(person)));
        found->m_erasesDeleted = m_afresh;
    }
    return *found;
}

// Runs once per object. A second run would erase the rows that storePerson() has written since.
void MonthReturns::eraseStored(Database& db)
{
    if (!m_afresh || m_erased)
        return;
    for (const ReturnTable table : returnTables) {
        const RowType& type = *rowTypeNamed(nameOf(table));
        if (db.table(type.name()))
            db.eraseAll(Selection(db, type).where(ColumnRef(type, monthColumn), Is::Equal, m_month).withDeleted());
    }
    m_erased = true;
}

// Persons stored one by one stand in the order in which they were stored. Renumbering puts the
// month's rows in order of person; only the person column is read for this.
void MonthReturns::orderByPerson(Database& db, const RowType& type)
{
    struct Written {
        RecNo recno;
        QString person;
    };
    std::vector<Written> written;
    Selection(db, type)
        .where(ColumnRef(type, monthColumn), Is::Equal, m_month)
        .withDeleted()
        .only({ColumnRef(type, personColumn)})
        .scan([&](RecNo recno, const std::vector<Value>& values) {
            written.push_back({recno, values.front().text()});
        });
    // A person's rows were written together, in the order in which they were made.
    std::ranges::stable_sort(written, [](const Written& a, const Written& b) { return a.person < b.person; });
    std::vector<RecNo> order;
    order.reserve(written.size());
    for (const Written& row : written)
        order.push_back(row.recno);
    db.renumber(type, order);
}

void MonthReturns::storePerson(Database& db, const QString& person)
{
    // Written alone, the person's rows would stand without the rest of the month's.
    if (!m_afresh || !db.inTransaction())
        throw Error("A hónap bevallási sorai csak újonnan képezve, egy nyitott tranzakcióban írhatók személyenként.");
    const auto found = m_persons.find(person);
    if (found == m_persons.end())
        return;
    eraseStored(db);
    m_storedEarly = true;
    // References to this person's returns, obtained earlier from of(), end when the entry is
    // erased below. Asking for the person again builds it anew from the stored rows.
    PersonReturns& returns = *found->second;
    // Nothing stored stands in their way: the month's rows went before the first person's.
    for (PersonReturns::Part& part : returns.m_parts)
        if (part.columns.exists())
            returns.storePart(db, part, {}, false);
    m_persons.erase(found);
    m_stored.insert(person);
}

// Goes table by table over all persons. A month made afresh has no stored rows to compare with;
// otherwise each person's part is set against what the table holds now. Persons who are stored but
// not held here are left alone.
void MonthReturns::store(Database& db)
{
    Transaction transaction(db);
    eraseStored(db);
    for (const ReturnTable table : returnTables) {
        const RowType& type = *rowTypeNamed(nameOf(table));
        if (!db.table(type.name()))
            continue;
        std::map<QString, PersonReturns::Rows> current;
        Selection rows(db, type);
        rows.where(ColumnRef(type, monthColumn), Is::Equal, m_month);
        if (m_afresh) {
            for (auto& [person, returns] : m_persons)
                returns->storePart(db, returns->part(table), {}, false);
            if (m_storedEarly)
                orderByPerson(db, type);
            continue;
        }
        // What tells another user's rows in the way of these: the person and the split.
        std::vector<ColumnRef> key = {ColumnRef(type, personColumn), ColumnRef(type, monthColumn)};
        for (const QString& column : m_layout->columns(table).splitKey())
            key.push_back(ColumnRef(type, column));
        // The clash test in storePart() looks at nothing but the split, so the other columns need
        // not be read.
        rows.only(std::move(key));
        for (auto& row : rows.rows())
            current[row->get(personColumn).text()].push_back(std::move(row));
        for (auto& [person, returns] : m_persons)
            returns->storePart(db, returns->part(table), std::move(current[person]), false);
    }
    transaction.commit();
}

} // namespace zan::returns
