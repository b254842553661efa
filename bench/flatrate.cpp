/*
 * Times a year's flat-rate computation together with its storing, then the mere writing of the two
 * finished tables, and returns the first time divided by the second. The computing runs are
 * chained: each starts from the rows that the one before gave. The tables of the second loop are
 * made from the last result, so the computing has to come first.
 */
#include "flatrate.h"

#include "files/dbase.h"
#include "measuring.h"
#include "payroll/flatrate/computation.h"
#include "payroll/flatrate/sheet_files.h"
#include "payroll/master/wage_calculator.h"
#include "payroll/rules/rulebook.h"
#include "support/flat_rate_year.h"
#include "support/test_company.h"

#include <cstdio>

namespace zan::test {

using namespace flatrate;

namespace {

/// Split months in two quarters and every allowance on, so that every step of the year is taken.
SheetParameters busyYear()
{
    SheetParameters p = flatRateYear2025();
    // The periods join without a gap or overlap: 14 February is followed by 15 February, 20 August
    // by 21 August. The outer ends stay open.
    p.periods = {StatusPeriod{Foallas, {}, Date(2025, 2, 14)},
                 StatusPeriod{Mellekallas, Date(2025, 2, 15), Date(2025, 8, 20)},
                 StatusPeriod{Foallas, Date(2025, 8, 21), {}}};
    for (Allowance* allowance : {&p.netak, &p.ak25, &p.anya30, &p.szk, &p.ehk, &p.csk, &p.csjk, &p.szocak})
        allowance->on = true;
    p.netak.from = Date(2025, 10, 1); // so that the allowances after it have tax left
    p.par_gyer = 3;
    p.par_gyk = master::familyAllowance(2025, 3);
    return p;
}

} // namespace

double flatRateVsWrite()
{
    TestCompany data(2025);
    const Rulebook rules(data.company());
    const SheetParameters parameters = busyYear();
    OpenSheet sheet = openSheet(sheetFilesOf(data.company()));
    sheet.first.rows = newRows();
    sheet.second.rows = newRows();
    // The amounts rise from 1,000,000 in the first month to 1,000,000 + 11 * 250,000 = 3,750,000
    // in the last.
    for (int month = 0; month < 12; ++month)
        sheet.first.rows[0].months[month] = 1'000'000 + month * 250'000;
    sheet.second.rows[0].months[1] = 400'000;
    sheet.second.rows[0].months[7] = 600'000;

    constexpr int runs = 200;
    const double computing = milliseconds([&] {
        for (int run = 0; run < runs; ++run) {
            const SheetResult result = feltoltes({sheet.first, sheet.second, parameters, rules, {}, Date(2026, 1, 15)});
            sheet.first = result.first;
            sheet.second = result.second;
            storeSheet(sheet);
        }
    });
    // Converted before the timer starts, so that the second figure holds the file writing alone.
    const DataTable first = toTable(sheet.first);
    const DataTable second = toTable(sheet.second);
    const double writing = milliseconds([&] {
        for (int run = 0; run < runs; ++run) {
            writeDbase(sheet.files.first(), first);
            writeDbase(sheet.files.second(), second);
        }
    });
    std::fprintf(stderr, "  a sheet is worked out and stored in %.2f ms, its tables written in %.2f ms\n",
                 computing / runs, writing / runs);
    return computing / writing;
}

} // namespace zan::test
