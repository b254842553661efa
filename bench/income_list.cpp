/*
 * Fills a company with a year of generated rows, then times two things over it: loading three of
 * its tables whole, and collecting the income list person by person. Both are repeated in three
 * rounds on the same data, and the shortest time of each is kept. The result is the collecting
 * time divided by the reading time. A wrong number of collected entries throws instead of giving a
 * ratio.
 */
#include "income_list.h"
#include "measuring.h"

#include "core/error.h"
#include "payroll/lists/income_list.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "rows/beralk.h"
#include "rows/berall.h"
#include "rows/berlist.h"
#include "rows/zanber.h"
#include "rows/zanlevon.h"
#include "store/transaction.h"
#include "support/test_company.h"

namespace zan::test {
namespace {

constexpr int persons = 1'000;
constexpr int ev = 2025;

/// Twelve payslips with their monthly rows and base-pay items, a garnishment of every tenth person and an occasional
/// payment of every fifth.
std::vector<Zantovar> addYear(TestCompany& company)
{
    Database& db = company.db();
    std::vector<Zantovar> employees;
    // One transaction spans all persons, so the setup commits once and not for each row.
    Transaction transaction(db);
    for (int person = 0; person < persons; ++person) {
        // The reference points into the vector and holds for this turn only, as the next
        // emplace_back may move the elements.
        Zantovar& e = employees.emplace_back(company.plainEmployee());
        db.insert(e);
        // Persons 0, 10, 20 and so on, 100 of the 1,000.
        if (person % 10 == 0) {
            Zanlevon garnishment = db.newRow<Zanlevon>();
            garnishment.zan11 = e.zan11;
            garnishment.lev11 = 2;
            garnishment.mar30 = 20'000;
            db.insert(garnishment);
        }
        for (int month = 1; month <= 12; ++month) {
            Berlist payslip = db.newRow<Berlist>();
            payslip.blt11 = e.zan11;
            // The same month text goes into the totals and the item below, so that the three rows
            // of a month agree on it.
            payslip.blt00 = payslip.blt10 = monthText(month);
            // The amount differs by person and is repeated in the totals and the item: person 7
            // has 400,007 in all three.
            payslip.blt16 = payslip.blt18 = 400'000 + person;
            payslip.blt19 = 60'000;
            payslip.blt192 = 74'000;
            db.insert(payslip);
            Berall totals = db.newRow<Berall>();
            totals.all11 = e.zan11;
            totals.ho_00 = payslip.blt00;
            totals.ho_13 = totals.ho_24 = totals.ho_25 = 400'000 + person;
            totals.ho_23 = 60'000;
            db.insert(totals);
            Zanber item = db.newRow<Zanber>();
            item.ber11 = e.zan11;
            item.ber10 = item.ber12 = payslip.blt00;
            item.ber27 = 2;
            item.ber14 = 400'000 + person;
            item.ber18 = true;
            db.insert(item);
        }
        // Adds one row dated to month 06 for each of 200 persons.
        if (person % 5 == 0) {
            Beralk occasional = db.newRow<Beralk>();
            occasional.all11 = e.zan11;
            occasional.ho_00 = "06";
            occasional.ho_28 = occasional.ho_13 = occasional.ho_24 = occasional.ho_25 = 50'000;
            db.insert(occasional);
        }
    }
    transaction.commit();
    return employees;
}

/// The same persons' rows of the three tables, one query a table, and nothing made of them.
qint64 readRows(const Database& db)
{
    // The rows that addYear adds come to 12,000 + 12,000 + 200 = 24,200 here. Its Zanber and
    // Zanlevon rows are not read.
    return qint64(db.from<Berlist>().all().size() + db.from<Berall>().all().size() + db.from<Beralk>().all().size());
}

} // namespace

double incomeListVsRead()
{
    TestCompany company(ev);
    const std::vector<Zantovar> employees = addYear(company);
    const Rulebook rules(company.company());

    // The best of three runs of each, as other work on the machine slows single runs down.
    double reading = 0;
    double collecting = 0;
    qint64 rows = 0;
    for (int round = 1; round <= 3; ++round) {
        const double read = milliseconds([&] { rows = readRows(company.db()); });
        std::size_t collected = 0;
        const double collect = milliseconds([&] {
            // The list is built anew in each round and inside the timed work, so its preparation
            // counts as well.
            lists::IncomeList list(rules, {ev, 12, 31}, {});
            for (const Zantovar& e : employees)
                collected += list.collect(e.zan11, &e).size();
        });
        // Only the sum is checked, 1,000 * 14 = 14,000 entries, not the number for each person.
        if (collected != employees.size() * 14)
            throw Error("The income list lacks months");
        // The first round sets the value, because the initial zero would win every comparison.
        // Times of 40, 35 and 38 ms leave 35.
        reading = round == 1 ? read : std::min(reading, read);
        collecting = round == 1 ? collect : std::min(collecting, collect);
    }
    std::fprintf(stderr, "  %lld rows read in %.0f ms, the income list of %d persons collected in %.0f ms\n",
                 static_cast<long long>(rows), reading, persons, collecting);
    // The two shortest times may come from different rounds.
    return collecting / reading;
}

} // namespace zan::test
