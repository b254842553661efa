#pragma once

// The thin layer over SQLite. Private to the store.

#include "store/database.h"

struct sqlite3;
struct sqlite3_stmt;

namespace zan {

/// A name as SQL takes it, whatever it holds.
QString quoted(const QString& identifier);

/// One use of a prepared statement.
class Statement {
public:
    Statement(const Connection& connection, std::shared_ptr<sqlite3_stmt> statement);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    /// Binds the next parameter.
    Statement& bind(const Value& value);
    /// The same for a cell whose kind is known, without a Value around it.
    Statement& bindNumber(const Number& number);
    Statement& bindText(const QString& text);
    Statement& bindDate(Date date);
    Statement& bindAll(const std::vector<Value>& values);

    /// Steps to the next row; false behind the last.
    bool next();
    /// Runs to the end and returns the number of rows changed.
    qint64 run();

    qint64 integer(int position) const;
    QString text(int position) const;
    Number number(int position, const Column& column) const;
    Date date(int position, const Column& column) const;
    Value value(int position, const Column& column) const;

private:
    [[noreturn]] void throwUnreadable(int position, const Column& column) const;

    const Connection& m_connection;
    std::shared_ptr<sqlite3_stmt> m_statement;
    int m_bound = 0;
};

class Connection {
public:
    Connection(const QString& path, Database::Mode mode);
    ~Connection();

    const QString& path() const { return m_path; }

    /// Statements are compiled once and kept.
    Statement prepare(const QString& sql) const;
    void execute(const QString& sql) const { prepare(sql).run(); }
    qint64 queryInteger(const QString& sql) const;

    RecNo lastRecno() const;
    qint64 totalChanges() const;
    bool inTransaction() const;
    /// For destructors: it cannot fail in a way that anyone could mend.
    void abandon(const char* sql) const noexcept;

    void copyFrom(const Connection& source);

    /// The schema under which another file is joined, with its name as SQL takes it before a table's.
    static constexpr char joinedSchema[] = "joined";
    static QString joinedPrefix() { return quoted(joinedSchema) + '.'; }
    /// Joins another file under joinedSchema, set up as this one is, or lets it go again. Outside a transaction.
    void join(const QString& path);
    void leave() noexcept;

    [[noreturn]] void fail(int code) const;

private:
    struct Close {
        void operator()(sqlite3* handle) const;
    };

    void setUp(const QString& schemaPrefix, Database::Mode mode) const;
    QString busyFile() const;

    QString m_path;
    QString m_joined;
    std::unique_ptr<sqlite3, Close> m_handle;
    mutable QHash<QString, std::shared_ptr<sqlite3_stmt>> m_statements;
};

} // namespace zan
