/*
 * Drives the form berjar2 as a user would and checks its grids, the payslip it changes, its PDFs
 * and its export files. The fixture gives one employee twelve equal payslips, so the expected sums
 * follow from 400,000 a month. A test typically adds its own rows, opens the form, computes or
 * prints, and reads the result back. Answers are queued before the click or choice that raises the
 * question. Check boxes flip on a click, so a plain list of clicks is right only from the state in
 * which the form opens.
 */
#include "core/code_page.h"
#include "core/safe_file.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "payroll/rules/kinds.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/payslip_slots.h"
#include "payroll/rules/rulebook.h"
#include "rows/adjbev.h"
#include "rows/adobev.h"
#include "rows/berjogcm.h"
#include "rows/berlist.h"
#include "rows/zankodszo.h"
#include "rows/zanlevon.h"
#include "rows/zanparm.h"
#include "support/field_definitions.h"
#include "support/pdf_text.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace zan::test {
namespace {

constexpr int basePay = 2;

/// An employee all year at 400,000 on a title of the single contribution, with a payslip in every month.
class SheetForm : public ::testing::Test {
protected:
    SheetForm()
    {
        Database& db = workspace.db();
        // The title has to be in the new database already, because the result of first() is
        // dereferenced at once.
        Berjogcm title = *db.from<Berjogcm>().where(&Berjogcm::jog10, basePay).first();
        // update() takes the row as it was read together with the changed one, so a copy is kept
        // before editing. The loops over parameters and payslips do the same.
        const Berjogcm before = title;
        title.jog34 = title.jog22 = true;
        db.update(before, title);
        for (Zanparm row : db.from<Zanparm>().all()) {
            const Zanparm asRead = row;
            row.par_tbjar = 18.5_n;
            // With 0 here the whole pay is charged: 12 times 400,000 at 18.5 % gives the 888,000
            // that the tests expect.
            row.par_maxber = 0;
            db.update(asRead, row);
        }
        Zankodszo reason = db.newRow<Zankodszo>();
        reason.kod1 = "ZAN67";
        // This code must turn up in blt37 of the payslip once the reason is chosen on the form.
        reason.kod2 = 17;
        reason.kod3 = "fizetés nélküli szabadság";
        reason.kod41 = "Nem";
        db.insert(reason);

        Zantovar plain = workspace.data.plainEmployee();
        // A start long before 2025 makes the employee present in all twelve months.
        plain.zan43 = {2015, 6, 1};
        plain.zan133 = basePay;
        db.insert(plain);
        employee = plain;
        // The amounts belong together: 74,000 is 18.5 % of 400,000 and 52,000 is 13 %. Over the
        // year they give the 888,000 and 624,000 of the printed settlement, so a change to one of
        // them changes the expected texts.
        for (int month = 1; month <= 12; ++month) {
            Berlist payslip = db.newRow<Berlist>();
            payslip.blt11 = employee.zan11;
            payslip.blt00 = payslip.blt10 = monthText(month);
            payslip.blt25 = 400'000;
            payslip.blt192 = 74'000;
            payslip.blt26 = 52'000;
            db.insert(payslip);
        }
    }

    /// Goes down the month grid to the row.
    void goToRow(QWidget& form, int row)
    {
        // Twelve months of four lines make 48, the longest the grid gets, so as many steps up
        // reach the top from any row. The steps down then count from 0. Rows above 11 can be
        // reached only while the grid is unfolded.
        child<QWidget>(form, "Racs2").setFocus();
        for (int i = 0; i < 48; ++i)
            press(form, Qt::Key_Up);
        for (int i = 0; i < row; ++i)
            press(form, Qt::Key_Down);
    }

    TestWorkspace workspace;
    Zantovar employee;
};

TEST_F(SheetForm, AnAbsenceEnteredOnTheSheetShowsAfterTheNextRunAndTheSheetPrints)
{
    QWidget& form = workspace.open("berjar2");
    EXPECT_EQ(form.windowTitle(), "Járulékelszámolási lap megjelenítése és nyomtatása");
    // Opening the form computes nothing; the month grid fills on cmdRun or on printing.
    EXPECT_TRUE(columnTexts(form, "Racs2", 0).isEmpty());

    click(form, "cmdRun");
    EXPECT_EQ(columnTexts(form, "Racs2", 0).size(), 12);
    // The grid groups digits with a no-break space, so a plain space would not match here. The
    // texts read from the PDFs are compared with plain spaces.
    EXPECT_EQ(columnTexts(form, "Racs2", 3)[0], "400\u00a0000");
    // Index 11 is December, and the column is a running total: one month's 74,000 has grown to
    // 888,000.
    EXPECT_EQ(columnTexts(form, "Racs2", 6)[11], "888\u00a0000");

    // Unfolds the grid from one line a month to four, which moves May from index 4 to 16.
    click(form, "Command1");
    EXPECT_EQ(child<QPushButton>(form, "Command1").text(), "-");
    EXPECT_EQ(columnTexts(form, "Racs2", 0).size(), 48);
    // April has no 31st and February 2025 no 29th, so the entry is refused and the focus stays in
    // the field. The month's first line is at (month - 1) * 4, which is 12 for April and 4 for
    // February.
    for (const auto& [month, day] : {std::pair(4, "31"), std::pair(2, "29")}) {
        goToRow(form, (month - 1) * 4);
        type(form, "txtTol", QString(day) + "\n");
        EXPECT_EQ(focusedName(form), "txtTol") << month;
        type(form, "txtTol", "\n");
    }
    goToRow(form, 4 * 4); // May's month line
    type(form, "txtTol", "10\n");
    // The 5th lies before the start on the 10th, so the focus must stay until a later day, the
    // 14th, is typed.
    type(form, "txtIg", "05\n");
    EXPECT_EQ(focusedName(form), "txtIg");
    type(form, "txtIg", "14\n");
    // Queued first, because choosing the reason is what raises the question about the payslip.
    workspace.user.willAnswer(Answer::Yes);
    choose(form, "cboZan67", "fizetés nélküli szabadság");
    picture(form, "berjar2-edit");
    EXPECT_TRUE(workspace.user.said("A 05. havi bérjegyzék enélkül lett számfejtve,\nutólag bejegyezzük ?"));
    // Read afresh from the database, to see what the form stored and not what it shows. Only a day
    // was typed; the month and year of the stored date come from the line.
    const Berlist may =
        *workspace.db().from<Berlist>().where(&Berlist::blt11, employee.zan11).where(&Berlist::blt00, "05").first();
    EXPECT_EQ(may.blt35, Date(2025, 5, 10));
    EXPECT_EQ(may.blt37, 17);

    click(form, "cmdRun");
    // The grid is still unfolded after the run, so this click folds it again and index 4 is May.
    click(form, "Command1");
    EXPECT_EQ(columnTexts(form, "Racs2", 1)[4], "10");
    EXPECT_EQ(columnTexts(form, "Racs2", 2)[4], "14");

    // Both boxes are ticked when the form opens, so these clicks clear them and leave the
    // settlement as the one PDF.
    click(form, "chkIgazlap");
    click(form, "chkPreview");
    click(form, "cmdPrint");
    const QStringList printed = QDir(workspace.pdfFolder()).entryList({"*.pdf"});
    ASSERT_EQ(printed.size(), 1);
    const QString text = pdfText(workspace.pdfFolder() + "/" + printed.front());
    EXPECT_TRUE(text.contains("4 800 000")) << text.toStdString();
    EXPECT_TRUE(text.contains("888 000"));
    picture(form, "berjar2");
}

TEST_F(SheetForm, TheMayAbsenceShowsOnTheHealthCertificateAndTheK32Sheet)
{
    workspace.printing();
    // The K32 sheet needs a definition for its year; a single field is enough here, as the test
    // looks only at the absence.
    writeDefinition(workspace.data.installation(), "2025k32", {{"A", 1, "m.fnev"}});
    Adobev returned = workspace.db().newRow<Adobev>();
    returned.zan11 = employee.zan11;
    returned.adt10 = "01";
    workspace.db().insert(returned);

    QWidget& form = workspace.open("berjar2");
    click(form, "cmdRun");
    click(form, "Command1");
    goToRow(form, 4 * 4);
    type(form, "txtTol", "10\n");
    type(form, "txtIg", "14\n");
    workspace.user.willAnswer(Answer::Yes);
    choose(form, "cboZan67", "fizetés nélküli szabadság");
    click(form, "cmdRun");

    // Whatever its reason, the absence is on both: the health certificate reads the absence rows, the K32 sheet the
    // lost days of the sheet's lines.
    for (const auto& [box, layout, parts] :
         {std::tuple("chkOepb1", "oep_b1", QStringList{"2025.05.10", "2025.05.14", "fizetés nélküli szabadság"}),
          std::tuple("chk32", "adok32", QStringList{"05.10", "05.14"})}) {
        // Clears the PDFs of the round before, so that the single file found below is this
        // round's.
        for (const QFileInfo& old : QDir(workspace.pdfFolder()).entryInfoList({"*.pdf"}))
            QFile::remove(old.filePath());
        // A click flips the box, and the second round starts from what the first one left. The
        // state is therefore read first and the box clicked only if it differs.
        const auto set = [&](const char* name, bool on) {
            if (child<QCheckBox>(form, name).isChecked() != on)
                click(form, name);
        };
        for (const char* other : {"chkPreview", "chkElszlap", "chkIgazlap", "chkOepb1", "chk32"})
            set(other, std::string_view(other) == box);
        click(form, "cmdPrint");
        const QStringList printed = QDir(workspace.pdfFolder()).entryList({"*.pdf"});
        ASSERT_EQ(printed.size(), 1) << layout << workspace.user.lastText().toStdString();
        const QString text = pdfText(workspace.pdfFolder() + "/" + printed.front());
        for (const QString& part : parts)
            EXPECT_TRUE(text.contains(part)) << layout << ": " << part.toStdString() << "\n" << text.toStdString();
    }
}

TEST_F(SheetForm, TheHealthCertificateAndTheContractorsList)
{
    QWidget& form = workspace.open("berjar2");
    // Preview, settlement and certificate start ticked and are cleared here; chkOepb1 starts clear
    // and is ticked, so one PDF comes out.
    click(form, "chkPreview");
    click(form, "chkElszlap");
    click(form, "chkIgazlap");
    click(form, "chkOepb1");
    click(form, "cmdPrint"); // computes the missing sheet first
    EXPECT_EQ(columnTexts(form, "Racs2", 0).size(), 12);
    const QStringList printed = QDir(workspace.pdfFolder()).entryList({"*.pdf"});
    ASSERT_EQ(printed.size(), 1);
    const QString text = pdfText(workspace.pdfFolder() + "/" + printed.front());
    EXPECT_TRUE(text.contains("OEP-B/1")) << text.toStdString();
    EXPECT_TRUE(text.contains("400 000"));
    picture(form, "berjar2-oepb1");

    // Added while the form is open; the contractors' list must show him once it is chosen.
    workspace.data.addContractor();
    choose(form, "optÁllandó", "Megbízott");
    EXPECT_EQ(columnTexts(form, "Racs1m", 1), QStringList{"Megbízott Miklós"});
    click(form, "cmdRun");
    EXPECT_EQ(columnTexts(form, "Racs2", 0).size(), 12); // a contractor has a line every month
}

TEST_F(SheetForm, APrivateFundMembersSettlementShowsHisFees)
{
    Zanlevon fund = workspace.db().newRow<Zanlevon>();
    fund.zan11 = employee.zan11;
    // The code is looked up in the dictionary and not written out, so the deduction row and the
    // payslip slots below are sure to use the same one.
    fund.lev11 =
        Rulebook(workspace.company()).dictionaries().firstDeductionItem(DeductionKind::PrivatePensionFund)->kod2;
    fund.lev07 = {2020, 1, 1};
    workspace.db().insert(fund);
    for (Berlist payslip : workspace.db().from<Berlist>().all()) {
        const Berlist asRead = payslip;
        // 32,000 is 8 % of the monthly pay; twelve of them make the 384,000 expected as the year's
        // fee.
        appendSlot(payslip, SlotGroup::Deductions, fund.lev11, 32'000);
        workspace.db().update(asRead, payslip);
    }

    QWidget& form = workspace.open("berjar2");
    click(form, "chkPreview");
    click(form, "chkIgazlap");
    click(form, "cmdPrint");
    // Compared as a whole list, so a second PDF would fail the test as much as a wrong layout
    // name.
    ASSERT_EQ(QDir(workspace.pdfFolder()).entryList({"*.pdf"}), QStringList{"berjar.pdf"}) << "the member's layout";
    const QString text = pdfText(workspace.pdfFolder() + "/berjar.pdf");
    // Whole on their lines, and the single contribution under its own name.
    for (const char* part :
         {"Össz. tagdíj", "Személyi azonosító: 1-850217-4545", "Magánnyugdíjpénztári tagdíj: 384 000 Ft",
          "Társadalombiztosítási járulék: 888 000 Ft", "Munkáltatói nyugdíj-, szoc. hozzájárulás: 624 000 Ft"})
        EXPECT_TRUE(text.contains(part)) << part << "\n" << text.toStdString();
}

TEST(SheetForms, EveryYearsK32SheetPrintsItsYearsPeriods)
{
    // Each year gets a workspace of its own, so neither rows nor PDFs carry over. The ASSERT
    // inside the loop ends the test at the first year whose file list is wrong.
    for (int year = 2011; year <= 2026; ++year) {
        TestWorkspace workspace{year};
        workspace.printing();
        writeDefinition(workspace.data.installation(), QString("%1k32").arg(year), {{"A", 1, "m.fnev"}});
        Zantovar plain = workspace.data.plainEmployee();
        // Before the first year tried, so the person is employed from 1 January in all of them and
        // the period printed is the full year.
        plain.zan43 = {2010, 6, 1};
        workspace.db().insert(plain);
        for (int month = 1; month <= 12; ++month) {
            Berlist payslip = workspace.db().newRow<Berlist>();
            payslip.blt11 = plain.zan11;
            payslip.blt00 = payslip.blt10 = monthText(month);
            payslip.blt25 = 400'000;
            workspace.db().insert(payslip);
        }
        Adobev returned = workspace.db().newRow<Adobev>();
        returned.zan11 = plain.zan11;
        returned.adt10 = "01";
        workspace.db().insert(returned);
        QWidget& form = workspace.open("berjar2");
        for (const char* box : {"chkPreview", "chkElszlap", "chkIgazlap", "chk32"})
            click(form, box);
        // Printing without cmdRun first: the sheet is computed on the way.
        click(form, "cmdPrint");
        const QString layout = QString("adok32_%1").arg(year);
        ASSERT_EQ(QDir(workspace.pdfFolder()).entryList({"*.pdf"}), QStringList{layout + ".pdf"})
            << workspace.user.texts.join("|").toStdString();
        const QString text = pdfText(workspace.pdfFolder() + "/" + layout + ".pdf");
        // No absence was recorded, so the sheet must say that there is no lost time.
        for (const QString& part :
             {QString("%1. év").arg(year), QString("%1.01.01 %1.12.31").arg(year), QString("Nincs kieső idő.")})
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
    }
}

TEST_F(SheetForm, TheContributionCertificateOfTheYear)
{
    // Clearing preview and settlement leaves chkIgazlap, ticked from the start, as the only print.
    QWidget& form = workspace.open("berjar2");
    click(form, "chkPreview");
    click(form, "chkElszlap");
    click(form, "cmdPrint");
    const QStringList printed = QDir(workspace.pdfFolder()).entryList({"jarigaz*"});
    ASSERT_EQ(printed.size(), 1) << workspace.user.lastText().toStdString();
    const QString text = pdfText(workspace.pdfFolder() + "/" + printed.front());
    for (const char* part : {"Teszt Elek", "2025.01.01. – 2025.12.31.", "Nyugdíjjárulék-alap: 4 800 000 Ft",
                             "Egészségbiztosítási járulékalap: 4 800 000 Ft", "888 000", "2025. március 15."})
        EXPECT_TRUE(text.contains(part)) << part << "\n" << text.toStdString();
}

TEST_F(SheetForm, TheBikeSheetListsTheReturnedPeriodsAndEarnings)
{
    // Twelve rows with the same codes, each ending the day before the next begins. They must be
    // joined into one period from 1 January to 31 December, with earnings of 12 times 400,000.
    for (int month = 1; month <= 12; ++month) {
        const Month m(2025, month);
        Adjbev row = workspace.db().newRow<Adjbev>();
        row.zan11 = employee.zan11;
        row.adt10 = monthText(month);
        row.adt12 = "20";
        row.adj43 = m.firstDay();
        row.adj44 = m.lastDay();
        row.adj164a = 40;
        row.adj164b = m.firstDay();
        row.adj164c = m.lastDay();
        row.adj162a = "4121";
        row.adj162b = m.firstDay();
        row.adj162c = m.lastDay();
        row.adb071 = 400'000;
        row.adj16 = 400'000;
        workspace.db().insert(row);
    }
    QWidget& form = workspace.open("berjar2");
    for (const char* box : {"chkPreview", "chkElszlap", "chkIgazlap", "chkBike"})
        click(form, box);
    // The form asks for the date of the sheet while printing, so the reply has to be waiting
    // before the click.
    workspace.user.willType(Value(Date(2025, 3, 15)));
    click(form, "cmdPrint");
    const QStringList printed = QDir(workspace.pdfFolder()).entryList({"bike*"});
    ASSERT_EQ(printed.size(), 1) << workspace.user.lastText().toStdString();
    const QString text = pdfText(workspace.pdfFolder() + "/" + printed.front());
    // One working-time period and one FEOR period of the whole year, its earnings the year's twelve months.
    for (const char* part : {"Munkaidő", "T40", "2025.01.01", "2025.12.31", "4 800 000", "4121"})
        EXPECT_TRUE(text.contains(part)) << part << "\n" << text.toStdString();
    // Periods left unjoined would print T40 once for each month.
    EXPECT_EQ(text.count("T40"), 2) << text.toStdString(); // the period and its earnings
    EXPECT_FALSE(text.contains("nincs adata"));
}

TEST_F(SheetForm, EveryoneTicksTheRecordsExportAndTheContractorsListClearsIt)
{
    workspace.printing();
    writeRecordsDefinition(workspace.data.installation(), "nyenyi2025", {{"01", "zan12"}});
    QWidget& form = workspace.open("berjar2");
    // Looks the box up at each call, so it gives the state after the latest choice.
    const auto records = [&] { return child<QCheckBox>(form, "chkNyenyi").isChecked(); };
    choose(form, "optEgyedi", "Mindenki");
    EXPECT_TRUE(records());
    choose(form, "optÁllandó", "Megbízott");
    EXPECT_FALSE(records());
    // The contractors' records are exported too, so "Mindenki" ticks the box over their list as well.
    choose(form, "optEgyedi", "Egyedi");
    // "Mindenki" was already chosen above, so "Egyedi" comes in between to make this a change that
    // the form reacts to.
    choose(form, "optEgyedi", "Mindenki");
    EXPECT_TRUE(records());
}

TEST_F(SheetForm, TheRecordsOfAContractorNameHimAsThePersonOfTheGrid)
{
    workspace.printing();
    // The two lines write an opening tag with name and identifier, then the closing tag. lcNev and
    // lcAzon must hold the person of the grid; for a contractor that is his name and his alk11.
    writeRecordsDefinition(
        workspace.data.installation(), "nyenyi2025",
        {{"01", "'<nev>' + lcNev + '/' + lcAzon", "T", "", "", "", ".T.", "'<nev>' + lcNev + '/' + lcAzon"},
         {"02", "'</nev>'", "T SKIP", "", "", "", ".T.", "'</nev>'"}});
    const Zanalk contractor = workspace.data.addContractor();
    QWidget& form = workspace.open("berjar2");
    choose(form, "optÁllandó", "Megbízott");
    for (const char* box : {"chkPreview", "chkElszlap", "chkIgazlap", "chkNyenyi"})
        click(form, box);
    click(form, "cmdPrint");
    // Stops the test when no file was shown, since last() on an empty list is not allowed.
    ASSERT_FALSE(workspace.shownFiles.isEmpty()) << workspace.user.lastText().toStdString();
    const QString file = decode(readFile(workspace.shownFiles.last()), CodePage::Cp1250);
    EXPECT_TRUE(file.contains("<nev>Megbízott Miklós/" + contractor.alk11)) << file.toStdString();
}

TEST_F(SheetForm, TheK32ImportFileHasThePersonsPage)
{
    workspace.printing(); // with the shipped layouts, before the installation has a reports folder of its own
    // The numbers become the keys of the import file: field 101 of the B page appears as 101[1],
    // and field 1 of the A page as plain 1. Field 103 stands last, where its T SKIP closes the
    // person's page.
    writeDefinition(workspace.data.installation(), "2025k32",
                    {{"A", 1, "m.fnev"},
                     {"B", 101, "zan12", "T"},
                     {"B", 102, "bizt.nyugalap1", "T"},
                     {"B", 104, "berlist.blt192", "T"},
                     {"B", 105, "adobev.adt46", "T"},
                     {"B", 106, "zanlevon.lev19", "T"},
                     {"B", 103, "jarlap.halmjov", "T SKIP"}});
    QTemporaryDir abev;
    // The export is expected in the import folder under abev_dir, so that folder is made before
    // the form opens.
    makeFolder(abev.path() + "/import");
    Alkalmazo employer = workspace.company().employer();
    employer.abev_dir = abev.path();
    workspace.company().setEmployer(employer);
    Adobev returned = workspace.db().newRow<Adobev>();
    returned.zan11 = employee.zan11;
    returned.adt10 = "01";
    returned.adt46 = 20;
    workspace.db().insert(returned);
    Zanlevon fund = workspace.db().newRow<Zanlevon>();
    fund.zan11 = employee.zan11;
    fund.lev11 =
        Rulebook(workspace.company()).dictionaries().firstDeductionItem(DeductionKind::PrivatePensionFund)->kod2;
    fund.lev07 = {2020, 1, 1};
    fund.lev19 = "1234";
    workspace.db().insert(fund);

    QWidget& form = workspace.open("berjar2");
    for (const char* box : {"chkPreview", "chkElszlap", "chkIgazlap", "chk32", "chkAbev"})
        click(form, box);
    click(form, "cmdPrint");
    // contains() on the list compares whole lines, so 104[1]=740000 would not pass for
    // 104[1]=74000. Fields 102 and 103 hold the year's 4,800,000, while 104 holds the 74,000 of a
    // single payslip.
    const QStringList lines = decode(readFile(abev.path() + "/import/2025k32.imp"), CodePage::Cp1250).split("\r\n");
    for (const char* line : {"1=Próba Kft.", "101[1]=Teszt Elek", "102[1]=4800000", "103[1]=4800000", "104[1]=74000",
                             "105[1]=20", "106[1]=1234"})
        EXPECT_TRUE(lines.contains(line)) << line << "\n" << lines.join("\n").toStdString();
    const QStringList printed = QDir(workspace.pdfFolder()).entryList({"*.pdf"});
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(pdfText(workspace.pdfFolder() + "/" + printed.front()).contains("K32"));
}

TEST_F(SheetForm, TwoPersonsWithoutATajNumberAreTwoOnTheBikeSheet)
{
    for (const char* name : {"Első Ádám", "Második Béla"}) {
        Zantovar person = workspace.data.plainEmployee(name);
        // Both persons now have the same empty number. Were persons told apart by it, the two
        // would fall into one page.
        person.zan137.clear();
        workspace.db().insert(person);
        Berlist payslip = workspace.db().newRow<Berlist>();
        payslip.blt11 = person.zan11;
        payslip.blt00 = payslip.blt10 = "01";
        payslip.blt25 = 300'000;
        workspace.db().insert(payslip);
    }
    QWidget& form = workspace.open("berjar2");
    choose(form, "optEgyedi", "Mindenki");
    for (const char* box : {"chkPreview", "chkElszlap", "chkIgazlap", "chkBike"})
        click(form, box);
    workspace.user.willType(Value(Date(2025, 3, 15)));
    click(form, "cmdPrint");
    EXPECT_TRUE(workspace.user.said("BIKE lap kelte:"));
    const QStringList printed = QDir(workspace.pdfFolder()).entryList({"*.pdf"});
    ASSERT_EQ(printed.size(), 1);
    const QString text = pdfText(workspace.pdfFolder() + "/" + printed.front());
    EXPECT_TRUE(text.contains("Első Ádám") && text.contains("Második Béla")) << text.toStdString();
    // Without return rows a person has no lists: his page says so rather than stopping after his name.
    EXPECT_EQ(text.count("Erre az évre a havi bevallásokban nincs adata."), 3) << text.toStdString();
}

TEST_F(SheetForm, AYearWithoutParametersIsToldOnceAndLeavesEveryoneWithoutSheet)
{
    workspace.data.addEmployee("Második Ödön");
    QWidget& form = workspace.open("berjar2");
    // Erased after the form is open, so it is the run that meets the missing parameters.
    for (Zanparm row : workspace.db().from<Zanparm>().all())
        workspace.db().erase(row);
    choose(form, "optEgyedi", "Mindenki");
    click(form, "cmdRun");
    // Two persons are computed but the message may come only once; filter() collects all the texts
    // that contain it.
    EXPECT_EQ(workspace.user.texts.filter("Paraméter betöltési hiba,\njárulék-kigyűjtés nem végezhető!").size(), 1);
    EXPECT_TRUE(columnTexts(form, "Racs2", 0).isEmpty());
}

TEST_F(SheetForm, EveryoneComputedLeavesTheListOnItsFirstPerson)
{
    workspace.data.addEmployee("Második Ödön"); // listed before Teszt Elek, without payslips
    QWidget& form = workspace.open("berjar2");
    child<QWidget>(form, "Racs1").setFocus();
    // One step down leaves the first person, who has no payslips, for the employee of the fixture.
    press(form, Qt::Key_Down);
    click(form, "cmdRun");
    EXPECT_EQ(columnTexts(form, "Racs2", 3)[0], "400\u00a0000"); // "Egyedi": Teszt Elek stays
    choose(form, "optEgyedi", "Mindenki");
    click(form, "cmdRun");
    // The 0 shows that the list is back on its first person, the one without payslips.
    EXPECT_EQ(columnTexts(form, "Racs2", 3)[0], "0");
}

} // namespace
} // namespace zan::test
