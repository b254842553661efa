/*
 * Renders the shipped posting and summary layouts from hand-made cursors and looks for the
 * expected texts in the PDFs. The tests fill the postings, summary rows and analytic rows
 * themselves, without a payroll run, so each expected number can be traced to a line here. A
 * report function turns the cursors into data, the layout is rendered with a fixed clock, and the
 * text is read back from the written file. The database of the test company supplies the headings.
 */
#include "core/clock.h"
#include "core/text.h"
#include "payroll/posting/month_close.h"
#include "payroll/posting/summary_prints.h"
#include "payroll/rules/rulebook.h"
#include "report/layout_folder.h"
#include "report/pdf.h"
#include "report/render.h"
#include "rows/zankod.h"
#include "store/database.h"
#include "support/pdf_text.h"
#include "support/test_company.h"

#include <QTemporaryDir>

namespace zan::posting {
namespace {

// Builds a posting of 31 March 2025 with the fields the reports need. The bookwork value follows
// from the part, "1" for JOG11 and "3" for anything else, so callers give only the part.
PostingLine line(const QString& assets, const QString& liabilities, const Number& amount, const QString& description,
                 const QString& part = "JOG11", int item = 2)
{
    return {.bookdate = Date(2025, 3, 31),
            .bookassets = assets,
            .bookliabil = liabilities,
            .booksum1 = amount,
            .bookdesc = description,
            .bookline = item,
            .bookpart = part,
            .bookwork = part == "JOG11" ? "1" : "3"};
}

QString dictionaryName(Database& db, const QString& code)
{
    // The code has to exist in Zankod, as the result of first() is used without a check.
    return trim(db.from<Zankod>().where(&Zankod::kod1, code).first()->kod3);
}

TEST(BookingLayout, PrintsTheLinesWithAnAmountBySource)
{
    test::TestCompany company{2025};
    const Rulebook rules{company.company()};
    Cursors cursors;
    PostingLine pay = line("541.100", "471.000", Number(1'250'000), "Adóköteles alapbér");
    pay.booksum2 = Number(1'250'000);
    cursors.postings().append(pay);
    cursors.postings().append(line("541.200", "471.000", Number(80'000), "Prémium", "JOG11", 7));
    // Has an amount of zero, so its description must be missing from the print.
    cursors.postings().append(line("541.300", "471.000", 0, "Nincs összege", "JOG11", 8));
    PostingLine fund = line("471.000", "479.100", Number(12'000), "Nyugdíjpénztári tagdíj", "LEV11", 5);
    // The fund's name comes from the note and is expected in the print beside the dictionary name
    // of LEV11.
    fund.note2 = "0001 Minta Pénztár";
    cursors.postings().append(fund);

    const LayoutFolder layouts(company.installation().shippedFolder("reports"));
    report::Document document;
    const FixedClock clock(Date(2025, 4, 2));
    report::render(*layouts.load("booking"), postingListReport(rules, cursors, {3, 3}), clock, document);
    QTemporaryDir dir;
    // The temporary folder serves only where ZANTOVAR_PICTURES is not set. It has to live until
    // the text has been read.
    const QString path = qEnvironmentVariable("ZANTOVAR_PICTURES", dir.path()) + "/booking.pdf";
    report::writePdf(document, path);
    const QString text = test::pdfText(path);
    for (const QString& expected :
         {QString("Havi bérfeladás a főkönyvi könyvelésnek"), QString("Feladási hó: 2025.03."),
          QString("Kifizetési jogcímek"), dictionaryName(company.db(), "LEV11"), QString("0001 Minta Pénztár"),
          QString("1 330 000")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains("Nincs összege"));
}

/// Renders a shipped layout into a PDF (into ZANTOVAR_PICTURES, where it names a folder) and gives its text.
QString printed(test::TestCompany& company, const QString& layout, const ReportData& data, QTemporaryDir& dir,
                bool summaryOnly = false)
{
    const LayoutFolder layouts(company.installation().shippedFolder("reports"));
    report::Document document;
    const FixedClock clock(Date(2025, 4, 2));
    report::render(*layouts.load(layout), data, clock, document, {.summaryOnly = summaryOnly});
    // The file is named after the layout alone, so another print of the same layout replaces it.
    // The text is therefore read before returning.
    const QString path = qEnvironmentVariable("ZANTOVAR_PICTURES", dir.path()) + "/" + layout + ".pdf";
    report::writePdf(document, path);
    return test::pdfText(path);
}

TEST(SummaryLayouts, PrintTheGroupsHeadcountsBasesAndPostingSummary)
{
    test::TestCompany company{2025};
    const Rulebook rules{company.company()};
    Cursors cursors;
    // The parts agree with each other: 1,250,000 + 400,000 is 1,650,000, which is also three
    // months of 550,000.
    SummaryRow pay{.jogcim = "adóköt.alapbér",
                   .mindossz = 1'650'000,
                   .fo_ossz = 1'250'000,
                   .fo_fo = 1,
                   .ny_ossz = 400'000,
                   .ny_fo = 1,
                   .jaralap = 1'650'000,
                   .listaz = true};
    pay.months = {550'000, 550'000, 550'000};
    // The index ties the analytic rows below to this summary row and later picks it for the
    // analytics report.
    const int payRow = cursors.summary().append(pay);
    // 15% of the pay row throughout: 247,500 of 1,650,000 and 82,500 of each month's 550,000. As
    // the last summary row it is also the one that the account pair must not take its description
    // from.
    SummaryRow tax{
        .jogcim = "szja elöleg", .mindossz = 247'500, .fo_ossz = 187'500, .fo_fo = 1, .ny_ossz = 60'000, .ny_fo = 1};
    tax.months = {82'500, 82'500, 82'500};
    cursors.summary().append(tax);
    cursors.postings().append(line("541.100", "471.000", Number(1'650'000), "Adóköteles alapbér"));
    Analytics& analytics = cursors.analytics;
    // The index returned here stands for the person in the analytic rows, so both people are
    // entered before the loop.
    const int anna = analytics.personIndex({"81234567890", "Kovács Anna", "123456788", "8123456789"});
    const int bela = analytics.personIndex({"81234567891", "Ács Béla", "123456789", "8123456780"});
    // Three rows for each person. The rounded amounts still meet the summary: 3 x 416,667 + 3 x
    // 133,333 = 1,650,000.
    for (int month = 1; month <= 3; ++month) {
        AnalyticRow& row = analytics.append(payRow, Group::Employee, anna, month);
        // The row is filled before the next append, so nothing depends on the reference outliving
        // it.
        row.osszeg = row.jaralap = 416'667;
        analytics.append(payRow, Group::Pensioner, bela, month).osszeg = 133'333;
    }
    const PrintHead head{"", {1, 3}, Date(2025, 4, 2), "Szűrő: mindenki"};
    QTemporaryDir dir;

    const QString summary = printed(company, "berkonyv2", summaryReport(rules, cursors, head), dir);
    for (const char* expected : {"Havi bérek összesítése főcsoportonként", "Feladási hó: 2025.01. - 2025.03.",
                                 "Szűrő: mindenki", "Főállásúak", "1 650 000", "Főkönyvi feladás számlapáronként"})
        EXPECT_TRUE(summary.contains(expected)) << expected << "\n" << summary.toStdString();
    // The account pair is described by its own posting, not by the last summary row.
    const QString pairLine = summary.split('\n').filter("541.100").value(0);
    EXPECT_TRUE(pairLine.contains("Adóköteles alapbér")) << summary.toStdString();
    EXPECT_FALSE(pairLine.contains("szja elöleg")) << summary.toStdString();
    // Draws from the same data and is checked only for rendering without an exception.
    EXPECT_NO_THROW(printed(company, "berkonyv", summaryReport(rules, cursors, head), dir));
    const QString months = printed(company, "berkossz", summaryReport(rules, cursors, head), dir);
    // The monthly amount, which comes from the months of the pay row.
    EXPECT_TRUE(months.contains("550 000"));
    const QString detailed =
        printed(company, "beranal", analyticsReport(rules, cursors, {payRow}, head, Identifier::Taj, false), dir);
    // The group's headcount is the row's count of persons, not of the three monthly lines each person has.
    for (const char* expected : {"adóköt.alapbér", "Főállásúak összesen (1 fő)", "123456788", "Ács Béla"})
        EXPECT_TRUE(detailed.contains(expected)) << expected << "\n" << detailed.toStdString();
    // Both flags are true here, the one for the report data and the one for the renderer. The
    // persons' lines go and the group totals with their headcounts stay.
    const QString totals =
        printed(company, "beranal", analyticsReport(rules, cursors, {payRow}, head, Identifier::Taj, true), dir, true);
    EXPECT_FALSE(totals.contains("Ács Béla"));
    EXPECT_TRUE(totals.contains("Nyugdíjasok összesen (1 fő)"));
    // The group that a heading of the grid chose.
    const QString employees =
        printed(company, "beranal",
                analyticsReport(rules, cursors, {payRow}, head, Identifier::Taj, false, Group::Employee), dir);
    EXPECT_TRUE(employees.contains("Kovács Anna"));
    // Ács Béla has rows only under Group::Pensioner, so limiting the report to employees drops him
    // although the summary row is the same.
    EXPECT_FALSE(employees.contains("Ács Béla"));
}

} // namespace
} // namespace zan::posting
