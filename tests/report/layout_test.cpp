/*
 * Renders small layout texts with made-up data and compares what a reader would see, mostly by
 * writing a PDF and reading its text back. Layouts::render() parses a text and fills a document;
 * pages() builds on it and writes the same pages again by two streaming routes, so a comparison
 * through pages() covers three ways of making the file. Other tests cover plain text output, the
 * place named in errors, password protection and failed writes.
 */
#include "core/clock.h"
#include "core/safe_file.h"
#include "report/layout.h"
#include "report/layout_folder.h"
#include "report/pdf.h"
#include "report/render.h"
#include "rows/zantovar.h"
#include "support/folders.h"
#include "support/outside_program.h"
#include "support/pdf_text.h"

#include <QTemporaryDir>

namespace zan {
namespace {

// An empty page head and foot keep the default letterhead and footer off the page, so a case can
// compare the page's whole text.
const QString bare = "page head\npage foot\n";

// Row n pays n * 1000; the first two rows are in group A and the rest in B. Three rows make 3 000
// for A, 3 000 for B and 6 000 together, and a count of zero gives a table with fields but no
// rows.
DataTable payments(int count)
{
    DataTable table{{{"nev", FieldType::Text, 30}, {"szerv", FieldType::Text, 1}, {"ber", FieldType::Number, 9}}};
    for (int n = 1; n <= count; ++n)
        table.rows.push_back({QString("Szűcs Győző %1").arg(n), n <= 2 ? "A" : "B", n * 1000});
    return table;
}

struct Layouts : testing::Test {
    report::Document render(const QString& text, const ReportData& data, const report::RenderOptions& options = {})
    {
        report::Document document;
        report::render(*layouts.parse("proba.rpt", text), data, clock, document, options);
        return document;
    }

    /// The PDF's pages, which read the same when they are painted one at a time, the document holding none.
    QStringList pages(const QString& text, const ReportData& data, report::RenderOptions options = {})
    {
        report::writePdf(render(text, data, options), path);
        const QStringList whole = test::pdfPages(path);
        const auto layout = layouts.parse("proba.rpt", text);
        // This first streaming route is given no page total beforehand. Each page is handed on as
        // it comes, and its drawing must not stay behind in the document.
        report::writePdf(path, {}, [&](const report::PageTaker& take) {
            report::Document document;
            options.takePage = [&](const report::Page& page) { take(document, page); };
            report::render(*layout, data, clock, document, options);
            EXPECT_TRUE(std::ranges::all_of(document.pages, [](const report::Page& p) { return p.drawing.isEmpty(); }));
        });
        EXPECT_EQ(test::pdfPages(path), whole);
        // Counted first, every page goes as soon as it is closed, even one that shows the number of pages.
        options.pageTotals = report::countPages(*layout, data, clock, options);
        report::writePdf(path, {}, [&](const report::PageTaker& take) {
            report::Document document;
            std::size_t taken = 0;
            options.takePage = [&](const report::Page& page) {
                ++taken;
                take(document, page);
            };
            // With the totals known no page may wait: whenever pageDone is called, takePage must
            // have had as many pages as the document holds.
            options.pageDone = [&] { EXPECT_EQ(taken, document.pages.size()); };
            report::render(*layout, data, clock, document, options);
        });
        EXPECT_EQ(test::pdfPages(path), whole);
        return whole;
    }

    LayoutFolder layouts{test::shareFolder() + "/reports"};
    FixedClock clock{Date(2025, 3, 31)};
    QTemporaryDir folder;
    // Initialised from folder, so it has to stay declared below it.
    QString path = folder.filePath("proba.pdf");
    QString list = "title | Bérek\n"
                   "table\n"
                   "  group {szerv} | Szervezet: {szerv} | {szerv} összesen ({count()} fő):\n"
                   "  column * | Név | {nev}\n"
                   "  column 30 sum | Bér | {ber}\n";
};

TEST_F(Layouts, AListHasLetterheadGroupsTotalsAndPageNumbers)
{
    ReportData data("berek", payments(3));
    data.set("fnev", "Próba Kft.").set("ado", "1-2").set("irsz", "9021").set("hely", "Győr").set("cim", "Fő u. 1.");
    data.set("ev", "2025");
    EXPECT_EQ(pages(list, data),
              QStringList{"Próba Kft. Adószám: 1-2\n9021 Győr, Fő u. 1. Adóév: 2025\nBérek\nNév Bér\n"
                          "Szervezet: A\nSzűcs Győző 1 1 000\nSzűcs Győző 2 2 000\n"
                          "A összesen (2 fő): 3 000\nSzervezet: B\nSzűcs Győző 3 3 000\n"
                          "B összesen (1 fő): 3 000\nMindösszesen: 6 000\n"
                          "ZANTOVAR 2025.03.31 1/1. oldal"});
    EXPECT_FALSE(pages(list, data, {.summaryOnly = true})[0].contains("Szűcs"));
    EXPECT_TRUE(pages(list, data, {.summaryOnly = true})[0].contains("A összesen (2 fő): 3 000"));
    EXPECT_TRUE(pages(list, {"berek", payments(0)})[0].contains("Nincs listázható adat."));
}

TEST_F(Layouts, ALongListRepeatsItsCaptionsAndLosesNoRow)
{
    // The 180 rows fill four pages. Counting over all pages joined shows that no row is lost or
    // printed twice at a break, and the total is 1 000 * 180 * 181 / 2 = 16 290 000.
    const QStringList all = pages(list, {"berek", payments(180)});
    ASSERT_EQ(all.size(), 4);
    for (int page = 0; page < 4; ++page) {
        EXPECT_EQ(all[page].count("Név Bér"), 1);
        EXPECT_TRUE(all[page].endsWith(QString("%1/4. oldal").arg(page + 1)));
    }
    EXPECT_EQ(all.join('\n').count("Szűcs Győző"), 180);
    EXPECT_TRUE(all.last().contains("Mindösszesen: 16 290 000"));
}

TEST_F(Layouts, EachPersonGetsOnlyTheirOwnChildRowsHeadAndPageNumbers)
{
    std::vector<Zantovar> people(3);
    // Children are matched by azon to zan11 and stand in mixed order, so person 2 has to collect 5
    // and 6 from around person 1's 7.
    DataTable items{{{"azon", FieldType::Text, 11}, {"osszeg", FieldType::Number, 9}}, {{"2", 5}, {"1", 7}, {"2", 6}}};
    for (int n = 0; n < 3; ++n) {
        people[n].zan11 = QString::number(n + 1);
        people[n].zan12 = QString(QChar('A' + n));
    }
    const QString layout = "page head\n  text | {zan12} {report.page}/{report.pages}\npage foot\n"
                           "each restart\n"
                           "  each tetel\n    text | {report.row}. {osszeg}\n    empty\n      text | nincs\n"
                           "  if count(tetel) > 1\n    page break\n"
                           "  text | {sum(tetel, osszeg * 2)}, {tetel.osszeg}\n";
    // Person 2 has two items, so the page break applies to B alone, whose pages run 1/2 and 2/2
    // because restart begins the numbering anew. There the sum is (5 + 6) * 2 = 22, and
    // tetel.osszeg outside the inner loop reads the first child row, 5. Person 3 has no items and
    // gets the empty branch and zeros.
    const QStringList expected{"A 1/1\n1. 7\n14, 7", "B 1/2\n1. 5\n2. 6", "B 2/2\n22, 5", "C 1/1\nnincs\n0, 0"};
    ReportData data("zantovar", people);
    data.child("tetel", items, "azon", "zan11");
    EXPECT_EQ(pages(layout, data), expected);

    // The same child rows made for each person only when the layout reaches them.
    ReportData made("zantovar", people);
    int makings = 0;
    made.childPerRow("tetel", [&](int row) {
        ++makings;
        DataTable own{items.fields, {}};
        for (const std::vector<Value>& item : items.rows) {
            // A negative row stands for no person: people must not be indexed with it, and the
            // table keeps its fields but gets no rows.
            if (row >= 0 && item[0] == people[row].zan11)
                own.rows.push_back(item);
        }
        return ReportTable(own);
    });
    EXPECT_EQ(pages(layout, made), expected);
    // Once a person, and once more outside the walk, in each of the four renderings that pages() makes.
    EXPECT_LE(makings, 4 * (3 + 1));
}

TEST_F(Layouts, TextsFormatsAndControl)
{
    ReportData data("berek", payments(3));
    data.set("szűrés", "**{x}|").set("nap", Date(2025, 3, 1));
    // Some points are easy to lose. The z format prints nothing for zero. Braces, bars and
    // asterisks inside a value stay as they are, while ** in the layout is markup. sum(berek, ber)
    // takes in all rows in spite of the where, so both lines end in 6 000. The repeat leaves out
    // column 2, and the others add up to 6 000 and 18 000.
    const std::pair<QString, QString> cases[] = {
        {"text | {-1234.5:2} {2025:plain} {0:z}{1500:ft} {nap:long} {.t.}",
         "-1 234,50 2025 1 500 Ft 2025. március 1. Igen"},
        {"text | {m.szűrés} \\| **fifi** {\"a|b:c\"}", "**{x}| | fifi a|b:c"},
        {"let dupla = 2 * ber\neach where={ber > 1000}\n  text | {dupla} {sum(berek, ber)}",
         "4 000 6 000\n6 000 6 000"},
        {"if .f.\n  text | a\nelse if .f.\n  text | b\nelse\n  text | c", "c"},
        {"define sor\n  | $1 | $2\nuse sor | a | b", "a b"},
        {"table\n  repeat i 1 3\n    column 20 sum when={i # 2} | n{i} | {field(\"ber\") * i}",
         "n1 n3\n1 000 3 000\n2 000 6 000\n3 000 9 000\n6 000 18 000"},
        {"grid 6, *\n  | {123456789} | x", "123 456 789 x"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(pages(bare + text, data), QStringList{expected});
}

TEST_F(Layouts, ParagraphsAndOverlongCellsFlowOverPagesWhole)
{
    ReportData data;
    data.set("memo", QString("szerződő felek ").repeated(1500));
    for (const QString text : {"text justify | {memo}", "grid 60 frame, *\n  | {memo} | x"}) {
        const QStringList all = pages(bare + text, data);
        EXPECT_GT(all.size(), 1);
        EXPECT_EQ(all.join(' ').count("szerződő"), 1500);
    }
}

TEST_F(Layouts, FixedPositionsAndLandscapeReachThePdf)
{
    pages(bare + "paper A4 landscape\nat 254 100 | itt", {});
    const QString boxes = test::outputOf("pdftotext", {"-bbox", path, "-"});
    EXPECT_TRUE(boxes.contains("width=\"842.0"));
    // 254 mm is 10 inches, which is 720 points, the unit of the box list. The width of 842 points
    // is the long side of A4, so the page did turn.
    EXPECT_NEAR(boxes.section("xMin=\"", 1).section('"', 0, 0).toDouble(), 720, 0.5);
}

TEST_F(Layouts, PlainTextKeepsColumnsAndPageLength)
{
    const auto layout = layouts.parse("proba.rpt", bare + "table\n  column | Név | {nev}\n  column sum | Bér | {ber}");
    // With 30 characters a line and five lines a page, the captions, the rule and three rows fill
    // the first page. The second repeats the captions and has room for the last row, a rule and
    // the total. The form feed stands between pages, not after the last.
    EXPECT_EQ(report::renderText(*layout, {"berek", payments(4)}, clock, 30, 5), "Név                        Bér\r\n"
                                                                                 "------------------------------\r\n"
                                                                                 "Szűcs Győző 1            1 000\r\n"
                                                                                 "Szűcs Győző 2            2 000\r\n"
                                                                                 "Szűcs Győző 3            3 000\r\n\f"
                                                                                 "Név                        Bér\r\n"
                                                                                 "------------------------------\r\n"
                                                                                 "Szűcs Győző 4            4 000\r\n"
                                                                                 "------------------------------\r\n"
                                                                                 "Összesen:               10 000\r\n");
}

TEST_F(Layouts, AMistakeNamesItsFileAndLine)
{
    for (const QString second : {"txet | a", "text | {1 +}", "text | {nev", "text felkover | a", "text | {nincs}",
                                 "column | a | b", "use semmi", "include semmi", "each semmi", "else", "  text | {1:q}",
                                 "text | {kor}", "space", "text size=x | a", "paper B7", "text | {1 / 0}"}) {
        try {
            render("let kor = kor\n" + second, {"berek", payments(1)});
            ADD_FAILURE() << second.toStdString();
        } catch (const Error& error) {
            EXPECT_TRUE(error.message().contains("proba.rpt, 2. sor")) << error.what();
        }
    }
    // A block that uses itself has to end in an error instead of endless recursion.
    EXPECT_THROW(render("define a\n  use a\nuse a", {}), report::LayoutError);
}

TEST_F(Layouts, EveryShippedLayoutParses)
{
    ASSERT_FALSE(layouts.names().isEmpty());
    for (const QString& name : layouts.names())
        EXPECT_NO_THROW(layouts.load(name));
}

TEST_F(Layouts, AProtectedPdfOpensOnlyWithItsPassword)
{
    report::writePdf(render(list, {"berek", payments(1)}), path, {.password = "8123456789"});
    EXPECT_TRUE(test::pdfText(path, "8123456789").contains("Szűcs Győző"));
    EXPECT_THROW(test::pdfText(path), Error);
    EXPECT_THROW(test::pdfText(path, "1"), Error);
    EXPECT_TRUE(test::outputOf("qpdf", {"--password=8123456789", "--check", path}).contains("AESv3"));
    EXPECT_TRUE(test::outputOf("pdffonts", {"-upw", "8123456789", path}).section('\n', 2, 2).contains(" yes "));
}

TEST_F(Layouts, AFailedWriteIsReportedAndLeavesTheEarlierFile)
{
    const report::Document document = render(list, {"berek", payments(1)});
    EXPECT_THROW(report::writePdf(document, folder.filePath("nincs/ilyen.pdf")), Error);
    writeFile(path, QByteArray("nem PDF"));
    // Appending needs an existing PDF to add to. This file holds plain text, so the write fails,
    // and the text must still be there afterwards.
    EXPECT_THROW(report::writePdf(document, path, {.append = true}), Error);
    EXPECT_EQ(readFile(path), "nem PDF");
}

} // namespace
} // namespace zan
