/*
 * Checks printouts that concern more than one company of an installation: the yearly statistics
 * and the nyenyilap sheet with its electronic layouts. The fixture sets a proprietor's company
 * beside the sample one, with one row of each kind it needs. Answers are queued on workspace.user
 * before openForm(), which uses them up in order. The PDFs are then found by layout name and read
 * as text.
 */
#include "files/table_export.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "payroll/company/company_statistics.h"
#include "payroll/company/registry.h"
#include "support/further_company.h"
#include "support/pdf_text.h"

namespace zan::test {
namespace {

class CompanyPrintoutsTest : public testing::Test {
protected:
    // Fills the second company through a Company object that lives only as long as the
    // constructor. The 1000 stored for month 02 must reappear as felho02 in the statistics, and
    // the digits of zan137 on the printed sheets.
    CompanyPrintoutsTest()
    {
        Company further(workspace.installation(), proprietor);
        Zantovar owner = workspace.data.plainEmployee("Kiss Pál");
        owner.zan137 = "123456788";
        further.db().insert(owner);
        further.db().append("zanalk", {{{"alk11"}, {"alk28"}}, {{owner.zan11, "60"}}});
        further.db().append("adobev", {{{"adt10"}}, {1000, {Value("02")}}});
    }

    TestWorkspace workspace{2025, Content::Sample};
    // Built from workspace.data, so it has to stay declared after workspace.
    Alkalmazo proprietor = addCompany(workspace.data, "kiss", "Kiss Pál e.v.");
};

TEST_F(CompanyPrintoutsTest, TheStatisticsCountEachCompanyAndHoldAnyNumber)
{
    const DataTable table = companyStatistics(Registry(workspace.installation()), 2025, workspace.user);
    ASSERT_EQ(table.rows.size(), 2U);
    // The order of the two rows is left open: the proprietor's row is found by its name, and the
    // other one is then 1 - own.
    const int own = table.at(0, "fnev") == Value(proprietor.fnev) ? 0 : 1;
    for (const char* column : {"aktiv", "evall", "alk", "dupla", "egysz_fogl", "hberes"})
        EXPECT_EQ(table.at(own, column), Value(1)) << column;
    EXPECT_EQ(table.at(own, "felho02"), Value(1000));
    EXPECT_EQ(table.at(1 - own, "felho02"), Value(0));
    EXPECT_EQ(table.at(1 - own, "alk"), Value(4));

    inNextDialog([](QWidget& preview) { picture(preview, "zanlibs"), preview.close(); });
    workspace.openForm("zanlibs", {.key = 2025});
    EXPECT_EQ(QDir(workspace.installation().folder()).entryList({"* # *2025.xls", "* # *.txt"}).size(), 2);
}

TEST_F(CompanyPrintoutsTest, AProprietorGetsHisOwnElectronicSheetAndPaperIsTheDefault)
{
    const auto textOf = [&](const char* layout) { return pdfText(workspace.pdfFolder() + '/' + layout + ".pdf"); };
    const FormArguments arguments{.key = 2025, .extra = {proprietor.recno}};
    // The pair of answers decides the layout: No and No print nyenyilap, Yes and Yes the sheets
    // enyenyilap1 and enyenyilap2, and No and Yes, further down, enyenyilap3.
    workspace.user.willAnswer(Answer::No).willAnswer(Answer::No);
    workspace.openForm("nyenyilap", arguments);
    EXPECT_TRUE(textOf("nyenyilap").contains("1 fő"));

    workspace.user.willAnswer(Answer::Yes).willAnswer(Answer::Yes);
    workspace.openForm("nyenyilap", arguments);
    EXPECT_TRUE(textOf("enyenyilap1").contains("123 456 788"));
    EXPECT_FALSE(textOf("enyenyilap2").contains("Kiss Pál e.v."));

    Registry registry(workspace.installation());
    // Without a condition both updates reach all rows of Alkalmazo, the employer's among them. His
    // sheet must then show the name and number of the company that mnyp_dir points to.
    registry.db().setAll(registry.db().from<Alkalmazo>(), &Alkalmazo::mnyp_dir, proprietor.dir);
    registry.db().setAll(registry.db().from<Alkalmazo>(), &Alkalmazo::kapcsolat, "Kiss Pál");
    workspace.user.willAnswer(Answer::No).willAnswer(Answer::Yes);
    workspace.openForm("nyenyilap", {.key = 2025, .extra = {workspace.company().employer().recno}});
    EXPECT_TRUE(textOf("enyenyilap3").contains("Kiss Pál e.v.") && textOf("enyenyilap3").contains("123456788"));
}

TEST(CompanyPrintouts, AnEmployerWithoutInsuredDeclaresSoInAYearOfTheNegativeDeclaration)
{
    TestWorkspace workspace{2025};
    // The workspace itself is of 2025, so the form has to go by its arguments, the key 2005 and
    // the recno of that year's row.
    const Alkalmazo older = addYear(workspace.data, 2005);
    workspace.user.willAnswer(Answer::No).willAnswer(Answer::Yes).willAnswer(Answer::No);
    workspace.openForm("nyenyilap", {.key = 2005, .extra = {older.recno}});
    EXPECT_TRUE(workspace.user.said("Nemleges nyilatkozat?"));
    const QString text = pdfText(workspace.pdfFolder() + "/nenyilap.pdf");
    for (const char* whole :
         {"Nemleges nyilatkozat", "Próba Kft.", "Kijelentem, hogy az évben nem foglalkoztattam olyan biztosítottat"})
        EXPECT_TRUE(text.contains(whole)) << whole << "\n" << text.toStdString();
}

} // namespace
} // namespace zan::test
