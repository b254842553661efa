// Opening a database, its catalogue, and changes of its structure.
//
// A database describes itself in two tables of its own, catalogue_tables and catalogue_columns, since widths,
// captions and rules may differ from company to company. Which tables and columns exist is what SQLite says.

#include "store/cell.h"
#include "store/connection.h"
#include "store/field_rules.h"
#include "store/rule_procedures.h"
#include "store/stored_table.h"

#include <QSet>

namespace zan {

namespace {

// createCatalogue() writes this into a new file and the constructor compares it before reading any
// table, so with another value here existing databases would no longer open.
constexpr qint64 applicationId = 0x5A414E54;   // "ZANT"
// describe() stores the letter at the type's index and describedColumns() turns it back into that
// index: a stored "D" is at 2 and becomes the FieldType of value 2. Reordering the letters would
// give columns in existing files another type.
constexpr QStringView typeLetters = u"CNDLMY"; // In the order of FieldType.

void createCatalogue(const Connection& connection)
{
    connection.execute(QString("PRAGMA application_id = %1").arg(applicationId));
    connection.execute("CREATE TABLE catalogue_tables (name TEXT PRIMARY KEY, caption TEXT NOT NULL)");
    // The UNIQUE pair is what describe() runs into when a column is described already; without it
    // a second description would become a second row.
    connection.execute("CREATE TABLE catalogue_columns (table_name TEXT NOT NULL, name TEXT NOT NULL, type TEXT,"
                       " width INTEGER, decimals INTEGER, caption TEXT, comment TEXT, mask TEXT, default_value TEXT,"
                       " rule TEXT, message TEXT, UNIQUE (table_name, name))");
}

/// A column that is described already keeps its place.
void describe(const Connection& connection, const QString& table, const Column& column)
{
    // Used for the inserted columns and for the updated ones, so its nine names must stay in the
    // order of parameters ?3 to ?11.
    const QString values = "type, width, decimals, caption, comment, mask, default_value, rule, message";
    // Updating in place leaves the rowid alone, and describedColumns() orders by rowid. A REPLACE
    // would give the row a new rowid and move the column to the end. A missing default is bound as
    // NULL, which keeps it apart from an empty text.
    connection
        .prepare("INSERT INTO catalogue_columns (table_name, name, " + values
                 + ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11) ON CONFLICT DO UPDATE SET (" + values
                 + ") = (?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)")
        .bindAll({table, column.name.toLower(), QString(typeLetters[static_cast<int>(column.type)]), column.width,
                  column.decimals, column.caption, column.comment, column.mask,
                  column.defaultValue.isNull() ? Value() : converted(column.defaultValue, FieldType::Text), column.rule,
                  column.message})
        .run();
}

// Joins what the catalogue describes with what the table really has. A described column that the
// table lacks is left out, and so is a column without a description, which is how recno and
// deleted stay out of the list.
std::vector<Column> describedColumns(const Connection& connection, const QString& table)
{
    // Lower case, because describe() stores names that way and the lookup below is exact.
    QSet<QString> existing;
    Statement names = connection.prepare("SELECT name FROM pragma_table_info(?)");
    for (names.bind(table); names.next();)
        existing << names.text(0).toLower();

    std::vector<Column> columns;
    Statement row = connection.prepare("SELECT name, type, width, decimals, caption, comment, mask, default_value,"
                                       " rule, message, default_value IS NULL"
                                       " FROM catalogue_columns WHERE table_name = ? ORDER BY rowid");
    for (row.bind(table); row.next();) {
        // The length is checked first because indexOf() looks for a substring: "ND" would be found
        // at 1 and an empty text at 0, and both would pass as a type.
        const qsizetype letter = row.text(1).size() == 1 ? typeLetters.indexOf(row.text(1)) : -1;
        const qint64 decimals = row.integer(3);
        if (letter < 0 || decimals < 0 || decimals > 18) {
            throw Error(
                ErrorKind::Damaged,
                QString("Hibás mezőleírás (%1.%2) az adatbázisban: %3").arg(table, row.text(0), connection.path()));
        }
        const auto type = static_cast<FieldType>(letter);
        if (existing.contains(row.text(0))) {
            columns.push_back({{row.text(0), type, int(row.integer(2)), int(decimals), row.text(4)},
                               row.text(5),
                               row.text(6),
                               row.integer(10) ? Value() : converted(row.text(7), type),
                               row.text(8),
                               row.text(9)});
        }
    }
    return columns;
}

// The definition depends only on whether the blank value is text, date or something else, so
// convertColumn() can compare two of them to see whether SQLite's column must change. SQLite adds
// a NOT NULL column to a table only with a default that is not null. The column's own default
// value is not part of it; that stays in the catalogue.
QString columnSql(const Column& column)
{
    const Value blank = column.blank();
    return quoted(column.name.toLower())
           + (blank.isText() || blank.isDate() ? " TEXT NOT NULL DEFAULT ''" : " NUMERIC NOT NULL DEFAULT 0");
}

// Index names share one namespace in an SQLite database, so the table's name goes in front: tag
// "b" of table "a" becomes "a_b".
QString indexName(const StoredTable& table, const Tag& tag)
{
    return quoted(table.table.name + "_" + tag.name);
}

/// The index of a longer tag finds the rows of one that is its beginning, and each index costs every commit a page.
bool needsIndex(const Tag& tag, const StoredTable& table)
{
    // With plain indexed tags on (a) and (a, b), only the second gets an index. A unique tag does
    // not stand in for a shorter one, because its index covers live rows only. The size is
    // compared before first() is called, so first() never asks for more columns than there are; of
    // two tags with equal columns, neither displaces the other.
    return tag.unique || (tag.indexed && std::ranges::none_of(table.table.tags, [&](const Tag& other) {
                              return !other.unique && other.indexed && other.columns.size() > tag.columns.size()
                                     && other.columns.first(tag.columns.size()) == tag.columns;
                          }));
}

void createTags(const Connection& connection, const StoredTable& table)
{
    for (const Tag& tag : table.table.tags) {
        if (!needsIndex(tag, table))
            continue;
        QStringList columns;
        for (const QString& column : tag.columns)
            columns << quoted(column);
        // An index that exists under the name is left as it is, which makes this cheap to call
        // after every structure change; reindex() drops them first to get new ones. The unique
        // index skips rows with the delete mark, so the key of a deleted row can be used again,
        // while two live rows with one key make the statement fail.
        connection.execute(QString("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)%5")
                               .arg(tag.unique ? "UNIQUE " : "", indexName(table, tag), table.sqlName,
                                    columns.join(", "), tag.unique ? " WHERE deleted = 0" : ""));
    }
}

// SQLite refuses to drop a column that an index uses, so the indexes of the tags on it go first.
// createTags() at the end of changeStructure() makes those that are still wanted.
void dropStoredColumn(const Connection& connection, const StoredTable& table, const QString& column)
{
    for (const Tag& tag : table.table.tags) {
        if (tag.columns.contains(column))
            connection.execute("DROP INDEX IF EXISTS " + indexName(table, tag));
    }
    connection.execute("ALTER TABLE " + table.sqlName + " DROP COLUMN " + quoted(column));
}

/// Brings the stored values of a column into its new type, width and decimals.
void convertColumn(const Connection& connection, const StoredTable& table, const Column& from, const Column& to)
{
    // True when SQLite's definition differs, as from a number to a date. From text to date both
    // are TEXT, so the values are converted within the same column.
    const bool retyped = columnSql(from) != columnSql(to);
    // Every new value is worked out before the first write: a value that is refused stops the
    // conversion before the table is touched, and a retyped column is dropped with its old values.
    std::vector<std::pair<RecNo, Value>> changes;
    {
        // The block ends this statement before the table is altered, since SQLite does not drop an
        // index or a column under a running query.
        Statement row = connection.prepare("SELECT recno, " + quoted(from.name) + " FROM " + table.sqlName);
        while (row.next()) {
            const Value old = row.value(1, from);
            const Value value = storable(converted(old, to.type), to, table.table.name);
            // A retyped column starts out blank in every row, so all values are written back.
            // Otherwise only the changed ones are: going from two decimals to one, 1.25 is
            // rewritten and 1.5 is not.
            if (retyped || value != old)
                changes.emplace_back(row.integer(0), value);
        }
    }
    if (retyped) {
        // The new column lands at the end of the SQLite table, but its place among the table's
        // columns comes from the catalogue and does not change.
        dropStoredColumn(connection, table, from.name);
        connection.execute("ALTER TABLE " + table.sqlName + " ADD COLUMN " + columnSql(to));
    }
    const QString update = "UPDATE " + table.sqlName + " SET " + quoted(from.name) + " = ? WHERE recno = ?";
    for (const auto& [recno, value] : changes)
        connection.prepare(update).bind(value).bind(recno).run();
}

const Column& requiredColumn(const StoredTable& table, const QString& name)
{
    const Column* column = table.table.column(name);
    if (!column)
        throw Error(QString("Nincs ilyen adatmező: %1.%2").arg(table.table.name, name));
    return *column;
}

} // namespace

Database::Database(const QString& path, Mode mode)
    : m_connection(std::make_unique<Connection>(path, mode)), m_rules(std::make_unique<FieldRules>(ruleProcedures()))
{
    // Must come before the check below, which a file without the application id fails.
    if (mode == Mode::Create)
        write([&] { createCatalogue(*m_connection); });
    if (m_connection->queryInteger("PRAGMA application_id") != applicationId)
        throw Error(ErrorKind::Damaged, "Az adatbázis sérült, vagy nem ZANTOVAR adatbázis: " + path);
    loadCatalogue();
}

void Database::loadCatalogue()
{
    // The table names and each table's description are read by separate statements; the snapshot
    // spans them all.
    const Snapshot snapshot(*this);
    m_tables.clear();
    Statement row = m_connection->prepare("SELECT name FROM catalogue_tables");
    while (row.next())
        loadTable(row.text(0));
}

void Database::loadTable(const QString& name)
{
    // The join takes a table only if it is both in the catalogue and in the file. After
    // dropTable() nothing is found and the entry is removed. Otherwise a new StoredTable replaces
    // the old one, so pointers and references into the old one must not be used after this call.
    Statement row = m_connection->prepare(
        "SELECT caption FROM catalogue_tables JOIN sqlite_schema USING (name) WHERE type = 'table' AND name = ?");
    if (row.bind(name).next()) {
        m_tables[name] = std::make_shared<StoredTable>(Table{name, row.text(0), describedColumns(*m_connection, name)});
    } else {
        m_tables.remove(name);
    }
}

const StoredTable* Database::stored(const RowType& type) const
{
    // Looks the name up as it is, unlike required() and table(), which lower it first. The keys
    // are lower case, so a row type's name has to be as well.
    return m_tables.value(type.name()).get();
}

const StoredTable& Database::required(const QString& tableName) const
{
    const StoredTable* found = m_tables.value(tableName.toLower()).get();
    if (!found)
        throw Error(ErrorKind::FileMissing,
                    QString("A(z) %1 tábla hiányzik az adatbázisból: %2").arg(tableName, path()));
    return *found;
}

QStringList Database::tableNames() const
{
    QStringList names = m_tables.keys();
    names.sort();
    return names;
}

const Table* Database::table(const QString& name) const
{
    const StoredTable* found = m_tables.value(name.toLower()).get();
    return found ? &found->table : nullptr;
}

bool Database::has(ColumnRef column) const
{
    const StoredTable* found = stored(column.rowType());
    return found && found->columnOf(column.index());
}

bool Database::has(const QString& tableName, const QString& columnName) const
{
    const Table* found = table(tableName);
    return found && found->column(columnName);
}

const Column& Database::column(ColumnRef column) const
{
    return has(column) ? *stored(column.rowType())->columnOf(column.index()) : column.declared();
}

// The common path of structure changes: `change` gets the lowered name and alters both the file
// and the catalogue, then the table is read back and its tags are made. An exception on the way
// skips the commit.
void Database::changeStructure(const QString& tableName, const std::function<void(const QString&)>& change)
{
    const QString name = tableName.toLower();
    Transaction transaction(*this);
    // Set before the change, so that it holds even when the change throws halfway.
    m_structureChanged = true;
    change(name);
    loadTable(name);
    // A dropped table is no longer in m_tables, and required() would throw for it.
    if (table(name))
        createTags(*m_connection, required(name));
    transaction.commit();
}

void Database::createCompanyTables(int year)
{
    // The outer transaction holds those that createTable() opens, so a company gets all tables of
    // its year or none.
    Transaction transaction(*this);
    for (const RowType* type : allRowTypes()) {
        if (type->table().isIn(year))
            createTable(type->table().ofYear(year));
    }
    transaction.commit();
}

void Database::createTable(const Table& table)
{
    changeStructure(table.name, [&](const QString& name) {
        // As an INTEGER PRIMARY KEY, recno is SQLite's own rowid.
        QString sql =
            "CREATE TABLE " + quoted(name) + " (recno INTEGER PRIMARY KEY, deleted INTEGER NOT NULL DEFAULT 0";
        for (const Column& column : table.columns) {
            sql += ",\n  " + columnSql(column);
            describe(*m_connection, name, column);
        }
        m_connection->execute(sql + ")");
        m_connection->prepare("REPLACE INTO catalogue_tables VALUES (?, ?)").bind(name).bind(table.caption).run();
    });
}

void Database::dropTable(const QString& tableName)
{
    changeStructure(tableName, [&](const QString& name) {
        m_connection->execute("DROP TABLE " + required(name).sqlName);
        m_connection->prepare("DELETE FROM catalogue_tables WHERE name = ?").bind(name).run();
        // Descriptions left behind would lend their places to the columns of a later table with
        // the same name.
        m_connection->prepare("DELETE FROM catalogue_columns WHERE table_name = ?").bind(name).run();
    });
}

void Database::setTableCaption(const QString& tableName, const QString& caption)
{
    // Goes through changeStructure() so that loadTable() brings the new caption into m_tables.
    changeStructure(tableName, [&](const QString& name) {
        m_connection->prepare("UPDATE catalogue_tables SET caption = ? WHERE name = ?").bind(caption).bind(name).run();
    });
}

void Database::addColumn(const QString& tableName, const Column& column)
{
    changeStructure(tableName, [&](const QString& name) {
        // Existing rows get the blank value, not the column's default. A name that the table has
        // already fails here, before describe() could overwrite its description.
        m_connection->execute("ALTER TABLE " + required(name).sqlName + " ADD COLUMN " + columnSql(column));
        describe(*m_connection, name, column);
    });
}

void Database::changeColumn(const QString& tableName, const Column& column)
{
    changeStructure(tableName, [&](const QString& name) {
        // The reference points into the loaded table and stays good here because loadTable() runs
        // only after this function returns.
        const Column& old = requiredColumn(required(name), column.name);
        // Widening from 10 to 20 with the same type and decimals changes the catalogue alone;
        // narrowing from 20 to 10 has to look at every stored value.
        if (old.type != column.type || old.width > column.width || old.decimals != column.decimals)
            convertColumn(*m_connection, required(name), old, column);
        describe(*m_connection, name, column);
    });
}

void Database::dropColumn(const QString& tableName, const QString& columnName)
{
    changeStructure(tableName, [&](const QString& name) {
        // Takes the name as the catalogue spells it, since the tags' columns and the DELETE below
        // compare it exactly.
        const QString column = requiredColumn(required(name), columnName).name;
        dropStoredColumn(*m_connection, required(name), column);
        m_connection->prepare("DELETE FROM catalogue_columns WHERE table_name = ? AND name = ?")
            .bindAll({name, column})
            .run();
    });
}

void Database::reindex()
{
    Transaction transaction(*this);
    for (const auto& table : std::as_const(m_tables)) {
        // Drops the index of every tag, also of those that needsIndex() does not ask for;
        // createTags() then makes only the needed ones.
        for (const Tag& tag : table->table.tags)
            m_connection->execute("DROP INDEX IF EXISTS " + indexName(*table, tag));
        createTags(*m_connection, *table);
    }
    transaction.commit();
}

} // namespace zan
