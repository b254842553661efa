/*
 * Drives the "atalkot" window with typed keys and clicks, then checks its controls, the tables on
 * disk, the printed PDF and the exported file. Each test builds its own TestWorkspace and adds an
 * employee before opening the window. A month split by a date keeps its first part in
 * files.first() and its second in files.second(), while the grid shows one part of it at a time.
 * Files that should influence the opening are therefore written before the window is opened.
 */
#include "core/code_page.h"
#include "core/safe_file.h"
#include "files/dbase.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "kit/printing.h"
#include "kit/racs.h"
#include "payroll/flatrate/sheet_files.h"
#include "support/pdf_text.h"

#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

namespace zan::test {
namespace {

// Column 0 holds the row names, so column n is month n and 3 is March. Carets around a heading
// mark the month that a typed date splits.
QString heading(QWidget& form, int column)
{
    return child<QTableView>(form, "Racs1").model()->headerData(column, Qt::Horizontal).toString();
}

/// A month's amount of a row of a sheet table as it lies on disk.
Number stored(const QString& path, int row, const char* month)
{
    // The table is read from disk on each call, so a check passes only if the window has already
    // written the typed amount, without waiting for the window to close.
    return readDbase(path).at(row, month).number();
}

TEST(FlatRateForm, FromAFirstOpeningToThePrintOfASplitMonth)
{
    TestWorkspace workspace;
    workspace.alone = true;
    workspace.data.addEmployee("Egyéni Vállalkozó");
    // Taken once for the whole test, because the same two tables are checked in both openings of
    // the window.
    const flatrate::SheetFiles files = flatrate::sheetFilesOf(workspace.company());
    {
        // The first window lives in its own block and is closed at its end, so the second opening
        // has to bring back the date and the amounts from what was stored.
        Window& form = workspace.open("atalkot");
        EXPECT_EQ(form.objectName(), "frmAtalkot");
        EXPECT_EQ(control(form, "txtPar_minber").number(), 290'800);
        // Six times the amount above: 6 × 290,800 = 1,744,800.
        EXPECT_EQ(control(form, "txtPar_minber6").number(), 1'744'800);
        EXPECT_EQ(control(form, "txtPar_szocho").number(), 13);
        EXPECT_EQ(control(form, "cboPar_stat").integer(), 1);
        EXPECT_EQ(shown(form, "cboPar_ktg"), "40%");
        EXPECT_TRUE(columnTexts(form, "Racs1", 0).isEmpty());
        picture(form, "atalkot-first");

        click(form, "cmdRefresh");
        const QStringList names = columnTexts(form, "Racs1", 0);
        ASSERT_FALSE(names.isEmpty());
        EXPECT_EQ(names.first(), "Bevétel");
        EXPECT_FALSE(names.contains("Első házas kedvezmény")); // no amount: hidden

        type(form, "txtStattol", "2025.03.15\n");
        EXPECT_EQ(heading(form, 3), "^Már.^");
        EXPECT_EQ(heading(form, 4), "Ápr.");
        // The sheet is for 2025, so a December 2024 date brings the message and leaves the field
        // empty instead of splitting a month.
        type(form, "txtStat2tol", "2024.12.01\n");
        EXPECT_TRUE(workspace.user.said("Csak ezévi dátum esetén adja meg"));
        EXPECT_EQ(control(form, "txtStat2tol").date(), Date());
        type(form, "txtStat2tol", "\n");

        click(form, "chkPar_csk");
        EXPECT_EQ(focusedName(form), "txtCsktol");
        // Three dependants in 2025 give 3 × 33,000 = 99,000. Clearing the box afterwards has to
        // take the proposed amount back to 0, and the focus skips on to the refresh button.
        type(form, "txtPar_gyer", "3\n");
        EXPECT_EQ(focusedName(form), "txtPar_gyk");
        EXPECT_EQ(control(form, "txtPar_gyk").number(), 99'000);
        click(form, "chkPar_csk");
        EXPECT_EQ(control(form, "txtPar_gyk").number(), 0);
        EXPECT_EQ(focusedName(form), "cmdRefresh");

        Racs& grid = control<Racs>(form, "Racs1");
        for (int column = 1; column <= 3; ++column) {
            grid.goTo(0, column);
            keys(form, "1000000\n");
        }
        // The second table has no rows yet, so the Up arrow leaves the split month in the first.
        grid.goTo(1, 3);
        press(form, Qt::Key_Up);
        keys(form, "1200000\n");
        EXPECT_EQ(stored(files.first(), 0, "mar"), 1'200'000);
        form.close();
    }
    Window& form = workspace.open("atalkot");
    EXPECT_EQ(control(form, "txtStattol").date(), Date(2025, 3, 15));
    EXPECT_EQ(control(form, "txtPar_atlber").number(), 656'785); // the first parameter row's
    // 40% of February's 1,000,000. The grid groups digits with no-break spaces, which are swapped
    // for plain ones before comparing.
    EXPECT_EQ(columnTexts(form, "Racs1", 2).value(1).replace(QChar(0xa0), ' '), "400 000");
    EXPECT_EQ(readDbase(files.second()).rows.size(), 37u);

    Racs& grid = control<Racs>(form, "Racs1");
    // The same moves as in the first window, but the second table now has rows, so the Up arrow
    // enters the second part of March. The 300,000 must land there and leave the 1,200,000 of the
    // first part alone.
    grid.goTo(1, 3);
    press(form, Qt::Key_Up);
    keys(form, "300000\n");
    EXPECT_EQ(stored(files.second(), 0, "mar"), 300'000);
    EXPECT_EQ(stored(files.first(), 0, "mar"), 1'200'000);
    // Refreshing works out the rows below from row 0: 40% of 300,000 is 120,000 and the remainder
    // is 180,000.
    click(form, "cmdRefresh");
    EXPECT_EQ(stored(files.second(), 1, "mar"), 120'000);
    EXPECT_EQ(stored(files.second(), 2, "mar"), 180'000);
    picture(form, "atalkot");
    // Ctrl+Enter shows the other part of the month the cursor stands in.
    grid.goTo(2, 3);
    // Row 2 is what remains after the 40%: 1,200,000 − 480,000 = 720,000 in the first part, and
    // 180,000 in the second.
    EXPECT_EQ(columnTexts(form, "Racs1", 3).value(2).remove(QChar(0xa0)), "720000");
    press(form, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(columnTexts(form, "Racs1", 3).value(2).remove(QChar(0xa0)), "180000");
    picture(form, "atalkot-second-part");

    // Ten million and more is shown whole.
    grid.goTo(0, 4);
    keys(form, "12345678\n");
    grid.goTo(0, 5);
    // Ten digits are one over the limit of nine, so the entry is refused and May stays 0 on disk.
    keys(form, "1234567890\n");
    EXPECT_TRUE(workspace.user.said("legfeljebb 9 jegyű szám"));
    EXPECT_EQ(stored(files.first(), 0, "may"), 0);
    form.dropTyping();
    // Previewed although the run's switch is off, and saved from the preview.
    ASSERT_FALSE(workspace.printing().preview());
    const QString saved = workspace.pdfFolder() + "/atalkot-mentett.pdf";
    // The handler has to be in place before the click that opens the preview. Inside it, the file
    // name is queued before Ctrl+S asks for one, and Escape closes the preview.
    inNextDialog([&saved](QWidget& preview) {
        EXPECT_EQ(preview.windowTitle(), "Nyomtatási kép");
        pickNext(saved);
        press(preview, Qt::Key_S, Qt::ControlModifier);
        press(preview, Qt::Key_Escape);
    });
    click(form, "cmdPrint");
    EXPECT_FALSE(QFile::exists(workspace.pdfFolder() + "/atalkot.pdf")) << "not straight to the printer";
    const QString text = pdfText(saved);
    EXPECT_TRUE(text.contains("12 345 678")) << text.toStdString();
    EXPECT_TRUE(text.contains("A megosztott hónapok második része"));
    EXPECT_TRUE(text.contains("300 000"));
}

TEST(FlatRateForm, ProposesTheFamilyAllowanceOfTheSheetsYear)
{
    TestWorkspace workspace(2026);
    workspace.data.addEmployee("Egyéni Vállalkozó");
    Window& form = workspace.open("atalkot");
    click(form, "chkPar_csk");
    // Doubled from 2026: 20,000 for one, 80,000 for two, 66,000 each from three on.
    const std::pair<const char*, int> cases[] = {{"1\n", 20'000}, {"2\n", 80'000}, {"3\n", 198'000}};
    // One window serves all the cases, so each number typed must also replace the allowance
    // proposed for the one before.
    for (const auto& [dependants, allowance] : cases) {
        type(form, "txtPar_gyer", dependants);
        EXPECT_EQ(control(form, "txtPar_gyk").number(), allowance) << dependants;
    }
    picture(form, "atalkot-2026");
}

TEST(FlatRateForm, ADamagedTableKeepsTheWindowClosedAndBadSettingsAreNamed)
{
    TestWorkspace workspace;
    workspace.data.addEmployee("Egyéni Vállalkozó");
    const flatrate::SheetFiles files = flatrate::sheetFilesOf(workspace.company());
    makeFolder(files.folder);
    writeFile(files.first(), "nem tábla");
    // No window is expected here, so openForm is used rather than open, whose result is a window.
    // The damaged table must also keep its content, not be replaced by a new one.
    workspace.openForm("atalkot");
    EXPECT_FALSE(workspace.isOpen("atalkot"));
    EXPECT_TRUE(workspace.user.lastText().contains("atalkot2025.dbf")) << workspace.user.lastText().toStdString();
    EXPECT_EQ(readFile(files.first()), "nem tábla");

    QFile::remove(files.first());
    // Each line holds a name, a type and a value, separated by tabs. The value 7 for par_stat and
    // the unknown par_valami are named in the message, par_stat keeps 1, and the valid 80% between
    // them is still taken over.
    writeFile(files.settings(), "par_stat\tN\t7\npar_ktg\tC\t80%\npar_valami\tN\t1\n");
    Window& form = workspace.open("atalkot");
    EXPECT_TRUE(workspace.user.said("par_stat, par_valami"));
    EXPECT_EQ(shown(form, "cboPar_ktg"), "80%");
    EXPECT_EQ(control(form, "cboPar_stat").integer(), 1);
}

TEST(FlatRateForm, ExportsTheQuarterWhenTheDefinitionTableIsThereAndMovesTheMonth)
{
    TestWorkspace workspace;
    workspace.data.addEmployee("Egyéni Vállalkozó");
    Alkalmazo employer = workspace.company().employer();
    const QTemporaryDir abev;
    employer.abev_dir = abev.path();
    workspace.company().setEmployer(employer);
    {
        // Without the definition table the export button is off. The table is written only after
        // this window has closed, and a newly opened one picks it up.
        Window& form = workspace.open("atalkot");
        EXPECT_FALSE(isPressable(form, "cmdAbev"));
        form.close();
    }
    // Each row ties a code of the form to an expression: code 1 gets c7(1) and code 2 gets am(2).
    // The export writes them as "code=value" lines.
    DataTable definition{{{"nyomtatvan", FieldType::Text, 20},
                          {"lap", FieldType::Text, 13},
                          {"kod", FieldType::Number, 5},
                          {"zanfield", FieldType::Text, 200},
                          {"max_hossz", FieldType::Number, 3},
                          {"dinamikus", FieldType::Text, 20}},
                         {{"2558", "A", 1, "c7(1)", 20, ""}, {"2558", "A", 2, "am(2)", 20, ""}}};
    makeFolder(workspace.installation().folder() + "/reports");
    writeDbase(workspace.installation().folder() + "/reports/202558_mezodef.dbf", definition);
    Window& form = workspace.open("atalkot");
    click(form, "cmdRefresh");
    control<Racs>(form, "Racs1").goTo(0, 1);
    keys(form, "500000\n");
    click(form, "cmdRefresh");
    EXPECT_EQ(workspace.ho(), 2);
    // The answer to the quarter question is queued before the click that asks it. The filter below
    // checks that it was asked exactly once.
    workspace.user.willType(Value(1));
    click(form, "cmdAbev");
    EXPECT_EQ(workspace.user.texts.filter("negyedévet").size(), 1);
    // The export is read as code page 1250 with CRLF line ends. Code 1 is 60% of the 500,000 typed
    // for January, so 300,000.
    QString text = decode(readFile(abev.path() + "/2558.imp"), CodePage::Cp1250);
    EXPECT_TRUE(text.contains("\r\n1=300000\r\n2=21\r\n")) << text.toStdString();
    EXPECT_EQ(workspace.ho(), 1); // the quarter's return row was added
    EXPECT_TRUE(workspace.isOpen("imp"));
}

} // namespace
} // namespace zan::test
