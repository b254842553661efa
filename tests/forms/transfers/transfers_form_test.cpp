/*
 * Takes the "zanatut" form through its kinds of transfers: employees' deductions, pension fund
 * fees, contract payments, insurance fees and registrations. The TransfersForm fixture builds an
 * employer and two employees with March deductions; a test adds what else it needs, opens the
 * form, sets month, boxes and choices, and presses print or export. Review windows, viewers and
 * questions are queued before that click, in the order in which they come. Results are read back
 * from the files in the installation folder, the PDF folder and the recorded messages.
 */
#include "core/code_page.h"
#include "core/safe_file.h"
#include "files/dbase.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "kit/printing.h"
#include "payroll/install/starting_codes.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/payslip_slots.h"
#include "payroll/transfers/registration.h"
#include "rows/berlist.h"
#include "rows/zanatut.h"
#include "rows/zanber.h"
#include "rows/zanlevon.h"
#include "rows/zanparm.h"
#include "support/books.h"
#include "support/faulty_accounts.h"
#include "support/folders.h"
#include "support/pdf_text.h"
#include "support/scripted_prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace zan::test {
namespace {

constexpr int toAccount = 2; // "átutalás bankszámlára" of the installed dictionary

// Starting data of the tests: three deductions of March, 193,382 for the first employee and 45,000
// and 1,000 for the second, 239,382 in all. Google Test builds a new fixture for each test, so
// changes to the employer or to the rows do not carry over.
class TransfersForm : public testing::Test {
protected:
    TransfersForm()
    {
        Alkalmazo employer = workspace.company().employer();
        employer.fnev = "Minta Kft.";
        // Parts of this number return in what the form writes: 12345678 in the header of the bank
        // file, and its last five digits, 45678, in the fund return's folder F45678 and in its
        // B45678 files.
        employer.ado = "12345678-2-42";
        // The form writes a transfer file for this bank; for the other banks tried below it
        // refuses.
        employer.bank1 = "Sberbank Magyarország Zrt.";
        employer.bank2 = "14100000-10000001-00000000";
        workspace.company().setEmployer(employer);
        Zantovar anna = workspace.data.addEmployee("Kovács Anna");
        anna.zan33 = "117730161111111100000000";
        db.save(anna);
        Zantovar bela = workspace.data.addEmployee("Nagy Béla");
        bela.zan33 = "117730169999999900000000";
        // Longer than the 32 characters that an item of the bank file takes, so that a list cut to
        // that length would show.
        bela.zan16 = "Budapest, Hosszú utca 123. II. emelet 4.";
        db.save(bela);
        deduct(anna.zan11, 193'382);
        // This one goes to a recipient's account, the next names none. Both remain when the first
        // row of the review is struck, 46,000 together.
        deduct(bela.zan11, 45'000, "107000002222222233333333");
        deduct(bela.zan11, 1'000);
    }

    // Only the March amount is filled, so any other month has nothing to list. Without a recipient
    // lev21 stays empty.
    void deduct(const QString& id, const Number& amount, const QString& recipient = {})
    {
        Zanlevon row = db.newRow<Zanlevon>();
        row.zan11 = id;
        row.lev11 = toAccount;
        row.lev21 = recipient;
        row.mar30 = amount;
        db.insert(row);
    }

    /// A contractor's commission fee of March, to be transferred to his account.
    Zanalk addContractorsFee(const QString& account, const Number& gross)
    {
        Zanalk contractor = workspace.data.addContractor();
        contractor.alk33 = account;
        db.save(contractor);
        Zanber item = db.newRow<Zanber>();
        item.ber11 = contractor.alk11;
        item.ber10 = item.ber12 = "03";
        item.ber27 = install::title::commissionFee;
        item.ber14 = gross;
        db.insert(item);
        return contractor;
    }

    /// The fund "0123" with Kovács Anna's March fee of 20,000 paid to it.
    void addFundMember()
    {
        constexpr int fundFee = 14; // "magánnyugdíjpénztári díj" of the installed dictionary
        Zanatut fund = db.newRow<Zanatut>();
        fund.atu11 = "0123";
        fund.atu12 = "Alfa Magánnyugdíjpénztár";
        fund.atu15 = "12000007-00000001-00000009";
        fund.atu17 = fundFee;
        db.insert(fund);
        Zanlevon row = db.newRow<Zanlevon>();
        row.zan11 = db.from<Zantovar>().where(&Zantovar::zan12, "Kovács Anna").first()->zan11;
        row.lev11 = fundFee;
        row.lev19 = "0123";
        row.mar30 = 20'000;
        db.insert(row);
    }

    /// The March payslip of a person.
    void addPayslip(const QString& name, const Number& blt25, const Number& blt191 = {})
    {
        Berlist payslip = db.newRow<Berlist>();
        payslip.blt11 = db.from<Zantovar>().where(&Zantovar::zan12, name).first()->zan11;
        payslip.blt00 = payslip.blt10 = "03";
        payslip.blt25 = blt25;
        payslip.blt191 = blt191;
        db.insert(payslip);
    }

    /// The form on the fund "0123" in March, printing without a preview.
    Window& fundForm()
    {
        Window& form = workspace.open("zanatut");
        click(form, "chkPreview");
        type(form, "spBer12", "03");
        click(form, "chkLev19");
        choose(form, "cboLev19", "0123");
        return form;
    }

    // The names of the bank files, sorted; they begin with the day and the serial, so this is also
    // the order of writing.
    QStringList files121() const
    {
        return QDir(workspace.installation().folder()).entryList({"*.121"}, QDir::Files, QDir::Name);
    }

    TestWorkspace workspace;
    // Initialised from workspace, so it has to be declared after it.
    Database& db = workspace.db();
};

TEST_F(TransfersForm, RoadToTheGroupTransferFile)
{
    // The day becomes the start of the file name: 20250331 and the serial 0001.
    workspace.today.set(Date(2025, 3, 31), QTime(15, 59));
    Window& form = workspace.open("zanatut");
    EXPECT_EQ(form.windowTitle(), "Havi listák, adatexport az állományi dolgozók átutalásairól");
    click(form, "chkPreview");
    type(form, "spBer12", "03");
    click(form, "chkLev11");
    choose(form, "cboLev11", "átutalás bankszámlára");
    picture(form, "zanatut");

    // Ctrl+Delete strikes the current row, here the first employee's 193,382, and Ctrl+End closes
    // the review and lets the work go on.
    const auto strikeTheFirstAndClose = [](QWidget& review) {
        picture(review, "atutalas");
        checkTabOrder(review, "atutalas");
        press(review, Qt::Key_Delete, Qt::ControlModifier);
        press(review, Qt::Key_End, Qt::ControlModifier);
    };
    inNextDialog(strikeTheFirstAndClose);
    workspace.user.willAnswer(Answer::Yes);
    // Queued after the review, because the viewer with the finished file opens later. Its header
    // ends with the same day and serial as the file name.
    inNextDialog([](QWidget& viewer) {
        EXPECT_TRUE(
            child<QPlainTextEdit>(viewer, "edtText").toPlainText().startsWith("01ATUTAL0A12345678    202503310001"));
        checkTabOrder(viewer, "bank file");
        press(viewer, Qt::Key_Escape);
    });
    click(form, "print");

    ASSERT_EQ(files121(), QStringList({"202503310001.121"}));
    const QString path = QDir(workspace.installation().folder()).filePath("202503310001.121");
    EXPECT_EQ(shown(form, "txtHova"), QDir::toNativeSeparators(path).toLower());
    const QStringList lines = decode(readFile(path), CodePage::Cp852).split("\r\n");
    // Four lines, each ended by CR LF, split into five parts with an empty last one: header, two
    // items, closing line.
    ASSERT_EQ(lines.size(), 5); // two items left after the strike
    // 03, then 000002 for the number of items, then the sum in 16 digits: 45,000 + 1,000 = 46,000.
    EXPECT_EQ(lines[3], "030000020000000000046000");
    const QString list = pdfText(QDir(workspace.pdfFolder()).entryInfoList({"zanatutal*"})[0].filePath());
    EXPECT_TRUE(list.contains("Nagy Béla")) << list.toStdString();
    EXPECT_TRUE(list.contains("emelet 4.")) << list.toStdString(); // the whole address, past the item's 32
    EXPECT_FALSE(list.contains("Kovács Anna")) << list.toStdString();

    // Exported again the same day: the next serial, no list, no question.
    inNextDialog([](QWidget& review) {
        type(review, "tkdat", "2025.03.30\n"); // the day before is refused, and the cell waits for another
        type(review, "tkdat", "2025.04.01\n");
        press(review, Qt::Key_End, Qt::ControlModifier);
    });
    inNextDialog([](QWidget& viewer) { press(viewer, Qt::Key_Escape); });
    click(form, "export");
    EXPECT_TRUE(workspace.user.said("Az utalási nap nem lehet korábbi a mai napnál!"));
    const QString second =
        decode(readFile(QDir(workspace.installation().folder()).filePath("202503310002.121")), CodePage::Cp852);
    EXPECT_EQ(second.section("\r\n", 1, 1).mid(8, 8), "20250401");
    EXPECT_EQ(files121(), QStringList({"202503310001.121", "202503310002.121"}));
}

TEST_F(TransfersForm, WithoutTheTitleBoxTheListAloneAndNoExport)
{
    Window& form = workspace.open("zanatut");
    click(form, "chkPreview");
    type(form, "spBer12", "03");
    // Reads the line with the month from the single printed list, then deletes the file, so that
    // the next call sees only the next print. With no file or more than one the text is empty, and
    // the comparison fails.
    const auto subtitle = [this] {
        const auto files = QDir(workspace.pdfFolder()).entryInfoList({"zanatut3*"});
        const QString list = files.size() == 1 ? pdfText(files[0].filePath()) : QString();
        QFile::remove(files.value(0).filePath());
        return list.split('\n').filter("hónap").value(0).simplified();
    };
    // Neither no title nor a title that the box leaves unused is what the list holds.
    click(form, "print");
    EXPECT_EQ(subtitle(), "2025. 03. hónap minden levonási jogcím");
    // Chosen while the title box is off, so it must not narrow the list or change its subtitle.
    choose(form, "cboLev11", "átutalás bankszámlára");
    click(form, "export");
    EXPECT_EQ(workspace.user.lastText(), "Még nem algoritmizált exportálási igény");
    click(form, "print");
    EXPECT_EQ(QDir(workspace.pdfFolder()).entryList({"zanatut3*"}).size(), 1);
    // Read before subtitle() is called again, because that deletes the file.
    const QString list = pdfText(QDir(workspace.pdfFolder()).entryInfoList({"zanatut3*"})[0].filePath());
    EXPECT_TRUE(list.contains("10700000-22222222-33333333")) << list.toStdString();
    EXPECT_EQ(subtitle(), "2025. 03. hónap minden levonási jogcím");
    // The deductions have amounts for March only, so April gives the message instead of a list.
    type(form, "spBer12", "04");
    click(form, "print");
    EXPECT_TRUE(workspace.user.lastText().startsWith("A megadott feltétellel nincsenek listázható adatok !\n"));

    type(form, "spBer12", "03");
    click(form, "chkLev11");
    const struct {
        const char* bank;
        const char* told;
    } banks[] = {
        // A name that says "bank" is not followed by the word again.
        {"OTP Bank", "A(z) OTP Bank részére nem készül átutalási állomány."},
        {"Erste", "A(z) Erste bank részére nem készül átutalási állomány."},
    };
    // The employer is changed while the form stays open, so each export must read the bank anew.
    for (const auto& c : banks) {
        Alkalmazo employer = workspace.company().employer();
        employer.bank1 = c.bank;
        workspace.company().setEmployer(employer);
        click(form, "export");
        EXPECT_EQ(workspace.user.lastText(), c.told);
    }
    EXPECT_TRUE(files121().isEmpty());
}

TEST_F(TransfersForm, GarnishmentsOnePersonAPageAndThePlainListWithoutTheEmployersAccount)
{
    Window& form = workspace.open("zanatut");
    click(form, "chkPreview");
    type(form, "spBer12", "03");
    choose(form, "cboLev11", "átutalás bankszámlára");
    click(form, "chkPage");
    click(form, "print");
    // Asks for exactly one file whose name begins with the layout; otherwise the text is empty and
    // the checks fail.
    const auto printed = [&](const QString& layout) {
        const auto files = QDir(workspace.pdfFolder()).entryInfoList({layout + "*"});
        return files.size() == 1 ? pdfText(files[0].filePath()) : QString();
    };
    const QString perPage = printed("zanatut3p");
    EXPECT_TRUE(perPage.contains("Nagy Béla") && perPage.contains("45 000")) << perPage.toStdString();

    Alkalmazo employer = workspace.company().employer();
    // With the title chosen but no account of the employer, the same button prints the plain list.
    // No review steps and no answer are queued, as neither window nor question may come.
    employer.bank2.clear();
    workspace.company().setEmployer(employer);
    click(form, "chkLev11");
    click(form, "print");
    const QString list = printed("zanatut1");
    // 239 382 is the sum of all three deductions: 193,382 + 45,000 + 1,000.
    for (const char* text : {"Kovács Anna", "193 382", "Nagy Béla", "45 000", "239 382", "hónap átutalás bankszámlára"})
        EXPECT_TRUE(list.contains(text)) << text << "\n" << list.toStdString();
}

TEST_F(TransfersForm, PensionFundListReturnAndItsFiles)
{
    constexpr int fundFee = 14; // "magánnyugdíjpénztári díj" of the installed dictionary
    Zanatut fund = db.newRow<Zanatut>();
    fund.atu11 = "0123";
    fund.atu12 = "Alfa Magánnyugdíjpénztár";
    fund.atu15 = "120000070000000100000009";
    fund.atu17 = fundFee;
    db.insert(fund);
    const Zantovar anna = *db.from<Zantovar>().where(&Zantovar::zan12, "Kovács Anna").first();
    Zanlevon row = db.newRow<Zanlevon>();
    row.zan11 = anna.zan11;
    row.lev11 = fundFee;
    row.lev19 = "0123";
    row.mar30 = 20'000;
    db.insert(row);
    addPayslip(anna.zan12, 250'000);

    Window& form = fundForm();
    // Choosing the fund sets the title as well, following the kind stored in atu17.
    EXPECT_EQ(shown(form, "cboLev11"), "magánnyugdíjpénztári díj");
    EXPECT_EQ(child(form, "print").toolTip(), "Magánnyugdíjpénztári összesítő lista");
    click(form, "print");
    const auto printed = QDir(workspace.pdfFolder()).entryInfoList({"magnyug*"});
    ASSERT_EQ(printed.size(), 1) << workspace.user.lastText().toStdString();
    const QString summary = pdfText(printed[0].filePath());
    EXPECT_TRUE(summary.contains("20 000")) << summary.toStdString();
    EXPECT_FALSE(workspace.user.said("Mehet az átutalási megbízás nyomtatása ?"));

    // With the title box on the print button gives the return instead of the summary, as its
    // tooltip tells.
    click(form, "chkLev11");
    picture(form, "zanatut-fund");
    EXPECT_EQ(child(form, "print").toolTip(), "Magánnyugdíjpénztári bevallás");
    click(form, "print");
    // Two documents: the member list and the summary sheet.
    EXPECT_EQ(QDir(workspace.pdfFolder()).entryList({"magnyug1*"}).size(), 2);

    // Answers the question about the target folder, which does not exist yet.
    workspace.user.willAnswer(Answer::Yes);
    click(form, "export");
    const QDir target(QDir(workspace.installation().folder()).filePath("F45678"));
    EXPECT_TRUE(QFileInfo::exists(target.filePath("B45678f5.mar")));
    EXPECT_TRUE(QFileInfo::exists(target.filePath("B45678t5.mar")));
    // The name holds year and month, 2503, and the fund's code 0123 without its leading zero.
    EXPECT_TRUE(QFileInfo::exists(QDir(workspace.installation().folder()).filePath("BEVA2503.123")));
    EXPECT_EQ(workspace.user.lastText(), "Adatexport kész!");

    // A correction: its own member list and summary sheet.
    choose(form, "cboBevtip", "Helyesbítés");
    // A correction opens a window of its own before printing; Ctrl+End accepts it as it stands.
    inNextDialog([](QWidget& window) {
        picture(window, "magnyugh");
        press(window, Qt::Key_End, Qt::ControlModifier);
    });
    click(form, "print");
    EXPECT_EQ(QDir(workspace.pdfFolder()).entryList({"magnyug1beth*"}).size(), 1);
    EXPECT_EQ(QDir(workspace.pdfFolder()).entryList({"magnyug1oszh*"}).size(), 1);
    // Back to the ordinary return, so that the export below does not open the correction window.
    choose(form, "cboBevtip", "Tárgyhavi");

    // A base of another month typed into the other-months window adds to the member's record.
    click(form, "chkNemtho");
    inNextDialog([](QWidget& window) {
        type(window, "blt25", "100000");
        press(window, Qt::Key_End, Qt::ControlModifier);
    });
    // The folder exists since the first export, so no answer is queued for it.
    click(form, "export");
    const QString turnover = decode(readFile(target.filePath("B45678t5.mar")), CodePage::Cp852);
    // The payslip's 250,000 and the typed 100,000 make 350,000, right-aligned in eight characters.
    EXPECT_EQ(turnover.mid(69, 8), "  350000") << turnover.toStdString();
}

TEST_F(TransfersForm, TheOwnersSheetOfAQuarterAndOfAMonth)
{
    constexpr int fundFee = 14; // "magánnyugdíjpénztári díj" of the installed dictionary
    Alkalmazo employer = workspace.company().employer();
    // The employer's name contains the employee's, which makes him the owner for whom a separate
    // sheet is printed.
    employer.fnev = "Szabó Péter egyéni vállalkozó";
    workspace.company().setEmployer(employer);
    Zanatut fund = db.newRow<Zanatut>();
    fund.atu11 = "0123";
    fund.atu12 = "Alfa Magánnyugdíjpénztár";
    fund.atu15 = "12000007-00000001-00000009";
    fund.atu17 = fundFee;
    // With "N" the sheet of June covers the quarter and that of May the month alone; with "E", set
    // further down, the sheet covers the year.
    fund.atu31 = "N";
    db.insert(fund);
    const Zantovar owner = workspace.data.addEmployee("Szabó Péter");
    Zanlevon row = db.newRow<Zanlevon>();
    row.zan11 = owner.zan11;
    row.lev11 = fundFee;
    row.lev19 = "0123";
    row.apr30 = 5'000;
    row.may30 = 6'000;
    row.jun30 = 7'000;
    db.insert(row);
    for (const int month : {4, 5, 6}) {
        Berlist payslip = db.newRow<Berlist>();
        payslip.blt11 = owner.zan11;
        payslip.blt00 = payslip.blt10 = monthText(month);
        // 400,000, 500,000 and 600,000 for April to June, 1,500,000 in the quarter. The fees above
        // make 5,000 + 6,000 + 7,000 = 18,000.
        payslip.blt25 = 100'000 * month;
        db.insert(payslip);
    }
    Window& form = workspace.open("zanatut");
    click(form, "chkPreview");
    click(form, "chkLev19");
    choose(form, "cboLev19", "0123");
    click(form, "chkLev11");
    const auto sheetOf = [&](const char* month) {
        type(form, "spBer12", month);
        click(form, "print");
        // Sorted by time, newest first, so the first entry is the sheet just printed.
        const auto printed = QDir(workspace.pdfFolder()).entryInfoList({"magnyug2osz*"}, QDir::Files, QDir::Time);
        return printed.isEmpty() ? QString() : pdfText(printed[0].filePath());
    };
    const QString quarter = sheetOf("06");
    for (const char* text : {"2. negyedév", "06. hónap", "Szabó Péter", "1 500 000", "18 000"})
        EXPECT_TRUE(quarter.contains(text)) << text << "\n" << quarter.toStdString();
    // Clears the quarter's sheet away, so that it cannot be taken for the sheet of May.
    QDir(workspace.pdfFolder()).removeRecursively();
    const QString may = sheetOf("05");
    EXPECT_TRUE(may.contains("05. hónap") && may.contains("6 000")) << may.toStdString();
    EXPECT_FALSE(may.contains("negyedév")) << may.toStdString();
    EXPECT_FALSE(may.contains("Távollét")) << may.toStdString(); // he had none

    // A fund paid once a year: the year's sheet of every month.
    const Zanatut monthly = *db.from<Zanatut>().where(&Zanatut::atu11, "0123").first();
    Zanatut yearly = monthly;
    yearly.atu31 = "E";
    // The update takes the row as it was and the row as it shall be, so the old one is kept
    // unchanged.
    db.update(monthly, yearly);
    type(form, "spBer12", "05");
    click(form, "print");
    const auto printed = QDir(workspace.pdfFolder()).entryInfoList({"magnyug3osz*"});
    ASSERT_EQ(printed.size(), 1);
    const QString year = pdfText(printed[0].filePath());
    // May is chosen, but the sums are those of all three paid months.
    EXPECT_TRUE(year.contains("1 500 000") && year.contains("18 000")) << year.toStdString();

    // With no member beside him, his record alone makes the return.
    workspace.user.willAnswer(Answer::Yes); // the target folder is made
    click(form, "export");
    EXPECT_EQ(workspace.user.lastText(), "Adatexport kész!");
    const QString turnover = QDir(shown(form, "txtHova")).filePath("B45678t5.maj");
    ASSERT_TRUE(QFileInfo::exists(turnover));
    const QString records = decode(readFile(turnover), CodePage::Cp852);
    // One line end means one record, the owner's own.
    EXPECT_EQ(records.count("\r\n"), 1);
    EXPECT_TRUE(records.contains("Szabó Péter")) << records.toStdString();
}

TEST_F(TransfersForm, FundReturnAsksForItsFolderFirstAndPrintsNoEmptyList)
{
    addFundMember();

    // The preview box is not touched here, so the preview starts switched on; the clicks on
    // chkPreview below turn it off and then on again.
    Window& form = workspace.open("zanatut");
    type(form, "spBer12", "03");
    click(form, "chkLev19");
    choose(form, "cboLev19", "0123");
    click(form, "chkLev11");
    choose(form, "cboBevtip", "Pótbevallás");
    // The fund has a single member, so striking the current row empties the return.
    const auto strikeAll = [](QWidget& window) {
        press(window, Qt::Key_Delete, Qt::ControlModifier);
        press(window, Qt::Key_End, Qt::ControlModifier);
    };

    // Every member struck: no sheet goes to the printer; a preview still shows the empty list.
    click(form, "chkPreview");
    inNextDialog(strikeAll);
    click(form, "print");
    EXPECT_TRUE(QDir(workspace.pdfFolder()).entryList({"magnyug1bet*"}).isEmpty());
    click(form, "chkPreview");
    // With the preview on two windows follow each other, first the strike window and then the
    // preview, and the steps are queued in that order.
    inNextDialog(strikeAll);
    inNextDialog([](QWidget& preview) { press(preview, Qt::Key_Escape); });
    click(form, "print");

    // The missing target folder is asked about before the strike window takes any work.
    workspace.user.willAnswer(Answer::Yes);
    inNextDialog([&](QWidget& window) {
        // Checked inside the steps of the strike window: the question must already have been asked
        // when that window opens.
        EXPECT_TRUE(workspace.user.said(QDir::toNativeSeparators(shown(form, "txtHova"))
                                        + " mappa még nem létezik, létrehozzuk?"));
        // Closes without striking, so a member is left and the export can finish.
        press(window, Qt::Key_End, Qt::ControlModifier);
    });
    click(form, "export");
    EXPECT_EQ(workspace.user.lastText(), "Adatexport kész!");
}

TEST_F(TransfersForm, AFundReturnWithoutAMemberWritesNoFileAndSaysSo)
{
    addFundMember();
    Window& form = fundForm();
    click(form, "chkLev11");
    choose(form, "cboBevtip", "Pótbevallás");
    const QDir installation(workspace.installation().folder());
    // The folder is made beforehand, so that its question does not come and its emptiness can be
    // checked at the end.
    makeFolder(installation.filePath("F45678"));
    inNextDialog([](QWidget& window) {
        press(window, Qt::Key_Delete, Qt::ControlModifier);
        press(window, Qt::Key_End, Qt::ControlModifier);
    });
    click(form, "export");
    EXPECT_EQ(workspace.user.lastText(), QString("A megadott feltétellel nincsenek listázható adatok !"));
    EXPECT_FALSE(workspace.user.said("Adatexport kész!"));
    // Neither the file beside the folder nor one inside it may be left behind by an export without
    // members.
    EXPECT_FALSE(QFileInfo::exists(installation.filePath("BEVA2503.123")));
    EXPECT_TRUE(QDir(installation.filePath("F45678")).isEmpty());
}

TEST_F(TransfersForm, AnEmployersAccountThatFailsTheCheckRefusesTheFundReturnBeforeItsQuestions)
{
    addFundMember();
    Alkalmazo employer = workspace.company().employer();
    // Set before the form opens; the expected text is built from the same entry, so account and
    // reason agree.
    employer.bank2 = faultyAccounts.back().account;
    workspace.company().setEmployer(employer);
    Window& form = fundForm();
    const QString refusal = refusedForOrderer("Minta Kft.", faultyAccounts.back());
    click(form, "chkLev11");
    choose(form, "cboBevtip", "Pótbevallás");
    const QDir installation(workspace.installation().folder());
    // Neither the question of the missing folder (no answer is queued) nor the strike window comes first.
    workspace.user.takeTexts();
    click(form, "export");
    // The texts were emptied just before, so equality proves that the refusal was the only thing
    // said.
    EXPECT_EQ(workspace.user.takeTexts(), QStringList{refusal});
    EXPECT_FALSE(QFileInfo::exists(installation.filePath("F45678")));
    EXPECT_FALSE(QFileInfo::exists(installation.filePath("BEVA2503.123")));

    // Without the title box the export button prints the fund's summary list, which names no account of the employer.
    makeFolder(installation.filePath("F45678"));
    choose(form, "cboBevtip", "Tárgyhavi");
    click(form, "chkLev11");
    click(form, "export");
    EXPECT_FALSE(workspace.user.said(refusal));
    EXPECT_EQ(QDir(workspace.pdfFolder()).entryList({"magnyug*"}).size(), 1);
}

TEST_F(TransfersForm, FundSummaryKeepsTheHiddenReturnModes)
{
    addFundMember();

    Window& form = workspace.open("zanatut");
    click(form, "chkPreview");
    type(form, "spBer12", "03");
    click(form, "chkLev19");
    choose(form, "cboLev19", "0123");
    const auto summaryText = [&] {
        const auto printed = QDir(workspace.pdfFolder()).entryInfoList({"magnyug*"}, QDir::Files, QDir::Time);
        return printed.isEmpty() ? QString() : pdfText(printed[0].filePath());
    };

    // A supplementary return chosen with the title box on still opens its strike window with the box off.
    click(form, "chkLev11");
    choose(form, "cboBevtip", "Pótbevallás");
    click(form, "chkLev11");
    // Set only by the steps of the window, so it tells that the window really opened.
    bool struck = false;
    inNextDialog([&](QWidget& window) {
        struck = true;
        press(window, Qt::Key_Delete, Qt::ControlModifier);
        press(window, Qt::Key_End, Qt::ControlModifier);
    });
    click(form, "print");
    EXPECT_TRUE(struck);
    EXPECT_FALSE(summaryText().contains("20 000")) << summaryText().toStdString();

    // The export button asks about the missing target folder there too; No ends it before any window.
    workspace.user.willAnswer(Answer::No);
    click(form, "export");
    EXPECT_TRUE(
        workspace.user.said(QDir::toNativeSeparators(shown(form, "txtHova")) + " mappa még nem létezik, létrehozzuk?"));
    EXPECT_TRUE(workspace.user.lastText().endsWith(" mappa nem létezik, export nem képezhető!"));

    // The other-months rows reach the summary.
    click(form, "chkLev11");
    choose(form, "cboBevtip", "Tárgyhavi");
    // The other-months box is clicked while the title box is on, and the title box is then turned
    // off: the setting must still count for the summary.
    click(form, "chkNemtho");
    click(form, "chkLev11");
    inNextDialog([](QWidget& window) {
        type(window, "blt25", "100000");
        press(window, Qt::Key_End, Qt::ControlModifier);
    });
    // Removes the earlier lists, so that summaryText can only read the one printed next.
    for (const QFileInfo& old : QDir(workspace.pdfFolder()).entryInfoList({"magnyug*"}))
        QFile::remove(old.filePath());
    click(form, "print");
    EXPECT_TRUE(summaryText().contains("100 000")) << summaryText().toStdString();
}

TEST_F(TransfersForm, TheFundsOrderGoesToThePrinterChosenAndPaysWhatTheSummaryLists)
{
    constexpr int fundFee = 14;        // "magánnyugdíjpénztári díj" of the installed dictionary
    constexpr int supplementKind = 15; // "kiegészítő nyugdíjpénztári díj"
    Alkalmazo employer = workspace.company().employer();
    // Another tax number than the fixture's, looked for in the order below.
    employer.ado = "12345676-2-41";
    workspace.company().setEmployer(employer);
    db.setAll(db.from<Zanparm>(), &Zanparm::par_nyug4, 1);
    addFundMember();
    const Zanatut fund = *db.from<Zanatut>().where(&Zanatut::atu11, "0123").first();
    Zanatut flagged = fund;
    flagged.atu15 = "10032000-06055950";
    flagged.atu29 = true; // the tax number, though the wage posting's own setting is the registry number
    flagged.atu28 = 2;
    db.update(fund, flagged);
    // Books one more March amount for an employee on the same fund; called again for the same
    // person and kind it adds a row, which the negative amount at the end relies on.
    const auto pay = [&](const QString& name, int kind, const Number& amount) {
        Zanlevon row = db.newRow<Zanlevon>();
        row.zan11 = db.from<Zantovar>().where(&Zantovar::zan12, name).first()->zan11;
        row.lev11 = kind;
        row.lev19 = "0123";
        row.mar30 = amount;
        db.insert(row);
    };
    // Kovács Anna, without a payslip in March, pays her fee of 20,000 and a supplement of 3,750; Nagy Béla pays 10,000
    // and 2,000, and his payslip adds the employer's 1,500, once.
    pay("Kovács Anna", supplementKind, 3'750);
    pay("Nagy Béla", fundFee, 10'000);
    pay("Nagy Béla", supplementKind, 2'000);
    addPayslip("Nagy Béla", 300'000, 1'500);

    Window& form = fundForm();
    // The PDFs printed since the last call, by name, with their texts.
    const auto takePdfs = [&] {
        QMap<QString, QString> texts;
        for (const QFileInfo& file : QDir(workspace.pdfFolder()).entryInfoList(QDir::Files))
            texts[file.completeBaseName()] = pdfText(file.filePath());
        QDir(workspace.pdfFolder()).removeRecursively();
        return texts;
    };
    // Says Yes to printing the order and confirms the printer dialog. With an empty name the
    // dialog keeps the printer it offers.
    const auto orderOn = [&](const QString& printer) {
        workspace.user.willAnswer(Answer::Yes);
        inNextDialog([&](QWidget& dialog) {
            if (!printer.isEmpty())
                choose(dialog, "cboPrinter", printer);
            click(dialog, "cmdOk");
        });
        click(form, "print");
    };

    orderOn(Printing::builtInPdfPrinter());
    EXPECT_TRUE(workspace.user.said("Mehet az átutalási megbízás nyomtatása ?"));
    QMap<QString, QString> pdfs = takePdfs();
    ASSERT_EQ(pdfs.size(), 2) << pdfs.keys().join(' ').toStdString();
    // take() removes the summary from the map, so the one entry left is the order, whatever its
    // name.
    const QStringList list = pdfs.take("magnyug").split('\n');
    // 20,000 + 3,750 + 11,500 + 2,000 listed; the totals add up to the same.
    const auto rowOf = [&](const QString& name, const QString& title) {
        const QStringList found = list.filter(name).filter(title);
        return found.size() == 1 ? found[0] : QString();
    };
    EXPECT_TRUE(rowOf("Kovács Anna", "magánnyugdíjpénztári díj").endsWith(" 20 000"));
    EXPECT_TRUE(rowOf("Kovács Anna", "kiegészítő").endsWith(" 3 750"));
    // The fee of 10,000 and the employer's 1,500 stand in one row.
    EXPECT_TRUE(rowOf("Nagy Béla", "magánnyugdíjpénztári díj").endsWith(" 11 500"));
    EXPECT_TRUE(rowOf("Nagy Béla", "kiegészítő").endsWith(" 2 000")) << list.join('\n').toStdString();
    // Fees 20,000 + 10,000 = 30,000, supplements 3,750 + 2,000 = 5,750, the employer's 1,500,
    // together 37,250. The order must pay that same sum.
    for (const char* total : {"Tagdíjak összesen: 30 000", "Munkavállalói kiegészítések összesen: 5 750",
                              "Munkáltatói kiegészítések összesen: 1 500", "Átutalandó összesen: 37 250"})
        EXPECT_TRUE(list.contains(total)) << total;
    // The order on the PDF printer: its lines, without the double-width strings of a character printer.
    const QStringList order = pdfs.first().split('\n');
    // Compared with whole lines, not parts of them. The bank's name is therefore given as the
    // order shows it, cut to 20 characters.
    for (const char* line : {"2025.03.15 Sberbank Magyarorszá", "Alfa Magánnyugdíjpénztár", "37250",
                             "10032000-06055950", "X ASZ: 12345676-2-41", "2025.03.magánnyugdíjpénztári"})
        EXPECT_TRUE(order.contains(line)) << line << "\n" << order.join('\n').toStdString();
    EXPECT_FALSE(pdfs.first().contains(u'\x1b'));

    // The return's member list shows the payslip's employer supplement on the membership fee row, and sums it once.
    click(form, "chkLev11");
    click(form, "print");
    click(form, "chkLev11");
    const QStringList members = takePdfs().value("magnyug1bet").split('\n');
    EXPECT_TRUE(members.filter("Nagy Béla").filter("magánnyugdíjpénztári díj").value(0).endsWith(" 1 500"))
        << members.join('\n').toStdString();
    EXPECT_TRUE(members.filter("Nagy Béla").filter("kiegészítő").value(0).endsWith(" 2 000"));

    // A printer that refuses the job is told of; then the default printer is current again.
    QTemporaryDir spooler;
    writeFile(spooler.filePath("lp"), "#!/bin/sh\necho 'nincs papír' >&2\nexit 1\n");
    QFile::setPermissions(spooler.filePath("lp"), QFile::ReadOwner | QFile::ExeOwner);
    const QByteArray searchPath = qgetenv("PATH");
    qputenv("PATH", spooler.path().toUtf8() + ':' + searchPath);
    click(form, "chkPreview");
    // These steps are queued before those of orderOn, as the preview of the summary comes first.
    // Choosing the printer in here makes it the current one by the time the dialog opens.
    inNextDialog([&](QWidget& preview) {
        press(preview, Qt::Key_Escape);
        workspace.printing().setPrinter("EPSON LX-300"); // the dialog offers the current printer first
    });
    orderOn({});
    // Put back at once, so that later tests in the same process find the usual lp.
    qputenv("PATH", searchPath);
    click(form, "chkPreview");
    EXPECT_TRUE(workspace.user.lastText().startsWith("A nyomtató nem fogadta a listát: EPSON LX-300"))
        << workspace.user.lastText().toStdString();
    EXPECT_TRUE(takePdfs().isEmpty());
    EXPECT_EQ(workspace.printing().printerName(), Printing::builtInPdfPrinter());

    // An amount below 0 is named, and no order is printed.
    pay("Kovács Anna", fundFee, -60'000);
    workspace.user.willAnswer(Answer::Yes);
    click(form, "print");
    EXPECT_EQ(workspace.user.lastText(),
              "Nem került átutalásra:\nAlfa Magánnyugdíjpénztár: az átutalandó összeg -22750");
    // Only the summary was printed. No steps are queued for a printer dialog, since the order
    // stops before it.
    EXPECT_EQ(takePdfs().keys(), QStringList({"magnyug"}));
}

TEST_F(TransfersForm, ContractPaymentsReviewedListedAndWritten)
{
    workspace.today.set(Date(2025, 3, 31), QTime(10, 0));
    Zanalk miklos = workspace.data.addContractor();
    miklos.alk33 = "117730160000000100000009";
    db.save(miklos);
    // Two payments with 15 percent taken off: 200,000 - 30,000 = 170,000 and 50,000 - 7,500 =
    // 42,500. They carry different ber13 values and must appear as two rows in the review.
    for (const int gross : {200'000, 50'000}) {
        Zanber item = db.newRow<Zanber>();
        item.ber11 = miklos.alk11;
        item.ber10 = item.ber12 = "03";
        item.ber13 = gross > 100000 ? "0100000001" : "0100000002";
        item.ber27 = install::title::commissionFee;
        item.ber14 = gross;
        item.ber20 = gross * 15 / 100;
        db.insert(item);
    }
    Window& form = workspace.open("zanatut");
    click(form, "chkPreview");
    type(form, "spBer12", "03");
    choose(form, "optKik", "Megbízások");
    EXPECT_EQ(child(form, "print").toolTip(), "Megbízások átutalás összesítő listája");
    inNextDialog([](QWidget& review) {
        EXPECT_EQ(columnTexts(review, "atutalas", 5).size(), 2);
        // Moves to the second row first, so that the payment of 42,500 is the one struck.
        press(review, Qt::Key_Down);
        press(review, Qt::Key_Delete, Qt::ControlModifier); // the smaller payment stays unpaid
        press(review, Qt::Key_End, Qt::ControlModifier);
    });
    workspace.user.willAnswer(Answer::Yes);
    inNextDialog([](QWidget& viewer) { press(viewer, Qt::Key_Escape); });
    click(form, "print");
    const QString list = pdfText(QDir(workspace.pdfFolder()).entryInfoList({"zanatut2*"})[0].filePath());
    EXPECT_TRUE(list.contains("170 000")) << list.toStdString();
    EXPECT_FALSE(list.contains("42 500")) << list.toStdString();
    const QStringList lines =
        decode(readFile(QDir(workspace.installation().folder()).filePath("202503310001.121")), CodePage::Cp852)
            .split("\r\n");
    // Header, one item, closing line and the empty part after the last CR LF.
    ASSERT_EQ(lines.size(), 4);
    // Ten digits of amount, 0000170000, followed by the 24 digits of the account.
    EXPECT_EQ(lines[1].mid(16, 34), "0000170000117730160000000100000009");
}

TEST_F(TransfersForm, AContractorsAccountThatFailsTheCheckRefusesTheFileAfterTheReview)
{
    workspace.today.set(Date(2025, 3, 31), QTime(10, 0));
    Zanalk miklos = addContractorsFee({}, 100'000);
    Window& form = workspace.open("zanatut");
    type(form, "spBer12", "03");
    choose(form, "optKik", "Megbízások");
    // A last digit that breaks the check, letters in place of digits, no account at all, and half
    // an account. The first differs by one digit from the account of the fixture's first employee.
    for (const QString account : {"11773016-11111112", "ABCDEFGH-IJKLMNOP", "", "11773016"}) {
        SCOPED_TRACE(account.toStdString());
        miklos.alk33 = account;
        db.save(miklos);
        // Queued anew in each round, because the review opens before the contractor's account is
        // refused.
        inNextDialog([](QWidget& review) { press(review, Qt::Key_End, Qt::ControlModifier); });
        click(form, "export");
        EXPECT_TRUE(workspace.user.lastText().startsWith(
            "Az átutalási állomány nem készült el, mert a következő tételek nem utalhatók:\n"))
            << workspace.user.lastText().toStdString();
        // The item begins with the account and a comma; without an account it begins with the
        // amount.
        EXPECT_TRUE(
            workspace.user.lastText().contains(account + (account.isEmpty() ? "" : ", ") + "100\u00a0000 Ft: "));
        EXPECT_TRUE(files121().isEmpty());
    }
}

TEST_F(TransfersForm, AnEmployersAccountThatFailsTheCheckRefusesTheFileBeforeTheReview)
{
    workspace.today.set(Date(2025, 3, 31), QTime(10, 0));
    // The contractor's account is a good one here, so only the employer's can cause the refusal.
    addContractorsFee("117730160000000100000009", 100'000);
    Alkalmazo employer = workspace.company().employer();
    employer.bank2 = faultyAccounts.front().account;
    workspace.company().setEmployer(employer);
    const QString refusal = refusedForOrderer("Minta Kft.", faultyAccounts.front());
    Window& form = workspace.open("zanatut");
    type(form, "spBer12", "03");
    // The employees' deductions and the contract payments: no review opens, and no file is written.
    click(form, "chkLev11");
    choose(form, "cboLev11", "átutalás bankszámlára");
    click(form, "export");
    EXPECT_EQ(workspace.user.lastText(), refusal);
    choose(form, "optKik", "Megbízások");
    // Empties the recorded texts, so that the refusal checked next must come from the second
    // export.
    workspace.user.takeTexts();
    click(form, "export");
    EXPECT_EQ(workspace.user.lastText(), refusal);
    EXPECT_TRUE(files121().isEmpty());
}

TEST_F(TransfersForm, InsuranceFeesPrintedAndExported)
{
    const Zantovar anna = *db.from<Zantovar>().where(&Zantovar::zan12, "Kovács Anna").first();
    Berlist payslip = db.newRow<Berlist>();
    payslip.blt11 = anna.zan11;
    payslip.blt00 = payslip.blt10 = "03";
    // The amount of 500 is what the exported line ends with, filled up to six digits: 000500.
    appendSlot(payslip, SlotGroup::Deductions, 91, 500);
    db.insert(payslip);

    Window& form = workspace.open("zanatut");
    click(form, "chkPreview");
    type(form, "spBer12", "03");
    choose(form, "optKik", "Dimenzió biztosítások");
    // The proposed name follows the month typed above.
    const QString target = QDir(workspace.installation().folder()).filePath("dijfiz03.txt");
    EXPECT_EQ(shown(form, "txtHova"), target);
    click(form, "print");
    const QString list = pdfText(QDir(workspace.pdfFolder()).entryInfoList({"dijfiz*"})[0].filePath());
    EXPECT_TRUE(list.contains("Kovács Anna")) << list.toStdString();
    inNextDialog([](QWidget& viewer) {
        EXPECT_TRUE(child<QPlainTextEdit>(viewer, "edtText").toPlainText().endsWith("000500\n"));
        press(viewer, Qt::Key_Escape);
    });
    click(form, "export");
    // The viewer shows the text with plain line feeds, while the file itself has CR LF.
    EXPECT_TRUE(readFile(target).endsWith("000500\r\n"));
}

TEST_F(TransfersForm, RegistrationWithoutItsFieldDefinitionWritesNothing)
{
    Window& form = workspace.open("zanatut");
    click(form, "chkPreview");
    choose(form, "optKik", "25T1041 ABEV-export");
    EXPECT_EQ(shown(form, "txtHova"), QDir(workspace.installation().folder()).filePath("25T1041.IMP"));
    click(form, "chkLev11"); // every employee in each of the three sets
    inNextDialog([](QWidget& review) {
        // Two employees in each of three sets make six rows.
        EXPECT_EQ(columnTexts(review, "bejelent", 0).size(), 6);
        press(review, Qt::Key_End, Qt::ControlModifier);
    });
    click(form, "print");
    // The definition is looked for only after the review is closed, and its name is given in the
    // message.
    EXPECT_TRUE(workspace.user.lastText().contains("25T1041_mezodef")) << workspace.user.lastText().toStdString();
}

TEST_F(TransfersForm, RegistrationOfLastYearOffersThisYearsFormWhileItsOwnDefinitionIsThere)
{
    // The company is still of 2025 while today is in 2026, which is what raises the question of
    // the form's year.
    workspace.today.set(Date(2026, 3, 15));
    makeFolder(workspace.installation().folder() + "/reports");
    // Only the definition of 2025 is there, and without rows. After the answer Yes the one of 2026
    // is wanted, so the message must name 26T1041.
    writeDbase(workspace.installation().folder() + "/reports/25T1041_mezodef.dbf",
               DataTable{{{"nyomtatvan", FieldType::Text, 20}}, {}});
    Window& form = workspace.open("zanatut");
    choose(form, "optKik", "25T1041 ABEV-export");
    click(form, "chkLev11");
    const auto closeTheReview = [](QWidget& review) { press(review, Qt::Key_End, Qt::ControlModifier); };
    inNextDialog(closeTheReview);
    workspace.user.willAnswer(Answer::Yes);
    click(form, "print");
    EXPECT_TRUE(workspace.user.said("Az aktuális (2026.) évi nyomtatványba kéri a feladást?"));
    EXPECT_TRUE(workspace.user.lastText().contains("26T1041_mezodef")) << workspace.user.lastText().toStdString();
}

// Works without the form: the rows come straight from transfers::bejelent and go to the report
// printer, with a scripted user and a fixed clock.
TEST(TransfersFormOf2006, RegistrationSheetOfTheMonthsStarts)
{
    Books books(2006);
    books.addEmployee("28503151232", [](Zantovar& row) {
        row.zan12 = "Kovács Anna";
        // The employment starts within March 2006, the month asked for below, so the person
        // belongs on the sheet.
        row.zan43 = {2006, 3, 10};
        row.zan137 = "006909475";
        row.zan51 = "4121";
        row.zan53 = 8;
    });
    ScriptedPrompter user;
    FixedClock clock(Date(2006, 4, 3));
    QTemporaryDir folder;
    Printing printing(shareFolder() + "/reports", nullptr, user, clock);
    // No preview, the built-in PDF printer and a temporary folder: the report is written without
    // any window, and the folder is removed at the end of the test.
    printing.setPreview(false);
    printing.setPrinter(Printing::builtInPdfPrinter());
    printing.setPdfNaming(PdfNaming::WithDocumentPart);
    printing.setPdfFolder(folder.path());
    // The report takes year and month from here, as no company is open to supply them.
    printing.commonData = [] { return ReportData().set("ev", QString("2006")).set("ho", "03"); };
    printing.run("bejelentoep",
                 ReportData("bejelent", transfers::bejelent(books.rules(), {.month = 3, .startsAndEnds = true})));
    const auto printed = QDir(folder.path()).entryInfoList({"*.pdf"});
    ASSERT_EQ(printed.size(), 1) << user.lastText().toStdString();
    picturesOfReports(folder.path());
    const QString sheet = pdfText(printed[0].filePath());
    // The name entered in one field is expected in two parts and in capitals.
    for (const char* text : {"KOVÁCS", "ANNA", "006909475", "2006.03.10", "4121", "40"})
        EXPECT_TRUE(sheet.contains(text)) << text << "\n" << sheet.toStdString();
}

} // namespace
} // namespace zan::test
