/*
 * Drives the "import" form over a folder of DBF tables and then checks the imported row in the
 * database. The steps given to inNextDialog are queued first and run while openForm shows the
 * form, so what follows openForm sees the finished import. A second opening under another role
 * must end in a refusal.
 */
#include "core/safe_file.h"
#include "files/dbase.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "rows/zanatut.h"

#include <QListWidget>

namespace zan::test {
namespace {

TEST(ImportForm, TheAdministratorChoosesAFolderAndItsTablesAndImportsThem)
{
    TestWorkspace workspace;
    const QString folder = workspace.installation().resolve("regi");
    makeFolder(folder);
    writeDbase(folder + "/AVEVO.DBF",
               {{{"vaz", FieldType::Text, 4},
                 {"vnev", FieldType::Text, 40},
                 {"vir", FieldType::Text, 4},
                 {"vcim", FieldType::Text, 30},
                 {"vutca", FieldType::Text, 30},
                 {"vbankszam", FieldType::Text, 26},
                 {"vbanknev", FieldType::Text, 30}},
                {{"0001", "Szállító", "", "", "", "", ""}}},
               DbaseFormat::ThreePlus, CodePage::Cp852);
    // A table with a field but no rows makes two files on offer; it stays unselected, so
    // lstSelected must hold one.
    writeDbase(folder + "/SEMMI.DBF", {{{"x", FieldType::Text, 1}}, {}});
    inNextDialog([&](QWidget& form) {
        EXPECT_TRUE(columnTexts(form, "List1", 0).contains("[regi]"));
        child(form, "List1").setFocus();
        const qsizetype row = columnTexts(form, "List1", 0).indexOf("[regi]");
        // One Down per index, counted from row 0: index 2 takes two presses.
        for (qsizetype down = 0; down < row; ++down)
            press(form, Qt::Key_Down);
        press(form, Qt::Key_Return);
        auto& offered = child<QListWidget>(form, "lstSource");
        ASSERT_EQ(offered.count(), 2);
        EXPECT_EQ(offered.item(0)->text(), "AVEVO.DBF");
        offered.item(0)->setSelected(true);
        click(form, "cmdAdd");
        EXPECT_EQ(child<QListWidget>(form, "lstSelected").count(), 1);
        click(form, "chkValidate");
        picture(form, "import");
        click(form, "cmdOK");
    });
    workspace.openForm("import");
    const auto payees = workspace.db().from<Zanatut>().all();
    ASSERT_EQ(payees.size(), 1u);
    EXPECT_EQ(payees[0].atu12, "Szállító");
    EXPECT_TRUE(workspace.user.said("Az importálás befejeződött."));
    // The import must leave the company shared again.
    EXPECT_EQ(workspace.company().lock().access(), Access::Shared);

    // No dialog steps are queued here, because the refusal comes instead of the form.
    workspace.loggedInAs = Role::Privileged;
    workspace.openForm("import");
    EXPECT_EQ(workspace.user.lastText(), "Nincs megfelelő jogosultsága!");
}

} // namespace
} // namespace zan::test
