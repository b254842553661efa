// The wage posting over a month and a year of many persons, against the bare reading and writing of the same rows.

#include "posting.h"

#include "bare_database.h"
#include "measuring.h"

#include "core/clock.h"
#include "core/error.h"
#include "core/progress.h"
#include "payroll/posting/collection.h"
#include "payroll/rules/payslip_slots.h"
#include "payroll/rules/rulebook.h"
#include "rows/berlist.h"
#include "store/database.h"
#include "store/transaction.h"
#include "support/test_company.h"

#include <QTemporaryDir>

namespace zan::test {
namespace {

constexpr int basePay = 2;

/// Employees paid every month of the year on a payslip of their base pay, as the payroll run leaves it.
void addPayslips(TestCompany& company, int persons, int months)
{
    Database& db = company.db();
    Transaction transaction(db);
    const SlotColumns wage = slotColumns(SlotGroup::WageItems, 1);
    for (int person = 0; person < persons; ++person) {
        Zantovar e = company.plainEmployee("Teszt Elek");
        e.zan43 = {2020, 1, 1};
        e.zan46 = 2;
        e.zan133 = basePay;
        db.insert(e);
        const Number pay = 400'000 + person;
        for (int month = 1; month <= months; ++month) {
            Berlist p = db.newRow<Berlist>();
            p.blt10 = p.blt00 = Month(2025, month).text();
            p.blt11 = e.zan11;
            p.blt13 = 1;
            p.*wage.code = basePay;
            p.*wage.amount = pay;
            p.blt16 = p.blt24 = p.blt25 = p.blt26a = pay;
            p.blt19 = round(pay * 15 / 100);
            p.blt192 = round(pay * Number::scaled(185, 1) / 100);
            p.blt26 = round(pay * 13 / 100);
            p.blt21 = p.blt19 + p.blt192;
            p.blt23 = pay - p.blt21;
            db.insert(p);
        }
    }
    transaction.commit();
}

posting::Cursors openedCursors(const Rulebook& rules, const Clock& clock)
{
    posting::Cursors cursors;
    cursors.catalogue = std::get<posting::Catalogue>(posting::layOutCatalogue(rules, clock));
    return cursors;
}

double run(TestCompany& company, posting::Range range)
{
    const Rulebook rules(company.company());
    const FixedClock clock(Date(2025, 12, 31));
    posting::Cursors cursors = openedCursors(rules, clock);
    SilentProgress progress;
    return milliseconds([&] {
        const posting::RunOutcome outcome = posting::berkigyujtes(rules, clock, cursors, {.range = range}, progress);
        if (outcome.stop)
            throw Error(outcome.stop->text);
    });
}

QString monthRows(const char* table, const char* column, const QString& first, const QString& last)
{
    return QString("SELECT * FROM %1 WHERE %2 >= '%3' AND %2 <= '%4'").arg(table, column, first, last);
}

} // namespace

void measurePosting(const std::function<void(const char*, double)>& print)
{
    {
        // A month of 10,000 persons, with its return rows, the best of three runs against the best of three of the
        // bare reading of its rows and inserting of its return rows.
        TestCompany company(2025);
        addPayslips(company, 10'000, 1);
        double month = 0;
        for (int round = 1; round <= 3; ++round) {
            const double time = run(company, {1, 1});
            month = round == 1 ? time : std::min(month, time);
        }
        const QTemporaryDir folder;
        double bare = 0;
        for (int round = 1; round <= 3; ++round) {
            const QString copy = folder.filePath(QString("copy%1.db").arg(round));
            company.db().copyTo(copy);
            const double time =
                bareReading(copy, {monthRows("berlist", "blt10", "01", "01"), monthRows("zanber", "ber10", "01", "01")})
                + bareInserting(copy, {"adobev", "adjbev", "adsbev", "adebev"}, "01");
            bare = round == 1 ? time : std::min(bare, time);
        }
        std::fprintf(stderr, "  a month's posting takes %.0f ms, reading and inserting its rows %.0f ms\n", month,
                     bare);
        print("posting_month_vs_bare", month / bare);
    }
    {
        // A year of 1,000 persons against reading their payslip rows and items.
        TestCompany company(2025);
        addPayslips(company, 1'000, 12);
        double year = 0;
        double reading = 0;
        for (int round = 1; round <= 3; ++round) {
            const double time = run(company, {1, 12});
            year = round == 1 ? time : std::min(year, time);
            const double bare = bareReading(company.db().path(), {monthRows("berlist", "blt10", "01", "12"),
                                                                  monthRows("zanber", "ber10", "01", "12")});
            reading = round == 1 ? bare : std::min(reading, bare);
        }
        std::fprintf(stderr, "  a year's posting takes %.0f ms, reading its rows %.0f ms\n", year, reading);
        print("posting_year_vs_read", year / reading);
    }
    {
        // What a year of 10,000 persons adds to the memory.
        TestCompany company(2025);
        addPayslips(company, 10'000, 12);
        print("posting_peak_mb", addedMegabytes([&] { run(company, {1, 12}); }));
    }
}

} // namespace zan::test
