/*
 * Checks how an own list gets from its definition onto a page. choosePrint picks the layout,
 * decides whether the list is summarised and, for printing to a file, sets the page size in
 * characters; listReportData turns the rows read by OwnList into report data, and renderText lays
 * them out with the loaded layout. The table of cases covers the choice alone, while the other
 * tests go through real rows and the shipped layouts.
 */
#include "core/clock.h"
#include "payroll/company/installation.h"
#include "payroll/ownlists/line_terms.h"
#include "payroll/ownlists/list_print.h"
#include "payroll/rules/expression_functions.h"
#include "report/layout_folder.h"
#include "report/render.h"
#include "support/test_company.h"

namespace zan::test {
namespace {

using namespace ownlists;

TEST(ListPrintTest, TheModeTheLinesAndTheSummaryChooseTheLayout)
{
    Zanlst list;
    list.lst12 = 80;
    // The summary layout needs all of these: portrait, a summary in lst31, nothing in lst32 and no
    // second line. In the names, "2" stands with a second line and "f" with landscape. A file
    // print picks its direction by width: 80 characters still go on 63 lines, 81 already turn to
    // landscape with 50. Its page is ten characters wider than the list, so 116 gives 126.
    const struct {
        PrintMode mode;
        int width;
        QString summary, further, second;
        QString layout;
        bool summarised;
        int columns, lines;
    } cases[] = {
        {PrintMode::Portrait, 80, "", "", "", "zangelis", false, 0, 0},
        {PrintMode::Portrait, 80, "ZAN12", "", "", "zangelisql1", true, 0, 0},
        {PrintMode::Portrait, 80, "ZAN12", "x", "", "zangelis", false, 0, 0},
        {PrintMode::Landscape, 80, "ZAN12", "", "", "zangelisf", false, 0, 0},
        {PrintMode::Portrait, 80, "ZAN12", "", "LEV15", "zangelis2", false, 0, 0},
        {PrintMode::Landscape, 80, "", "", "LEV15", "zangelis2f", false, 0, 0},
        {PrintMode::File, 80, "ZAN12", "", "", "zangelis", false, 90, 63},
        {PrintMode::File, 81, "", "", "", "zangelisf", false, 91, 50},
        {PrintMode::File, 116, "", "", "LEV15", "zangelis2f", false, 126, 50},
    };
    // One definition serves all the cases, so every field the choice depends on is set again each
    // time; a value left from the case before would change the layout.
    for (const auto& c : cases) {
        list.lst12 = c.width;
        list.lst31 = c.summary;
        list.lst32 = c.further;
        list.lst28 = c.second;
        const PrintChoice choice = choosePrint(list, c.mode);
        EXPECT_EQ(choice.layout, c.layout) << int(c.mode) << c.width;
        EXPECT_EQ(choice.summarised, c.summarised) << c.layout.toStdString();
        EXPECT_EQ(choice.columns, c.columns);
        EXPECT_EQ(choice.lines, c.lines);
    }
    // An export prints nothing, so it gets no layout, even though the definition still holds the
    // wide two-line list of the last case.
    EXPECT_TRUE(choosePrint(list, PrintMode::Export).layout.isEmpty());
}

TEST(ListPrintTest, EveryLayoutPrintsTheRowsAsText)
{
    TestCompany data;
    // The two people of the "Kis" group are added with another name between them, so that the
    // summary has rows to bring together.
    for (const char* name : {"Kis Anna", "Nagy Béla", "Kis Cecil"})
        data.addEmployee(name);
    const FixedClock clock({2025, 6, 1});
    CompanyScope scope(data.company(), clock);
    Zanlst definition;
    definition.lst13 = "Nevek";
    definition.lst12 = 40;
    definition.lst16 = "Személy neve";
    definition.lst18 = "zantovar";
    definition.lst27 = fieldTerm("ZANTOVAR.ZAN12", "40", 0, "");
    // The first three letters form the group: "Kis" for two people and "Nag" for one. The
    // definition keeps this in both runs, and the flag given to listReportData decides whether it
    // is used.
    definition.lst31 = "LEFT(ZAN12,3)";
    const LayoutFolder layouts(data.installation().shippedFolder("reports"));
    for (const bool summarised : {false, true}) {
        const OwnList list(data.db(), definition, scope);
        const ReportData report = listReportData(list, list.read(), summarised);
        const QString layout = summarised ? "zangelisql1" : "zangelis";
        // The list is 40 characters wide and the page 50, the same margin of ten that choosePrint
        // adds for a file.
        const QString text = report::renderText(*layouts.load(layout), report, clock, 50, 63);
        EXPECT_TRUE(text.contains("Személy neve")) << text.toStdString();
        EXPECT_TRUE(text.contains("Nagy Béla"));
        if (summarised) {
            // Kis Cecil was added last, so standing before Nagy Béla shows that the rows were
            // grouped; the total of 2 is that of the "Kis" group.
            EXPECT_LT(text.indexOf("Kis Cecil"), text.indexOf("Nagy Béla"));
            EXPECT_TRUE(text.contains("Összesen: 2 db"));
        }
    }
    // These three are loaded but not rendered: the check is that the shipped folder has them and
    // that they can be read.
    for (const char* layout : {"zangelisf", "zangelis2", "zangelis2f"})
        EXPECT_NO_THROW(layouts.load(layout)) << layout;
    EXPECT_TRUE(textPrintPath(data.installation(), "zangelis").endsWith("/zangelis.txt"));
}

TEST(ListPrintTest, AWideListPrintsAsTextOnLandscapePagesOf126CharactersBy50Lines)
{
    TestCompany data;
    // Sixty rows cannot fit on a page of 50 lines, so the text has to break at least once. The
    // numbers are padded to two digits, from 00 to 59.
    for (int person = 0; person < 60; ++person)
        data.addEmployee(QString("Dolgozó %1").arg(person, 2, 10, QChar('0')));
    const FixedClock clock({2025, 6, 1});
    CompanyScope scope(data.company(), clock);
    Zanlst definition;
    definition.lst13 = "Széles";
    definition.lst12 = 116;
    definition.lst16 = QString("Személy neve").leftJustified(116);
    definition.lst18 = "zantovar";
    // The terms fill the stated width exactly: 40 + 40 + 13 + 20 characters and three blanks
    // between them make 116. The last term is a plain expression that names no field.
    definition.lst27 = joinTerms({fieldTerm("ZANTOVAR.ZAN12", "40", 0, ""), fieldTerm("ZANTOVAR.ZAN14", "40", 0, ""),
                                  fieldTerm("ZANTOVAR.ZAN11", "13", 0, "9-999999-9999"), "REPLICATE('x',20)"});
    const PrintChoice choice = choosePrint(definition, PrintMode::File);
    ASSERT_EQ(std::tuple(choice.layout, choice.columns, choice.lines), std::tuple(QString("zangelisf"), 126, 50));
    const OwnList list(data.db(), definition, scope);
    const LayoutFolder layouts(data.installation().shippedFolder("reports"));
    const QString text = report::renderText(*layouts.load(choice.layout), listReportData(list, list.read(), false),
                                            clock, choice.columns, choice.lines);
    // A form feed separates the pages in the text.
    const QStringList pages = text.split(u'\f');
    EXPECT_GE(pages.size(), 2);
    for (const QString& page : pages) {
        // Carriage returns are taken out first, or each would count as a character of its line in
        // the width check.
        const QStringList lines = QString(page).remove(u'\r').split(u'\n');
        // A page of 50 lines that ends with a line break splits into 51 pieces, the last one
        // empty.
        EXPECT_LE(lines.size(), 51);
        for (const QString& line : lines)
            EXPECT_LE(line.size(), 126) << line.toStdString();
    }
    // The last person added must be there too, so the rows past the first page are not lost.
    EXPECT_TRUE(text.contains("Dolgozó 59"));
}

} // namespace
} // namespace zan::test
