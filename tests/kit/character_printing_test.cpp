#include "kit/character_printing.h"

#include "core/safe_file.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "kit/cimletek.h"
#include "kit/printing.h"
#include "support/pdf_text.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zan::test {
namespace {

class CharacterLists : public testing::Test {
protected:
    // PATH belongs to the whole process, so without this later tests would search a folder that is
    // gone.
    ~CharacterLists() override { qputenv("PATH", m_searchPath); }

    /// Puts a shell script in the place of the system's spooler.
    void spoolWith(const QString& script)
    {
        // The script first changes to its own folder, so `job` and `arguments` land where the
        // tests look for them.
        writeFile(folder.filePath("lp"), ("#!/bin/sh\ncd \"$(dirname \"$0\")\"\n" + script).toUtf8());
        QFile::setPermissions(folder.filePath("lp"), QFile::ReadOwner | QFile::ExeOwner);
        // The old path stays behind the folder because the script itself needs programs such as
        // cat and dirname.
        qputenv("PATH", folder.path().toUtf8() + ':' + m_searchPath);
    }

    // Queues the check; nothing is compared until the viewer opens. `then` runs while the viewer
    // is still open, so it can queue the steps for the dialog that follows.
    void expectShown(
        const QString& text, std::function<void()> then = [] {})
    {
        inNextDialog([=](QWidget& viewer) {
            EXPECT_EQ(child<QPlainTextEdit>(viewer, "edtText").toPlainText().trimmed(), text);
            then();
            press(viewer, Qt::Key_Escape);
        });
    }

    // The order matters: printing is built from workspace, and list from folder.
    TestWorkspace workspace;
    CharacterPrinting printing{workspace.windowContext(), workspace.printing(), "852"};
    QTemporaryDir folder;
    QString list = folder.filePath("karton.lst");
    CharacterPrinter epson = printinic("EPSON; LX", "852");

private:
    QByteArray m_searchPath = qgetenv("PATH");
};

TEST_F(CharacterLists, AListIsShownUntilTheUserDecidesAndThenSentRaw)
{
    spoolWith("printf '%s|' \"$@\" >arguments; cat >job");
    writeListFile(list, epson.setUp + "Győr\n" + epson.ujlap);

    expectShown("Győr");
    // Choice 2 leaves without printing, so no job file may appear.
    workspace.user.willChoose(2);
    printing.lemlist(list, epson);
    EXPECT_FALSE(QFile::exists(folder.filePath("job")));
    EXPECT_EQ(workspace.user.choices.at(0).preselected, 3);

    // Choice 3 shows the list again, which needs a second viewer queued from within the first;
    // choice 1 then prints.
    expectShown("Győr", [&] { expectShown("Győr"); });
    workspace.user.willChoose(3).willChoose(1);
    printing.lemlist(list, epson);
    // In code page 852 ő is the byte 8B. The line feed goes out as CR LF.
    EXPECT_EQ(readFile(folder.filePath("job")), epson.setUp.toLatin1() + "Gy\x8br\r\n\f");
    EXPECT_EQ(readFile(folder.filePath("arguments")), "-d|EPSON; LX|-t|karton|-o|raw|");
}

TEST_F(CharacterLists, AnEmptyListAndARefusedJobAreReported)
{
    spoolWith("exit 1");
    // The list file does not exist yet: the call returns without a message.
    printing.lemlist(list, epson);
    EXPECT_TRUE(workspace.user.texts.isEmpty());

    writeListFile(list, "");
    expectShown("");
    workspace.user.willChoose(1);
    printing.lemlist(list, epson);
    EXPECT_EQ(workspace.user.lastText(), "Üres a listafile !");

    writeListFile(list, "x");
    expectShown("x");
    workspace.user.willChoose(1);
    EXPECT_THROW(printing.lemlist(list, epson), Error);
}

TEST_F(CharacterLists, APlainListAsksForItsPrinterWhichMayBeThePdfOne)
{
    writeListFile(list, "Szűcs Győző\n");
    expectShown("Szűcs Győző", [] {
        inNextDialog([](QWidget& dialog) {
            picture(dialog, "karprint");
            click(dialog, "cmdOk");
        });
    });
    workspace.user.willChoose(1);
    printing.lemlist(list);

    const QFileInfoList written = QDir(workspace.pdfFolder()).entryInfoList(QDir::Files);
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(pdfText(written[0].filePath()).contains("Szűcs Győző"));
}

TEST_F(CharacterLists, ThePrinterDialogCanSwitchCharacterPrintingOff)
{
    inNextDialog([](QWidget& dialog) { press(dialog, Qt::Key_Escape); });
    const PrinterAnswer cancelled = printing.printpar();
    EXPECT_FALSE(cancelled.printer || cancelled.switchedOff);

    inNextDialog([](QWidget& dialog) {
        click(dialog, "chkKarprint");
        click(dialog, "cmdOk");
    });
    const PrinterAnswer off = printing.printpar();
    EXPECT_TRUE(off.switchedOff && !off.printer);
}

TEST_F(CharacterLists, TheDenominationListEndsWithTheTotal)
{
    Window window(workspace.windowContext(), "cimletek", "Címletezés");
    Cimletek cimletek(window, "Cimletek1");
    window.body().fill(cimletek.list());
    window.show();

    CashDenominations cash;
    // The total is 40 885: two of 20 000, then one each of the seven smallest, 500 + 200 + 100 +
    // 50 + 20 + 10 + 5 = 885.
    cash.cimletez(40'887);
    cimletek.show(cash);
    window.refresh();
    picture(window, "cimletek");
    EXPECT_EQ(columnTexts(window, "Cimletek1", 0).last(), " Összesen:");
    EXPECT_EQ(columnTexts(window, "Cimletek1", 0).first(), "20\u2007000 Ft"); // the thousands apart
    EXPECT_EQ(columnTexts(window, "Cimletek1", 1).join(u'|'), "2|0|0|0|0|1|1|1|1|1|1|1|40\u00a0885");
}

} // namespace
} // namespace zan::test
