/*
 * Fills the summary, posting and analytic cursors by hand with a few rows, then compares what the
 * printing and export functions make of them with texts and sums worked out beforehand. The tests
 * share one fixture, whose addRow() feeds the summary; the number it returns ties analytic rows to
 * their summary row. The first printed summary is compared as one whole string, while the tables
 * are probed cell by cell.
 */
#include "core/format.h"
#include "core/text.h"
#include "payroll/posting/summary_prints.h"
#include "payroll/rules/rulebook.h"
#include "support/test_company.h"

#include <QRegularExpression>

namespace zan::posting {
namespace {

// Members are built in the order of their declaration, and `rules` is made from `company`, so
// `company` has to stay above it.
struct SummaryPrints : ::testing::Test {
    // What the employees did not get goes to the `ny_` columns with a headcount of 1: a total of
    // 187 500 with 150 000 for employees leaves 37 500 and 1, while equal amounts leave 0 and 0.
    // The result is the row's number, counted from 1, by which analytic rows refer to it.
    int addRow(const QString& text, qint64 total, qint64 employees, int headcount, qint64 base = 0)
    {
        return cursors.summary().append({.jogcim = text,
                                         .mindossz = total,
                                         .fo_ossz = employees,
                                         .fo_fo = headcount,
                                         .ny_ossz = total - employees,
                                         .ny_fo = total > employees ? 1 : 0,
                                         .jaralap = base});
    }

    test::TestCompany company{2025};
    Rulebook rules{company.company()};
    Cursors cursors;
};

// Puts the real separator in place of a blank that has a digit on both sides. The lookarounds
// consume no digit, so both blanks of `1 250 000` match, while the wider gaps between columns stay
// as they are.
QString grouped(QString text)
{
    static const QRegularExpression between("(?<=\\d) (?=\\d)");
    return text.replace(between, QString(groupSeparator));
}

TEST_F(SummaryPrints, CharacterSummaryWithItsHeadsAndBases)
{
    addRow("adóköt.alapbér", 1'250'000, 1'000'000, 3, 1'250'000);
    addRow("üres sor", 0, 0, 0); // not shown
    addRow("szja elöleg", 187'500, 150'000, 3);
    CharacterPrinter printer;
    printer.setUp = "<init>";
    printer.ujlap = "\f";
    const QString text =
        characterSummary(rules, shownSummary(cursors),
                         {"ZANTOVAR 2025.    Minta Kft.", {1, 3}, {2025, 4, 2}, "Szűrő: mindenki"}, printer);
    // The run of blanks in the title given above shrinks to one. The `alapja:` line follows the
    // first row alone, because the second was added with a base of 0.
    const QString expected =
        "<init>ZANTOVAR 2025. Minta Kft.\n\n" + padCentre("Havi bérek összesítése főcsoportonként", 104) + "\n"
        + "Feladási hó: 2025.01. - 2025.03." + padCentre("Készült:2025.04.02", 70) + "Lap:  1\n\n"
        + "Szűrő: mindenki\n\n" + QString(60, ' ') + "Főállásúak      Nyugdíjasok      Megbízottak\n"
        + "Jogcím megnevezése                       Mindösszesen       Összeg  Fő       Összeg  Fő       Összeg  Fő\n"
        + QString(104, '=') + "\n" + padRight("adóköt.alapbér", 40)
        + grouped("    1 250 000    1 000 000   3      250 000   1            0   0\n") + padLeft("alapja:", 40)
        + grouped("    1 250 000\n") + padRight("szja elöleg", 40)
        + grouped("      187 500      150 000   3       37 500   1            0   0\n") + QString(104, '=') + "\n\f";
    EXPECT_EQ(text, expected);

    for (int n = 0; n < 60; ++n)
        addRow("sor " + QString::number(n), 1'000, 1'000, 1);
    // A form feed closes each page, so two pages split into three pieces, the last of them empty.
    // A page that is continued ends in dashes, the final one in equals signs.
    const QStringList pages =
        characterSummary(rules, shownSummary(cursors), {"Fej", {3, 3}, {2025, 4, 2}, {}}, printer).split('\f');
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].endsWith(QString(104, '-') + "\n"));
    EXPECT_TRUE(pages[1].split('\n')[3].endsWith("Lap:  2"));
}

TEST_F(SummaryPrints, LayoutsSumTheAnalyticRowsOfAReturnLine)
{
    const int tax = cursors.summary().append({.jogcim = "szja elöleg", .mindossz = 30'000, .bevsor = 12});
    const int person = cursors.analytics.personIndex({"81234567890", "Kovács Anna", "", ""});
    for (const int month : {1, 2, 3})
        cursors.analytics.append(tax, Group::Employee, person, month).osszeg = month * 1'000;
    const ReportData data = summaryReport(rules, cursors, {"", {1, 3}, {2025, 4, 2}, {}});
    ASSERT_EQ(data.functions().size(), 1u);
    const std::vector<Value> arguments{Value("osszeg * 10"), Value(Number(12)), Value(Number(2)), Value(Number(3)),
                                       Value(Number(1))};
    EXPECT_EQ(data.functions().front().call("analossz", arguments, expr::Variables()), Value(Number(50'000)));
}

TEST_F(SummaryPrints, PostingSummarySumsEachAccountPairUnderTheLastRow)
{
    addRow("adóköt.alapbér", 1'000, 1'000, 1);
    addRow("összes bérköltség", 2'000, 2'000, 1);
    const auto line = [](const QString& assets, const QString& liabilities, qint64 amount, int bank, int item,
                         const QString& description) {
        return PostingLine{.bookassets = assets,
                           .bookliabil = liabilities,
                           .booksum1 = Number(amount),
                           .bookdesc = description,
                           .bookbank = bank,
                           .bookline = item,
                           .bookpart = "JOG11"};
    };
    cursors.postings().append(line("541.100", "471.000", 1'000, 1, 3, "prémium"));
    cursors.postings().append(line("529.000", "471.000", 300, 0, 5, "táppénz"));
    cursors.postings().append(line("541.100", "471.000", 500, 1, 2, "alapbér"));
    cursors.postings().append(line("541.100", "471.000", 0, 1, 1, "nincs összege")); // no amount, no part
    // The pair 541.100/471.000 adds up to 1 000 + 500 = 1 500 and its `bookbank` to 1 + 1 = 2; the
    // row without an amount would have made that 3. The pairs come out by account, not in the
    // order they were added.
    const DataTable summary = postingSummary(cursors);
    ASSERT_EQ(summary.rows.size(), 2u);
    EXPECT_EQ(summary.at(0, "bookassets").text(), "529.000");
    EXPECT_EQ(summary.at(1, "booksum1").number(), Number(1'500));
    EXPECT_EQ(summary.at(1, "bookbank").number(), Number(2));
    // Every row bears the last row's text as its key, and its own pair's description beside it.
    EXPECT_EQ(summary.at(1, "bookdesc").text(), "összes bérköltség");
    EXPECT_EQ(summary.at(0, "pairdesc").text(), "táppénz");
    EXPECT_EQ(summary.at(1, "pairdesc").text(), "alapbér");
}

TEST_F(SummaryPrints, AnalyticsExportOfOneRowInEveryGroup)
{
    addRow("első", 1'000, 1'000, 1);
    // Five empty rows bring the next one to number 7, which the export's name shows padded to
    // three digits.
    const int seventh = [&] {
        for (int n = 2; n < 7; ++n)
            addRow("sor", 0, 0, 0);
        return addRow("hetedik", 3'000, 1'000, 1);
    }();
    Analytics& analytics = cursors.analytics;
    const int anna = analytics.personIndex({"81234567890", "Kovács Anna", "123456788", "8123456789"});
    const int bela = analytics.personIndex({"81234567891", "Ács Béla", "123456789", "8123456780"});
    analytics.append(seventh, Group::Employee, anna, 3).osszeg = 1'000;
    analytics.append(seventh, Group::Pensioner, bela, 3).osszeg = 2'000;
    // Belongs to summary row 1, so it must be missing from the export of row 7.
    analytics.append(1, Group::Employee, anna, 3).osszeg = 1'000;
    const DataTable exported = analyticsExport(cursors, seventh);
    ASSERT_EQ(exported.fields.size(), 7u);
    EXPECT_EQ(exported.fields[0].name + exported.fields[6].name, "szemelyjaralap");
    ASSERT_EQ(exported.rows.size(), 2u);
    EXPECT_EQ(exported.at(1, "szemnev").text(), "Ács Béla");
    EXPECT_EQ(analyticsExportName(seventh), "anal007");
}

} // namespace
} // namespace zan::posting
