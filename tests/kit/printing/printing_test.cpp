/*
 * Prints small reports into a temporary folder with a fixed clock and scripted answers, then reads
 * the PDF or layout text back to check it. The fixture writes a short layout and selects the
 * built-in PDF printer; a test then sets naming, preview or answers before it prints. Dialog steps
 * are queued ahead of the call that opens the dialog, since that call returns only after the
 * dialog closes.
 */
#include "core/clock.h"
#include "core/error.h"
#include "core/safe_file.h"
#include "gui_support/gestures.h"
#include "kit/printer_choice.h"
#include "kit/printing.h"
#include "support/folders.h"
#include "support/pdf_text.h"
#include "support/scripted_prompter.h"

#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>

namespace zan::test {
namespace {

struct PrintingTest : testing::Test {
    PrintingTest()
    {
        for (const QString name : {"common.inc", "szoveg.rpt"})
            copyFile(test::shareFolder() + "/reports/" + name, folder.filePath(name));
        // The new-page rule gives one page for each row, so the tests can turn row counts into
        // page counts. A row with n = 1 prints as "közös 1": the first part comes from commonData,
        // the second from the row.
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

    // Members are built in this order: layoutPath needs folder, and printing takes folder,
    // prompter and clock, so it has to stay last.
    QTemporaryDir folder;
    QString layoutPath = folder.filePath("lista.rpt");
    ScriptedPrompter prompter;
    FixedClock clock{Date(2025, 3, 31), QTime(14, 5, 9)};
    Printing printing{folder.path(), nullptr, prompter, clock};
};

TEST_F(PrintingTest, PdfFilesAreNamedByTheRule)
{
    // Preview starts switched on, so this one toggle turns it off and the runs below open no
    // preview window.
    EXPECT_EQ(printing.togglePreview(), "Nyomtatási kép kikapcsolva");
    prompter.willChoose(1);
    inNextDialog([](QWidget& choice) { press(choice, Qt::Key_Return); });
    printing.choosePrinter();
    EXPECT_EQ(printing.run("lista", rows(1)).pdfFile, folder.filePath("pdf/lista_20250331_140509.pdf"));
    // The clock stands still, so the second run arrives at the same name and gets the suffix _2
    // instead of replacing the first file.
    EXPECT_EQ(printing.run("lista", rows(1)).pdfFile, folder.filePath("pdf/lista_20250331_140509_2.pdf"));

    const PrintResult result =
        printing.run("reports\\LISTA", rows(1),
                     {.naming = PdfNaming::WithDocumentPart, .documentPart = "../Kő#202503", .password = "1"});
    // The folder and the capitals of the report name are dropped, leaving lista. The slash in the
    // document part becomes an underscore, which keeps the file in the pdf folder, and this naming
    // adds no date or time.
    EXPECT_EQ(result.pdfFile, folder.filePath("pdf/lista_.._Kő#202503.pdf"));
    EXPECT_TRUE(test::pdfText(result.pdfFile, "1").startsWith("közös 1"));
    EXPECT_FALSE(printing.run("lista", rows(0)));
    EXPECT_THROW(printing.run("nincs", rows(1)), Error);

    printing.setPrinter("Nincs ilyen nyomtató");
    EXPECT_THROW(printing.run("lista", rows(1)), Error);
    // The printer that the user chose for one print comes before the run's.
    EXPECT_FALSE(printing.run("lista", rows(1), {.printer = Printing::builtInPdfPrinter()}).pdfFile.isEmpty());
}

TEST_F(PrintingTest, ListsCanBeJoinedInOneFile)
{
    const QString path = folder.filePath("egyben.pdf");
    printing.setPreview(false);
    printing.setPdfNaming(PdfNaming::Join);
    pickNext(path);
    printing.run("lista", rows(1));
    pickNext(path);
    // The choice is queued only for the second job, when the picked file already exists; its pages
    // then go behind those already there.
    prompter.willChoose(1);
    printing.printText("Napló", "a\tb\r\n\fc\r\n");

    const QStringList pages = test::pdfPages(path);
    // One page comes from the list and two from the text, which the form feed splits. The tab is
    // read back as a single space.
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].startsWith("közös 1\n") && pages[1].startsWith("a b\n") && pages[2].startsWith("c\n"));
}

TEST_F(PrintingTest, ThePrinterIsChosenFromTheKeyboard)
{
    QPrinter office;
    const QStringList names = {Printing::builtInPdfPrinter(), "Iroda", "Raktár"};
    // Only Iroda has settings to offer; the null for the others is what disables cmdPaper once the
    // selection moves down to Raktár.
    const auto settingsOf = [&](const QString& name) { return name == "Iroda" ? &office : nullptr; };
    const WindowContext context{prompter, clock};
    inNextDialog([](QWidget& choice) {
        EXPECT_EQ(choice.windowTitle(), "Nyomtatóbeállítás");
        EXPECT_TRUE(isPressable(choice, "cmdPaper"));
        press(choice, Qt::Key_Down);
        EXPECT_FALSE(isPressable(choice, "cmdPaper"));
        picture(choice, "frmNyomtato");
        checkTabOrder(choice, "frmNyomtato");
        press(choice, Qt::Key_Return);
    });
    EXPECT_EQ(askForPrinter(context, names, "Iroda", settingsOf), "Raktár");
    inNextDialog([](QWidget& choice) {
        press(choice, Qt::Key_Up);
        press(choice, Qt::Key_Escape);
    });
    EXPECT_EQ(askForPrinter(context, names, "Iroda", settingsOf), std::nullopt);
}

TEST_F(PrintingTest, ThePreviewPagesZoomsAndSaves)
{
    const QString path = folder.filePath("mentett.pdf");
    inNextDialog([&](QWidget& preview) {
        EXPECT_EQ(preview.windowTitle(), "Nyomtatási kép");
        EXPECT_TRUE(preview.isMaximized());
        EXPECT_EQ(shown(preview, "lblPages"), "/ 5");
        // There are five pages: End goes to 5 and PageUp back to 4. One zoom step up gives 125%,
        // and two steps down from there give 75%.
        press(preview, Qt::Key_End);
        press(preview, Qt::Key_PageUp);
        press(preview, Qt::Key_Plus, Qt::ShiftModifier);
        EXPECT_EQ(shown(preview, "spPage"), "4");
        EXPECT_EQ(shown(preview, "cboZoom"), "125%");
        press(preview, Qt::Key_Minus);
        press(preview, Qt::Key_Minus);
        press(preview, Qt::Key_Home);
        EXPECT_EQ(shown(preview, "cboZoom"), "75%");
        EXPECT_EQ(shown(preview, "spPage"), "1");
        type(preview, "spPage", "3\n");
        press(preview, Qt::Key_PageDown);
        EXPECT_EQ(shown(preview, "spPage"), "4");
        picture(preview, "frmpreview");
        checkTabOrder(preview, "frmpreview");
        pickNext(path);
        press(preview, Qt::Key_S, Qt::ControlModifier);
        press(preview, Qt::Key_Escape);
    });
    EXPECT_EQ(printing.run("lista", rows(5)).pdfFile, path);
    EXPECT_EQ(test::pdfPages(path).size(), 5);
}

TEST_F(PrintingTest, TheEditorSavesOnlyASoundLayout)
{
    const QByteArray before = readFile(layoutPath);
    const auto textOf = [](QWidget& editor) { return child<QPlainTextEdit>(editor, "edtLayout").toPlainText(); };
    // The answers are used in order. The last two go to the question about unsaved changes, at
    // Escape and at cmdExit, so the first must be used up before then.
    prompter.willAnswer(Answer::No).willAnswer(Answer::Cancel).willAnswer(Answer::No);
    pickNext(layoutPath);
    inNextDialog([&](QWidget& editor) {
        EXPECT_EQ(editor.windowTitle(), "Listakép módosítása - lista.rpt");
        press(editor, Qt::Key_A, Qt::ControlModifier);
        keys(editor, "title | Új\nrossz\ntext | a\n");
        // The second line is no valid layout line, so saving is refused: the cursor goes to that
        // line and the file keeps its bytes.
        press(editor, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(shown(editor, "lblMessage").contains("lista.rpt, 2. sor"));
        EXPECT_EQ(shown(editor, "lblPosition"), "2. sor, 1. oszlop");
        EXPECT_EQ(readFile(layoutPath), before);
        picture(editor, "frmListakep");
        checkTabOrder(editor, "frmListakep");

        press(editor, Qt::Key_A, Qt::ControlModifier);
        keys(editor, "title | Új\n");
        click(editor, "cmdSave");
        EXPECT_EQ(shown(editor, "lblMessage"), "A listakép mentése kész.");
        keys(editor, "\t# más");
        EXPECT_EQ(textOf(editor), "title | Új\n\t# más");
        press(editor, Qt::Key_Escape); // Cancel: the changes stay on screen.
        EXPECT_TRUE(editor.isVisible());
        click(editor, "cmdExit"); // No: they are dropped.
    });
    printing.editLayout();
    EXPECT_EQ(readFile(layoutPath), "title | Új\n");
    EXPECT_TRUE(prompter.said("A listakép megváltozott. Mentsük a módosításokat?"));
}

TEST_F(PrintingTest, TheCleanerDisablesTheStoredPrinterUnlessTheFileIsReadOnly)
{
    // Without write permission the cleaner says nothing. Once permission is restored, the second
    // call turns the printer line into a comment and reports it.
    QFile::setPermissions(layoutPath, QFile::ReadOwner);
    printing.reportcleaner(layoutPath);
    EXPECT_TRUE(prompter.texts.isEmpty());

    QFile::setPermissions(layoutPath, QFile::ReadOwner | QFile::WriteOwner);
    printing.reportcleaner(layoutPath);
    EXPECT_TRUE(readFile(layoutPath).startsWith("# printer | "));
    EXPECT_TRUE(prompter.said("lista.rpt nyomtatóbeállítása törölve"));
}

} // namespace
} // namespace zan::test
