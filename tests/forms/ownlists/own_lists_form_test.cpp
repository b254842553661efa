#include "core/safe_file.h"
#include "files/dbase.h"
#include "forms/ownlists/own_lists_form.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "payroll/ownlists/line_terms.h"
#include "rows/zanlst.h"
#include "support/pdf_text.h"

namespace zan::test {
namespace {

using namespace ownlists;

Zanlst listOfNames(const QString& name, const QString& condition)
{
    Zanlst list;
    list.lst13 = name;
    list.lst12 = 40;
    list.lst16 = "Személy neve";
    list.lst18 = "zantovar";
    list.lst19 = "ZAN12";
    list.lst27 = fieldTerm("ZANTOVAR.ZAN12", "40", 0, "");
    list.lst29 = condition;
    list.lst30 =
        condition.isEmpty() ? "Leválogatási szempont nincs megadva" : "Személy neve egyenlő fix paraméter(Kis) ";
    return list;
}

TEST(OwnListsForm, ShowsTheRowsOfEachDefinitionPrintsThemAndWritesTheTransferFile)
{
    TestWorkspace workspace;
    for (const char* name : {"Kiss Béla", "Akis Éva", "Kis Anna"})
        workspace.data.addEmployee(name);
    Database& db = workspace.db();
    db.insert(listOfNames("Kis nevűek", "ZANTOVAR.ZAN12=\"Kis\""));
    db.insert(listOfNames("Mindenki", ""));
    db.insert(listOfNames("Hibás", "zan12 = \"a\" .OR. ZAP()"));
    Zanlst unbuilt = listOfNames("Üres", "");
    unbuilt.lst27.clear();
    db.insert(unbuilt);

    Window& form = workspace.open("zangelis");
    EXPECT_EQ(columnTexts(form, "Racs1", 0), QStringList({"Hibás", "Kis nevűek", "Mindenki"}));
    EXPECT_TRUE(child<QLabel>(form, "lblHiba").text().contains("ZAP"));
    EXPECT_TRUE(columnTexts(form, "Racs2", 0).isEmpty());
    click(form, "cmdNext");
    picture(form, "zangelis");
    EXPECT_EQ(columnTexts(form, "Racs2", 0).replaceInStrings(QRegularExpression(" +$"), ""),
              QStringList({"Kis Anna", "Kiss Béla"}));
    click(form, "cmdPrint");
    EXPECT_TRUE(pdfText(workspace.pdfFolder() + "/zangelis.pdf").contains("Kiss Béla"));
    EXPECT_FALSE(pdfText(workspace.pdfFolder() + "/zangelis.pdf").contains("Akis"));

    choose(form, "optOrient", "Export");
    click(form, "cmdEdit");
    EXPECT_FALSE(form.isEditing());
    EXPECT_EQ(workspace.user.lastText(), "Kis nevűek lista export kész!");
    click(form, "cmdMark");
    click(form, "cmdMark");
    click(form, "cmdEdit");
    // The second mark was on the last row, so the bar went up again.
    EXPECT_EQ(workspace.user.lastText(), "2 db lista export kész!");
    picture(form, "zangelis-export");
    const DataTable transferred = readDbase(workspace.installation().resolve("zanlst.inp"));
    ASSERT_EQ(transferred.rows.size(), 2u);
    EXPECT_EQ(transferred.at(1, "lst13"), Value("Mindenki"));
    EXPECT_EQ(transferred.at(1, "lst27").text(), db.from<Zanlst>().first()->lst27);
}

} // namespace
} // namespace zan::test
