// The return collections over a month and a year of many persons, against the bare reading and writing of the same
// rows.

#include "collections.h"
#include "measuring.h"

#include "core/clock.h"
#include "core/error.h"
#include "core/progress.h"
#include "payroll/returns/annual_income.h"
#include "payroll/returns/monthly_collection.h"
#include "payroll/rules/rulebook.h"
#include "rows/zantavol.h"
#include "store/database.h"
#include "store/transaction.h"
#include "support/test_company.h"

#include <QTemporaryDir>
#include <sqlite3.h>

namespace zan::test {
namespace {

constexpr int basePay = 2;

/// A year of employees whose payroll has run: their months, their base pay as an item, with its contributions.
std::vector<Zantovar> addYear(TestCompany& company, int persons)
{
    Database& db = company.db();
    std::vector<Zantovar> employees;
    Transaction transaction(db);
    for (int person = 0; person < persons; ++person) {
        Zantovar& e = employees.emplace_back(company.plainEmployee("Teszt Elek"));
        e.zan43 = {2020, 1, 1};
        e.zan46 = 2;
        e.zan51 = "2511";
        db.insert(e);
        for (int month = 1; month <= 12; ++month) {
            const QString ho = Month(2025, month).text();
            Berall row = db.newRow<Berall>();
            row.all11 = e.zan11;
            row.ho_00 = ho;
            row.ho_13 = row.ho_25 = row.ho_26 = 400'000 + person;
            row.ho_23 = 60'000;
            db.insert(row);
            Zanber item = db.newRow<Zanber>();
            item.ber11 = e.zan11;
            item.ber10 = item.ber12 = ho;
            item.ber27 = basePay;
            item.ber14 = 400'000 + person;
            item.ber15 = 40'000;
            item.ber16 = 28'000;
            item.ber18 = true;
            db.insert(item);
        }
        if (person % 10 == 0) {
            Beralk row = db.newRow<Beralk>();
            row.all11 = e.zan11;
            row.ho_00 = "06";
            row.ho_13 = row.ho_25 = 50'000;
            db.insert(row);
        }
    }
    transaction.commit();
    return employees;
}

void execute(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw Error(sqlite3_errmsg(db));
}

/// Reads every row of the tables, one query a table.
double bareReading(const QString& path, const std::vector<const char*>& tables)
{
    sqlite3* db = nullptr;
    sqlite3_open(qPrintable(path), &db);
    qint64 cells = 0;
    const double time = milliseconds([&] {
        for (const char* table : tables) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, qPrintable(QString("SELECT * FROM %1").arg(table)), -1, &statement, nullptr);
            while (sqlite3_step(statement) == SQLITE_ROW)
                for (int column = 0; column < sqlite3_column_count(statement); ++column)
                    cells += sqlite3_column_type(statement, column) == SQLITE_TEXT
                                 ? sqlite3_column_bytes(statement, column)
                                 : sqlite3_column_int64(statement, column);
            sqlite3_finalize(statement);
        }
    });
    sqlite3_close(db);
    return cells == -1 ? 0 : time;
}

/// Takes the tables' rows of January out of a copy of the database and times putting them back with prepared
/// statements, in one transaction.
double bareInserting(const QString& path, const std::vector<const char*>& tables)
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
        sqlite3_prepare_v2(db, qPrintable(QString("SELECT * FROM %1 WHERE adt10 = '01'").arg(table)), -1, &statement,
                           nullptr);
        const int columns = sqlite3_column_count(statement);
        QStringList names;
        QStringList marks;
        for (int column = 0; column < columns; ++column) {
            names << QString("\"%1\"").arg(sqlite3_column_name(statement, column));
            marks << "?";
        }
        h.insert = QString("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(','), marks.join(','));
        while (sqlite3_step(statement) == SQLITE_ROW) {
            auto& row = h.rows.emplace_back();
            for (int column = 0; column < columns; ++column)
                row.push_back(sqlite3_value_dup(sqlite3_column_value(statement, column)));
        }
        sqlite3_finalize(statement);
        execute(db, qPrintable(QString("DELETE FROM %1 WHERE adt10 = '01'").arg(table)));
    }
    const double time = milliseconds([&] {
        execute(db, "BEGIN IMMEDIATE");
        for (const Held& h : held) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, qPrintable(h.insert), -1, &statement, nullptr);
            for (const auto& row : h.rows) {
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
    for (Held& h : held)
        for (auto& row : h.rows)
            for (sqlite3_value* value : row)
                sqlite3_value_free(value);
    sqlite3_close(db);
    return time;
}

} // namespace

void measureCollections(const std::function<void(const char*, double)>& print)
{
    constexpr int persons = 10'000;
    TestCompany company(2025);
    const std::vector<Zantovar> employees = addYear(company, persons);
    Database& db = company.db();
    const Rulebook rules(company.company());
    const FixedClock clock(Date(2025, 2, 5));
    SilentProgress progress;

    // The best of three months against the best of three insertions of the first month's rows, as other work on the
    // machine slows single runs down.
    double monthly = 0;
    for (int month = 1; month <= 3; ++month) {
        const Month m(2025, month);
        const double time = milliseconds([&] {
            Transaction transaction(db);
            returns::MonthReturns rows(db, m.text());
            std::map<QString, std::vector<Zantavol>> absences;
            for (Zantavol& row : db.from<Zantavol>().all())
                absences[row.zan11].push_back(std::move(row));
            const returns::MonthlyCollection how{.month = m.text(), .monthFrom = m.firstDay(), .monthTo = m.lastDay()};
            for (const Zantovar& e : employees) {
                returns::CollectedPerson person;
                person.employee = &e;
                person.absences = std::move(absences[e.zan11]);
                returns::abevgyujt(rules, clock, rows.of(e.zan11), person, how, progress);
            }
            rows.store(db);
            transaction.commit();
        });
        monthly = month == 1 ? time : std::min(monthly, time);
    }
    const QTemporaryDir folder;
    double inserting = 0;
    for (int round = 1; round <= 3; ++round) {
        const QString copy = folder.filePath(QString("copy%1.db").arg(round));
        db.copyTo(copy);
        const double time = bareInserting(copy, {"adobev", "adjbev", "adsbev", "adebev"});
        inserting = round == 1 ? time : std::min(inserting, time);
    }
    std::fprintf(stderr, "  the month's returns take %.0f ms, inserting their rows %.0f ms\n", monthly, inserting);
    print("abevgyujt_vs_insert", monthly / inserting);

    // The best of three years, each with other tax advances so that every person's row changes, against the best of
    // three readings.
    double annual = 0;
    double reading = 0;
    for (int round = 1; round <= 3; ++round) {
        db.setAll(db.from<Berall>(), ColumnRef(Berall::rowType(), "ho_23"), Number(60'000 + round));
        const double time = milliseconds([&] {
            Transaction transaction(db);
            std::map<QString, returns::AnnualSources> sources = returns::annualSourcesOfAll(db);
            for (const Zantovar& e : employees)
                returns::allgyujt(rules, clock, e.zan11, sources[e.zan11], returns::allgyujtArgs(false), progress);
            transaction.commit();
        });
        annual = round == 1 ? time : std::min(annual, time);
        const double bare = bareReading(db.path(), {"berall", "beralk", "zanber"});
        reading = round == 1 ? bare : std::min(reading, bare);
    }
    std::fprintf(stderr, "  the year's incomes take %.0f ms, reading their rows %.0f ms\n", annual, reading);
    print("allgyujt_vs_read", annual / reading);
}

} // namespace zan::test
