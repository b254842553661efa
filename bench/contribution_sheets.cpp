/*
 * Fills a company with a computed year for many employees and measures two computations on it: the
 * contribution sheets, and the pension lists made from those sheets. The sheets are computed twice
 * into one shared cursor, first for the memory that they add and then for the time. The lists take
 * that filled cursor as input, so they have to come last. Each time is divided by that of reading
 * the underlying tables whole.
 */
#include "contribution_sheets.h"
#include "measuring.h"

#include "payroll/contributions/pension_lists.h"
#include "payroll/contributions/sheet_run.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "rows/adjbev.h"
#include "rows/beralk.h"
#include "rows/berall.h"
#include "rows/berlist.h"
#include "rows/zanber.h"
#include "rows/zanlevon.h"
#include "rows/zantavol.h"
#include "store/transaction.h"
#include "support/test_company.h"

namespace zan::test {
namespace {

constexpr int persons = 10'000;
constexpr int ev = 2025;

/// A computed year of each person: twelve payslips and cumulative rows with their return rows, an absence, a
/// deduction and an occasional payment.
void addYear(Database& db, const std::vector<QString>& ids)
{
    // All persons go into one transaction, 41 rows for each.
    Transaction transaction(db);
    for (const QString& id : ids) {
        Zantovar employee = db.newRow<Zantovar>();
        employee.zan11 = id;
        employee.zan12 = "Teszt " + id.right(5);
        employee.zan43 = {2000, 1, 1};
        employee.zan133 = 2;
        employee.zan46 = 2;
        db.insert(employee);
        for (int month = 1; month <= 12; ++month) {
            Berlist payslip = db.newRow<Berlist>();
            payslip.blt11 = id;
            payslip.blt00 = payslip.blt10 = monthText(month);
            payslip.blt24 = payslip.blt25 = 400'000;
            // The same amounts recur in the month's other rows: 400,000 in the cumulative row and
            // 52,000 in the return row, so the sources agree with each other.
            payslip.blt192 = 74'000;
            payslip.blt26 = 52'000;
            payslip.blt46 = 2;
            // Only the March payslip shows the absence, with the same first day, last day and kind
            // as the absence row below.
            if (month == 3) {
                payslip.blt35 = {ev, 3, 20};
                payslip.blt36 = {ev, 3, 31};
                payslip.blt37 = 3;
            }
            db.insert(payslip);
            Berall all = db.newRow<Berall>();
            all.all11 = id;
            all.ho_00 = monthText(month);
            all.ho_13 = all.ho_25 = all.ho_26 = 400'000;
            db.insert(all);
            Adjbev returned = db.newRow<Adjbev>();
            returned.zan11 = id;
            returned.adt10 = monthText(month);
            returned.adj27 = 52'000;
            db.insert(returned);
        }
        Zantavol absence = db.newRow<Zantavol>();
        absence.zan11 = id;
        absence.zan64 = QString::number(ev) + "031";
        absence.zan65 = {ev, 3, 20};
        absence.zan66 = {ev, 3, 31};
        absence.zan67 = 3;
        db.insert(absence);
        Zanlevon deduction = db.newRow<Zanlevon>();
        deduction.zan11 = id;
        deduction.lev11 = 2;
        db.insert(deduction);
        // May has a further item of 50,000, and the occasional payment below repeats that amount
        // for the same month.
        Zanber item = db.newRow<Zanber>();
        item.ber11 = id;
        item.ber10 = item.ber12 = "05";
        item.ber27 = 2;
        item.ber14 = 50'000;
        db.insert(item);
        Beralk occasional = db.newRow<Beralk>();
        occasional.all11 = id;
        occasional.ho_00 = "05";
        occasional.ho_25 = occasional.ho_26 = 50'000;
        db.insert(occasional);
    }
    transaction.commit();
}

/// Every row of the tables that the sheets read, with one bare query a table, and nothing made of them.
qint64 readRows(const Database& db)
{
    // The rows from addYear come to 12 + 12 + 1 + 1 + 1 + 1 + 12 = 40 a person, 400,000 for 10,000
    // persons. Whole rows are read, not chosen columns.
    return qint64(db.from<Berlist>().all().size() + db.from<Berall>().all().size() + db.from<Beralk>().all().size()
                  + db.from<Zanber>().all().size() + db.from<Zantavol>().all().size() + db.from<Zanlevon>().all().size()
                  + db.from<Adjbev>().all().size());
}

} // namespace

void measureContributionSheets(const std::function<void(const char*, double)>& print)
{
    TestCompany company(ev, Content::Installed);
    std::vector<QString> ids;
    // The remainders vary the birth dates without leaving the calendar: years 1970 to 1999, and no
    // day above 28.
    for (int i = 0; i < persons; ++i)
        ids.push_back(company.people().person(install::Sex::Man, {1970 + i % 30, 1 + i % 12, 1 + i % 28}).id);
    addYear(company.db(), ids);

    // Lives outside the lambda, so the second run finds what the first one left in it, and the
    // lists can use it afterwards.
    contributions::SheetCursor sheets;
    const contributions::SheetSettings settings;
    const auto run = [&] {
        // A new rulebook for each run, so its setting up is part of what is measured.
        const Rulebook rules(company.company());
        const contributions::SheetRunResult result =
            contributions::computeSheets(rules, sheets, settings, PersonKind::Employee, ids, true);
        // A run that skipped somebody would give too good a time, so it stops the benchmark
        // instead.
        if (result.computed != persons)
            throw Error("The sheets lack persons");
    };
    const double held = addedMegabytes(run); // the first run fills what the sheets ask for
    qint64 rows = 0;
    const double reading = milliseconds([&] { rows = readRows(company.db()); });
    // The same work over the already filled cursor; this is the time that goes into the ratio,
    // while the first run is not timed.
    const double second = milliseconds(run);
    std::fprintf(stderr, "  %lld rows read in %.0f ms, the sheets of %d persons computed again in %.0f ms\n",
                 static_cast<long long>(rows), reading, persons, second);
    print("sheets_vs_read", second / reading);
    print("sheets_held_mb", held);

    // The lists have a reading of their own to be compared with, of three tables: 12 + 12 + 1 = 25
    // rows from addYear for each person.
    const double listsRead = milliseconds([&] {
        rows = qint64(company.db().from<Adjbev>().all().size() + company.db().from<Berlist>().all().size()
                      + company.db().from<Zanlevon>().all().size());
    });
    const double lists = milliseconds([&] {
        const Rulebook rules(company.company());
        const contributions::PensionLists made =
            contributions::pensionLists(rules, PersonKind::Employee, ids, sheets, settings.variant, settings.funds);
        // As with the sheets, a short result would make the time worthless: one row is expected
        // for each person.
        if (made.mvtorzs.rows.size() != std::size_t(persons))
            throw Error("The BIKE lists lack persons");
    });
    std::fprintf(stderr, "  %lld rows read in %.0f ms, the BIKE lists of %d persons made in %.0f ms\n",
                 static_cast<long long>(rows), listsRead, persons, lists);
    print("bike_lists_vs_read", lists / listsRead);
}

} // namespace zan::test
