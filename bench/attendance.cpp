/*
 * Measures the attendance sheet in two ways and prints a ratio for each. With the smaller company,
 * the sheet is printed to the end and its time per page is set against drawing the same texts
 * plainly. With the larger one, working out everybody's days for May is set against reading the
 * persons and the calendar row.
 */
#include "attendance.h"
#include "bare_paint.h"
#include "measuring.h"

#include "gui_support/test_workspace.h"
#include "kit/printing.h"
#include "payroll/employees/attendance_sheet.h"
#include "payroll/install/sample_company.h"
#include "payroll/rules/calendar.h"
#include "payroll/rules/month_names.h"
#include "report/render.h"
#include "rows/bernap.h"
#include "store/database.h"

namespace zan::test {
namespace {

constexpr int may = 5;

std::vector<Zantovar> byName(const Database& db)
{
    return db.from<Zantovar>().orderBy(&Zantovar::zan12, Order::Hungarian).all();
}

/// The cost of a page of the sheet, and of a page of its texts alone drawn in one font.
std::pair<double, double> sheetPages(TestWorkspace& workspace)
{
    Database& db = workspace.db();
    const Month month(2025, may);
    const std::vector<Zantovar> persons = byName(db);
    // Each call works the days out anew, calendar included. The call for the printing stands
    // inside the timed code, so the page cost covers building the data as well as laying it out.
    const auto data = [&] {
        return employees::attendanceData(persons, employees::employeeDays(Calendar(db, 2025), may, persons), month);
    };
    Printing& printing = workspace.printing();
    const double printed = milliseconds([&] { printing.run("jelhavia", data(), {.preview = false}); });

    report::Document document;
    // This second rendering is not timed; it supplies the page count and the texts for the bare
    // drawing.
    report::render(*printing.layouts().load("jelhavia"), data().inherit(printing.commonData()), workspace.clock(),
                   document);
    const double bare = paintBareTexts(document, workspace.pdfFolder() + "/bare.pdf");
    const double pages = double(document.pages.size());
    return {printed / pages, bare / pages};
}

} // namespace

void measureAttendance(const std::function<void(const char*, double)>& print)
{
    {
        // The block ends this workspace before the larger one is made.
        TestWorkspace workspace(2025, Content::Installed);
        install::addSamplePersons(workspace.db(), 2025, 1'112); // one in ten is a contractor
        const auto [page, bare] = sheetPages(workspace);
        std::fprintf(stderr, "  a page of the attendance sheet takes %.2f ms, its bare texts %.2f ms\n", page, bare);
        print("attendance_page_vs_paint", page / bare);
    }

    TestWorkspace workspace(2025, Content::Installed);
    Database& db = workspace.db();
    install::addSamplePersons(db, 2025, 11'112);
    std::vector<Zantovar> persons;
    const double read = milliseconds([&] {
        persons = byName(db);
        // The rows are dropped, as only the time of fetching them counts.
        db.from<Bernap>().where(&Bernap::honap, monthText(may)).all();
    });
    int rows = 0;
    const double built = milliseconds([&] {
        // The persons are read again within this timing, so the ratio covers reading plus
        // computing: 150 ms against a read of 100 ms prints 1.5.
        const std::vector<Zantovar> read = byName(db);
        rows = employees::employeeDays(Calendar(db, 2025), may, read).rowCount();
    });
    std::fprintf(stderr, "  %zu persons and the calendar read in %.0f ms; their %d days in %.0f ms\n", persons.size(),
                 read, rows, built);
    print("attendance_days_vs_read", built / read);
}

} // namespace zan::test
