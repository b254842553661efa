// Reading and writing rows. The catalogue and the structure are in database_structure.cpp.

#include "store/database.h"

#include "core/text.h"
#include "store/cell.h"
#include "store/connection.h"
#include "store/field_rules.h"
#include "store/selection_sql.h"

#include <QFile>
#include <algorithm>
#include <filesystem>
#include <numeric>

namespace zan {

namespace {

// The empty last argument names no column, because the conflict concerns the whole row and not one
// field of it.
[[noreturn]] void throwConflict(const Row& row)
{
    throw ColumnError(
        ErrorKind::Conflict,
        QString("A tételt közben egy másik felhasználó módosította vagy törölte (%1).").arg(row.type().table().caption),
        {});
}

} // namespace

Database::~Database() = default;

const QString& Database::path() const
{
    return m_connection->path();
}

bool Database::inTransaction() const
{
    return m_connection->inTransaction();
}

/// After a full disk or a write error SQLite rolls back by itself; what follows must not be stored without the rest.
void Database::requireLiveTransaction() const
{
    // SQLite's own rollback switches autocommit back on, so this turns false while m_transactions
    // still counts an open transaction.
    if (!inTransaction())
        throw Error("A művelet egy korábbi hiba miatt megszakadt, az adatok nem változtak: " + path());
}

// Inside an open transaction the statements simply join it, and the outer commit decides about
// them. Otherwise they get a transaction of their own, whose commit is not reached when they
// throw.
void Database::write(const std::function<void()>& statements)
{
    if (m_transactions > 0) {
        requireLiveTransaction();
        statements();
        return;
    }
    Transaction transaction(*this);
    statements();
    transaction.commit();
}

// Finds the row even when it carries a delete mark. When it is gone, `row` keeps its old contents
// and the result is false.
bool Database::reload(Row& row) const
{
    const auto found = from(row.type()).withDeleted().whereRecno(row.recno).rows();
    if (!found.empty())
        row.assign(*found.front());
    return !found.empty();
}

// data_version moves when another connection commits, ownChanges() with the rows written here, and
// m_replacements with a whole-file copy, which the other two do not count.
qint64 Database::changeStamp() const
{
    // Between transactions each part only grows, so that no write, ours or someone else's, hides another.
    return m_connection->queryInteger("PRAGMA data_version") + ownChanges() + m_replacements;
}

// SQLite's total keeps counting rows whose change was rolled back, hence the subtraction.
qint64 Database::ownChanges() const
{
    return m_connection->totalChanges() - m_discardedChanges;
}

// A default overwrites whatever the cell holds, so this belongs before the row is filled in.
// Columns without a default, or absent from the stored table, are left alone.
void Database::applyDefaults(Row& row) const
{
    const StoredTable* table = stored(row.type());
    if (!table)
        return;
    for (const int index : table->present) {
        const Value& value = table->columnOf(index)->defaultValue;
        if (!value.isNull())
            row.set(index, converted(value, row.type().column(index).type));
    }
}

namespace {

/// Brings these columns of the row into their stored form, asks their rules, and hands each cell to `take` as it is
/// to be bound: a Number or a QString or a Date where the column keeps the row's own kind, else a Value.
template <class Take>
void eachStorableCell(const StoredTable& table, const FieldRules& rules, Row& row, const std::vector<int>& columns,
                      Take&& take)
{
    // Every index in `columns` must have a stored column, since columnOf() is dereferenced
    // unasked. Callers pass `present` or filter first.
    const RowType& type = row.type();
    for (const int index : columns) {
        const Column& column = *table.columnOf(index);
        const RowType::Member& member = type.member(index);
        if (column.type == type.column(index).type) {
            // The column keeps the row's own kind: the row's cell itself is brought into the stored form.
            if (member.storage == RowType::Storage::Number
                && (column.type == FieldType::Number || column.type == FieldType::Currency)) {
                take(storable(cellOf<Number>(row, member), column, type.name()));
                continue;
            }
            if (member.storage == RowType::Storage::Text && column.type == FieldType::Text) {
                take(storable(cellOf<QString>(row, member), column, type.name()));
                continue;
            }
            if (member.storage == RowType::Storage::Date && column.type == FieldType::Date) {
                take(cellOf<Date>(row, member));
                continue;
            }
        }
        // The general way, for kinds that differ between row and column, and for memos and
        // logicals. When the stored form differs from the row's value, it is converted back into
        // the row, so that the row shows what the table will hold.
        const Value value = row.get(index);
        const Value cell = storable(converted(value, column.type), column, type.name());
        if (cell != value)
            row.set(index, converted(cell, type.column(index).type));
        take(cell);
    }
    // Rules come in a second pass, so that each one sees all these columns in their stored form.
    // By then the cells are already handed to `take`, which therefore must not store anything yet:
    // insert() only binds there and runs the statement afterwards.
    for (const int index : columns)
        rules.enforce(*table.columnOf(index), row);
}

} // namespace

// Also changes `row`, whose cells take their stored form. Whoever must keep the row as typed
// passes a clone, as check() does.
std::vector<Value> Database::storableCells(Row& row, const std::vector<int>& columns) const
{
    std::vector<Value> cells;
    cells.reserve(columns.size());
    eachStorableCell(required(row.type().name()), *m_rules, row, columns,
                     [&](const auto& cell) { cells.emplace_back(cell); });
    return cells;
}

// One check is kept per type name; a later one takes the place of the earlier.
void Database::checkWrites(const RowType& type, WriteCheck check)
{
    m_writeChecks.insert(type.name(), std::move(check));
}

qint64 Database::transactionNumber() const
{
    return m_transactions > 0 ? m_transactionNumber : 0;
}

int Database::userVersion() const
{
    return int(m_connection->queryInteger("PRAGMA user_version"));
}

void Database::setUserVersion(int version)
{
    write([&] { m_connection->execute(QString("PRAGMA user_version = %1").arg(version)); });
}

// Null means that nothing is to be asked: either no check is registered for the type, or checks
// are suspended while m_uncheckedWrites is above zero.
const Database::WriteCheck* Database::writeCheck(const RowType& type) const
{
    const auto found = m_writeChecks.constFind(type.name());
    return m_uncheckedWrites > 0 || found == m_writeChecks.cend() ? nullptr : &*found;
}

// Nothing is read back from the check, so it can refuse a write only by throwing.
void Database::checkWrite(const Row& row) const
{
    if (const WriteCheck* check = writeCheck(row.type()))
        (*check)(row);
}

void Database::insert(Row& row)
{
    const StoredTable& table = required(row.type().name());
    checkWrite(row);
    // Each cell is bound as it comes, without a copy of the row's values in between.
    write([&] {
        Statement statement = m_connection->prepare(table.insertSql);
        // Parameters are bound by position: the delete mark first, then the cells in the order of
        // table.present. insertSql has to list its columns in the same order.
        statement.bind(row.deleted);
        eachStorableCell(table, *m_rules, row, table.present, [&]<class Cell>(const Cell& cell) {
            if constexpr (std::is_same_v<Cell, Number>)
                statement.bindNumber(cell);
            else if constexpr (std::is_same_v<Cell, QString>)
                statement.bindText(cell);
            else if constexpr (std::is_same_v<Cell, Date>)
                statement.bindDate(cell);
            else
                statement.bind(cell);
        });
        statement.run();
    });
    // SQLite keeps this number per connection, so an insert by another user cannot slip in
    // between. It is set only after write() has succeeded; after a failure the row still counts as
    // not stored.
    row.recno = m_connection->lastRecno();
}

void Database::writeChanges(const Row& stored, Row& row)
{
    writeChanges(stored, row, *this, required(row.type().name()).sqlName);
}

// Writes only the columns in which `row` differs from `stored`. `owner` supplies structure, rules
// and checks, while this connection runs the UPDATE; the two differ when the table lies in a
// joined file. Must run inside a transaction that the caller has opened.
void Database::writeChanges(const Row& stored, Row& row, const Database& owner, const QString& tableName)
{
    const StoredTable& table = owner.required(row.type().name());
    std::vector<int> columns = row.differences(stored);
    std::erase_if(columns, [&](int index) { return !table.columnOf(index); });
    if (columns.empty() && row.deleted == stored.deleted)
        return;
    // The check has to accept the row both as it was and as it becomes, so that a change can
    // neither take a row out of a state it protects nor bring one into it.
    owner.checkWrite(stored);
    owner.checkWrite(row);

    const std::vector<Value> cells = owner.storableCells(row, columns);
    // The delete mark is always assigned, so the list is never empty when only the mark changed.
    // With two changed columns the parameters are: mark, first cell, second cell, recno.
    QString sql = "UPDATE " + tableName + " SET deleted = ?";
    for (const int index : columns)
        sql += ", " + quoted(table.columnOf(index)->name) + " = ?";
    m_connection->prepare(sql + " WHERE recno = ?").bind(row.deleted).bindAll(cells).bind(stored.recno).run();
}

// join() refuses inside a transaction or while another file is joined, so this object must be made
// before the transaction begins. It must also outlive it, because SQLite detaches no file in the
// middle of one.
JoinedDatabase::JoinedDatabase(Database& db, const Database& other) : m_db(db), m_other(other)
{
    m_db.m_connection->join(other.path());
}

JoinedDatabase::~JoinedDatabase()
{
    m_db.m_connection->leave();
}

// Works only within a transaction of m_db, which then covers both files. `asRead` is taken as the
// stored state without reading the row again.
void JoinedDatabase::save(const Row& asRead, Row& row)
{
    m_db.requireLiveTransaction();
    if (!row.isStored())
        throw Error("Új sor nem írható a kapcsolt adatbázisba: " + m_other.path());
    m_db.writeChanges(asRead, row, m_other, Connection::joinedPrefix() + m_other.required(row.type().name()).sqlName);
}

// The strict way to save: the row is read again, and any difference from `before` in a stored
// column or the delete mark is a conflict. Comparison and writing share one transaction.
void Database::update(const Row& before, Row& after)
{
    write([&] {
        const std::unique_ptr<Row> current = before.clone();
        if (!reload(*current) || current->deleted != before.deleted || !differences(*current, before).empty())
            throwConflict(before);
        writeChanges(*current, after);
    });
}

// Columns that the row type has but the table lacks are dropped: they are never stored, so they
// cannot conflict.
std::vector<int> Database::differences(const Row& a, const Row& b) const
{
    std::vector<int> columns = a.differences(b);
    std::erase_if(columns, [&](int index) { return !has({a.type(), index}); });
    return columns;
}

// Compares with the row as it stands now, so the caller's values win in every column that differs,
// even where another user has just changed it. Only a vanished row is a conflict.
void Database::save(Row& row)
{
    if (!row.isStored())
        return insert(row);
    write([&] {
        const auto current = from(row.type()).withDeleted().whereRecno(row.recno).rows();
        if (current.empty())
            throwConflict(row);
        writeChanges(*current.front(), row);
    });
}

// Writes just what the caller changed since reading. If `asRead` and `row` differ in the price
// alone, a name that someone else changed meanwhile stays as it is.
void Database::save(const Row& asRead, Row& row)
{
    if (!row.isStored())
        return insert(row);
    write([&] { writeChanges(asRead, row); });
}

// Writes the mark alone; other edits in `row` are not stored. SQLite counts a matched row as
// changed even when the value was the same, so marking twice is no conflict, and zero means that
// the row is gone.
void Database::setDeleteMark(Row& row, bool deleted)
{
    const QString sql = "UPDATE " + required(row.type().name()).sqlName + " SET deleted = ? WHERE recno = ?";
    checkWrite(row);
    write([&] {
        if (m_connection->prepare(sql).bind(deleted).bind(row.recno).run() == 0)
            throwConflict(row);
    });
    row.deleted = deleted;
}

void Database::remove(Row& row)
{
    setDeleteMark(row, true);
}

void Database::recall(Row& row)
{
    setDeleteMark(row, false);
}

/// Runs "verb table assignments WHERE ..." over the selection.
qint64 Database::changeAll(const Selection& rows, const QString& verb, const QString& assignments,
                           const std::vector<Value>& values)
{
    if (rows.m_db != this)
        throw Error("A kijelölt sorok egy másik adatbázishoz tartoznak: " + path());
    const SelectionSql sql(rows);
    if (!sql.table())
        return 0;
    // Rows are loaded only when there is a check to ask; otherwise a single statement does it all.
    // They are checked as they stand now, and one refusal stops the whole change before anything
    // is written.
    if (writeCheck(rows.rowType())) {
        for (const std::unique_ptr<Row>& row : rows.rows())
            checkWrite(*row);
    }
    qint64 changed = 0;
    write([&] {
        // `values` are bound before the selection's parameters because the assignments stand
        // before WHERE.
        changed = m_connection->prepare(verb + sql.table()->sqlName + assignments + sql.where())
                      .bindAll(values)
                      .bindAll(sql.parameters())
                      .run();
    });
    return changed;
}

qint64 Database::removeAll(const Selection& rows)
{
    return changeAll(rows, "UPDATE ", " SET deleted = 1", {});
}

qint64 Database::eraseAll(const Selection& rows)
{
    return changeAll(rows, "DELETE FROM ", {}, {});
}

// Reaches a row with a delete mark too. One that is already gone is no error.
void Database::erase(const Row& row)
{
    eraseAll(from(row.type()).withDeleted().whereRecno(row.recno));
}

// `order` must name existing rows, each once. An open transaction is required because the rows
// pass through temporary numbers that nobody else may see.
void Database::renumber(const RowType& type, const std::vector<RecNo>& order)
{
    requireLiveTransaction();
    if (order.empty())
        return;
    const StoredTable& table = required(type.name());
    const RecNo lowest = std::ranges::min(order);
    // One after the other from above the rows before them, as inserting them in this order would have numbered them;
    // a number left by a row erased meanwhile is closed up. Where other rows stand among or after them, they keep
    // their own numbers, given in this order.
    const auto count = [&](const QString& sql) {
        Statement statement = m_connection->prepare(sql);
        statement.bind(lowest);
        return statement.next() ? statement.integer(0) : 0;
    };
    std::vector<RecNo> numbers(order.size());
    // With order 7, 5, 6, no other row from 5 up and 3 the highest below, `first` is 4: row 7
    // becomes 4, while 5 and 6 keep their numbers. If a row 8 stood there as well, the count would
    // be 4 against 3, and the sorted numbers 5, 6, 7 would go to rows 7, 5, 6.
    if (count("SELECT COUNT(*) FROM " + table.sqlName + " WHERE recno >= ?") == qint64(order.size())) {
        // Without any row below, MAX gives NULL, and the numbering starts at 1.
        const RecNo first = count("SELECT COALESCE(MAX(recno), 0) + 1 FROM " + table.sqlName + " WHERE recno < ?");
        std::iota(numbers.begin(), numbers.end(), first);
    } else {
        numbers = order;
        std::ranges::sort(numbers);
    }
    // Through the negative numbers, which no row has, so that no two rows ever share one.
    const QString move = "UPDATE " + table.sqlName + " SET recno = ? WHERE recno = ?";
    for (std::size_t i = 0; i < order.size(); ++i)
        if (numbers[i] != order[i])
            m_connection->prepare(move).bind(-numbers[i]).bind(order[i]).run();
    // By now every row that held a target number has moved away or keeps it as its own, so turning
    // the sign meets no duplicate.
    m_connection->prepare("UPDATE " + table.sqlName + " SET recno = -recno WHERE recno < 0").run();
}

qint64 Database::setAll(const Selection& rows, ColumnRef target, const Value& value)
{
    if (!has(target))
        return 0;
    const Column& stored = column(target);
    const Value cell = storable(converted(value, stored.type), stored, rows.rowType().name());
    // Each row is tried in memory with the new value, and all of them before the first is written.
    // changeAll() then asks the check about the rows as they were.
    if (!stored.rule.isEmpty() || writeCheck(rows.rowType())) {
        for (const std::unique_ptr<Row>& row : rows.rows()) {
            target.set(*row, value);
            if (!stored.rule.isEmpty())
                m_rules->enforce(stored, *row);
            checkWrite(*row);
        }
    }
    return changeAll(rows, "UPDATE ", " SET " + quoted(stored.name) + " = ?", {cell});
}

// A dry run on a clone, so the caller's row keeps its contents. Only a ColumnError becomes a
// verdict; other errors pass through. A column that the table lacks is accepted.
Verdict Database::check(const Row& row, ColumnRef target) const
{
    try {
        if (has(target))
            storableCells(*row.clone(), {target.index()});
    } catch (const ColumnError& error) {
        return error.refusal();
    }
    return {};
}

// Trimming comes after the cut, which may itself end in a blank: at width 4, "ABC DEF" is cut to
// "ABC " and becomes "ABC".
QString Database::fitted(ColumnRef target, const QString& text) const
{
    const Column& stored = column(target);
    return stored.type == FieldType::Memo ? text : trimRight(text.left(stored.width));
}

DataTable Database::read(const QString& tableName) const
{
    const StoredTable& source = required(tableName);
    const std::vector<Column>& columns = source.table.columns;
    DataTable result{{columns.begin(), columns.end()}};
    QString sql = "SELECT recno";
    for (const Column& column : columns)
        sql += ", " + quoted(column.name);
    Statement statement = m_connection->prepare(sql + " FROM " + source.sqlName + " WHERE deleted = 0 ORDER BY recno");
    while (statement.next()) {
        std::vector<Value>& values = result.rows.emplace_back();
        // Result column 0 is recno, so the table's columns begin at 1.
        for (int position = 0; position < std::ssize(columns); ++position)
            values.push_back(statement.value(position + 1, columns[position]));
    }
    return result;
}

// Columns are matched by name; one that `rows` lacks gets its default, and surplus ones are
// ignored. The rows get new numbers and no delete mark, and neither column rules nor write checks
// are asked. One row that fails keeps the commit from being reached.
void Database::append(const QString& tableName, const DataTable& rows, Conversion conversion)
{
    const StoredTable& target = required(tableName);
    const std::vector<Column>& columns = target.table.columns;
    std::vector<int> sources;
    QString sql = "INSERT INTO " + target.sqlName + " (deleted";
    for (const Column& column : columns) {
        sources.push_back(rows.indexOf(column.name));
        sql += ", " + quoted(column.name);
    }
    sql += ") VALUES (0" + QString(", ?").repeated(std::ssize(columns)) + ")";

    Transaction transaction(*this);
    for (const std::vector<Value>& values : rows.rows) {
        // A new Statement for each row starts binding at the first parameter again. The compiled
        // SQL is reused, because the previous use has ended by then.
        Statement statement = m_connection->prepare(sql);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const Value& value = sources[i] < 0 ? columns[i].defaultValue : values[sources[i]];
            const Value cell = conversion == Conversion::Whole ? wholeConverted(value, columns[i], target.table.name)
                                                               : converted(value, columns[i].type);
            statement.bind(storable(cell, columns[i], target.table.name));
        }
        statement.run();
    }
    transaction.commit();
}

void Database::pack(const QString& tableName)
{
    write([&] { m_connection->execute("DELETE FROM " + required(tableName).sqlName + " WHERE deleted <> 0"); });
}

void Database::copyTo(const QString& targetPath) const
{
    const QString partial = targetPath + ".tmp";
    // Mode::Create refuses an existing file, so a leftover of an interrupted copy has to go first.
    QFile::remove(partial);
    try {
        // The temporary connection closes at the end of this statement, before the file is
        // renamed.
        Connection(partial, Mode::Create).copyFrom(*m_connection);
        std::error_code failure;
        // This rename replaces an existing target, which QFile::rename would refuse. The target
        // thus appears only as a complete copy.
        std::filesystem::rename(partial.toStdU16String(), targetPath.toStdU16String(), failure);
        if (failure)
            throw Error(ErrorKind::FileAccess, "Az adatbázis másolata nem hozható létre: " + targetPath);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
}

// Overwrites everything, structure included, hence the reloaded catalogue. If the copy throws,
// neither the stamp nor the catalogue moves.
void Database::replaceWith(const Database& source)
{
    m_connection->copyFrom(*source.m_connection);
    ++m_replacements;
    loadCatalogue();
}

// integrity_check answers a single "ok" for a sound file, so an empty list means no problems.
QStringList Database::problems() const
{
    QStringList found;
    Statement statement = m_connection->prepare("PRAGMA integrity_check");
    while (statement.next())
        found << statement.text(0);
    found.removeAll("ok");
    return found;
}

// Deleted rows leave free pages inside the file; VACUUM rebuilds it without them. SQLite refuses
// this within a transaction.
void Database::compact()
{
    m_connection->execute("VACUUM");
}

} // namespace zan
