/*
 * Opens two modal dialogs of the leaver forms, drives them with scripted gestures and checks what
 * they hand back. A script has to be registered with inNextDialog before exec(), because exec()
 * returns once the dialog is closed. The document dialog takes its presets from a LeaverDocuments
 * and leaves its result in the same struct; the name range dialog fills a filter, which
 * employeesInNameRange then applies to the rows made by reportRow.
 */
#include "core/safe_file.h"
#include "forms/employees/leaver_dialogs.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "rows/adobev.h"

namespace zan::test {
namespace {

using employees::LeaverDocuments;

class LeaverDialogs : public testing::Test {
protected:
    // The Adobev row refers to the person through zan11. The range query lists people by such
    // rows, and the month decides whether a row counts.
    void reportRow(const QString& name, const QString& month = "M3")
    {
        Zantovar person = workspace.data.plainEmployee(name);
        db.insert(person);
        Adobev row = db.newRow<Adobev>();
        row.zan11 = person.zan11;
        row.adt10 = month;
        db.insert(row);
    }
    QStringList inRange(const QString& from, const QString& until)
    {
        lists::PersonFilter szuro;
        inNextDialog([&](QWidget& dialog) {
            // An empty bound leaves the box as the dialog set it.
            if (!from.isEmpty())
                choose(dialog, "cboNevtol", from);
            if (!until.isEmpty())
                choose(dialog, "cboNevig", until);
            picture(dialog, "zanfilter");
            click(dialog, "cmdOk");
        });
        EXPECT_TRUE(employees::NameRangeDialog(workspace, szuro).exec());
        QStringList names;
        for (const Zantovar& person : employees::employeesInNameRange(db, szuro))
            names << person.zan12;
        return names;
    }

    TestWorkspace workspace{2024};
    Database& db = workspace.db();
};

TEST_F(LeaverDialogs, WithoutTheNewerCertificatesLayoutTheOlderOnesAreOffered)
{
    LeaverDocuments chosen{.lmillap = true, .datum = {2024, 3, 15}};
    inNextDialog([](QWidget& dialog) {
        EXPECT_TRUE(control(dialog, "chkMillap").takesInput());
        EXPECT_EQ(dialog.findChild<QWidget*>("chkFoglig"), nullptr);
        EXPECT_EQ(dialog.findChild<QWidget*>("chkDatum"), nullptr) << "not a student cooperative";
        click(dialog, "chkAdatlap");
        click(dialog, "cmdOk");
    });
    EXPECT_TRUE(employees::LeaverDocumentsDialog(workspace, chosen).exec());
    EXPECT_TRUE(chosen.ladatlap && chosen.lmillap);
}

TEST_F(LeaverDialogs, WithTheNewerCertificatesLayoutTheOlderOnesAreDisabledAndCancelChoosesNothing)
{
    LeaverDocuments chosen{.ladatlap = true, .lmillap = true, .datum = {2024, 3, 15}};
    makeFolder(workspace.data.installation().folder() + "/reports");
    // This layout sets the test apart from the one above, so it is written before the dialog is
    // constructed.
    writeFile(workspace.data.installation().folder() + "/reports/igazolas4.rpt", "text | Igazolás\n");
    inNextDialog([](QWidget& dialog) {
        EXPECT_FALSE(control(dialog, "chkMillap").takesInput());
        picture(dialog, "kivalaszt");
        click(dialog, "chkFoglig");
        press(dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(employees::LeaverDocumentsDialog(workspace, chosen).exec());
    // Both presets went in as true, so cancelling has to clear them, not just leave them alone.
    EXPECT_FALSE(chosen.ladatlap || chosen.lmillap || chosen.lfogligazolas) << "Cancel chooses nothing";
}

TEST_F(LeaverDialogs, TheUpperNameAdmitsTheNamesThatBeginWithIt)
{
    for (const char* name : {"AA", "AB", "ABC", "AC"})
        reportRow(name);
    reportRow("AAB", "03"); // no "M3" row
    EXPECT_EQ(inRange("", ""), QStringList({"AA", "AB", "ABC", "AC"}));
    // "ABC" sorts after "AB" but begins with it, so it is in; "AC" is out.
    EXPECT_EQ(inRange("", "AB"), QStringList({"AA", "AB", "ABC"}));
    EXPECT_EQ(inRange("AB", ""), QStringList({"AB", "ABC", "AC"}));
}

} // namespace
} // namespace zan::test
