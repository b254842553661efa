// The return collections over a month and a year of many persons, against the bare reading and writing of the same
// rows.

#include "collections.h"
#include "bare_database.h"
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

// The ber27 value that marks the items made below as base pay.
constexpr int basePay = 2;

/// A year of employees whose payroll has run: their months, their base pay as an item, with its contributions.
std::vector<Zantovar> addYear(TestCompany& company, int persons)
{
    Database& db = company.db();
    std::vector<Zantovar> employees;
    // A single commit covers the 250,000 or so rows of 10,000 persons; one for each insert would
    // make the preparation far longer.
    Transaction transaction(db);
    for (int person = 0; person < persons; ++person) {
        // The reference holds until the next emplace_back, which comes only with the next person.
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
            // Adding the person's index gives everybody a different pay, the same in the
            // cumulative row and in the item: person 25 has 400,025 in both.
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
        // Every tenth person also has an occasional payment in June, 1,000 of the 10,000.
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

} // namespace

void measureCollections(const std::function<void(const char*, double)>& print)
{
    constexpr int persons = 10'000;
    TestCompany company(2025);
    const std::vector<Zantovar> employees = addYear(company, persons);
    Database& db = company.db();
    const Rulebook rules(company.company());
    // A fixed day keeps the run independent of the date on which it is made.
    const FixedClock clock(Date(2025, 2, 5));
    SilentProgress progress;

    // The best of three months against the best of three insertions of the first month's rows, as other work on the
    // machine slows single runs down.
    double monthly = 0;
    for (int month = 1; month <= 3; ++month) {
        const Month m(2025, month);
        // The timing takes in the whole month: opening the transaction, loading the absences,
        // collecting each employee, storing the rows and committing them.
        const double time = milliseconds([&] {
            Transaction transaction(db);
            returns::MonthReturns rows(db, m.text());
            // The absences are fetched with one query and grouped by person, instead of one query
            // for each employee.
            std::map<QString, std::vector<Zantavol>> absences;
            for (Zantavol& row : db.from<Zantavol>().all())
                absences[row.zan11].push_back(std::move(row));
            const returns::MonthlyCollection how{.month = m.text(), .monthFrom = m.firstDay(), .monthTo = m.lastDay()};
            for (const Zantovar& e : employees) {
                returns::CollectedPerson person;
                person.employee = &e;
                // Moving is enough, as each employee comes up once in a month and the map is built
                // anew for the next. Those without absences get an empty list from the map.
                person.absences = std::move(absences[e.zan11]);
                returns::abevgyujt(rules, clock, rows.of(e.zan11), person, how, progress);
            }
            // The collected rows go to the database here, after the last employee, and must do so
            // before the commit.
            rows.store(db);
            transaction.commit();
        });
        // The first round sets the value, so that the initial 0 never counts as the smallest time.
        monthly = month == 1 ? time : std::min(monthly, time);
    }
    const QTemporaryDir folder;
    double inserting = 0;
    for (int round = 1; round <= 3; ++round) {
        const QString copy = folder.filePath(QString("copy%1.db").arg(round));
        // Each round needs a fresh copy, since bareInserting takes the rows out before it puts
        // them back. The copies are made after the months have been collected, so January's rows
        // are in them.
        db.copyTo(copy);
        const double time = bareInserting(copy, {"adobev", "adjbev", "adsbev", "adebev"}, "01");
        inserting = round == 1 ? time : std::min(inserting, time);
    }
    std::fprintf(stderr, "  the month's returns take %.0f ms, inserting their rows %.0f ms\n", monthly, inserting);
    print("abevgyujt_vs_insert", monthly / inserting);

    // The best of three years, each with other tax advances so that every person's row changes, against the best of
    // three readings.
    double annual = 0;
    double reading = 0;
    for (int round = 1; round <= 3; ++round) {
        // The items were made with 60,000, so 60,001, 60,002 and 60,003 each differ from what the
        // round before left. The change itself is not timed.
        db.setAll(db.from<Berall>(), ColumnRef(Berall::rowType(), "ho_23"), Number(60'000 + round));
        const double time = milliseconds([&] {
            Transaction transaction(db);
            // The sources of all persons are loaded at once, within the timing; the loop then only
            // looks each one up.
            std::map<QString, returns::AnnualSources> sources = returns::annualSourcesOfAll(db);
            for (const Zantovar& e : employees)
                returns::allgyujt(rules, clock, e.zan11, sources[e.zan11], returns::allgyujtArgs(false), progress);
            transaction.commit();
        });
        annual = round == 1 ? time : std::min(annual, time);
        // Reads the three tables whole, over a connection of its own, after the round's
        // transaction has been committed.
        const double bare = bareReading(db.path(), wholeTables({"berall", "beralk", "zanber"}));
        reading = round == 1 ? bare : std::min(reading, bare);
    }
    std::fprintf(stderr, "  the year's incomes take %.0f ms, reading their rows %.0f ms\n", annual, reading);
    print("allgyujt_vs_read", annual / reading);
}

} // namespace zan::test
