// The program's own code paths, with durability on. Both sides of each ratio are measured in the same run.

#include "address_import.h"
#include "attendance.h"
#include "bare_paint.h"
#include "certificates.h"
#include "collections.h"
#include "contribution_sheets.h"
#include "exports.h"
#include "flatrate.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "imports.h"
#include "income_list.h"
#include "kit/look.h"
#include "kit/printing.h"
#include "measuring.h"
#include "own_lists.h"
#include "payroll/install/sample_company.h"
#include "payroll/lists/payslip_report.h"
#include "payroll/lists/payslip_selection.h"
#include "payroll/rules/rulebook.h"
#include "posting.h"
#include "posting_files.h"
#include "report/render.h"
#include "rows/berlist.h"
#include "second_half.h"
#include "statistics.h"
#include "support/month_end.h"
#include "transfers.h"
#include "wage_card.h"

#include <QApplication>
#include <QProcess>
#include <algorithm>
#include <sqlite3.h>
#include <sys/resource.h>

namespace zan::test {
namespace {

void print(const char* name, double value)
{
    std::printf("%s %.2f\n", name, value);
    std::fflush(stdout);
}

struct Firm {
    explicit Firm(int persons) { install::addSamplePersons(workspace.db(), 2025, persons); }

    /// Runs and closes the month, and gives the cost of a payslip. By default each person is committed at once.
    double pay(int month, std::optional<run::CommitGroup> grouping = {})
    {
        Database& db = workspace.db();
        const qint64 payslipsBefore = db.from<Berlist>().count();
        const qint64 changesBefore = db.changeStamp();
        const double time = milliseconds([&] { runMonth(workspace.company(), month, grouping); });
        payslips = db.from<Berlist>().count() - payslipsBefore;
        rowsWritten = db.changeStamp() - changesBefore;
        closeMonth(db, month);
        return time / payslips;
    }

    TestWorkspace workspace;
    qint64 payslips = 0;
    qint64 rowsWritten = 0;
};

/// The cost of one of so many commits that together write so many rows into a table without an index.
double bareCommit(qint64 commits, qint64 rows)
{
    const QTemporaryDir folder;
    sqlite3* db = nullptr;
    const auto execute = [&db](const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw Error(sqlite3_errmsg(db));
    };
    sqlite3_open(qPrintable(folder.filePath("bare.db")), &db);
    execute("PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL; CREATE TABLE t (content)");
    const double time = milliseconds([&] {
        for (qint64 commit = 1, row = 0; commit <= commits; ++commit) {
            execute("BEGIN IMMEDIATE");
            for (; row < rows * commit / commits; ++row)
                execute("INSERT INTO t VALUES (zeroblob(200))");
            execute("COMMIT");
        }
    });
    sqlite3_close(db);
    return time / commits;
}

/// January's payslips into one PDF, from the press of the form's button.
double printPayslips(TestWorkspace& workspace)
{
    workspace.state().ho = 1;
    Window& form = workspace.open("zanber1");
    choose(form, "optMenu", "Egyéni");
    type(form, "cboNyilat", "A munkáltató a befizetési kötelezettségeit teljesítette");
    const double time = milliseconds([&] { click(form, "cmdPrint"); });
    form.close();
    if (!QFileInfo::exists(workspace.pdfFolder() + "/zanber1.pdf"))
        throw Error("The payslips were not printed: " + workspace.user.lastText());
    return time;
}

/// The texts of the same payslips, drawn in one font and without any rule or frame.
double barePaint(TestWorkspace& workspace)
{
    Printing& printing = workspace.printing();
    ReportData data = lists::payslipReport(Rulebook(workspace.company()), lists::selectPayslips(workspace.db(), {}),
                                           {.withYear = true});
    data.set("szűrés", QString()).inherit(printing.commonData());
    report::Document document;
    report::render(*printing.layouts().load("zanber1"), data, workspace.clock(), document);

    return paintBareTexts(document, workspace.pdfFolder() + "/bare.pdf");
}

double slowestOpening(TestWorkspace& workspace)
{
    double slowest = 0;
    // The sheet works itself out at an opening that finds its settings, so it has been open once before.
    workspace.open("atalkot");
    workspace.openWindow("atalkot").close();
    for (const char* name : {"atalkot", "zankod", "berjogcm", "zanatucim", "zanparm", "zanalk", "zantovar", "zanber",
                             "zanhofel", "zanberj", "berrogz", "zanber1", "zanber2", "zanjov", "berkart"}) {
        const double time = milliseconds([&] { workspace.open(name).grab(); });
        std::fprintf(stderr, "  %s opens in %.0f ms\n", name, time);
        slowest = std::max(slowest, time);
        workspace.openWindow(name).close();
    }
    return slowest;
}

/// The middle one of the values.
double median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// January of a firm of 1,000 persons, one commit a person and in a batch, against a bare commit; gives the cost of a
/// payslip with one commit a person. What a sync costs drifts with whatever else the disk serves, so each of three
/// rounds pays a month right before its bare commits, and the middle round counts.
double measureJanuary(Firm& small)
{
    std::vector<double> singly;
    std::vector<double> batched;
    double january = 0;
    for (int round = 0; round < 3; ++round) {
        std::optional<Firm> another;
        Firm& firm = round == 0 ? small : another.emplace(1'000);
        const double payslip = firm.pay(1);
        const double commit = bareCommit(firm.payslips, firm.rowsWritten);
        const double batch = Firm(1'000).pay(1, run::CommitGroup{}); // as the run form without a delay
        std::fprintf(stderr, "  a payslip takes %.2f ms, in a batch without delay %.2f ms, a bare commit %.2f ms\n",
                     payslip, batch, commit);
        january = round == 0 ? payslip : january;
        singly.push_back(payslip / commit);
        batched.push_back(batch / commit);
    }
    print("payroll_vs_commit", median(singly));
    print("payroll_batch_vs_commit", median(batched));
    return january;
}

/// The openings of the forms over the large firm with its January computed, as in the whole run.
void measureOpenings()
{
    Firm large(10'000);
    large.pay(1);
    print("open_form_ms", slowestOpening(large.workspace));
}

void measure()
{
    measureExports(print); // first, so that its memory is its own
    Firm small(1'000);
    const double january = measureJanuary(small);

    const double printing = printPayslips(small.workspace);
    const double painting = barePaint(small.workspace);
    std::fprintf(stderr, "  the payslips print in %.0f ms, their bare texts in %.0f ms\n", printing, painting);
    print("payslip_vs_paint", printing / painting);

    Firm large(10'000);
    print("payroll_growth", large.pay(1) / january);
    printPayslips(large.workspace);
    const double peak = peakMegabytes();

    for (int month = 2; month < 12; ++month)
        small.pay(month);
    print("payroll_december", small.pay(12) / january);

    print("certificates_vs_read", certificatesVsRead());
    measureContributionSheets(print);
    print("income_list_vs_read", incomeListVsRead());
    print("wage_card_vs_read", wageCardVsRead());
    print("flatrate_vs_write", flatRateVsWrite());
    print("open_form_ms", slowestOpening(large.workspace));
    measureCollections(print);
    measureOwnLists(print);
    measureStatistics(print);
    measureAttendance(print);
    measureAddressImport(print);
    measureTransfers(print);
    print("peak_mb", peak);
    measurePosting(print);
    measureImports(print);
    measurePostingFiles(print);
}

} // namespace
} // namespace zan::test

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    zan::applyLook(application);
    if (argc > 1 && std::string_view(argv[1]) == "collections")
        zan::test::measureCollections(zan::test::print);
    else if (argc > 1 && std::string_view(argv[1]) == "posting") {
        zan::test::measurePosting(zan::test::print);
        zan::test::measurePostingFiles(zan::test::print);
    } else if (argc > 1 && std::string_view(argv[1]) == "postingfiles")
        zan::test::measurePostingFiles(zan::test::print);
    else if (argc > 1 && std::string_view(argv[1]) == "ownlists")
        zan::test::measureOwnLists(zan::test::print);
    else if (argc > 1 && std::string_view(argv[1]) == "statistics")
        zan::test::measureStatistics(zan::test::print);
    else if (argc > 1 && std::string_view(argv[1]) == "attendance") {
        zan::test::measureAttendance(zan::test::print);
        zan::test::measureAddressImport(zan::test::print);
    } else if (argc > 1 && std::string_view(argv[1]) == "exports")
        zan::test::measureExports(zan::test::print);
    else if (argc > 1 && std::string_view(argv[1]) == "cards")
        zan::test::print("wage_card_vs_read", zan::test::wageCardVsRead());
    else if (argc > 1 && std::string_view(argv[1]) == "flatrate")
        zan::test::print("flatrate_vs_write", zan::test::flatRateVsWrite());
    else if (argc > 1 && std::string_view(argv[1]) == "transfers")
        zan::test::measureTransfers(zan::test::print);
    else if (argc > 1 && std::string_view(argv[1]) == "sheets")
        zan::test::measureContributionSheets(zan::test::print);
    else if (argc > 1 && std::string_view(argv[1]) == "imports")
        zan::test::measureImports(zan::test::print);
    else if (argc > 1 && std::string_view(argv[1]) == "payroll") {
        zan::test::Firm small(1'000);
        zan::test::measureJanuary(small);
    } else if (argc > 1 && std::string_view(argv[1]) == "forms")
        zan::test::measureOpenings();
    else if (argc > 1 && std::string_view(argv[1]) == "secondhalf")
        zan::test::measureSecondHalf(zan::test::print);
    else if (argc > 1 && std::string_view(argv[1]) == "incomes")
        zan::test::print("income_list_vs_read", zan::test::incomeListVsRead());
    else {
        zan::test::measure();
        // In a process of its own, as a user opens the one company that he works in: what the other sections have
        // left in this process's heap is not the large company's.
        QProcess section;
        section.setProcessChannelMode(QProcess::ForwardedChannels);
        section.start(QCoreApplication::applicationFilePath(), {"secondhalf"});
        if (!section.waitForFinished(-1) || section.exitStatus() != QProcess::NormalExit || section.exitCode() != 0)
            return 1;
    }
}
