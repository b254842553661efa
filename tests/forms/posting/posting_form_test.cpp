/*
 * Drives the posting form as a clerk would, with clicks, keys and typed months, and checks the
 * grids, buttons, messages, database rows and written files that follow. One group of tests shares
 * a fixture with a single employee, a ready March payslip and two closed months; the others build
 * a workspace of their own. The path through the form is to choose the months, collect them with
 * cmdRun, and then print, export or close what was collected. Answers and dialog handlers are
 * scripted ahead of the click that needs them, because the questions come up inside that click.
 */
#include "core/code_page.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "files/dbase.h"
#include "forms/employees/employee_form.h"
#include "forms/posting/posting_form.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "kit/button.h"
#include "payroll/rules/open_months.h"
#include "payroll/rules/payslip_slots.h"
#include "payroll/rules/persons.h"
#include "payroll/rules/vocabulary.h"
#include "rows/adjbev.h"
#include "rows/alkalmazo.h"
#include "rows/berlist.h"
#include "rows/bernap.h"
#include "rows/feladas.h"
#include "rows/zanber.h"
#include "rows/zanlevon.h"
#include "rows/zantovar.h"
#include "support/books.h"
#include "support/field_definitions.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>

namespace zan::test {
namespace {

// GoogleTest builds the fixture anew for each test, so a month closed or a row added by one test
// is gone in the next. The payslip is stored by hand and no payroll run takes part, so a test that
// needs a deduction has to write it on the payslip itself.
class PostingFormTest : public testing::Test {
protected:
    PostingFormTest() : workspace(2025)
    {
        Zantovar employee = workspace.data.plainEmployee("Kovács Anna");
        employee.zan133 = 2;
        workspace.db().insert(employee);
        Berlist p = workspace.db().newRow<Berlist>();
        p.blt10 = p.blt00 = "03";
        // The payslip belongs to the employee through zan11. The drill-down tests look for her
        // name under the summary rows, so the two keys must agree.
        p.blt11 = employee.zan11;
        p.blt13 = 1;
        // SlotColumns holds pointers to members, which is why the code and the amount are reached
        // with .* on the row. Another slot needs only another number here.
        const SlotColumns wage = slotColumns(SlotGroup::WageItems, 1);
        p.*wage.code = 2;
        p.*wage.amount = 400'000;
        // The figures hang together: 15 % of 400,000 is 60,000, 18.5 % is 74,000 and 13 % is
        // 52,000. The first two add up to the 134,000 of blt21, and 400,000 less 134,000 leaves
        // the 266,000 of blt23. Whoever changes the wage has to change them all.
        p.blt16 = p.blt24 = p.blt25 = p.blt26a = 400'000;
        p.blt19 = 60'000;
        p.blt192 = 74'000;
        p.blt26 = 52'000;
        p.blt21 = 134'000;
        p.blt23 = 266'000;
        workspace.db().insert(p);
        closeMonths(2);
    }

    // Sets hozar both ways: months up to last are closed and the later ones are opened. With last
    // = 2, "02" gives 2 <= 2 and is closed, while "03" gives 3 <= 2 and stays open.
    void closeMonths(int last)
    {
        for (Bernap month : workspace.db().from<Bernap>().all()) {
            // The loop variable is a copy of the row, so the new value reaches the database only
            // through save.
            month.hozar = month.honap.toInt() <= last;
            workspace.db().save(month);
        }
    }

    TestWorkspace workspace;
};

TEST_F(PostingFormTest, OpensOnTheFirstOpenMonthAndCollectsIt)
{
    auto& form = workspace.open<posting::PostingForm>("berkonyv");
    EXPECT_EQ(form.range().first, 3);
    EXPECT_EQ(form.range().last, 3);
    EXPECT_FALSE(control(form, "optKerek").isWanted());
    click(form, "cmdRun");
    EXPECT_EQ(shown(form, "lblHo"), "Összesítések: 03 - 03");
    const QStringList texts = columnTexts(form, "Racs1", 0);
    EXPECT_TRUE(texts.contains("adóköt.alapbér"));
    EXPECT_TRUE(texts.contains("szoc.hozzájárulási adó"));
    // The fixture has a wage on the payslip and no payment item, so this title must not turn up in
    // the summary.
    EXPECT_FALSE(texts.contains("eseti megb.> 0"));
    EXPECT_EQ(columnTexts(form, "Racs2", 0), QStringList{"Kovács Anna"});
    EXPECT_EQ(workspace.db().from<Adjbev>().count(), 1);
    picture(form, "berkonyv");
}

// chkZan48 tells the filter in force by its caption, and one click moves it on. The employee is
// still listed after the run, which shows that the filter does not drop people who are no owners.
TEST_F(PostingFormTest, AnyEmployerMayLeaveTheOwnerOutAndHaveTheHoursWorkedCounted)
{
    auto& form = workspace.open<posting::PostingForm>("berkonyv");
    EXPECT_EQ(shown(form, "chkZan48"), "Mindenki");
    click(form, "chkZan48");
    EXPECT_EQ(shown(form, "chkZan48"), "Tulajdonos nélkül");
    click(form, "cmdRun");
    EXPECT_TRUE(columnTexts(form, "Racs1", 0).contains("ledolgozott órák száma"));
    EXPECT_EQ(columnTexts(form, "Racs2", 0), QStringList{"Kovács Anna"});
}

TEST_F(PostingFormTest, AClickOnAGroupsHeadingShowsOnlyThatGroupInTheDrillDown)
{
    auto& form = workspace.open<posting::PostingForm>("berkonyv");
    click(form, "cmdRun");
    QHeaderView& heading = *child<QTableView>(form, "Racs1").horizontalHeader();
    // Clicks the middle of a heading section. A QHeaderView takes its mouse events on its
    // viewport, so both the position and the target are the viewport's. A section that starts at
    // 100 and is 40 wide is hit at 120.
    const auto clickHeading = [&](int column) {
        const QPoint at(heading.sectionViewportPosition(column) + heading.sectionSize(column) / 2,
                        heading.height() / 2);
        QTest::mouseClick(heading.viewport(), Qt::LeftButton, {}, at);
    };
    clickHeading(6); // "Megb.ö."
    // The employee has nothing in this group, so the lower grid is empty. Her return after the
    // click on column 3 shows that the rows were filtered and not lost.
    EXPECT_TRUE(columnTexts(form, "Racs2", 0).isEmpty());
    click(form, "Racs1"); // another summary row keeps the group
    EXPECT_TRUE(columnTexts(form, "Racs2", 0).isEmpty());
    clickHeading(3); // the employees' "Fő"
    EXPECT_EQ(columnTexts(form, "Racs2", 0), QStringList{"Kovács Anna"});
}

TEST_F(PostingFormTest, TheRegistryListsTheMonthsDocumentsAndOpensTheirPdf)
{
    auto& form = workspace.open<posting::PostingForm>("berkonyv");
    EXPECT_EQ(child(form, "cmdPreview").toolTip(), "PDF-be mentett jegyzék/bizonylat hozzárendelése");
    const QString pdf = QDir(workspace.company().folder()).filePath("berkonyv_03.pdf");
    writeFile(pdf, "%PDF-1.4\n");
    // Both documents point to the same PDF and differ in month and name, so a registry that did
    // not filter by month would show two names instead of one.
    for (const auto& [evho, name] :
         {std::pair("202503", "Havi bérek összesítése főcsoportonként"), std::pair("202504", "Áprilisi lista")}) {
        Feladas document = workspace.db().newRow<Feladas>();
        document.evho = evho;
        document.megnev = name;
        document.pdf_fajl = pdf;
        workspace.db().insert(document);
    }
    // The documents were inserted while the form was already open. Entering the month makes it
    // look at the registry again, and the tooltip changes from assigning a PDF to showing the
    // saved documents.
    control(form, "spBer12").enterValue(Value(3));
    EXPECT_EQ(child(form, "cmdPreview").toolTip(), "PDF-be mentett jegyzékek/bizonylatok megjelenítése");
    // The handler is given before cmdPreview is clicked, because it works on the dialog which that
    // click opens. It leaves the dialog with exit, so that the click can return to the test.
    inNextDialog([&](QWidget& registry) {
        EXPECT_EQ(columnTexts(registry, "documents", 0), QStringList{"Havi bérek összesítése főcsoportonként"});
        picture(registry, "feladas");
        click(registry, "open");
        click(registry, "exit");
    });
    click(form, "cmdPreview");
    EXPECT_EQ(workspace.openedFiles, std::vector<QString>{pdf});
}

TEST_F(PostingFormTest, TheRunButtonWaitsForSomebodyOrSomethingToCollect)
{
    // The whole test rests on this value: with zan24 false the caption "Fizikai" filters the only
    // employee out and "Szellemi" brings her back. With a manual worker in the fixture the two
    // expectations would change places.
    ASSERT_FALSE(workspace.db().from<Zantovar>().first()->zan24); // an office worker
    auto& form = workspace.open<posting::PostingForm>("berkonyv");
    EXPECT_TRUE(control<Button>(form, "cmdRun").isAllowed());
    click(form, "chkZan24");
    ASSERT_EQ(shown(form, "chkZan24"), "Fizikai");
    EXPECT_FALSE(control<Button>(form, "cmdRun").isAllowed());
    click(form, "chkZan24");
    EXPECT_EQ(shown(form, "chkZan24"), "Szellemi");
    EXPECT_TRUE(control<Button>(form, "cmdRun").isAllowed());
}

// Entering 4 as the last month of the range 3 to 3 moves the first month along, so the result is 4
// to 4 and not 3 to 4. The figures collected for March no longer belong to the range, hence the
// empty cursors and grid.
TEST_F(PostingFormTest, TheLastMonthStartsASingleMonthAndClearsTheResults)
{
    auto& form = workspace.open<posting::PostingForm>("berkonyv");
    click(form, "cmdRun");
    // Makes sure that there is something to clear; without it the later check for 0 would pass
    // even if the run had collected nothing.
    ASSERT_GT(form.cursors().analytics.size(), 0u);
    control(form, "spBer12").enterValue(Value(4));
    EXPECT_EQ(form.range().first, 4);
    EXPECT_EQ(form.range().last, 4);
    EXPECT_EQ(form.cursors().analytics.size(), 0u);
    EXPECT_TRUE(columnTexts(form, "Racs1", 0).isEmpty());
}

// Takes March through its whole round. At each stage checked after the run at most one of the two
// buttons is allowed: close for an open month that has been collected, open for a closed month,
// which needs no run.
TEST_F(PostingFormTest, ClosesTheMonthOfACompletedRunAndReopensIt)
{
    auto& form = workspace.open<posting::PostingForm>("berkonyv");
    click(form, "chkPreview");                                // straight to the printer
    EXPECT_FALSE(control<Button>(form, "close").isAllowed()); // no run yet
    click(form, "cmdRun");
    EXPECT_TRUE(control<Button>(form, "close").isAllowed());
    EXPECT_FALSE(control<Button>(form, "open").isAllowed());
    picture(form, "berkonyv_close");

    click(form, "cmdFokprint");
    // Printing has entered one document in the registry. Closing adds another, so the check after
    // the close looks for its name and does not count the whole table.
    ASSERT_EQ(workspace.db().from<Feladas>().count(), 1);
    EXPECT_EQ(workspace.db().from<Feladas>().first()->megnev, "Havi bérek összesítése főcsoportonként");

    workspace.user.willAnswer(Answer::Yes);
    click(form, "close");
    EXPECT_TRUE(workspace.user.said("Biztos, hogy le akarja zárni a nyitott 03 hónapot ?"));
    EXPECT_TRUE(isMonthClosed(workspace.db(), "03"));
    // Closing the month writes this file into the company's folder, and an empty table would not
    // do: it must hold rows for the bookkeeping.
    const QString file = QDir(workspace.company().folder()).filePath("zan2book.dbf");
    EXPECT_FALSE(readDbase(file).rows.empty());
    EXPECT_EQ(workspace.db().from<Feladas>().where(&Feladas::megnev, "Havi bérfeladás a főkönyvi könyvelésnek").count(),
              1);
    EXPECT_FALSE(form.isOpen()); // the list was printed

    auto& again = workspace.open<posting::PostingForm>("berkonyv");
    // March is closed by now, so the new form would not start on it by itself; the month has to be
    // typed to reach the open button.
    control(again, "spBer12").enterValue(Value(3));
    EXPECT_FALSE(control<Button>(again, "close").isAllowed());
    EXPECT_TRUE(control<Button>(again, "open").isAllowed());
    workspace.user.willAnswer(Answer::Yes);
    click(again, "open");
    EXPECT_FALSE(isMonthClosed(workspace.db(), "03"));
}

// A close is refused when the month's data differ from what the run collected. The test comes at
// this from both sides: a new payment item must stop the close, while a click on one of the form's
// settings must not.
TEST_F(PostingFormTest, AChangeSinceTheRunStopsTheCloseUntilTheMonthIsCollectedAgain)
{
    auto& form = workspace.open<posting::PostingForm>("berkonyv");
    click(form, "chkPreview");
    click(form, "cmdRun");
    // The form's own setting changes nothing that the run read.
    click(form, "chkKarprint");
    // The second click puts the setting back, so the payment item inserted below is the one change
    // that the form can complain of.
    click(form, "chkKarprint");
    // Another window adds a payment item to March.
    Zanber item = workspace.db().newRow<Zanber>();
    item.ber10 = item.ber12 = "03";
    item.ber11 = workspace.db().from<Zantovar>().first()->zan11;
    item.ber14 = 50'000;
    item.ber27 = 15; // jutalom
    workspace.db().insert(item);
    workspace.user.willAnswer(Answer::Yes);
    click(form, "close");
    EXPECT_EQ(workspace.user.lastText(), "A kigyűjtés óta a hónap adatai megváltoztak, kérem a feladást megismételni!");
    EXPECT_FALSE(isMonthClosed(workspace.db(), "03"));
    // A refused close must leave no file behind, or figures of a month that is still open could
    // get into the books.
    const QString file = QDir(workspace.company().folder()).filePath("zan2book.dbf");
    EXPECT_FALSE(QFile::exists(file));

    auto& again = workspace.open<posting::PostingForm>("berkonyv");
    click(again, "chkPreview");
    EXPECT_FALSE(control<Button>(again, "close").isAllowed());
    workspace.user.willAnswer(Answer::Yes); // the item not yet listed
    click(again, "cmdRun");
    // The setting is switched there and back once more, this time before a close that has to
    // succeed. A form that took its own setting for changed data would refuse here.
    click(again, "chkKarprint");
    click(again, "chkKarprint");
    workspace.user.willAnswer(Answer::Yes);
    click(again, "close");
    EXPECT_TRUE(isMonthClosed(workspace.db(), "03")) << workspace.user.lastText().toStdString();
    EXPECT_FALSE(readDbase(file).rows.empty());
}

TEST_F(PostingFormTest, TheDeductionButtonsFollowTheCurrentAnalyticRow)
{
    const Zantovar employee = workspace.db().from<Zantovar>().all().front();
    Zanlevon garnishment = workspace.db().newRow<Zanlevon>();
    garnishment.zan11 = employee.zan11;
    // The garnishment and the payslip's first deduction slot carry the same code 4 and the same
    // 20,000. The payslip shows what was deducted, and lev21 gives the account that must come out
    // in the bank file.
    garnishment.lev11 = 4;
    garnishment.lev21 = "11773016-11111111";
    garnishment.set("mar30", Number(20'000));
    workspace.db().insert(garnishment);
    Berlist payslip = workspace.db().from<Berlist>().all().front();
    const SlotColumns deduction = slotColumns(SlotGroup::Deductions, 1);
    payslip.*deduction.code = 4;
    payslip.*deduction.amount = 20'000;
    payslip.blt20 = 1;
    workspace.db().save(payslip);
    Alkalmazo employer = workspace.company().employer();
    // employer is a copy, so the bank, the file path and the rest take effect only when
    // setEmployer hands them back.
    employer.bank1 = "Budapest Bank";
    employer.bank2 = "10100008-10000001-00000000";
    employer.bank_file = QDir(workspace.company().folder()).filePath("levonas.txt");
    employer.bevido = "1";
    workspace.company().setEmployer(employer);
    // A form opened without this table has no cmdAbev at all, so the definition has to be there
    // before the form is opened.
    writeDefinition(workspace.data.installation(), "202501", {{"A", 1, "fho"}});

    auto& form = workspace.open<posting::PostingForm>("berkonyv");
    click(form, "cmdRun");
    // After the run the current row is not a garnishment, so the transfer button has nothing to
    // work on yet.
    EXPECT_FALSE(isPressable(form, "cmdAtulev"));
    const QStringList rows = columnTexts(form, "Racs1", 0);
    const auto garnishmentRow = std::ranges::find(rows, QStringLiteral("letiltás"));
    ASSERT_NE(garnishmentRow, rows.end());
    // The keys go to the widget with the focus, so the grid needs it before the walk. The walk
    // starts on the top row and presses Down once for each row above "letiltás": at index 5 that
    // makes five presses.
    widgetNamed(form, "Racs1").setFocus();
    for (auto row = rows.begin(); row != garnishmentRow; ++row)
        press(form, Qt::Key_Down);
    EXPECT_EQ(columnTexts(form, "Racs2", 0), QStringList{"Kovács Anna"});
    EXPECT_TRUE(isPressable(form, "cmdAtulev"));
    EXPECT_TRUE(isPressable(form, "cmdExport"));
    EXPECT_TRUE(isPressable(form, "cmdAbev"));
    picture(form, "berkonyv_levonas");

    workspace.user.willChoose(2); // "Igen, mindenkinek"
    click(form, "cmdExport");
    EXPECT_TRUE(workspace.user.said("Mehet az átutalási megbízás exportálása ? \n(Budapest Bank rendszerébe)"));
    // The line has fixed columns, and it is decoded first so that the offsets count characters.
    // The account takes 24 from 83, the name 32 from 107, which is 83 + 24, and the amount 12 from
    // 147. The account comes out without its hyphen.
    const QString line = decode(readFile(employer.bank_file), CodePage::Cp1250);
    EXPECT_EQ(line.mid(83, 24).trimmed(), "1177301611111111");
    EXPECT_EQ(line.mid(107, 32).trimmed(), "Kovács Anna");
    EXPECT_EQ(line.mid(147, 12).trimmed(), "20000");
}

// Whether the button exists is settled when the form is opened, which is why the form is opened
// once without the definition and once with it.
TEST_F(PostingFormTest, ExportsTheMonthsTotalsOnlyWhileTheReturnsTableShips)
{
    QTemporaryDir abev;
    Alkalmazo employer = workspace.company().employer();
    employer.abev_dir = abev.path();
    employer.bevido = "1";
    workspace.company().setEmployer(employer);
    {
        auto& form = workspace.open<posting::PostingForm>("berkonyv");
        EXPECT_THROW(widgetNamed(form, "cmdAbev"), std::exception); // no table of the form: no export
        form.dismiss();
    }
    // The number of an entry comes back in the export. Entry 1 takes the month and gives "1=Mar";
    // entry 3 takes the sums and gives "3[1]=400", since 400,000 is written in thousands.
    writeDefinition(workspace.data.installation(), "202501",
                    {{"A", 1, "fho"}, {"B", 2, "jogcim", "T"}, {"B", 3, "mar", "T SKIP"}});
    auto& form = workspace.open<posting::PostingForm>("berkonyv");
    EXPECT_EQ(widgetNamed(form, "cmdAbev").toolTip(), "202501 Adatexport ABEV-nek");
    EXPECT_FALSE(isPressable(form, "cmdAbev")); // no summary row yet
    click(form, "cmdRun");
    ASSERT_TRUE(isPressable(form, "cmdAbev"));
    picture(form, "berkonyv_abev");
    click(form, "cmdAbev");
    const QStringList lines = decode(readFile(abev.path() + "/202501.imp"), CodePage::Cp1250).split("\r\n");
    EXPECT_TRUE(lines.contains("1=Mar"));
    EXPECT_TRUE(lines.contains("3[1]=400")); // the gross wage of March, in thousands
    // The grid goes on with the rows that have a total.
    EXPECT_FALSE(columnTexts(form, "Racs1", 1).contains("0"));

    // The range is now 1 to 3. With bevido set to "1" the employer files monthly, so an export
    // over several months is answered with this message.
    control(form, "spBer1").enterValue(Value(1));
    click(form, "cmdRun");
    click(form, "cmdAbev");
    EXPECT_TRUE(workspace.user.said("Havi bevallású cég!"));
}

TEST_F(PostingFormTest, ExportsTheAnalyticsOfTheCurrentRowUnderItsNumber)
{
    auto& form = workspace.open<posting::PostingForm>("berkonyv");
    click(form, "cmdRun");
    // With chkExport on, cmdPrint brings up the export dialog that the handler below fills in.
    click(form, "chkExport");
    QTemporaryDir folder;
    QString proposed;
    inNextDialog([&](QWidget& dialog) {
        // The proposed name has to be read before the box is typed over. The typed path has no
        // extension; ".txt" comes with the chosen type.
        proposed = QFileInfo(shown(dialog, "txtFile")).fileName();
        choose(dialog, "cboTipus", "TXT - szövegfájl tagolt");
        type(dialog, "txtFile", folder.filePath("anal"));
        click(dialog, "cmdOk");
    });
    click(form, "cmdPrint");
    // The proposed name ends in the record number of the current summary row, padded to three
    // digits, so record 7 gives "anal007".
    const int recno = form.cursors().catalogue.summary.find("adóköt.alapbér");
    EXPECT_EQ(proposed, "anal" + QString::number(recno).rightJustified(3, u'0'));
    EXPECT_TRUE(decode(readFile(folder.filePath("anal.txt")), CodePage::Cp1250).contains("Kovács Anna"));
    EXPECT_EQ(workspace.user.notices.mid(workspace.user.notices.size() - 2), (QStringList{"Exportálás...", "Kész !"}));
}

// chkDetail is offered for a range of months only. At 1 to 3 it is switched on, at 4 to 4 it
// disappears, and at 1 to 4 it comes back switched off, so a hidden setting cannot act on a later
// list.
TEST_F(PostingFormTest, TheItemisedListIsOffWhileItIsHidden)
{
    auto& form = workspace.open<posting::PostingForm>("berkonyv");
    control(form, "spBer1").enterValue(Value(1));
    click(form, "chkDetail");
    EXPECT_TRUE(control(form, "chkDetail").value().logical());
    picture(form, "berkonyv_range");
    control(form, "spBer12").enterValue(Value(4)); // a single month again
    EXPECT_FALSE(control(form, "chkDetail").isWanted());
    control(form, "spBer1").enterValue(Value(1));
    EXPECT_FALSE(control(form, "chkDetail").value().logical());
}

// The run covered 1 to 3. Moving the first month to 3 makes the range look like a single month,
// but no run was made for March alone, so close must stay off.
TEST_F(PostingFormTest, AQuartersRunIsNotClosedAfterItsFirstMonthMoves)
{
    auto& form = workspace.open<posting::PostingForm>("berkonyv");
    control(form, "spBer1").enterValue(Value(1));
    click(form, "cmdRun");
    EXPECT_FALSE(control<Button>(form, "close").isAllowed());
    control(form, "spBer1").enterValue(Value(3));
    EXPECT_FALSE(control<Button>(form, "close").isAllowed());
}

} // namespace
} // namespace zan::test

#include "support/month_end.h"
#include "support/outside_program.h"

namespace zan::test {
namespace {

// January and February are run and closed in turn, which leaves March as the first open month for
// the form to start on.
TEST(PostingOfTheSampleCompany, RunsMarchAndDrillsDown)
{
    TestWorkspace workspace(2025, Content::Sample);
    runMonth(workspace.company(), 1);
    closeMonth(workspace.db(), 1);
    runMonth(workspace.company(), 2);
    closeMonth(workspace.db(), 2);
    runMonth(workspace.company(), 3);
    auto& form = workspace.open<posting::PostingForm>("berkonyv");
    ASSERT_EQ(form.range().last, 3);
    workspace.user.willAnswer(Answer::Yes); // the unlisted occasional payments, if any
    click(form, "cmdRun");
    const QStringList texts = columnTexts(form, "Racs1", 0);
    EXPECT_TRUE(texts.contains("bruttó bér"));
    EXPECT_TRUE(texts.contains("szoc.hozzájárulási adó"));
    EXPECT_GT(workspace.db().from<Adjbev>().count(), 0);
    picture(form, "berkonyv-sample");
    // The sample's rows are not looked up by title here; it is enough that the third row has
    // people behind it.
    press(form, Qt::Key_Down);
    press(form, Qt::Key_Down);
    EXPECT_FALSE(columnTexts(form, "Racs2", 0).isEmpty());
}

// Each step lives on the one before: the close needs the run, the reopening needs the closed
// month, and the transfer needs the second run made after the reopening.
TEST(PostingOfTheSampleCompany, PrintsClosesReopensAndExportsMarch)
{
    TestWorkspace workspace(2025, Content::Sample);
    for (const int month : {1, 2}) {
        runMonth(workspace.company(), month);
        closeMonth(workspace.db(), month);
    }
    runMonth(workspace.company(), 3);
    QTemporaryDir folder;
    const QString cib = folder.filePath("cib.xls");
    Alkalmazo employer = workspace.company().employer();
    employer.bank1 = "CIB Bank Zrt.";
    employer.bank2 = "10700024-12345676";
    employer.bank_file = cib;
    workspace.company().setEmployer(employer);

    auto& form = workspace.open<posting::PostingForm>("berkonyv");
    click(form, "chkPreview"); // straight into the built-in PDF printer
    workspace.user.willAnswer(Answer::Yes);
    click(form, "cmdRun");
    click(form, "cmdFokprint");
    // Counts the documents by month and name together, so that the printed list and the one made
    // by the close are told apart.
    const auto registered = [&](const QString& name) {
        return workspace.db().from<Feladas>().where(&Feladas::evho, "202503").where(&Feladas::megnev, name).count();
    };
    EXPECT_EQ(registered("Havi bérek összesítése főcsoportonként"), 1);

    workspace.user.willAnswer(Answer::Yes);
    click(form, "close");
    EXPECT_TRUE(isMonthClosed(workspace.db(), "03"));
    EXPECT_EQ(registered("Havi bérfeladás a főkönyvi könyvelésnek"), 1);
    EXPECT_FALSE(form.isOpen());
    // Python's dbfread reads the table instead of readDbase, so a mistake shared by the program's
    // own writer and reader would come to light. Expected are 23 fields, records of 241 bytes, at
    // least one row and the last day of March as BOOKDATE.
    const QString read = runPython("import sys, dbfread\n"
                                   "t = dbfread.DBF(sys.argv[1], encoding='cp1250')\n"
                                   "rows = list(t)\n"
                                   "print(len(t.fields), t.header.recordlen, len(rows) > 0, rows[0]['BOOKDATE'])\n",
                                   {QDir(workspace.company().folder()).filePath("zan2book.dbf")});
    EXPECT_EQ(read, "23 241 True 2025-03-31\n");

    auto& again = workspace.open<posting::PostingForm>("berkonyv");
    control(again, "spBer12").enterValue(Value(3));
    workspace.user.willAnswer(Answer::Yes);
    click(again, "open");
    EXPECT_FALSE(isMonthClosed(workspace.db(), "03"));

    workspace.user.willAnswer(Answer::Yes);
    click(again, "cmdRun");
    ASSERT_TRUE(control<Control>(again, "Racs1").focus());
    // Goes down until a row allows the transfer. The limit of 60 presses keeps the loop from
    // running on forever if no row does, and the check after it then fails the test.
    for (int row = 0; row < 60 && !isPressable(again, "cmdAtuossz"); ++row)
        press(again, Qt::Key_Down);
    ASSERT_TRUE(isPressable(again, "cmdAtuossz"));
    picture(again, "berkonyv-transfer");
    workspace.user.willChoose(3); // "Igen, de csak ezt kérem"
    rightClick(again, "cmdAtuossz");
    // xlrd counts from 0, so row 2 is the last of the three rows and column 19 the last of the
    // twenty columns. The first cell is cut to four characters, 2503 for March 2025.
    const QString sheet = runPython("import sys, xlrd\n"
                                    "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                    "print(s.ncols, s.nrows, s.row_values(2)[0][:4], s.row_values(2)[19], sep='|')\n",
                                    {cib});
    EXPECT_EQ(sheet, "20|3|2503|MUN\n");

    // A quarter is no month to close.
    EXPECT_TRUE(control<Button>(again, "close").isAllowed());
    control(again, "spBer1").enterValue(Value(1));
    EXPECT_FALSE(control<Button>(again, "close").isAllowed());
}

} // namespace
} // namespace zan::test

namespace zan::test {
namespace {

// A person typed in without a quality has the item "not set", and the run copies it onto his payslip. The clerk then
// sets his quality and pays him a bonus apart from the payroll: the month's return has the one row of his quality.
TEST(PostingOfAPersonSavedWithoutAQuality, TakesTheQualitySetSinceForThePayslipAndTheItemAlike)
{
    TestWorkspace workspace(2025);
    Database& db = workspace.db();
    auto& employees = workspace.open<employees::EmployeeForm>("zantovar");
    press(employees, Qt::Key_F2);
    keys(employees, "minoseg marton\n1900601\n");
    // The list's type is spelled out because nested braces alone give the loop no type to deduce.
    for (const auto& [box, typed] :
         std::initializer_list<std::pair<const char*, const char*>>{{"zan13", "eger\n"},
                                                                    {"zan43", "2025.01.01\n"},
                                                                    {"zan116", "400000\n"},
                                                                    {"zan134", "h\n8\n"},
                                                                    {"zan133", "a\n"}}) {
        pressUntil(employees, Qt::Key_Return, box);
        keys(employees, typed);
    }
    pressUntil(employees, Qt::Key_Return, "zan132");
    choose(employees, "zan132", "havi jövedelemből");
    // Saving without a quality raises a question, and this Yes lets the save go through; a No
    // would leave the person in editing and stop the test at the next check.
    workspace.user.willAnswer(Answer::Yes);
    press(employees, Qt::Key_F2);
    ASSERT_FALSE(employees.isEditing()) << workspace.user.lastText().toStdString();
    EXPECT_TRUE(workspace.user.said("Az alkalmazás minősége nincs megadva"));
    Zantovar person = findEmployee(db, QString("1900601")).value();
    EXPECT_EQ(person.zan46, noItem);

    runMonth(workspace.company(), 1);
    EXPECT_EQ(findPayslip(db, person.zan11, 1)->blt46, noItem);
    // The payslip keeps noItem while the person now has 2, because saving the person does not
    // touch a payslip already made. This is the mismatch that the posting run has to settle.
    person.zan46 = 2; // munkaviszony, code 20
    db.save(person);
    // The amounts set by hand follow the bonus: 15 %, 18.5 % and 13 % of 100,000.
    Ledger(db).addPayment(person.zan11, 1, install::title::bonus, 100'000, [](Zanber& bonus) {
        bonus.ber20 = 15'000;
        bonus.ber37 = 18'500;
        bonus.ber22 = 13'000;
    });

    auto& posting = workspace.open<posting::PostingForm>("berkonyv");
    ASSERT_EQ(posting.range().last, 1);
    workspace.user.willAnswer(Answer::Yes); // the unlisted occasional payments, if any
    click(posting, "cmdRun");
    // Gathers one string for each Adjbev row of the person. A single entry proves that payslip and
    // bonus fell under the same code; had the payslip kept its missing quality, a second row would
    // show up here.
    QStringList codes;
    for (const Adjbev& row : db.from<Adjbev>().where(&Adjbev::zan11, person.zan11).all())
        codes << trim(row.get("adt12").text()) + row.get("adt14").text();
    EXPECT_EQ(codes, QStringList{"20001"});
}

} // namespace
} // namespace zan::test
