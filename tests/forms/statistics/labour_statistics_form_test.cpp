/*
 * Checks the "zankul16" statistics form on its monthly, quarterly and annual pages, in the list of
 * persons behind each figure, in the printed PDFs and in the exported spreadsheet. Firm supplies
 * the common data: three people paid in March 2025 only. The expected figures all follow from
 * that, since one month is averaged over one, three or twelve. The pages share the month kept in
 * the workspace state, so the order in which they are visited matters.
 */
#include "core/month.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "kit/input.h"
#include "kit/window.h"
#include "rows/adjbev.h"
#include "rows/berlist.h"
#include "store/database.h"
#include "support/outside_program.h"
#include "support/pdf_text.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>

namespace zan::statistics {
namespace {

using install::Sex;

// Gives a person one month of employment as two rows, the payslip in Berlist and its Adjbev row.
// Both must carry the same zan11 and the same month text. The year is fixed at 2025, so the
// workspace has to be of that year.
void employ(Database& db, const Zantovar& person, int month, const Number& gross)
{
    Berlist p = db.newRow<Berlist>();
    p.blt11 = person.zan11;
    p.blt00 = p.blt10 = Month(2025, month).text();
    p.blt16 = gross;
    p.blt53 = 8;
    db.insert(p);
    Adjbev r = db.newRow<Adjbev>();
    r.zan11 = person.zan11;
    r.adt10 = p.blt00;
    r.adj164a = 40;
    r.adj164b = Month(2025, month).firstDay();
    r.adj164c = Month(2025, month).lastDay();
    db.insert(r);
}

// Two men with zan24 set at 400,000 each and one woman without it at 600,000. This gives 800,000
// for the men in March, and average headcounts of 2 / 3 = 0,667 in the quarter and 2 / 12 = 0,17
// in the year.
struct Firm {
    Firm()
    {
        a = add("Ács András", true, Sex::Man);
        b = add("Bakó Béla", true, Sex::Man);
        c = add("Cseh Cecília", false, Sex::Woman);
        for (const Zantovar* person : {&a, &b, &c})
            employ(workspace.db(), *person, 3, person == &c ? 600'000 : 400'000);
        // The form opens on the month held here, so it is set before a test opens it.
        workspace.state().ho = 3;
    }

    // The sex reaches the record only through the id that person() makes for it, so zan11 is
    // replaced before the row is inserted. The returned copy carries that id, which employ needs.
    Zantovar add(const QString& name, bool physical, Sex sex)
    {
        Zantovar e = workspace.data.plainEmployee(name);
        e.zan11 = workspace.data.people().person(sex, {1980, 5, 5}).id;
        e.zan24 = physical;
        workspace.db().insert(e);
        return e;
    }

    // Gives an empty text when nothing was printed under that name, so that a check for a text
    // fails instead of reading a file that is not there.
    QString printed(const QString& layout) const
    {
        const QString file = workspace.pdfFolder() + "/" + layout + ".pdf";
        return QFileInfo::exists(file) ? test::pdfText(file) : QString();
    }

    test::TestWorkspace workspace;
    Zantovar a, b, c;
};

TEST(LabourStatisticsForm, TheRoadThroughTheMonthTheQuarterAndTheYear)
{
    Firm firm;
    Window& form = firm.workspace.open("zankul16");
    form.show();
    EXPECT_EQ(test::focusedName(form), "l01");
    EXPECT_EQ(test::shown(form, "l01"), "2");
    EXPECT_EQ(test::columnTexts(form, "havianal", 3), QStringList({"Ács András", "Bakó Béla"}));
    // 2 × 400,000, grouped with a no-break space.
    EXPECT_EQ(test::shown(form, "bossz"), QString("800\u00a0000"));
    test::picture(form, "zankul16");

    test::click(form, "n02");
    EXPECT_EQ(test::columnTexts(form, "havianal", 3), QStringList({"Cseh Cecília"}));
    EXPECT_EQ(test::shown(form, "slossz"), "1,000");
    EXPECT_EQ(test::shown(form, "lossz"), "1");

    // Tabbing onto the women of row 05 leaves the list; clicking lists them.
    form.focusOn(&test::widgetNamed(form, "n05"));
    EXPECT_EQ(test::columnTexts(form, "havianal", 3), QStringList({"Cseh Cecília"}));
    test::click(form, "n05");
    EXPECT_TRUE(test::columnTexts(form, "havianal", 3).isEmpty());
    EXPECT_EQ(test::shown(form, "slossz"), "0,000");

    Pages& pages = test::control<Pages>(form, "pages");
    // Pages count from 0: 0 is the month, 1 the quarter, 2 the year.
    pages.setCurrent(1);
    // The two men of March give 2 / 3, shown rounded as 1; all three people give 3 / 3 = 1,000 in
    // osl08.
    EXPECT_EQ(test::shown(form, "ol01"), "1");
    EXPECT_EQ(test::shown(form, "osl08"), "1,000");
    EXPECT_EQ(test::focusedName(form), "ol01");
    EXPECT_EQ(test::columnTexts(form, "havianal", 3).size(), 2);
    test::click(form, "cmdprintq");
    const QString quarter = firm.printed("zankul16n");
    // The quarter's figures: two men in one month of three.
    for (const char* whole : {"Negyedéves munkaügyi jelentés: 2025. 1. negyedév", "fizikai dolgozók 1 0 800 0 0,667"})
        EXPECT_TRUE(quarter.contains(whole)) << whole << "\n" << quarter.toStdString();

    pages.setCurrent(2);
    EXPECT_EQ(test::shown(form, "spBer12"), "12");
    EXPECT_EQ(test::shown(form, "chkKsh"), "KSH2238");
    // Going to the annual page moves the shared month from 3 to 12.
    EXPECT_EQ(firm.workspace.state().ho, 12);
    EXPECT_EQ(test::columnTexts(form, "havianal", 3).size(), 3); // the first annual row, full time, all year
    test::picture(form, "zankul16-year");

    // The annual table in three prints: earnings over 23 rows, the headcounts without row 22.
    test::click(form, "chkPreview");
    test::click(form, "cmdprinte");
    const QString annual = firm.printed("zankul16e");
    EXPECT_TRUE(annual.contains("szellemi férfi")) << annual.toStdString();
    EXPECT_FALSE(annual.contains("Állományba nem tartozó")) << "the last of the three prints is of headcounts";

    // The year's figures, although the quarter was computed after them: 2 / 12 in row 01.
    pages.setCurrent(1);
    pages.setCurrent(2);
    // The caption of the box names the chosen report. The same print button gives zankul16e under
    // KSH2238 and zankul16 under KSH2241.
    test::click(form, "chkKsh");
    EXPECT_EQ(test::shown(form, "chkKsh"), "KSH2241");
    test::click(form, "cmdprinte");
    const QString year = firm.printed("zankul16");
    EXPECT_TRUE(year.contains("0,17")) << year.toStdString();
    test::picturesOfReports(firm.workspace.pdfFolder());
}

TEST(LabourStatisticsForm, EveryTextKeepsAllItsLinesAtTheSmallestSize)
{
    Firm firm;
    Window& form = firm.workspace.open("zankul16");
    form.show();
    auto& pages = test::control<Pages>(form, "pages");
    for (int page = 0; page < 2; ++page) {
        pages.setCurrent(page);
        form.resize(form.minimumSize());
        // The new size has to reach the form before it is grabbed and measured.
        QCoreApplication::processEvents();
        form.grab(); // Lays the page out.
        for (const QLabel* text : form.findChildren<QLabel*>()) {
            // Labels of the other pages are found too but are not visible; a label without word
            // wrap does not grow in height as it narrows.
            if (!text->isVisible() || !text->wordWrap())
                continue;
            EXPECT_GE(text->height(), text->heightForWidth(text->width()))
                << "page " << page + 1 << ": " << text->text().toStdString();
        }
    }
}

TEST(LabourStatisticsForm, ExportsTheListedRows)
{
    Firm firm;
    Window& form = firm.workspace.open("zankul16");
    form.show();
    test::control<Pages>(form, "pages").setCurrent(1);
    QTemporaryDir folder;
    test::inNextDialog([&](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Negyedéves jelentés analitika adatexport File export paraméterek");
        EXPECT_TRUE(test::shown(dialog, "txtFile").endsWith("anal2025q1"));
        test::type(dialog, "txtFile", folder.filePath("lista"));
        test::click(dialog, "cmdOk");
    });
    test::click(form, "cmdExport");
    ASSERT_EQ(firm.workspace.openedFiles.size(), 1u);
    // Prints the size of the sheet and then the first four cells of row 1, because row 0 holds the
    // headings. "17 3" means 17 columns and the heading plus the two men.
    const QString read = test::runPython("import sys, xlrd\nsheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                         "print(sheet.ncols, sheet.nrows)\nprint(*sheet.row_values(1)[:4], sep='|')",
                                         {firm.workspace.openedFiles[0]});
    EXPECT_EQ(read.section(u'\n', 0, 0), "17 3");
    EXPECT_TRUE(read.section(u'\n', 1, 1).startsWith("03|")) << read.toStdString();
    EXPECT_TRUE(firm.workspace.user.notices.contains("Kész !"));

    // An empty list writes a file without data rows.
    test::click(form, "n05");
    test::inNextDialog([&](QWidget& dialog) {
        test::type(dialog, "txtFile", folder.filePath("ures"));
        test::click(dialog, "cmdOk");
    });
    test::click(form, "cmdExport");
    ASSERT_EQ(firm.workspace.openedFiles.size(), 2u);
    EXPECT_EQ(test::runPython("import sys, xlrd\nprint(xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).nrows)",
                              {firm.workspace.openedFiles[1]}),
              "1\n");

    // A cancelled dialog writes nothing.
    test::inNextDialog([&](QWidget& dialog) { test::click(dialog, "cmdCancel"); });
    test::click(form, "cmdExport");
    // The count stays at 2, which shows that cancelling wrote no file to open.
    EXPECT_EQ(firm.workspace.openedFiles.size(), 2u);

    // A desktop without a program for the file is told, with the file's name.
    firm.workspace.desktopOpensFiles = false;
    test::inNextDialog([&](QWidget& dialog) {
        test::type(dialog, "txtFile", folder.filePath("nincs"));
        test::click(dialog, "cmdOk");
    });
    test::click(form, "cmdExport");
    // The list also records a request that the desktop refuses, so it grows to 3 and gives the
    // name expected in the message.
    ASSERT_EQ(firm.workspace.openedFiles.size(), 3u);
    EXPECT_EQ(firm.workspace.user.lastText(), "A fájl nem nyitható meg:\n" + firm.workspace.openedFiles[2]);
}

TEST(LabourStatisticsForm, TheMonthStopsAtTheEndBeforeItWrapsAround)
{
    Firm firm;
    Window& form = firm.workspace.open("zankul16");
    form.show();
    test::type(form, "spBer12", "12\n");
    EXPECT_EQ(firm.workspace.state().ho, 12);
    form.focusOn(&test::widgetNamed(form, "spBer12"));
    test::press(form, Qt::Key_Up);
    EXPECT_EQ(test::shown(form, "spBer12"), "12");
    // Focus is set again before the second Up so that the key goes to the month field. The first
    // Up stayed at 12, and this one goes on to 01.
    form.focusOn(&test::widgetNamed(form, "spBer12"));
    test::press(form, Qt::Key_Up);
    EXPECT_EQ(test::shown(form, "spBer12"), "01");
    EXPECT_EQ(firm.workspace.state().ho, 1);
    // Nobody has a payslip in January, so the 0 proves that the figures were computed again for
    // the new month.
    EXPECT_EQ(test::shown(form, "l08"), "0");
}

} // namespace
} // namespace zan::statistics
