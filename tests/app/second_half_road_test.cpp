#include "app/running_program.h"
#include "core/format.h"
#include "gui_support/gestures.h"
#include "kit/printing.h"
#include "kit/racs.h"
#include "payroll/company/company_folders.h"
#include "payroll/company/company_maintenance.h"
#include "payroll/company/registry.h"
#include "payroll/install/sample_company.h"
#include "payroll/install/starting_codes.h"
#include "payroll/rules/open_months.h"
#include "payroll/rules/payslip_slots.h"
#include "rows/alkalmazo.h"
#include "rows/berlist.h"
#include "rows/zanatut.h"
#include "rows/zanlevon.h"
#include "support/field_definitions.h"
#include "support/further_company.h"
#include "support/month_end.h"
#include "support/outside_program.h"
#include "support/payslip_identities.h"
#include "support/pdf_text.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QListWidget>

namespace zan::test {
namespace {

/// What a reader outside the program says, as whole numbers separated by blanks.
std::vector<long long> numbersIn(const QString& output)
{
    std::vector<long long> numbers;
    for (const QString& word : output.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
        numbers.push_back(word.toLongLong());
    return numbers;
}

/// Double-clicks the first line of the list that begins with the text.
void doubleClickLine(QWidget& form, const QString& list, const QString& text)
{
    auto& lines = child<QListWidget>(form, list);
    const QList<QListWidgetItem*> found = lines.findItems(text, Qt::MatchStartsWith);
    if (found.isEmpty())
        throw Error("No line " + text + " in " + list);
    lines.scrollToItem(found.front());
    const QPoint point = lines.visualItemRect(found.front()).center();
    QTest::mouseClick(lines.viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(lines.viewport(), Qt::LeftButton, {}, point);
}

/// The sample company with January and February paid and closed, and March to go through the real windows.
class SecondHalfRoad : public RunningProgram {
protected:
    SecondHalfRoad()
    {
        install::addSamplePersons(data.db(), 2025, 40);
        for (int month = 1; month <= 2; ++month) {
            runMonth(data.company(), month);
            closeMonth(data.db(), month);
        }
        database = data.db().path();
        data.close();
    }

    QString folder() { return app->company().folder(); }

    /// What the stock shell reads from the company's database.
    QString sqlite(const QString& query) { return outputOf("sqlite3", {database, query}).trimmed(); }

    void startThePayroll()
    {
        startAs(adminPassword);
        app->printing().setPrinter(Printing::builtInPdfPrinter());
        app->printing().setPreview(false);
        Alkalmazo employer = app->company().employer();
        employer.bank1 = "CIB Bank Zrt.";
        employer.bank2 = "10700024-12345678";
        employer.bank_file = folder() + "/cib.xls";
        app->company().setEmployer(employer);
    }

    void runMarch()
    {
        Window& form = open("zanhofel");
        type(form, "spBer12", "3\n");
        type(form, "Spinner1", "0\n");
        user.notices.clear();
        click(form, "szemafor");
        ASSERT_TRUE(QTest::qWaitFor([&] { return user.notices.contains("Kész !"); })) << user.lastText().toStdString();
        leave(form);
    }

    QString database;
};

TEST_F(SecondHalfRoad, MarchsPayslipsPostingTransfersAndPostingFileAddUp)
{
    startThePayroll();
    runMarch();

    // What the payslips of March hold: the net pay (in cash or transferred), the tax, the employee's contributions
    // less their reliefs, and the employer's social contribution tax.
    const QStringList stored = sqlite("select count(*), cast(sum(blt23 + blt199) as int), cast(sum(blt19) as int),"
                                      " cast(sum(blt192 - blt192k + blt194 - blt194k - blt195k) as int),"
                                      " cast(sum(blt26) as int) from berlist where blt00 = '03'")
                                   .split('|');
    ASSERT_EQ(stored.size(), 5);
    const long long persons = stored[0].toLongLong(), net = stored[1].toLongLong(), tax = stored[2].toLongLong(),
                    contribution = stored[3].toLongLong(), socialTax = stored[4].toLongLong();
    EXPECT_GT(persons, 30);
    {
        Window& form = open("zanber1");
        type(form, "spBer12", "3\n");
        pickNext(folder() + "/ber.XLS");
        click(form, "cmdExport");
        choose(form, "optMenu", "Egyéni");
        child<QComboBox>(form, "cboNyilat").setCurrentIndex(1);
        pickNext(folder() + "/berjegyzek.pdf");
        click(form, "cmdPrint");
        leave(form);
    }
    // One payslip a page, each with its own net pay.
    const QStringList pages = pdfPages(folder() + "/berjegyzek.pdf");
    EXPECT_EQ(pages.size(), persons);
    for (const QString& line :
         sqlite("select trim(zan12), cast(blt23 + blt199 as int) from berlist join zantovar on zan11 = blt11"
                " where blt00 = '03'")
             .split('\n')) {
        const QString name = line.section('|', 0, 0);
        const QString amount = formatForints(line.section('|', 1).toLongLong()).replace(groupSeparator, ' ');
        EXPECT_TRUE(std::ranges::any_of(
            pages, [&](const QString& page) { return page.contains(name) && page.contains(amount); }))
            << name.toStdString() << " " << amount.toStdString();
    }
    EXPECT_EQ(numbersIn(runPython("import sys, xlrd\n"
                                  "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                  "print(s.nrows - 1, int(sum(s.col_values(2)[1:])))\n",
                                  {folder() + "/ber.XLS"})),
              (std::vector{persons, net}));

    // The posting of the month, and the tax and contributions into the bank's file.
    Window& posting = open("berkonyv");
    click(posting, "chkPreview");
    user.willAnswer(Answer::Yes);
    click(posting, "cmdRun");
    ASSERT_TRUE(control<Control>(posting, "Racs1").focus());
    for (int row = 0; row < 60 && !isPressable(posting, "cmdAtuossz"); ++row)
        press(posting, Qt::Key_Down);
    ASSERT_TRUE(isPressable(posting, "cmdAtuossz"));
    user.willChoose(2); // "Igen, mind"
    rightClick(posting, "cmdAtuossz");
    const QString transfers = runPython("import sys, xlrd\n"
                                        "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                        "rows = [s.row_values(r) for r in range(2, s.nrows)]\n"
                                        "for name in ('SZJA', 'JÁRULÉK', 'Szociális'):\n"
                                        "    print(sum(int(r[5]) for r in rows if name in r[1]))\n",
                                        {folder() + "/cib.xls"});
    EXPECT_EQ(numbersIn(transfers), (std::vector{tax, contribution, socialTax}));

    user.willAnswer(Answer::Yes);
    click(posting, "close");
    EXPECT_TRUE(isMonthClosed(app->db(), "03")) << user.lastText().toStdString();
    // Into the employees' account go the earnings; out of it the tax, the contributions and the deductions; what
    // stays is the net pay. The tax and the contributions leave the month's bank file as they are posted.
    const QString book = runPython("import sys, dbfread\n"
                                   "sums = {}\n"
                                   "for r in dbfread.DBF(sys.argv[1], encoding='cp1250'):\n"
                                   "    for side, account in (('+', r['BOOKLIABIL']), ('-', r['BOOKASSETS'])):\n"
                                   "        key = side + account.split('.')[0]\n"
                                   "        sums[key] = sums.get(key, 0) + r['BOOKSUM1']\n"
                                   "print(int(sums['+471'] - sums['-471']), int(sums['+462']), int(sums['+473']),"
                                   " int(sums['+463']), int(sums['-561']))\n",
                                   {folder() + "/zan2book.dbf"});
    EXPECT_EQ(numbersIn(book), (std::vector{net, tax, contribution, socialTax, socialTax}));
}

TEST_F(SecondHalfRoad, TheNetPayAndTheGarnishmentsOfMarchGoToTheBanksFiles)
{
    startThePayroll();
    Alkalmazo employer = app->company().employer();
    employer.bank1 = "Sberbank Magyarország Zrt.";
    employer.bank2 = "14100000-10000001-00000000";
    app->company().setEmployer(employer);
    runMarch();

    // The items of the day's last group transfer file, as the outside converter reads it: their sum, the closing
    // record's total, and their count.
    const auto transferred = [&] {
        const QStringList files = QDir(app->installation().folder()).entryList({"*.121"}, QDir::Files, QDir::Name);
        if (files.isEmpty())
            return std::vector<long long>();
        const QString text = outputOf(
            "iconv", {"-f", "CP852", "-t", "UTF-8", QDir(app->installation().folder()).filePath(files.back())});
        long long sum = 0, count = 0, closing = -1;
        for (const QString& line : text.split("\r\n")) {
            if (line.startsWith("02")) {
                sum += line.mid(16, 10).toLongLong();
                ++count;
            } else if (line.startsWith("03")) {
                closing = line.mid(8, 16).toLongLong();
            }
        }
        return std::vector{sum, closing, count};
    };
    const auto exportKind = [&](const QString& kind) {
        Window& form = open("zanatut");
        click(form, "chkPreview");
        type(form, "spBer12", "03");
        click(form, "chkLev11");
        choose(form, "cboLev11", kind);
        inNextDialog([](QWidget& review) { press(review, Qt::Key_End, Qt::ControlModifier); });
        inNextDialog([](QWidget& viewer) { press(viewer, Qt::Key_Escape); });
        click(form, "export");
        leave(form);
    };

    exportKind("átutalás bankszámlára");
    const QStringList net = sqlite("select cast(sum(blt199) as int), count(*) from berlist"
                                   " where blt00 = '03' and blt199 > 0")
                                .split('|');
    ASSERT_EQ(net.size(), 2);
    EXPECT_EQ(transferred(), (std::vector{net[0].toLongLong(), net[0].toLongLong(), net[1].toLongLong()}));

    exportKind("letiltás");
    long long garnished = 0, persons = 0;
    for (const Berlist& payslip : app->db().from<Berlist>().where(&Berlist::blt00, "03").all()) {
        const Number amount = slotTotalOfCode(payslip, SlotGroup::Deductions, install::deduction::garnishment);
        garnished += amount.toInt64();
        persons += amount > 0;
    }
    EXPECT_GT(persons, 0);
    EXPECT_EQ(transferred(), (std::vector{garnished, garnished, persons}));
}

TEST_F(SecondHalfRoad, ARestoreTakesBackTheCloseAndTheNextYearPaysItsJanuary)
{
    startThePayroll();
    runMarch();
    const QString payslips = sqlite("select count(*), cast(sum(blt16) as int) from berlist where blt00 = '03'");

    QString archive;
    inNextDialog([&](QWidget& form) {
        choose(form, "optSzerviz", "mentése");
        archive = shown(form, "txtHova");
        click(form, "cmdOk");
    });
    bar("addzip")->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(QFile::exists(archive));
    EXPECT_EQ(outputOf("unzip", {"-tq", archive}).left(9), "No errors");

    Window& posting = open("berkonyv");
    click(posting, "chkPreview");
    user.willAnswer(Answer::Yes);
    click(posting, "cmdRun");
    user.willAnswer(Answer::Yes);
    click(posting, "close");
    ASSERT_TRUE(isMonthClosed(app->db(), "03"));

    user.willAnswer(Answer::Yes).willAnswer(Answer::No);
    inNextDialog([&](QWidget& form) {
        choose(form, "optSzerviz", "betöltése");
        type(form, "txtHova", archive);
        click(form, "cmdOk");
    });
    bar("addzip")->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(isMonthClosed(app->db(), "03")) << user.lastText().toStdString();
    EXPECT_EQ(sqlite("select count(*), cast(sum(blt16) as int) from berlist where blt00 = '03'"), payslips);
    EXPECT_EQ(sqlite("pragma integrity_check"), "ok");

    user.willAnswer(Answer::Yes);
    inNextDialog([](QWidget& form) { click(form, "cmdOk"); });
    bar("beropen")->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(app->company().ev(), 2026) << user.lastText().toStdString();
    database = app->db().path();
    EXPECT_EQ(sqlite("select count(*) from berlist"), "0");

    Window& run = open("zanhofel");
    type(run, "spBer12", "1\n");
    type(run, "Spinner1", "0\n");
    user.notices.clear();
    click(run, "szemafor");
    ASSERT_TRUE(QTest::qWaitFor([&] { return user.notices.contains("Kész !"); })) << user.lastText().toStdString();
    leave(run);
    EXPECT_GT(sqlite("select count(*) from berlist where blt00 = '01' and blt16 > 0").toInt(), 30);
    EXPECT_TRUE(allPayslipsAddUp(app->company()));
}

TEST_F(SecondHalfRoad, AnOwnListIsDefinedByClicksAndExportedAsCsv)
{
    startThePayroll();
    Window& form = open("zangelis");
    click(form, "cmdAdd");
    ASSERT_TRUE(form.isEditing());
    keys(form, "Alapbérek\n");
    const auto& tables = child<QListWidget>(form, "lstDbfiles");
    const QList<QListWidgetItem*> employees = tables.findItems("Főállású munkavállalók", Qt::MatchStartsWith);
    ASSERT_FALSE(employees.isEmpty());
    QTest::mouseClick(tables.viewport(), Qt::LeftButton, {}, tables.visualItemRect(employees.front()).center());
    doubleClickLine(form, "lstSource", "Személy neve");
    doubleClickLine(form, "lstSource", "Alapbér");
    click(form, "cmdOK");
    click(form, "cmdOKFeltetel");
    click(form, "cmdAdd");
    ASSERT_FALSE(form.isEditing()) << user.lastText().toStdString();

    choose(form, "optOrient", "Export");
    const QString path = folder() + "/alapberek";
    inNextDialog([&](QWidget& dialog) {
        type(dialog, "txtFile", path);
        click(dialog, "cmdOk");
    });
    click(form, "cmdPrint");
    const QStringList lines =
        outputOf("iconv", {"-f", "CP1250", "-t", "UTF-8", path + ".CSV"}).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 1) << user.lastText().toStdString();
    // Every employee once, with his base pay.
    QStringList names;
    long long pay = 0;
    for (const QString& line : lines.mid(1)) {
        QStringList cells = line.split(';');
        ASSERT_EQ(cells.size(), 2) << line.toStdString();
        names << cells[0].remove('"').trimmed();
        pay += cells[1].remove('"').remove(' ').remove(QChar(0xa0)).toLongLong();
    }
    names.sort();
    EXPECT_EQ(names, sqlite("select trim(zan12) from zantovar order by 1").split('\n'));
    EXPECT_EQ(pay, sqlite("select cast(sum(zan116) as int) from zantovar").toLongLong())
        << lines.join('\n').toStdString();
}

TEST_F(SecondHalfRoad, TheWageCardsOfTheQuarterWriteOnlyTheAveragesBack)
{
    startThePayroll();
    runMarch();
    const QString others =
        "select zan11, zan12, zan116, zan63, zan33, zan43, zan44, zan46 from zantovar order by zan11";
    const QString before = sqlite(others);

    Window& form = open("berkart");
    choose(form, "optMind", "Mindenki");
    type(form, "spFelho", "3\n");
    type(form, "spElho", "1\n");
    click(form, "cmdRun");
    click(form, "chkAtlag");
    user.willAnswer(Answer::No); // not into next year's records
    click(form, "cmdAtlag");
    EXPECT_EQ(user.lastText(), "Kész!");
    leave(form);

    EXPECT_EQ(sqlite(others), before);
    // Everybody on the list of the active (not leaving this year) and paid through the quarter has his first
    // quarter's average, and only that quarter.
    const QString paidAllQuarter = "(select blt11 from berlist join zantovar on zan11 = blt11 where blt16 > 0"
                                   " and (ifnull(zan44, '') = '' or zan44 >= '2025-12-31') group by blt11"
                                   " having count(distinct blt00) = 3)";
    EXPECT_EQ(sqlite("select count(*) from zantovar where zan11 in " + paidAllQuarter
                     + " and (zan105 <> 1 or zan107 <= 0 or zan108 <> 0 or zan109 <> 0 or zan110 <> 0)"),
              "0");
    EXPECT_GT(sqlite("select count(*) from zantovar where zan11 in " + paidAllQuarter).toInt(), 20);
}

TEST_F(SecondHalfRoad, ALeaversContributionCertificateCarriesHisBases)
{
    startThePayroll();
    runMarch();
    // The leaver first in name order, and his contribution bases of the quarter.
    const QStringList leaver = sqlite("select trim(zan12), zan11 from zantovar where ifnull(zan44, '') <> ''"
                                      " and zan44 < '2025-12-31' order by zan12 limit 1")
                                   .split('|');
    ASSERT_EQ(leaver.size(), 2);
    const long long base =
        sqlite("select cast(sum(blt25) as int) from berlist where blt11 = '" + leaver[1] + "'").toLongLong();
    ASSERT_GT(base, 0);

    Window& form = open("berjar"); // the bar opens the sheet of the year's pension rules
    choose(form, "optÁllandó", "Főállású kilépett");
    choose(form, "optEgyedi", "Egyedi");
    click(form, "chkPreview");
    click(form, "chkElszlap");
    user.willType(Value(Date(2025, 3, 15))); // the certificate's date
    pickNext(folder() + "/jarigaz.pdf");
    click(form, "cmdPrint");
    leave(form);
    const QString text = pdfText(folder() + "/jarigaz.pdf");
    EXPECT_TRUE(text.contains(leaver[0])) << text.toStdString();
    EXPECT_TRUE(text.contains(formatNumber(base).replace(groupSeparator, ' '))) << base << "\n" << text.toStdString();
}

TEST_F(SecondHalfRoad, ThePrivatePensionFundsReturnOfMarchCarriesTheMembersBaseAndFee)
{
    startThePayroll();
    // A member of the fund who pays it a fixed 20,000 a month out of his pay.
    const QString member = sqlite("select zan11 from zantovar join berlist on blt11 = zan11 where blt00 = '02'"
                                  " and blt25 > 0 and ifnull(zan44, '') = '' and ifnull(zan137, '') <> ''"
                                  " order by zan12 limit 1");
    ASSERT_FALSE(member.isEmpty());
    Database& db = app->db();
    Zanatut fund = db.newRow<Zanatut>();
    fund.atu11 = "0123";
    fund.atu12 = "Alfa Magánnyugdíjpénztár";
    fund.atu15 = "120000000000000100000000";
    fund.atu17 = install::deduction::privatePensionFund;
    db.insert(fund);
    Zanlevon fee = db.newRow<Zanlevon>();
    fee.zan11 = member;
    fee.lev11 = install::deduction::privatePensionFund;
    fee.lev19 = "0123";
    fee.lev15 = 20'000;
    db.insert(fee);
    runMarch();

    const Berlist payslip = *db.from<Berlist>().where(&Berlist::blt11, member).where(&Berlist::blt00, "03").first();
    const long long deducted =
        slotTotalOfCode(payslip, SlotGroup::Deductions, install::deduction::privatePensionFund).toInt64();
    EXPECT_EQ(deducted, 20'000);

    Window& form = open("zanatut");
    click(form, "chkPreview");
    type(form, "spBer12", "03");
    click(form, "chkLev19");
    choose(form, "cboLev19", "0123");
    click(form, "chkLev11");
    user.willAnswer(Answer::Yes);
    click(form, "export");
    EXPECT_EQ(user.lastText(), "Adatexport kész!");
    leave(form);

    QStringList turnovers;
    for (QDirIterator file(app->installation().folder(), {"B*t5.mar"}, QDir::Files, QDirIterator::Subdirectories);
         file.hasNext();)
        turnovers << file.next();
    ASSERT_EQ(turnovers.size(), 1);
    // One record, the member's: his social security number, the month, his pension base and the fee as deducted.
    const QStringList records =
        outputOf("iconv", {"-f", "CP852", "-t", "UTF-8", turnovers[0]}).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(records.size(), 1);
    const QString& record = records[0];
    EXPECT_EQ(record.left(9), sqlite("select zan137 from zantovar where zan11 = '" + member + "'"));
    EXPECT_EQ(record.mid(63, 6), "202503");
    EXPECT_EQ(record.mid(69, 8).trimmed().toLongLong(), payslip.blt25.toInt64());
    EXPECT_EQ(record.mid(77, 7).trimmed().toLongLong(), deducted);
}

TEST_F(SecondHalfRoad, TheMonthlyReturnsImportFileCarriesThePayslipsTaxAndContributions)
{
    startThePayroll();
    Alkalmazo employer = app->company().employer();
    employer.abev_dir = folder() + "/abev";
    employer.bevido = "1"; // a monthly return
    app->company().setEmployer(employer);
    QDir().mkpath(employer.abev_dir);
    // The return's field definitions: the month on its first page, then each return row's name and total.
    writeDefinition(app->installation(), "202501",
                    {{"A", 1, "fho"}, {"B", 2, "jogcim", "T"}, {"B", 3, "mindossz", "T SKIP"}});
    runMarch();
    const QStringList stored = sqlite("select cast(sum(blt19) as int), cast(sum(blt26) as int),"
                                      " cast(sum(blt199) as int), cast(sum(blt23) as int) from berlist"
                                      " where blt00 = '03'")
                                   .split('|');
    ASSERT_EQ(stored.size(), 4);

    Window& posting = open("berkonyv");
    click(posting, "chkPreview");
    user.willAnswer(Answer::Yes);
    click(posting, "cmdRun");
    ASSERT_TRUE(isPressable(posting, "cmdAbev"));
    click(posting, "cmdAbev");
    const QString text =
        outputOf("iconv", {"-f", "CP1250", "-t", "UTF-8", employer.abev_dir + "/202501.imp"}).replace("\r\n", "\n");
    QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    lines = lines.mid(lines.indexOf(QRegularExpression("^\\$info=.*")) + 1);
    EXPECT_EQ(lines.value(0), "1=Mar") << text.toStdString();
    QMap<QString, long long> totals;
    for (const QString& line : lines) {
        static const QRegularExpression named("^2\\[(\\d+)\\]=(.*)$");
        if (const auto match = named.match(line); match.hasMatch())
            totals[match.captured(2).trimmed()] = lines.filter(QRegularExpression("^3\\[" + match.captured(1) + "\\]="))
                                                      .value(0)
                                                      .section('=', 1)
                                                      .toLongLong();
    }
    // The tax, the social contribution tax and the net pay, transferred and in cash, as the payslips hold them.
    const std::vector<long long> returned{totals.value("szja elöleg"), totals.value("szoc.hozzájárulási adó"),
                                          totals.value("fizetés átutalás"), totals.value("kifizetés")};
    EXPECT_EQ(returned, numbersIn(stored.join(' '))) << text.toStdString();
}

TEST_F(SecondHalfRoad, AContractorsFeeOfMarchIsSettledOnHisSlipAndCertified)
{
    startThePayroll();
    // A commission fee of 200,000 for the first contractor in name order, without a cost statement: 15 % tax and
    // 18.5 % social security contribution of the whole fee, 133,000 paid out.
    const QString contractor = sqlite("select trim(alk12) from zanalk order by alk12 limit 1");
    {
        Window& form = open("zanber");
        type(form, "spBer12", "3\n");
        choose(form, "optÁllandó", "Megbízott");
        press(form, Qt::Key_F2);
        keys(form, "2500000301\n200000\n");
        choose(form, "cboBer27", "megbízási díj");
        type(form, "txtBer29", "5\n");
        type(form, "txtBer43", "2025.03.03\n");
        type(form, "txtBer44", "2025.03.07\n");
        press(form, Qt::Key_F2);
        pickNext(folder() + "/megbizas.pdf");
        press(form, Qt::Key_F9);
        leave(form);
    }
    const QString slip = pdfText(folder() + "/megbizas.pdf");
    for (const QString& text :
         {contractor, QString("200 000"), QString("30 000"), QString("37 000"), QString("133 000")})
        EXPECT_TRUE(slip.contains(text)) << text.toStdString() << "\n" << slip.toStdString();

    Window& form = open("zanjov");
    choose(form, "optKik", "Megbízott");
    choose(form, "optEgyedi", "Egyedi");
    pickNext(folder() + "/megbizott.pdf");
    click(form, "cmdPrint");
    leave(form);
    const QString certificate = pdfText(folder() + "/megbizott.pdf");
    for (const QString& text :
         {contractor, QString("200 000"), QString("30 000"), QString("37 000"), QString("133 000")})
        EXPECT_TRUE(certificate.contains(text)) << text.toStdString() << "\n" << certificate.toStdString();
}

TEST_F(SecondHalfRoad, TheSoleProprietorsFlatRateSheetGoesIntoItsQuarterlyReturn)
{
    startThePayroll();
    // The firm's owner also keeps a sole proprietorship of his own, in which he works alone.
    Registry registry(app->installation());
    Alkalmazo sole = completeEmployer(2025, "egyeni", "Vállalkozó Viktor egyéni vállalkozó");
    sole.adotipus = 6;
    sole.abev_dir = folder() + "/abev";
    createCompany(registry, sole);
    QDir().mkpath(sole.abev_dir);
    app->switchCompany(sole);
    Zantovar owner = app->db().newRow<Zantovar>();
    owner.zan11 = "17906224911";
    owner.zan12 = "Vállalkozó Viktor";
    owner.zan34 = QString(sole.ado).remove('-').trimmed();
    owner.zan43 = Date(2025, 1, 1);
    app->db().insert(owner);
    app->switchCompany(sole); // opened again, it knows him as its only person
    ASSERT_TRUE(app->worksAlone());
    Alkalmazo employer = app->company().employer();
    // Of January: the flat-rate income, the social security base and contribution, the social contribution tax's
    // base and the tax.
    writeDefinition(app->installation(), "202558",
                    {{"A", 1, "c7(1)"}, {"A", 2, "c35(1)"}, {"A", 3, "c36(1)"}, {"A", 4, "c1(1)"}, {"A", 5, "c2(1)"}});

    click(app->mainWindow(), "cmdadobev");
    QWidget* opened = app->mainWindow().workArea().activeWindow();
    ASSERT_TRUE(opened && opened->objectName() == "frmAtalkot") << user.lastText().toStdString();
    auto& form = dynamic_cast<Window&>(*opened);
    click(form, "cmdRefresh");
    control<Racs>(form, "Racs1").goTo(0, 1);
    keys(form, "5000000\n");
    click(form, "cmdRefresh");
    user.willType(Value(1));
    click(form, "cmdAbev");
    ASSERT_TRUE(QFile::exists(employer.abev_dir + "/202558.imp")) << user.texts.join('|').toStdString();
    const QStringList lines = outputOf("iconv", {"-f", "CP1250", "-t", "UTF-8", employer.abev_dir + "/202558.imp"})
                                  .split("\r\n", Qt::SkipEmptyParts);
    // A revenue of 5,000,000 less the 40 % cost ratio is an income of 3,000,000; less the exempt six minimum wages
    // (1,744,800) it leaves 1,255,200, spread over the quarter's three months as both bases: 418,400 a month,
    // above the least bases, with 18.5 % contribution and 13 % social contribution tax.
    EXPECT_EQ(lines.mid(lines.size() - 5), QStringList({"1=3000000", "2=418400", "3=77404", "4=418400", "5=54392"}))
        << lines.join('\n').toStdString() << user.lastText().toStdString();
}

} // namespace
} // namespace zan::test
