// The labour statistics of a year of many persons: the annual table, twelve months with their analysis rows and a
// refresh of the list after each, against reading each month's payslips, items and return rows through the store with
// one query per table and month, and the persons, titles and calendar once; and the list of a figure over the year's
// analysis rows against evaluating its condition on each of them.

#include "statistics.h"
#include "measuring.h"

#include "payroll/rules/rulebook.h"
#include "payroll/statistics/labour_statistics.h"
#include "rows/adjbev.h"
#include "rows/berjogcm.h"
#include "rows/berlist.h"
#include "rows/bernap.h"
#include "rows/zanber.h"
#include "store/database.h"
#include "store/transaction.h"
#include "support/test_company.h"

namespace zan::test {
namespace {

constexpr int basePay = 2;
constexpr int bonus = 15;

/// A year of employees whose payroll has run and been posted: a payslip, the base pay, a bonus and a return row a
/// month.
void addYear(TestCompany& company, int persons)
{
    Database& db = company.db();
    Transaction transaction(db);
    for (int person = 0; person < persons; ++person) {
        Zantovar e = company.plainEmployee("Teszt Elek");
        e.zan24 = person % 3 == 0;
        e.zan53 = person % 5 == 0 ? 4 : 8;
        db.insert(e);
        for (int month = 1; month <= 12; ++month) {
            const Month m(2025, month);
            Berlist payslip = db.newRow<Berlist>();
            payslip.blt11 = e.zan11;
            payslip.blt00 = payslip.blt10 = m.text();
            payslip.blt16 = 400'000 + person;
            payslip.blt53 = e.zan53;
            payslip.blt32 = person % 7 == 0 ? 2 : 0;
            db.insert(payslip);
            for (const auto& [title, amount] : {std::pair{basePay, 400'000}, std::pair{bonus, 20'000}}) {
                Zanber item = db.newRow<Zanber>();
                item.ber11 = e.zan11;
                item.ber10 = item.ber12 = m.text();
                item.ber27 = title;
                item.ber14 = amount;
                item.ber18 = true;
                item.ber29 = title == basePay ? 21 : 0;
                item.ber31 = title == basePay ? 168 : 0;
                db.insert(item);
            }
            Adjbev r = db.newRow<Adjbev>();
            r.zan11 = e.zan11;
            r.adt10 = m.text();
            (e.zan53 == 8 ? r.adj164a : r.adj163a) = e.zan53 * 5;
            (e.zan53 == 8 ? r.adj164b : r.adj163b) = m.firstDay();
            (e.zan53 == 8 ? r.adj164c : r.adj163c) = m.lastDay();
            db.insert(r);
        }
    }
    transaction.commit();
}

} // namespace

void measureStatistics(const std::function<void(const char*, double)>& print)
{
    constexpr int persons = 10'000;
    TestCompany company(2025);
    addYear(company, persons);
    const Database& db = company.db();

    qint64 rowsRead = 0;
    const double read = milliseconds([&] {
        rowsRead += qint64(db.from<Zantovar>().all().size() + db.from<Zanalk>().all().size()
                           + db.from<Berjogcm>().all().size() + db.from<Bernap>().all().size());
        for (int month = 1; month <= 12; ++month) {
            const QString ho = Month(2025, month).text();
            rowsRead += qint64(db.from<Berlist>().where(&Berlist::blt00, ho).all().size()
                               + db.from<Zanber>().where(&Zanber::ber12, ho).all().size()
                               + db.from<Adjbev>().where(&Adjbev::adt10, ho).all().size());
        }
    });

    const Rulebook rules(company.company());
    std::optional<statistics::LabourStatistics> labour;
    qint64 listed = 0;
    const double year = milliseconds([&] {
        labour.emplace(rules);
        // Each month's computation ends with the list of its first headcount.
        labour->computeYear([&](int month) {
            if (month > 1) {
                const auto rows = labour->listed(statistics::figureCondition(
                    statistics::Period::Month, statistics::Family::l, statistics::StatRow::R01));
                listed += qint64(statistics::listTotals(rows, rules.calendar()).headcount.toInt());
            }
        });
    });

    // The annual table's full-time physical workers over the whole year.
    const QString condition = statistics::annualCondition(labour->annualTable().at(1).hfilter, 0);
    const auto& rows = labour->analysis().rows();
    qint64 held = 0;
    const double evaluated = milliseconds([&] {
        const expr::Expression test(condition);
        statistics::AnalysisScope scope(&labour->variables());
        for (const statistics::AnalysisRow& row : rows) {
            scope.setRow(row);
            held += test.holds(scope) ? 1 : 0;
        }
    });
    qint64 shown = 0;
    const double box = milliseconds([&] {
        const auto list = labour->listed(condition);
        shown = qint64(list.size()) + statistics::listTotals(list, rules.calendar()).headcount.toInt();
    });
    std::fprintf(stderr,
                 "  %lld rows read in %.0f ms; the annual table in %.0f ms (%lld listed); a box over %zu analysis rows "
                 "in %.0f ms, its condition alone in %.0f ms (%lld, %lld)\n",
                 rowsRead, read, year, listed, rows.size(), box, evaluated, held, shown);
    print("statistics_year_vs_read", year / read);
    print("statistics_box_vs_condition", box / evaluated);
}

} // namespace zan::test
