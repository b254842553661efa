/*
 * Exercises the "addzip" form in its different uses (saving, restoring, listing archives, printing
 * the data dictionary, running unattended) and the "StruCheckAll" walk that calls it for one
 * company after another. Dialog steps are queued before the call that opens the dialog, and nested
 * dialogs are queued inside the outer steps. Work that the form leaves for after its closing is
 * done by runWaitingSteps, so results are checked only after that call.
 */
#include "core/safe_file.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "support/further_company.h"
#include "support/pdf_text.h"

#include <QCheckBox>
#include <QPlainTextEdit>

namespace zan::test {
namespace {

TEST(ServiceForm, SavesMailsAndRestores)
{
    TestWorkspace workspace;
    const QString archive = workspace.installation().resolve("zantovar2025.zip");
    const QString log = workspace.installation().resolve("hibanaplo.txt");
    // The log is there beforehand so that its absence after the save proves that the run removed
    // it.
    writeFile(log, "log");
    addCompany(workspace.data, "kft", "Másik Kft.");
    // The stub takes the place of the mail form and records its calls. It is held by reference, so
    // the call made later shows up in it.
    const auto& mails = workspace.stub("email");
    inNextDialog([&](QWidget& form) {
        // After this click OK is blocked and chkPack takes no input; choosing the save option
        // makes OK usable again for the click below.
        click(form, "chkRebuild");
        EXPECT_FALSE(isPressable(form, "cmdOk"));
        EXPECT_FALSE(control(form, "chkPack").takesInput());
        choose(form, "optSzerviz", "mentése");
        EXPECT_EQ(shown(form, "txtHova"), archive);
        control(form, "chkMail").enterValue({});
        picture(form, "addzip");
        click(form, "cmdOk");
    });
    workspace.openForm("addzip");
    workspace.runWaitingSteps();
    ASSERT_EQ(mails.size(), 1U);
    EXPECT_EQ(mails[0].extra, (std::vector<Value>{archive, true}));
    EXPECT_FALSE(QFile::exists(log));

    // This employee is added after the archive was written. The restore must bring back the
    // earlier state, in which Zantovar has no row.
    workspace.data.addEmployee();
    workspace.user.willAnswer(Answer::Yes).willAnswer(Answer::No);
    inNextDialog([&](QWidget& form) {
        choose(form, "optSzerviz", "betöltése");
        click(form, "chkValidate");
        EXPECT_EQ(child<QCheckBox>(form, "chkRebuild").text(), "&Rendezettség: HUNGARY");
        // A file name that does not exist is refused with a message and the form stays open, so
        // the steps can go on.
        type(form, "txtHova", "nincs.zip");
        click(form, "cmdOk");
        EXPECT_TRUE(workspace.user.lastText().contains("nincs.zip mentés file nem létezik!"));

        child(form, "lstHova").setFocus();
        for (int row = 0; row < 10; ++row)
            press(form, Qt::Key_Down);
        EXPECT_EQ(shown(form, "txtHova"), archive);
        // The steps for the list must be queued before the right click that opens it.
        inNextDialog([](QWidget& list) {
            picture(list, "addzip_list");
            press(list, Qt::Key_Escape);
        });
        rightClick(form, "cmdOk");
        click(form, "cmdOk");
    });
    workspace.openForm("addzip");
    workspace.runWaitingSteps();
    EXPECT_FALSE(workspace.db().from<Zantovar>().exists());
    EXPECT_TRUE(child<QPlainTextEdit>(workspace.openWindow("valdbc"), "edtText").toPlainText().contains("hibátlan"));
    EXPECT_EQ(workspace.company().lock().access(), Access::Shared);
}

TEST(ServiceForm, TheAdministratorPrintsTheDataDictionaryAndWritesAStructureFile)
{
    TestWorkspace workspace;
    const QString written = workspace.installation().resolve("zankod.ext");
    inNextDialog([&](QWidget& form) {
        EXPECT_TRUE(child(form, "Container1").isVisible());
        click(form, "chkPreview");
        click(form, "Command1");
        // Queued after the plain click on Command1, so that they serve the list opened by the
        // right click below.
        inNextDialog([&](QWidget& list) {
            picture(list, "addzip_objects");
            const qsizetype row = columnTexts(list, "racs", 4).indexOf("zankod");
            // Stops at -1 (not found) as well as at 0, so at least one Down is needed to reach the
            // table.
            ASSERT_GT(row, 0);
            child(list, "racs").setFocus();
            for (qsizetype down = 0; down < row; ++down)
                press(list, Qt::Key_Down);
            press(list, Qt::Key_Escape);
        });
        // Choice 3 is the caption at index 2, "only the latest table". The list was left on
        // zankod, so that name stands in the caption and zankod.ext is what gets written.
        workspace.user.willChoose(3);
        rightClick(form, "Command1");
        press(form, Qt::Key_Escape);
    });
    workspace.openForm("addzip");
    ASSERT_FALSE(workspace.user.choices.empty());
    EXPECT_EQ(workspace.user.choices.back().captions.value(2), "Csak a legutóbbi tábláról: zankod");
    EXPECT_EQ(workspace.user.choices.back().icon, Icon::Exclamation);
    EXPECT_TRUE(QFile::exists(written));
    const QString text = pdfText(workspace.pdfFolder() + "/dbctofrx.pdf");
    EXPECT_TRUE(text.contains("Adatszótár")) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains("zantovar.db"));
    EXPECT_TRUE(text.contains("Személy neve"));

    // Others do not see the tools.
    workspace.loggedInAs = Role::Ordinary;
    inNextDialog([&](QWidget& form) {
        EXPECT_FALSE(child(form, "Container1").isVisible());
        press(form, Qt::Key_Escape);
    });
    workspace.openForm("addzip");
}

TEST(ServiceForm, TheListShowsEachArchivesDateAndSizeAndTheCopyKeptAtTheLastOverwrite)
{
    TestWorkspace workspace;
    // The bytes begin with the signature of a zip file. 4 + 3000 = 3004 bytes are shown as "3 KB".
    const QByteArray zip = QByteArray("PK\x03\x04", 4) + QByteArray(3000, 'x');
    writeFile(workspace.installation().resolve("mentés.zip"), zip);
    writeFile(workspace.installation().resolve("mentés.bak"), zip);
    // It has the same extension as the kept copy but no zip signature, so the content and not the
    // name must keep it out of the list.
    writeFile(workspace.installation().resolve("jegyzet.bak"), "no archive");
    QFile dated(workspace.installation().resolve("mentés.zip"));
    ASSERT_TRUE(dated.open(QIODevice::ReadWrite));
    // Qt sets a file time only on an open file; ReadWrite opens it without emptying it. The fixed
    // time makes the text of the date column exact.
    dated.setFileTime(QDateTime({2025, 3, 14}, {16, 5}), QFileDevice::FileModificationTime);
    dated.close();
    inNextDialog([&](QWidget& form) {
        choose(form, "optSzerviz", "betöltése");
        const QStringList names = columnTexts(form, "lstHova", 0);
        EXPECT_TRUE(names.contains("mentés.zip") && names.contains("mentés.bak"));
        EXPECT_FALSE(names.contains("jegyzet.bak"));
        const qsizetype at = names.indexOf("mentés.zip");
        EXPECT_EQ(columnTexts(form, "lstHova", 1).at(at), "2025.03.14 16:05");
        EXPECT_EQ(columnTexts(form, "lstHova", 2).at(at), "3 KB");
        press(form, Qt::Key_Escape);
    });
    workspace.openForm("addzip");
}

TEST(ServiceForm, EnterOnAFolderGoesIntoIt)
{
    TestWorkspace workspace;
    inNextDialog([&](QWidget& form) {
        choose(form, "optSzerviz", "mentése");
        child(form, "lstHova").setFocus();
        // One Down reaches the data folder; Enter goes into it, and the proposed archive name
        // follows into that folder.
        press(form, Qt::Key_Down);
        press(form, Qt::Key_Return);
        EXPECT_EQ(shown(form, "txtHova"), workspace.installation().resolve("data/zantovar2025.zip"));
        press(form, Qt::Key_Escape);
    });
    workspace.openForm("addzip");
}

TEST(ServiceForm, RunsByItselfWithAnArgumentOnceNobodyElseHasTheCompany)
{
    TestWorkspace workspace;
    const QString report = workspace.installation().resolve("valdbc.txt");
    // A second shared lock keeps the form from getting the company alone. The pointer lets the
    // test release it between the two runs.
    auto other = std::make_unique<CompanyLock>(workspace.company().folder(), Access::Shared);
    workspace.openForm("addzip", {.extra = {1}});
    EXPECT_TRUE(workspace.user.lastText().contains("kizárólagos használatra"));
    EXPECT_FALSE(QFile::exists(report));

    other.reset();
    // With the argument no dialog steps are needed: the result goes to valdbc.txt, and no valdbc
    // window is left open.
    workspace.openForm("addzip", {.extra = {1}});
    workspace.runWaitingSteps();
    EXPECT_TRUE(QFile::exists(report));
    EXPECT_FALSE(workspace.isOpen("valdbc"));
    EXPECT_EQ(workspace.company().lock().access(), Access::Shared);
}

TEST(AllCompaniesCheck, WalksTheChosenYearAtThePaceOfTheKeys)
{
    TestWorkspace workspace;
    addYear(workspace.data, 2024);
    for (const char* name : {"aa", "ab", "ac", "ad"})
        addCompany(workspace.data, name, name);
    QStringList visits;
    // Instead of running the form, notes which company is open at each call and the number passed
    // to it.
    workspace.addForm("addzip", [&](Workspace&, const FormArguments& arguments) {
        visits << workspace.company().employer().dir + ' ' + QString::number(arguments.extra[0].number().toInt());
        return Value();
    });
    // One set of steps for each pause, used in the order queued. The key is captured by value,
    // because the steps run after the loop has ended.
    for (const Qt::Key key : {Qt::Key_End, Qt::Key_Space, Qt::Key_Home, Qt::Key_Escape}) {
        inNextDialog([key](QWidget& pause) {
            picture(pause, "strucheckall");
            press(pause, key);
        });
    }
    workspace.openForm("StruCheckAll", {.key = 2025});
    // Each number comes from the key of the pause before the visit: 0 for aa as nothing was
    // pressed yet, 6 for ab after End, 0 for ac after Space, 1 for ad after Home.
    EXPECT_EQ(visits.join(", "), R"(data\2025\aa 0, data\2025\ab 6, data\2025\ac 0, data\2025\ad 1)");
}

} // namespace
} // namespace zan::test
