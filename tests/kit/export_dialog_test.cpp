/*
 * Runs the export dialog on a table of one row and checks the written file, the folder list and
 * the folder that is remembered. run() queues the given steps, opens the dialog and returns the
 * path from exportTable, which is empty after Esc.
 */
#include "kit/export_dialog.h"

#include "core/clock.h"
#include "core/safe_file.h"
#include "gui_support/gestures.h"
#include "support/scripted_prompter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zan::test {
namespace {

class Exporting : public testing::Test {
protected:
    // The application object outlives the test, so a folder left in this property would reach the
    // next one.
    ~Exporting() override { qApp->setProperty("wpref_dir", {}); }

    QString run(std::function<void(QWidget&)> steps)
    {
        inNextDialog(std::move(steps));
        return exportTable({user, clock}, {{{"nev", FieldType::Text, 5}}, {{"Győző"}}}, "Saját lista", "zangelis");
    }

    ScriptedPrompter user;
    FixedClock clock{Date(2025, 3, 15)};
    QTemporaryDir folder;
};

TEST_F(Exporting, WritesTheChosenTypeAndCodePageToAnyPath)
{
    const QString written = run([&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Saját lista File export paraméterek");
        EXPECT_EQ(shown(dialog, "cboTipus"), "XLS - MS Excel 5.0");
        EXPECT_EQ(shown(dialog, "txtFile"), QDir::current().filePath("zangelis"));
        choose(dialog, "cboTipus", "TXT - szövegfájl tagolt");
        choose(dialog, "optKodlap", "852 (DOS)");
        // Semicolons are allowed in the name, and the extension is added by the chosen type.
        type(dialog, "txtFile", folder.filePath("a;b;c"));
        click(dialog, "cmdOk");
    });
    EXPECT_EQ(written, folder.filePath("a;b;c.txt"));
    // The text is quoted, ő becomes the byte 8B of code page 852, and the line ends with CR LF.
    EXPECT_EQ(readFile(written), "\"Gy\x8bz\x8b\"\r\n");
    EXPECT_EQ(user.notices, QStringList{"Exportálás..."});
}

TEST_F(Exporting, TheFolderListFollowsTheTypeAndThePickedFolderIsRemembered)
{
    makeFolder(folder.filePath("bérek"));
    writeFile(folder.filePath("régi.XLS"), "x");
    writeFile(folder.filePath("régi.dif"), "x");

    const QString written = run([&](QWidget& dialog) {
        pickNext(folder.filePath("lista"));
        click(dialog, "cmdBrowse");
        // The extension is matched without regard to case, and régi.dif stays out until the type
        // changes.
        EXPECT_EQ(columnTexts(dialog, "lstHova", 0), (QStringList{"[..]", "[bérek]", "régi.XLS"}));
        picture(dialog, "export");
        checkTabOrder(dialog, "export");
        choose(dialog, "cboTipus", "DIF - VisiCalc");
        EXPECT_EQ(columnTexts(dialog, "lstHova", 0).last(), "régi.dif");

        control<Control>(dialog, "lstHova").focus();
        press(dialog, Qt::Key_Down);
        press(dialog, Qt::Key_Return);
        // Entering a folder changes the folder alone; the name `lista` stays.
        EXPECT_EQ(shown(dialog, "txtFile"), folder.filePath("bérek/lista"));
        press(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(written, "");

    run([&](QWidget& dialog) {
        // The folder picked with cmdBrowse is remembered although the dialog was cancelled; the
        // name is the proposed one again.
        EXPECT_EQ(shown(dialog, "txtFile"), folder.filePath("zangelis"));
        choose(dialog, "cboTipus", "MOD - Multiplan 4.01");
        click(dialog, "cmdOk");
    });
    EXPECT_TRUE(user.said("MOD típusú állomány nem készíthető"));
    // The two files are those written at the start, so the refused type has left nothing behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);
}

} // namespace
} // namespace zan::test
