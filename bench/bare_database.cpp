// The bare reading and writing that the collections are measured against.

#include "bare_database.h"

#include "core/error.h"
#include "measuring.h"

#include <sqlite3.h>

namespace zan::test {

namespace {

// Runs SQL that gives no rows of interest and turns a failure into an Error with SQLite's message,
// which has to be fetched before the connection is used again.
void execute(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw Error(sqlite3_errmsg(db));
}

} // namespace

QStringList wholeTables(const std::vector<const char*>& tables)
{
    QStringList queries;
    for (const char* table : tables)
        queries << QString("SELECT * FROM %1").arg(table);
    return queries;
}

// Steps through each query's rows and touches every cell, so that the time includes decoding the
// columns and not just moving from row to row. Preparing the statements is timed too; opening and
// closing the file is not.
double bareReading(const QString& path, const QStringList& queries)
{
    sqlite3* db = nullptr;
    sqlite3_open(qPrintable(path), &db);
    qint64 cells = 0;
    const double time = milliseconds([&] {
        for (const QString& query : queries) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, qPrintable(query), -1, &statement, nullptr);
            // Text adds its length in bytes, other cells their value as an integer, NULL counting
            // as 0.
            while (sqlite3_step(statement) == SQLITE_ROW)
                for (int column = 0; column < sqlite3_column_count(statement); ++column)
                    cells += sqlite3_column_type(statement, column) == SQLITE_TEXT
                                 ? sqlite3_column_bytes(statement, column)
                                 : sqlite3_column_int64(statement, column);
            sqlite3_finalize(statement);
        }
    });
    sqlite3_close(db);
    // The sum feeds the result, so the cell reads are not left without a use.
    return cells == -1 ? 0 : time;
}

// Works in two phases. The untimed one copies the month's rows into memory and deletes them from
// the file; the timed one inserts them again. The deletions are committed table by table, so a
// failure in between leaves the file without those rows, which is why it has to be a copy.
double bareInserting(const QString& path, const std::vector<const char*>& tables, const QString& month)
{
    sqlite3* db = nullptr;
    sqlite3_open(qPrintable(path), &db);
    execute(db, "PRAGMA synchronous = FULL");
    struct Held {
        QString insert;
        std::vector<std::vector<sqlite3_value*>> rows;
    };
    std::vector<Held> held;
    for (const char* table : tables) {
        Held& h = held.emplace_back();
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, qPrintable(QString("SELECT * FROM %1 WHERE adt10 = '%2'").arg(table, month)), -1,
                           &statement, nullptr);
        const int columns = sqlite3_column_count(statement);
        QStringList names;
        QStringList marks;
        for (int column = 0; column < columns; ++column) {
            names << QString("\"%1\"").arg(sqlite3_column_name(statement, column));
            marks << "?";
        }
        // For a table t with columns a and b this gives INSERT INTO t ("a","b") VALUES (?,?).
        h.insert = QString("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(','), marks.join(','));
        while (sqlite3_step(statement) == SQLITE_ROW) {
            auto& row = h.rows.emplace_back();
            // A column's value is valid only until the next step, so each is duplicated; the
            // duplicates belong to this function until it frees them.
            for (int column = 0; column < columns; ++column)
                row.push_back(sqlite3_value_dup(sqlite3_column_value(statement, column)));
        }
        sqlite3_finalize(statement);
        execute(db, qPrintable(QString("DELETE FROM %1 WHERE adt10 = '%2'").arg(table, month)));
    }
    const double time = milliseconds([&] {
        execute(db, "BEGIN IMMEDIATE");
        for (const Held& h : held) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, qPrintable(h.insert), -1, &statement, nullptr);
            for (const auto& row : h.rows) {
                // Parameters count from 1, the row's values from 0.
                for (int column = 0; column < static_cast<int>(row.size()); ++column)
                    sqlite3_bind_value(statement, column + 1, row[column]);
                if (sqlite3_step(statement) != SQLITE_DONE)
                    throw Error(sqlite3_errmsg(db));
                sqlite3_reset(statement);
            }
            sqlite3_finalize(statement);
        }
        execute(db, "COMMIT");
    });
    // The duplicated values have no owner that would release them, and doing it here keeps it out
    // of the measured time.
    for (Held& h : held)
        for (auto& row : h.rows)
            for (sqlite3_value* value : row)
                sqlite3_value_free(value);
    sqlite3_close(db);
    return time;
}

} // namespace zan::test
