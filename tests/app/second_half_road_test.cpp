#include "app/running_program.h"
#include "core/format.h"
#include "core/safe_file.h"
#include "gui_support/gestures.h"
#include "kit/printing.h"
#include "kit/racs.h"
#include "payroll/company/company_folders.h"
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
#include "support/month_end.h"
#include "support/outside_program.h"
#include "support/payslip_identities.h"
#include "support/pdf_text.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>

#include <filesystem>
#include <map>
#include <sys/stat.h>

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
        employer.bank2 = "10700024-12345676";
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

    /// Runs the posting of the month and writes its tax and contributions into the bank's file.
    void writePostingsBankFile(Window& posting)
    {
        click(posting, "chkPreview");
        user.willAnswer(Answer::Yes);
        click(posting, "cmdRun");
        ASSERT_TRUE(control<Control>(posting, "Racs1").focus());
        for (int row = 0; row < 60 && !isPressable(posting, "cmdAtuossz"); ++row)
            press(posting, Qt::Key_Down);
        ASSERT_TRUE(isPressable(posting, "cmdAtuossz"));
        user.willChoose(2); // "Igen, mind"
        rightClick(posting, "cmdAtuossz");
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
    writePostingsBankFile(posting);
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
        inNextDialog([&](QWidget& review) {
            checkTabOrder(review, "review of " + kind);
            press(review, Qt::Key_End, Qt::ControlModifier);
        });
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

    const QString archive = backUp();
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

TEST_F(SecondHalfRoad, UnderAWideUmaskNothingThatTheProgramWritesIsForOtherAccounts)
{
    using std::filesystem::perms;
    const QString root = app->installation().folder();
    const auto pathOf = [&](const QString& name) { return QDir(root).filePath(name); };
    const auto rightsOf = [&](const QString& name) {
        return std::filesystem::symlink_status(pathOf(name).toStdString()).permissions();
    };
    // The stamp of every file and folder, so that what the program wrote or made tells itself apart.
    const auto stamps = [&] {
        std::map<QString, std::pair<ino_t, std::int64_t>> stamped;
        QDirIterator entries(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            struct stat status {};
            const QString path = entries.next();
            if (::lstat(QFile::encodeName(path).constData(), &status) == 0)
                stamped[QDir(root).relativeFilePath(path)] = {status.st_ino, status.st_mtim.tv_sec * 1'000'000'000LL
                                                                                 + status.st_mtim.tv_nsec};
        }
        return stamped;
    };

    const mode_t umaskBefore = ::umask(022);
    const auto restore = qScopeGuard([&] { ::umask(umaskBefore); });
    // As an earlier version left them: the company's files of the year were readable by everyone.
    for (const QString name : {"alkalmazo.db", "data/2025/zantovar.db", "data/2025/zantovar.db-journal"}) {
        ASSERT_TRUE(QFileInfo::exists(pathOf(name))) << name.toStdString();
        std::filesystem::permissions(pathOf(name).toStdString(), perms(0644));
    }
    const auto before = stamps();
    app = std::make_unique<ProgramUnderTest>(data.installation(), clock, user);
    startThePayroll();
    runMarch();
    {
        Window& form = open("zanber1");
        type(form, "spBer12", "3\n");
        choose(form, "optMenu", "Egyéni");
        child<QComboBox>(form, "cboNyilat").setCurrentIndex(1);
        pickNext(folder() + "/berjegyzek.pdf");
        click(form, "cmdPrint");
        leave(form);
    }
    Window& posting = open("berkonyv");
    writePostingsBankFile(posting);
    user.willAnswer(Answer::Yes);
    click(posting, "close");
    ASSERT_TRUE(isMonthClosed(app->db(), "03")) << user.lastText().toStdString();
    const QString company = QDir(root).relativeFilePath(folder());
    const QString archive = QDir(root).relativeFilePath(backUp());
    QCoreApplication::processEvents();
    user.willAnswer(Answer::Yes);
    inNextDialog([](QWidget& form) { click(form, "cmdOk"); });
    bar("beropen")->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(app->company().ev(), 2026) << user.lastText().toStdString();

    const auto after = stamps();
    QStringList written;
    for (const auto& [name, stamp] : after) {
        const auto earlier = before.find(name);
        // A folder that was there is not the program's, even though it wrote into it.
        if (earlier == before.end() || (earlier->second != stamp && !QFileInfo(pathOf(name)).isDir()))
            written << name;
    }
    const QStringList named = {"alkalmazo.db",
                               "alkalmazo.db-journal",
                               "data/2025/zantovar.db",
                               "data/2025/zantovar.db-journal",
                               company + "/berjegyzek.pdf",
                               company + "/cib.xls",
                               company + "/zan2book.dbf",
                               archive,
                               "data/2026",
                               "data/2026/zantovar.db"};
    for (const QString& name : named)
        EXPECT_TRUE(after.contains(name)) << name.toStdString() << " is missing";
    QStringList open;
    for (const QString& name : written + named) {
        const perms rights = rightsOf(name);
        if ((rights & (perms::others_all | perms::group_write)) != perms::none
            || (rights & perms::group_read) == perms::none)
            open << name;
    }
    open.removeDuplicates();
    EXPECT_EQ(open, QStringList());
    EXPECT_GT(written.size(), named.size());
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
    EXPECT_EQ(user.notices.filter("Exportálás").size(), 1) << user.notices.join(" | ").toStdString();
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
    fund.atu15 = "120000070000000100000009";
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
    openSoleProprietorship(folder() + "/abev");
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

TEST_F(SecondHalfRoad, TheRegistrationOfMarchReportsTheEntrantAndThatOfJuneTheLeaver)
{
    startThePayroll();
    Alkalmazo employer = app->company().employer();
    employer.abev_dir = folder() + "/abev";
    app->company().setEmployer(employer);
    QDir().mkpath(employer.abev_dir);
    // One repeated page a person: the name's parts, the identifiers, the relationship and its hours.
    writeDefinition(app->installation(), "25T1041",
                    {{"B", 1, "csaladnev", "T"},
                     {"B", 2, "utonev", "T"},
                     {"B", 3, "zan137", "T"},
                     {"B", 4, "jogcim", "T"},
                     {"B", 5, "allpolg", "T"},
                     {"B", 6, "zan43", "T"},
                     {"B", 7, "zan44", "T"},
                     {"B", 8, "zan53", "T"},
                     {"B", 9, "jelleg", "T SKIP"}});

    // What the review shows in its columns of name, identifiers, dates, job codes, relationship and hours, and what
    // the return's repeated pages say, by their field codes.
    struct Registered {
        QStringList review;
        QStringList pages;
    };
    const auto registration = [&](const QString& month) {
        Registered registered;
        Window& form = open("zanatut");
        click(form, "chkPreview");
        type(form, "spBer12", month);
        choose(form, "optKik", "25T1041 ABEV-export");
        EXPECT_EQ(shown(form, "chkLev11"), "Szűrve"); // only the starts, the ends and the changes
        inNextDialog([&](QWidget& review) {
            checkTabOrder(review, "registration review");
            const int rows = columnTexts(review, "bejelent", 0).size();
            for (int row = 0; row < rows; ++row) {
                QStringList line;
                for (int column = 0; column < 19; ++column)
                    line << columnTexts(review, "bejelent", column).value(row).trimmed();
                registered.review << line.join('|');
            }
            press(review, Qt::Key_End, Qt::ControlModifier);
        });
        click(form, "print");
        leave(form);
        const QString text = outputOf("iconv", {"-f", "CP1250", "-t", "UTF-8", employer.abev_dir + "/25T1041.imp"});
        for (const QString& line : text.split("\r\n", Qt::SkipEmptyParts))
            if (!line.startsWith('$'))
                registered.pages << line;
        return registered;
    };
    // An employee's data, and what the registration must say of him: the name's parts in capitals, his
    // identifiers, the start and the end, the job code last reported and now (the same: no return reported him), the
    // relationship's code and the citizenship's from the dictionaries, no qualification, no break, five days of his
    // daily hours before and now, the last pay change, and whether he is new ("U") or a change ("V").
    const auto employee = [&](const QString& condition) {
        return sqlite("select zan11, zan12, trim(zan138), zan137, zan51, zan53 * 5, zan43, ifnull(zan44, ''),"
                      " (select trim(kod41) from zankodszo where kod1 = 'ZAN46' and kod2 = zan46),"
                      " (select trim(kod42) from zankodszo where kod1 = 'ZAN22' and kod2 = zan22),"
                      " zan80, ifnull(zan115, '') from zantovar where "
                      + condition)
            .split('|');
    };
    const auto dotted = [](const QString& date) { return QString(date).replace('-', '.'); };
    const auto digits = [](const QString& date) { return QString(date).remove('-'); };
    const auto family = [](const QStringList& person) { return person[1].section(' ', 0, 0).toUpper(); };
    const auto given = [](const QStringList& person) { return person[1].section(' ', 1).toUpper(); };
    const auto reviewed = [&](const QStringList& person, const QString& change, const QString& kind) {
        return QStringList({family(person), given(person), person[0], person[2], person[3], dotted(person[6]),
                            dotted(person[7]), person[4], person[4], person[8], person[9],
                            "szakképzettséggel nem rendelkezik", "", "", "", person[5], person[5], dotted(change),
                            kind})
            .join('|');
    };
    const auto paged = [&](const QStringList& person, const QString& kind) {
        return QStringList({"1[1]=" + family(person), "2[1]=" + given(person), "3[1]=" + person[3], "4[1]=" + person[8],
                            "5[1]=" + person[9], "6[1]=" + digits(person[6]), "7[1]=" + digits(person[7]),
                            "8[1]=" + person[5], "9[1]=" + kind});
    };

    // March: the one who started in the month, without an end, is new; his pay was set on his first day.
    const QStringList entrant = employee("zan43 between '2025-03-01' and '2025-03-31'");
    ASSERT_EQ(entrant.size(), 12);
    ASSERT_EQ(entrant[10], "1"); // no qualification entered
    const Registered march = registration("03");
    EXPECT_EQ(march.review, QStringList({reviewed(entrant, entrant[11], "U")}));
    EXPECT_EQ(march.pages, paged(entrant, "U"));

    // June: the one who left in the month is a change, with the start and the end of his relationship.
    const QStringList leaver = employee("zan44 between '2025-06-01' and '2025-06-30'");
    ASSERT_EQ(leaver.size(), 12);
    ASSERT_EQ(leaver[10], "1");
    const Registered june = registration("06");
    EXPECT_EQ(june.review, QStringList({reviewed(leaver, "", "V")}));
    EXPECT_EQ(june.pages, paged(leaver, "V"));
}

/// The figures of the first quarter's labour statistics, worked out by the stock Python from the company's payslips,
/// items, return rows and calendar: for each analysis row (a person of a month) its daily hours, earnings and hours
/// by the return rows; headcounts and earnings by the groups of working time; the statistical headcount against 8
/// hours a day of the month; the hours worked from the items and the paid hours not worked from the payslips.
const char* const quarterFigures = R"(
import json, sqlite3, sys
from decimal import Decimal, ROUND_HALF_UP
db = sqlite3.connect(sys.argv[1])
one = lambda q, *a: db.execute(q, a).fetchone()
rounded = lambda x, places='1': Decimal(x).quantize(Decimal(places), ROUND_HALF_UP)
minimum = Decimal(one('select par_minber from zanparm')[0])
calendar = {r[0]: r for r in db.execute('select honap, ho_00, ho_01, ' + ', '.join(
    'nap_%02d' % d for d in range(1, 32)) + ' from bernap')}
def days(start, end):
    if not start or not end:
        return 0
    marks = calendar[start[5:7]][3:]
    return sum(1 for d in range(int(start[8:10]), int(end[8:10]) + 1) if marks[d - 1] in ('.', 'Ü'))
employees = {r[0]: r for r in db.execute('select zan11, zan24, zan53, zan133, zan123, zan12, zan138 from zantovar')}
def counts(key):
    if not employees[key][4]:
        return True
    n, total = one('select count(*), sum(blt16) from berlist where blt11 = ?', key)
    return n > 0 and Decimal(total) / n >= minimum * 60 / 174
titles = {r[0]: r for r in db.execute('select jog10, jog11 from berjogcm')}
q = {'l08': 0, 'b08': 0, 'sl08': Decimal(0), 'm2a': Decimal(0), 'm2c12': Decimal(0), 'm2c34': Decimal(0)}
rows01, every, hours, eight = [], [], Decimal(0), 0
for month in ('01', '02', '03'):
    h = 8 * (calendar[month][1] + calendar[month][2])
    eight += h
    people = {}
    for key, gross, daily, off in db.execute('select blt11, blt16, blt53, blt31 + blt32 + blt33 from berlist'
                                             ' where blt00 = ?', (month,)):
        if key not in employees or not counts(key):
            if key in employees:
                q['m2c34'] += Decimal(off) * Decimal(employees[key][2])
            continue
        e = employees[key]
        q['m2c12' if daily >= 6.4 else 'm2c34'] += Decimal(off) * Decimal(e[2])
        row = people.setdefault((key[:7], e[6]), {'name': e[5], 'physical': e[1], 'daily': 0, 'gross': 0,
                                                  'keys': set()})
        row['daily'] = max(row['daily'], daily)
        row['gross'] += gross
        row['keys'].add(key)
    groups = {}
    for row in people.values():
        worked = Decimal(0)
        for key in row['keys']:
            for full, fs, fe, part, ps, pe, a, b, c, d in db.execute(
                    'select adj164a, adj164b, adj164c, adj163a, adj163b, adj163c, adj165b, adj165c, adj527b, adj527c'
                    ' from adjbev where zan11 = ? and adt10 = ?', (key, month)):
                full, part = Decimal(str(full or 0)), Decimal(str(part or 0))
                worked += (full * days(fs, fe) + part * days(ps, pe) - max(full, part) * (days(a, b) + days(c, d))) / 5
        time = 'full' if row['daily'] >= 6.4 else 'part' if 3.1 <= row['daily'] <= 6.3 else 'under'
        group = groups.setdefault((row['physical'], time), {'n': 0, 'gross': 0, 'worked': Decimal(0)})
        group['n'] += 1
        group['gross'] += row['gross']
        group['worked'] += worked
        hours += worked
        every.append(row['name'])
        if row['physical'] and time == 'full':
            rows01.append(row['name'])
    q['l08'] += sum(g['n'] for g in groups.values())
    q['b08'] += sum(int(rounded(Decimal(g['gross']) / 1000)) for g in groups.values())
    q['sl08'] += sum(g['worked'] for g in groups.values()) / h
    for key, title, days_, hours_ in db.execute('select ber11, ber27, ber29, ber31 from zanber where ber12 = ?',
                                                (month,)):
        if key not in employees or not counts(key) or title not in titles:
            continue
        name = titles[title][1]
        if 'túlóra' in name and 'pótlék' not in name:
            q['m2a'] += Decimal(str(hours_))
        elif days_ > 0:
            if title == employees[key][3] and hours_ > 0:
                q['m2a'] += Decimal(str(hours_))
            else:
                first = one('select adj163a + adj164a from adjbev where zan11 = ? and adt10 = ? order by rowid',
                            key, month)
                if first:
                    q['m2a'] += Decimal(str(days_)) * Decimal(str(first[0])) / 5
print(json.dumps({'ol08': str(rounded(Decimal(q['l08']) / 3)), 'ob08': str(q['b08']),
                  'osl08': str(rounded(q['sl08'] / 3, '0.001')), 'om2a': str(rounded(q['m2a'], '0.01')),
                  'om2c12': str(rounded(q['m2c12'], '0.01')), 'om2c34': str(rounded(q['m2c34'], '0.01')),
                  'rows01': sorted(set(rows01)), 'rows': len(every), 'hours': str(rounded(hours, '0.001')),
                  'statistical': str(rounded(hours / eight, '0.001'))}))
)";

/// A number as a box or a cell shows it, with a point and without the groups' separators.
QString plain(QString shown)
{
    return shown.remove(QChar(0xa0)).remove(' ').replace(',', '.');
}

TEST_F(SecondHalfRoad, TheFirstQuartersLabourStatisticsAgreeWithThePayslipsAndTheReturnRowsAndAreExported)
{
    startThePayroll();
    runMarch();
    // Each month of the quarter posted, which makes its return rows.
    Window& posting = open("berkonyv");
    click(posting, "chkPreview");
    for (const char* month : {"01\n", "02\n", "03\n"}) {
        type(posting, "spBer12", month);
        user.willAnswer(Answer::Yes); // also without the contractors' fees, which are not yet settled
        click(posting, "cmdRun");
    }
    leave(posting);
    ASSERT_EQ(sqlite("select count(distinct adt10) from adjbev where adt10 <= '03'"), "3");
    // No item of the quarter is other income or a bonus, and none of someone outside the staff is a wage.
    ASSERT_EQ(sqlite("select count(*) from zanber join berjogcm on jog10 = ber27 where ber12 <= '03' and"
                     " ((ifnull(jog41, '') not like '541%' and jog13 < 2 and jog14 not in ('I', 'S'))"
                     " or lower(jog11) like '%jutalom%' or lower(jog11) like '%prémium%'"
                     " or (jog14 = 'I' and ber11 not in (select zan11 from zantovar)))"),
              "0");
    const QJsonObject expected = QJsonDocument::fromJson(runPython(quarterFigures, {database}).toUtf8()).object();

    Window& form = open("zankul");
    auto& pages = child<QTabWidget>(form, "pages");
    QTest::mouseClick(pages.tabBar(), Qt::LeftButton, {}, pages.tabBar()->tabRect(1).center());
    ASSERT_EQ(pages.currentIndex(), 1);
    for (const char* figure : {"ol08", "ob08", "osl08", "om2a", "om2c12", "om2c34"})
        EXPECT_EQ(plain(shown(form, figure)), expected[figure].toString()) << figure;

    // The quarter opens on its physical workers of full time, and its total earnings list every person of each month.
    EXPECT_EQ(focusedName(form), "ol01");
    QStringList listed = columnTexts(form, "havianal", 3);
    listed.removeDuplicates();
    listed.sort();
    QStringList physical;
    for (const QJsonValue& name : expected["rows01"].toArray())
        physical << name.toString();
    physical.sort();
    EXPECT_EQ(listed, physical);
    click(form, "ob08");
    const long long rows = columnTexts(form, "havianal", 0).size();
    EXPECT_EQ(rows, expected["rows"].toInt());
    const long long earnings =
        sqlite(
            "select cast(sum(blt16) as int) from berlist where blt00 <= '03' and blt11 in (select zan11 from zantovar)")
            .toLongLong();
    EXPECT_EQ(plain(shown(form, "bossz")).toLongLong(), earnings);
    EXPECT_EQ(plain(shown(form, "osszora")), expected["hours"].toString());
    // The hours over 8 hours a day of the quarter's months; a third of the rows, for the three months.
    EXPECT_EQ(plain(shown(form, "slossz")), expected["statistical"].toString());
    EXPECT_EQ(plain(shown(form, "lossz")).toLongLong(), (rows + 1) / 3);

    // The list into a spreadsheet, which the desktop is asked to open.
    inNextDialog([&](QWidget& dialog) {
        EXPECT_EQ(QFileInfo(shown(dialog, "txtFile")).fileName(), "anal2025q1");
        type(dialog, "txtFile", folder() + "/anal2025q1");
        click(dialog, "cmdOk");
    });
    click(form, "cmdExport");
    ASSERT_EQ(app->openedFiles.size(), 1u) << user.lastText().toStdString();
    const QString sheet = app->openedFiles[0];
    leave(form);

    // Both outside readers find one row per listed row, and the earnings of the list.
    QStringList missing;
    if (runPython("import importlib.util\nprint(importlib.util.find_spec('xlrd') is not None)").trimmed() == "True") {
        EXPECT_EQ(numbersIn(runPython("import sys, xlrd\n"
                                      "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                      "print(s.ncols, s.nrows - 1, int(sum(s.col_values(10)[1:])))\n",
                                      {sheet})),
                  (std::vector<long long>{17, rows, earnings}));
    } else {
        missing << "xlrd";
    }
    if (!QStandardPaths::findExecutable("ssconvert").isEmpty()) {
        const QString csv = folder() + "/anal2025q1.csv";
        outputOf("ssconvert", {sheet, csv});
        const QStringList lines = QString::fromUtf8(readFile(csv)).split('\n', Qt::SkipEmptyParts);
        long long converted = 0;
        for (const QString& line : lines.mid(1))
            converted += line.split(',').value(10).toLongLong();
        EXPECT_EQ(lines.size() - 1, rows);
        EXPECT_EQ(converted, earnings);
    } else {
        missing << "ssconvert";
    }
    if (!missing.isEmpty())
        GTEST_SKIP() << "Not read back by " << missing.join(", ").toStdString() << ", which is not installed";
}

} // namespace
} // namespace zan::test
