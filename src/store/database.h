#pragma once

#include "core/error.h"
#include "store/query.h"
#include "store/transaction.h"

#include <functional>

namespace zan {

class Connection;
class FieldRules;
struct StoredTable;

/// One SQLite file: a company's year, or the employer registry. Any number can be open side by side.
///
/// Storing rounds numbers to the column's decimals and drops the trailing blanks of texts, in the row passed in
/// too. A value too wide for its column, a broken field rule and a duplicate key throw an Error (Overflow, Rule,
/// Duplicate) that names the column. A column that this database lacks is not stored. A write outside a Transaction
/// is a transaction of its own.
class Database {
public:
    enum class Mode { ReadWrite, ReadOnly, Create };

    /// Create makes a database without tables, and refuses a file that exists.
    explicit Database(const QString& path, Mode mode = Mode::ReadWrite);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const;

    /// The rollback journal that stays beside a database file, zeroed after each commit. Whether it holds anything to
    /// roll back is for SQLite alone to judge, so it is never moved or archived; it goes only with a replaced file.
    static QString journalPath(const QString& databasePath) { return databasePath + "-journal"; }
    static bool isJournal(const QString& fileName) { return fileName.endsWith("-journal", Qt::CaseInsensitive); }

    // Reading

    template <class R>
    Query<R> from() const
    {
        return Query<R>(*this);
    }
    Selection from(const RowType& type) const { return {*this, type}; }

    /// Reads a row again, delete mark included. False when it is there no more.
    bool reload(Row& row) const;

    /// The columns, of those that this database has, in which two rows of one type differ.
    std::vector<int> differences(const Row& a, const Row& b) const;

    /// Differs from its earlier values once anything was written, here or by someone else. Within a transaction it
    /// counts what the transaction wrote so far; what a rollback takes back, a failed commit's included, it counts
    /// no more, so that a write that did not happen leaves it as it was.
    qint64 changeStamp() const;
    /// The part of changeStamp() that this database's own writes make: someone else's writes never move it.
    qint64 ownChanges() const;

    // Writing

    /// An unstored row that holds the columns' defaults.
    template <class R>
    R newRow() const
    {
        R row;
        applyDefaults(row);
        return row;
    }
    void applyDefaults(Row& row) const;

    /// Appends the row and gives it its record number.
    void insert(Row& row);
    void insert(Row&& row) { insert(row); }

    /// Writes what changed between the two. Throws a Conflict when the stored row is no longer `before`.
    void update(const Row& before, Row& after);

    /// Inserts an unstored row; of a stored one it writes the columns that differ from the database. For rows read
    /// in the same transaction: it cannot notice another user's change.
    void save(Row& row);
    /// The same for a row read in this transaction, as it was read: the columns that differ from it are written,
    /// without reading the row again. For a run over many rows.
    void save(const Row& asRead, Row& row);

    /// Sets and clears the delete mark.
    void remove(Row& row);
    void recall(Row& row);

    /// These return the number of rows touched. Erasing leaves nothing to recall: it is for derived rows.
    qint64 removeAll(const Selection& rows);
    qint64 eraseAll(const Selection& rows);
    qint64 setAll(const Selection& rows, ColumnRef column, const Value& value);
    void erase(const Row& row);
    /// Numbers the rows of these record numbers in this order, as inserting them one after the other would have:
    /// from one above the rows before them, without the gaps of rows erased meanwhile. Where other rows stand among
    /// or after them, they share out their own numbers instead. Only for rows written in the open transaction, whose
    /// numbers nobody else has seen.
    void renumber(const RowType& type, const std::vector<RecNo>& order);

    /// What storing this column of the row would be refused for: its width or its rule.
    Verdict check(const Row& row, ColumnRef column) const;

    /// Asked before a row of the type is written, with the row as it is stored and with the row as it is to be; it
    /// throws to refuse the write. An insert asks for the new row only; a change of many rows asks for each of them.
    using WriteCheck = std::function<void(const Row&)>;
    void checkWrites(const RowType& type, WriteCheck check);
    /// Numbers the outermost transactions; 0 outside one. What is read under one number stays as it was read, but
    /// for this database's own writes.
    qint64 transactionNumber() const;

    /// SQLite's user_version: a number that the file keeps for the program, 0 in a new one. It is written as part of
    /// the open transaction, and a copy of the file takes it along.
    int userVersion() const;
    void setUserVersion(int version);

    /// The text cut to the column's width, for the few places where cutting is meant.
    QString fitted(ColumnRef column, const QString& text) const;

    // Tables by name, also those that schema/ does not describe

    /// The live rows in stored order, with every column.
    DataTable read(const QString& table) const;
    /// How append() takes a value of another type than its column's.
    enum class Conversion {
        Lenient, ///< as near as it goes: the number that a text begins with, an empty date for a text that is none
        Whole,   ///< only where it converts whole, as a value that comes from outside must: else an Error names it
    };
    /// Appends rows, matching columns by name and converting their values. Field rules are not asked.
    void append(const QString& table, const DataTable& rows, Conversion conversion = Conversion::Lenient);
    /// Drops the deleted rows for good. The others keep their record numbers.
    void pack(const QString& table);

    // The catalogue

    QStringList tableNames() const;
    /// Null when the database lacks it. Valid until the structure changes.
    const Table* table(const QString& name) const;

    /// Whether this year has got the table or the column.
    template <class R>
    bool has() const
    {
        return table(R::rowType().name()) != nullptr;
    }
    bool has(ColumnRef column) const;
    bool has(const QString& tableName, const QString& columnName) const;

    /// The column as this database has it; as schema/ has it where it is missing.
    const Column& column(ColumnRef column) const;

    // The structure. Tags follow schema/ by themselves, as their columns come and go.

    /// Every table that a company of this tax year starts with.
    void createCompanyTables(int year);
    void createTable(const Table& table);
    void dropTable(const QString& name);
    void setTableCaption(const QString& name, const QString& caption);
    void addColumn(const QString& tableName, const Column& column);
    /// Gives the column of that name all these properties, converting the stored values to a new type. Throws an
    /// Overflow rather than cut one.
    void changeColumn(const QString& tableName, const Column& column);
    void dropColumn(const QString& tableName, const QString& columnName);

    // The file as a whole; none of these may run inside a transaction but for problems() and reindex().

    /// A consistent copy, which takes the place of an existing file only once it is whole.
    void copyTo(const QString& targetPath) const;
    /// Takes the other database's content, all or nothing.
    void replaceWith(const Database& source);
    /// SQLite's integrity check; empty when all is well.
    QStringList problems() const;
    /// Makes every tag afresh, also one that is missing.
    void reindex();
    /// Gives the space of packed rows back.
    void compact();

    bool inTransaction() const;

private:
    friend class Selection;
    friend class SelectionSql;
    friend class Transaction;
    friend class Snapshot;
    friend class UncheckedWrites;
    friend class JoinedDatabase;

    void loadCatalogue();
    void loadTable(const QString& name);
    void changeStructure(const QString& tableName, const std::function<void(const QString&)>& change);
    void write(const std::function<void()>& statements);
    void requireLiveTransaction() const;
    const StoredTable* stored(const RowType& type) const;
    const StoredTable& required(const QString& tableName) const;
    std::vector<Value> storableCells(Row& row, const std::vector<int>& columns) const;
    void writeChanges(const Row& stored, Row& row);
    /// The same into a table of another database, written on this one's connection under the table's name there.
    void writeChanges(const Row& stored, Row& row, const Database& owner, const QString& tableName);
    qint64 changeAll(const Selection& rows, const QString& verb, const QString& assignments,
                     const std::vector<Value>& values);
    void setDeleteMark(Row& row, bool deleted);
    const WriteCheck* writeCheck(const RowType& type) const;
    void checkWrite(const Row& row) const;

    std::unique_ptr<Connection> m_connection;
    std::unique_ptr<FieldRules> m_rules;
    QHash<QString, std::shared_ptr<StoredTable>> m_tables;
    int m_transactions = 0;
    qint64 m_transactionNumber = 0;
    QHash<QString, WriteCheck> m_writeChecks;
    int m_uncheckedWrites = 0;
    qint64 m_replacements = 0;
    /// The rows of the connection's changes that were rolled back.
    qint64 m_discardedChanges = 0;
    bool m_structureChanged = false;
};

/// Another database file, joined to this one's connection while this lives, so that the transactions of this one write
/// it too: a commit takes both files or neither. Another user's write transaction in either keeps a transaction out,
/// as a save waits and then fails with the busy file's name. Made and ended outside a transaction.
class JoinedDatabase {
public:
    /// `other` is the joined file opened by itself: its catalogue, field rules and write checks serve what is written
    /// here, and its rows are read through it.
    JoinedDatabase(Database& db, const Database& other);
    ~JoinedDatabase();
    JoinedDatabase(const JoinedDatabase&) = delete;
    JoinedDatabase& operator=(const JoinedDatabase&) = delete;

    const Database& other() const { return m_other; }
    /// Within a transaction of the database: writes the columns in which a row of the other, as it was read there,
    /// differs from the row.
    void save(const Row& asRead, Row& row);

private:
    Database& m_db;
    const Database& m_other;
};

/// For maintenance that must reach every row, such as a structure upgrade or a person's new identifier: in its scope
/// the write checks are not asked.
class UncheckedWrites {
public:
    explicit UncheckedWrites(Database& db) : m_db(db) { ++m_db.m_uncheckedWrites; }
    ~UncheckedWrites() { --m_db.m_uncheckedWrites; }
    UncheckedWrites(const UncheckedWrites&) = delete;
    UncheckedWrites& operator=(const UncheckedWrites&) = delete;

private:
    Database& m_db;
};

} // namespace zan
