#include "core/clock.h"
#include "core/error.h"
#include "core/safe_file.h"
#include "kit/printing.h"
#include "support/folders.h"
#include "support/pdf_text.h"
#include "support/scripted_prompter.h"

#include <QAction>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>

namespace zan {
namespace {

struct PrintingTest : testing::Test {
    PrintingTest()
    {
        for (const QString name : {"common.inc", "szoveg.rpt"})
            copyFile(test::shareFolder() + "/reports/" + name, folder.filePath(name));
        writeFile(layoutPath, QByteArray("printer | Pénztár\neach new-page\n  text | {m.ki} {n}\n"));
        printing.setPrinter(Printing::builtInPdfPrinter());
        printing.setPdfFolder(folder.filePath("pdf"));
        printing.commonData = [] { return ReportData().set("ki", "közös"); };
    }

    static ReportData rows(int count)
    {
        DataTable table{{{"n", FieldType::Number, 5}}};
        for (int n = 1; n <= count; ++n)
            table.rows.push_back({n});
        return {"sorok", table};
    }

    /// Acts once a modal window of that class is up.
    template <class Dialog>
    void whenShown(const std::function<void(Dialog&)>& act)
    {
        QTimer::singleShot(0, &timerOwner, [this, act] {
            if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget()))
                act(*dialog);
            else
                whenShown(act);
        });
    }

    void willChooseFile(
        const QString& path, const std::function<void()>& then = [] {})
    {
        whenShown<QFileDialog>([path, then](QFileDialog& dialog) {
            dialog.findChild<QLineEdit*>("fileNameEdit")->setText(path);
            static_cast<QDialog&>(dialog).accept();
            then();
        });
    }

    QObject timerOwner;
    QTemporaryDir folder;
    QString layoutPath = folder.filePath("lista.rpt");
    ScriptedPrompter prompter;
    FixedClock clock{Date(2025, 3, 31), QTime(14, 5, 9)};
    Printing printing{folder.path(), nullptr, prompter, clock};
};

TEST_F(PrintingTest, PdfFilesAreNamedByTheRule)
{
    EXPECT_EQ(printing.togglePreview(), "Nyomtatási kép kikapcsolva");
    prompter.willChoose(1);
    whenShown<QDialog>([](QDialog& choice) { choice.accept(); });
    printing.choosePrinter();
    EXPECT_EQ(printing.run("lista", rows(1)).pdfFile, folder.filePath("pdf/lista_20250331_140509.pdf"));
    EXPECT_EQ(printing.run("lista", rows(1)).pdfFile, folder.filePath("pdf/lista_20250331_140509_2.pdf"));

    const PrintResult result =
        printing.run("reports\\LISTA", rows(1),
                     {.naming = PdfNaming::WithDocumentPart, .documentPart = "../Kő#202503", .password = "1"});
    EXPECT_EQ(result.pdfFile, folder.filePath("pdf/lista_.._Kő#202503.pdf"));
    EXPECT_TRUE(test::pdfText(result.pdfFile, "1").startsWith("közös 1"));
    EXPECT_FALSE(printing.run("lista", rows(0)));
    EXPECT_THROW(printing.run("nincs", rows(1)), Error);

    printing.setPrinter("Nincs ilyen nyomtató");
    EXPECT_THROW(printing.run("lista", rows(1)), Error);
}

TEST_F(PrintingTest, ListsCanBeJoinedInOneFile)
{
    const QString path = folder.filePath("egyben.pdf");
    printing.setPreview(false);
    printing.setPdfNaming(PdfNaming::Join);
    willChooseFile(path);
    printing.run("lista", rows(1));
    willChooseFile(path);
    prompter.willChoose(1);
    printing.printText("Napló", "a\tb\r\n\fc\r\n");

    const QStringList pages = test::pdfPages(path);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].startsWith("közös 1\n") && pages[1].startsWith("a b\n") && pages[2].startsWith("c\n"));
}

TEST_F(PrintingTest, ThePreviewPagesZoomsAndSaves)
{
    const QString path = folder.filePath("mentett.pdf");
    std::function<void(QDialog&)> use = [&](QDialog& preview) {
        const auto press = [&](const char* name) { preview.findChild<QAction*>(name)->trigger(); };
        if (!preview.findChild<QAction*>("cmdSave")->isEnabled())
            return whenShown(use);
        const auto* page = preview.findChild<QSpinBox*>("spPage");
        EXPECT_EQ(preview.windowTitle(), "Nyomtatási kép");
        EXPECT_TRUE(preview.isMaximized());
        press("cmdEnd");
        press("cmdPrev");
        press("cmdZoomIn");
        EXPECT_EQ(page->value(), 4);
        EXPECT_EQ(preview.findChild<QComboBox*>("cboZoom")->currentText(), "125%");
        willChooseFile(path);
        press("cmdSave");
        press("cmdExit");
    };
    whenShown(use);
    EXPECT_EQ(printing.run("lista", rows(5)).pdfFile, path);
    EXPECT_EQ(test::pdfPages(path).size(), 5);
}

TEST_F(PrintingTest, TheEditorSavesOnlyASoundLayout)
{
    const QByteArray before = readFile(layoutPath);
    const std::function<void(QDialog&)> edit = [&](QDialog& editor) {
        auto* text = editor.findChild<QPlainTextEdit*>();
        text->setPlainText("title | Új\nrossz\ntext | a\n");
        editor.findChild<QPushButton*>("cmdSave")->click();
        EXPECT_TRUE(editor.findChild<QLabel*>("lblMessage")->text().contains("lista.rpt, 2. sor"));
        EXPECT_EQ(text->textCursor().blockNumber(), 1);
        EXPECT_EQ(readFile(layoutPath), before);
        text->setPlainText("title | Új\n");
        editor.findChild<QPushButton*>("cmdSave")->click();
        editor.reject();
    };
    prompter.willAnswer(Answer::No);
    willChooseFile(layoutPath, [&] { whenShown(edit); });
    printing.editLayout();
    EXPECT_EQ(readFile(layoutPath), "title | Új\n");
}

TEST_F(PrintingTest, TheCleanerDisablesTheStoredPrinterUnlessTheFileIsReadOnly)
{
    QFile::setPermissions(layoutPath, QFile::ReadOwner);
    printing.reportcleaner(layoutPath);
    EXPECT_TRUE(prompter.texts.isEmpty());

    QFile::setPermissions(layoutPath, QFile::ReadOwner | QFile::WriteOwner);
    printing.reportcleaner(layoutPath);
    EXPECT_TRUE(readFile(layoutPath).startsWith("# printer | "));
    EXPECT_TRUE(prompter.said("lista.rpt nyomtatóbeállítása törölve"));
}

} // namespace
} // namespace zan
