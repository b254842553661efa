/*
 * Follows posting summary rows on their way to bank files, printed orders and the payees' monthly
 * columns, using a test company for 2025. Rows are appended to the fixture's cursors, turned into
 * transfers and then into bytes, and the results are compared with exact field contents, file
 * names, prompter texts and database values. Two levels are exercised: calls that only build
 * transfers, bytes or orders, and export calls that also ask the user, write the file and record
 * the payment. A file that is refused or cannot be opened must leave the payees' columns
 * untouched. Several files are read back by Python, so the encoding is not judged by the code that
 * produced it.
 */
#include "core/code_page.h"
#include "core/error.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "files/daily_numbering.h"
#include "payroll/company/company.h"
#include "payroll/posting/posting_transfers.h"
#include "payroll/rules/calendar.h"
#include "payroll/rules/rulebook.h"
#include "report/character_printer.h"
#include "rows/alkalmazo.h"
#include "rows/bernap.h"
#include "rows/zanalk.h"
#include "rows/zanatut.h"
#include "rows/zanlevon.h"
#include "rows/zantovar.h"
#include "store/database.h"
#include "support/child_process.h"
#include "support/faulty_accounts.h"
#include "support/numbered_files.h"
#include "support/outside_program.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <set>

namespace zan::posting {
namespace {

/// The bytes of a file that was not refused.
QByteArray written(const std::variant<Refusal, QByteArray>& bytes)
{
    // A refusal is reported as a non-fatal failure, because GoogleTest's ASSERT macros cannot be
    // used in a function that returns a value. The test then goes on with empty bytes, and the
    // refusal's text in the log tells why the later expectations fail as well.
    if (const auto* refusal = std::get_if<Refusal>(&bytes)) {
        ADD_FAILURE() << refusal->text.toStdString();
        return {};
    }
    return std::get<QByteArray>(bytes);
}

// Gives a test its own company, rule book, scripted user, cursors and folder. GoogleTest builds a
// new fixture for each test, so file numbers, payees and summary rows do not carry over from one
// test to the next.
struct PostingTransfers : ::testing::Test {
    // Sets up an employer with a tax number and an account that pass the checks. Tests about
    // another bank or a faulty account change a copy of this record and hand it back with
    // setEmployer.
    PostingTransfers()
    {
        Alkalmazo employer = company.company().employer();
        employer.fnev = "Minta Kft.";
        employer.hely = "Budapest";
        employer.ado = "12345678-2-42";
        employer.bank1 = "Budapest Bank";
        employer.bank2 = "10100008-10000001-00000000";
        // An empty bank_file leaves the choice of path to the export. Tests that need a certain
        // file or folder set it themselves.
        employer.bank_file = "";
        company.company().setEmployer(employer);
        // The same wording is used as the title of the social contribution rows, code 96, that the
        // tests below append.
        cursors.catalogue.values.tbjogcim = "szoc.hozzájárulási adó";
    }

    // Puts exactly one payee with this code into the database and returns the row, so that a test
    // can change more of its fields and save it.
    Zanatut addPayee(const QString& code, const QString& name, const QString& account)
    {
        // Earlier rows with the code go first. marchOf reads the first match, so a second payee
        // with the same code could hide the one a test has just set up.
        for (Zanatut& old : company.db().from<Zanatut>().where(&Zanatut::atu11, code).all())
            company.db().erase(old);
        Zanatut payee = company.db().newRow<Zanatut>();
        payee.atu11 = code;
        payee.atu12 = name;
        payee.atu15 = account;
        company.db().insert(payee);
        return payee;
    }
    // Appends a summary row and returns its index, by which the export calls are told what to
    // transfer. The amount due, mindossz, and the amount to transfer, atuossz, start out equal; a
    // test that needs them to differ changes atuossz afterwards.
    int addRow(int code, const QString& text, const QString& payee, qint64 amount)
    {
        return cursors.summary().append(
            {.jogkod = code, .jogcim = text, .mindossz = amount, .atuossz = amount, .atucim = payee});
    }
    /// An employee's garnishment as a run leaves it: the summary row, with its payee, and the analytic row of the
    /// employee's deduction. Gives the summary row and the deduction.
    std::pair<int, Zanlevon> addGarnishment(const QString& account, const QString& payee, qint64 amount)
    {
        const Zantovar anna = company.addEmployee("KOVÁCS ANNA");
        // No monthly amount is set on this deduction. As the employee's single row of the kind it
        // still receives the whole amount: 4,500 in the analytic row becomes one item of 4,500.
        Zanlevon deduction = company.db().newRow<Zanlevon>();
        deduction.zan11 = anna.zan11;
        deduction.lev11 = 2;
        deduction.lev21 = account;
        company.db().insert(deduction);
        const int row = addRow(2, "letiltás", payee, amount);
        const int person = cursors.analytics.personIndex({anna.zan11, anna.zan12, anna.zan137, anna.zan138});
        AnalyticRow& analytic = cursors.analytics.append(row, Group::Employee, person, 3);
        analytic.osszeg = amount;
        // The record number ties the analytic amount to the deduction, and so to the recipient's
        // account in lev21.
        analytic.lev_rn = static_cast<int>(deduction.recno);
        return {row, deduction};
    }
    // Reads the payee's March pair: first mar30, the liability, then mar31, the amount
    // transferred. The payee must exist, since the result of the query is dereferenced without a
    // test.
    std::pair<qint64, qint64> marchOf(const QString& code)
    {
        const Zanatut payee = *company.db().from<Zanatut>().where(&Zanatut::atu11, code).first();
        return {payee.get("mar30").number().toInt64(), payee.get("mar31").number().toInt64()};
    }
    /// The line's text at the positions, counted from 1 as the banks do, read by an outside decoder.
    QString at(const QString& path, const QString& codec, int line, int from, int to)
    {
        // Lines are counted from 0 while positions are counted from 1 with both ends included,
        // hence the slice from - 1 to to. For 21 to 23 Python takes [20:23], three characters.
        // Printing with an empty end keeps a line break out of the result.
        return test::runPython("import sys\n"
                               "lines = open(sys.argv[1], 'rb').read().decode(sys.argv[2]).split('\\r\\n')\n"
                               "print(lines[int(sys.argv[3])][int(sys.argv[4]) - 1:int(sys.argv[5])], end='')\n",
                               {path, codec, QString::number(line), QString::number(from), QString::number(to)});
    }

    // Changes the employer's export path alone. The record is copied, altered and set again, so
    // the bank and account that a test chose earlier stay as they are.
    void setBankFile(const QString& path)
    {
        Alkalmazo employer = company.company().employer();
        employer.bank_file = path;
        company.company().setEmployer(employer);
    }

    // Members are constructed in the order of declaration and destroyed in reverse. The company
    // therefore has to stand before the rule book, which is built from it.
    test::TestCompany company{2025};
    Rulebook rules{company.company()};
    ScriptedPrompter prompter;
    Cursors cursors;
    // Qt deletes this folder together with its contents when the fixture is destroyed.
    QTemporaryDir folder;
};

// Checks the date put on a tax transfer: the 12th of the following month, or the 20th for the
// small-business tax, moved back past weekends and holidays.
TEST_F(PostingTransfers, ValueDatesStepBackToAWorkingDay)
{
    // A new year's calendar marks Good Friday by itself.
    EXPECT_EQ(rules.calendar().milyen_nap({2025, 4, 18}), DayMark::Holiday);
    struct Case {
        const char* what;
        Month month;
        Date today;
        bool kiva;
        Date expected;
    };
    // Traced for March 2025: Saturday 12 April steps back one day to the 11th. With kiva set, the
    // 20th passes over Sunday, Saturday and Good Friday to Thursday the 17th. If today is 15
    // April, the 11th is raised to the 15th, but with kiva the 17th stays even when today is the
    // 18th. For December 2025 the date falls in 2026, outside the year's calendar, and Monday 12
    // January is kept.
    const Case cases[] = {
        {"12 April is a Saturday", {2025, 3}, {2025, 4, 2}, false, {2025, 4, 11}},
        {"20 April a Sunday, 18 Good Friday", {2025, 3}, {2025, 4, 2}, true, {2025, 4, 17}},
        {"never before today", {2025, 3}, {2025, 4, 15}, false, {2025, 4, 15}},
        {"the small-business tax is not raised", {2025, 3}, {2025, 4, 18}, true, {2025, 4, 17}},
        {"beyond the tax year's calendar", {2025, 12}, {2026, 1, 5}, false, {2026, 1, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(transferValueDate(rules.calendar(), c.month, c.today, c.kiva), c.expected);
    }
}

// Checks a fixed-width record field by field. A shift of one character would move whatever follows
// it, so the length of the record is tested before its contents.
TEST_F(PostingTransfers, BudapestItemOfASummaryRowAtItsPositions)
{
    addPayee("5950", "NAV SZJA előleg", "10032000-06055950");
    const int row = addRow(90, "szja elöleg", "5950", 60'000);
    const Transfers transfers = summaryRowTransfers(rules, cursors, {row}, BankLayout::Budapest, {3, 3}, {2025, 4, 2});
    ASSERT_EQ(transfers.items.size(), 1u);
    const QString path = folder.filePath("budapest.txt");
    writeFile(path, written(bankFileBytes(rules, BankLayout::Budapest, BankFileUse::SummaryRows, transfers, {path},
                                          {3, 3}, {2025, 4, 2})));
    const QByteArray bytes = readFile(path);
    // One record has 291 bytes and is closed by CR LF. The code page uses one byte per character,
    // so accented letters do not alter the length.
    EXPECT_EQ(bytes.size(), 291 + 2);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    struct Field {
        int from, to;
        QString text;
    };
    // The identifier is made of the year 25, the month 03 and the payee code 5950. The account
    // loses its hyphen, and the amount is right-aligned in twelve characters, with the fraction
    // and currency in the field after it.
    const Field fields[] = {
        {1, 20, "25035950"},
        {21, 23, "410"},
        {84, 107, "1003200006055950"},
        {140, 147, "20250411"},
        {148, 159, "       60000"},
        {160, 165, ".00HUF"},
        {166, 197, "12345678-2-42 adószám"},
        {198, 229, "2025.03. havi szja elöleg"},
        {230, 261, "T: 462"},
        {262, 266, "HU000"},
    };
    // The expected text is padded with blanks to the width of the field, so leftovers behind a
    // short value also count as errors.
    for (const Field& field : fields)
        EXPECT_EQ(at(path, "cp1250", 0, field.from, field.to), field.text.leftJustified(field.to - field.from + 1))
            << field.from;
}

// Checks how file names, the numbers in the heads, totals and amounts are derived in three
// layouts. The layout is passed in directly, so the bank named in the employer's record plays no
// part here.
TEST_F(PostingTransfers, NumberedFilesAndTheirTotals)
{
    Alkalmazo employer = company.company().employer();
    employer.bank_file = folder.path();
    company.company().setEmployer(employer);
    addPayee("5950", "NAV SZJA előleg", "10032000-06055950");
    const int row = addRow(90, "szja elöleg", "5950", 60'000);
    const Transfers transfers = summaryRowTransfers(rules, cursors, {row}, BankLayout::Treasury, {3, 3}, {2025, 4, 2});
    const Date today(2025, 11, 7);
    // A target has to be asked for anew before each file, because its number follows from the
    // files of the day already present. Asking twice without writing in between would give the
    // same name.
    const auto treasury = [&] {
        const BankFileTarget target = bankFileTarget(rules, BankLayout::Treasury, today);
        writeFile(target.path, written(bankFileBytes(rules, BankLayout::Treasury, BankFileUse::SummaryRows, transfers,
                                                     target, {3, 3}, today)));
        return target.path;
    };
    // For 7 November 2025 the name carries 5 for the year, B for the eleventh month, 07 for the
    // day and then the serial 1.
    EXPECT_EQ(QFileInfo(treasury()).fileName(), "CSA5B071.txt");
    const QString second = treasury();
    EXPECT_EQ(QFileInfo(second).fileName(), "CSA5B072.txt");
    EXPECT_EQ(at(second, "cp852", 0, 22, 25), "0001");
    // Deleting the first file must not free its number. The next one is 3, not 1, and its head
    // says 0002 although a single file is left in the folder: the head runs one behind the serial
    // in the name and is not a count of files.
    QFile::remove(folder.filePath("CSA5B071.txt"));
    const QString third = treasury();
    EXPECT_EQ(QFileInfo(third).fileName(), "CSA5B073.txt");
    EXPECT_EQ(at(third, "cp852", 0, 22, 25), "0002");
    EXPECT_EQ(at(third, "cp852", 1, 15, 24), "0000060000");

    std::vector<BankItem> three;
    // Three different amounts, so that the closing line's count and sum cannot be mistaken for one
    // another.
    for (const qint64 amount : {12'000, 3'500, 250})
        three.push_back({.beneficiary = "NAV", .account = "10032000-06055950", .amount = amount});
    const BankFileTarget sberbank = bankFileTarget(rules, BankLayout::Sberbank, today);
    EXPECT_EQ(QFileInfo(sberbank.path).fileName(), "202511070001.121");
    EXPECT_EQ(QFileInfo(sberbank.path).absolutePath(), company.installation().folder()); // whatever bank_file says
    const QString path = folder.filePath("sber.121");
    writeFile(path, written(bankFileBytes(rules, BankLayout::Sberbank, BankFileUse::SummaryRows, {three}, sberbank,
                                          {3, 3}, today)));
    EXPECT_EQ(at(path, "cp852", 4, 1, 24), "030000030000000000015750");

    const Transfers otp = summaryRowTransfers(rules, cursors, {row}, BankLayout::Otp, {3, 3}, {2025, 4, 2});
    writeFile(path,
              written(bankFileBytes(rules, BankLayout::Otp, BankFileUse::SummaryRows, otp, {path}, {3, 3}, today)));
    // This layout gives the amount in hundredths of a forint: 60,000 becomes 6,000,000, filled up
    // to fourteen digits.
    EXPECT_EQ(at(path, "cp1250", 0, 66, 79), "00000006000000");
    EXPECT_EQ(at(path, "cp1250", 0, 179, 186), "        "); // only the small-business tax has a value date
}

// Runs two exports at the same moment, ten rounds for each of two banks that number their files by
// the day. Neither export may overwrite the other's file, reuse its number or lose the amount
// recorded for its payee.
TEST_F(PostingTransfers, TwoUsersExportingAtOneMomentEachKeepAFileOfTheDayOfTheirOwn)
{
    addPayee("5950", "NAV SZJA", "10032000-06055950");
    addPayee("0103", "NAV szocho", "10032000-06056353");
    const int tax = addRow(90, "szja kifizetői", "5950", 60'000);
    const int social = addRow(96, "szoc.hozzájárulási adó", "0103", 52'000);
    const Date today(2025, 4, 2);
    setBankFile(folder.path()); // the treasury's folder; Sberbank's files go to the installation's
    // Each user his own company, the summary row of his own and "Igen, de csak ezt kérem".
    const auto exporting = [&](int row) -> std::function<bool()> {
        // The row is captured by value, because the outer lambda's parameter is gone by the time
        // the returned function runs. What is captured by reference belongs to the test and
        // outlives the calls.
        return [&, row] {
            // The employer is read when the export runs, not when the function is made, so the
            // bank chosen for the current pass of the loop below applies.
            Company own(company.installation(), company.company().employer());
            const Rulebook ownRules(own);
            ScriptedPrompter user;
            user.willChoose(3);
            TransferRecord record;
            return exportSummaryRows(ownRules, user, cursors, record, row, {3, 3}, today).has_value();
        };
    };
    const struct {
        const char* bank;
        DailySeries series;
        int from, length; ///< Of the head's number, counted from 0.
        int headOfFirst;  ///< What the day's first file's head carries.
    } banks[] = {
        {"Sberbank Magyarország Zrt.", serialOfDay(company.installation().folder(), today, ".121"), 30, 4, 1},
        {"Magyar Államkincstár", treasuryOfDay(folder.path(), today), 21, 4, 0},
    };
    for (const auto& [bank, series, from, length, headOfFirst] : banks) {
        SCOPED_TRACE(bank);
        Alkalmazo employer = company.company().employer();
        employer.bank1 = bank;
        company.company().setEmployer(employer);
        for (int round = 1; round <= 10; ++round) {
            SCOPED_TRACE(round);
            // Both must report success. A clash over a number has to be settled inside the export
            // and may not reach the user as a failure.
            ASSERT_EQ(test::atOneMoment({exporting(tax), exporting(social)}), std::vector({true, true}));
            // Both recorded, and a file for each, of his own item, each head with a number of its own.
            EXPECT_EQ(marchOf("5950"), std::pair(qint64(60'000), qint64(60'000)));
            EXPECT_EQ(marchOf("0103"), std::pair(qint64(52'000), qint64(52'000)));
            // Sets the March columns back to 0, so that the amounts seen in the next round can
            // only come from that round's exports.
            clearMonth(company.db(), 3);
            // Files of earlier rounds stay in place, so the numbering goes on from them. After
            // round 3 there are six: three with the tax office's item and three with the social
            // contribution's.
            const std::vector<QByteArray> files = test::numberedFiles(series, 2 * round);
            EXPECT_EQ(test::holding(files, "1003200006055950"), round);
            EXPECT_EQ(test::holding(files, "1003200006056353"), round);
            // A set drops duplicates, so its size equals the number of files only if no two heads
            // share a number.
            std::set<int> heads;
            for (const QByteArray& file : files)
                heads.insert(file.mid(from, length).toInt());
            EXPECT_EQ(heads.size(), std::size_t(2 * round));
            // The lowest number shows that the series began where the day's first file should: at
            // 1 for one bank and at 0 for the other.
            EXPECT_EQ(*heads.begin(), headOfFirst);
            if (HasFailure())
                break; // the other bank is still tried
        }
    }
}

// The employer's own account is checked before the user is asked anything. The prompter gets no
// answers here, and the list of its texts must hold the refusal and nothing else.
TEST_F(PostingTransfers, AnEmployersAccountThatFailsTheCheckRefusesEveryFileBeforeAnyQuestion)
{
    auto [deductions, garnishment] = addGarnishment("11773016-11111111", "", 4'500);
    addPayee("5950", "NAV SZJA", "10032000-06055950");
    const int tax = addRow(90, "szja kifizetői", "5950", 60'000);
    const Date today(2025, 4, 2);
    const char* const banks[] = {"CIB Bank",        "Budapest Bank", "Magyar Államkincstár",
                                 "Raiffeisen Bank", "Sberbank",      "OTP Bank"};
    TransferRecord record;
    for (const char* bank : banks) {
        // Each faulty account is tried with each bank, since a layout that left out the check
        // would otherwise go unnoticed.
        for (const test::FaultyAccount& faulty : test::faultyAccounts) {
            SCOPED_TRACE(QString("%1, %2").arg(bank, faulty.account).toStdString());
            Alkalmazo employer = company.company().employer();
            employer.bank1 = bank;
            employer.bank2 = faulty.account;
            company.company().setEmployer(employer);
            const BankLayout layout = postingBankLayout(bank);
            // The path is asked for before the export, so that it can be shown afterwards that
            // neither a file was made nor a number used up.
            const QString target = bankFileTarget(rules, layout, today).path;
            const QString refusal = test::refusedForOrderer("Minta Kft.", faulty);

            prompter.takeTexts();
            EXPECT_FALSE(exportSummaryRows(rules, prompter, cursors, record, tax, {3, 3}, today));
            // takeTexts also empties the list, so the check of the deductions below sees its own
            // messages alone.
            EXPECT_EQ(prompter.takeTexts(), QStringList{refusal});
            EXPECT_EQ(marchOf("5950"), std::pair(qint64(0), qint64(0)));
            // Some layouts have no file for deductions. For those the summary row alone is tried.
            if (servesDeductions(layout)) {
                EXPECT_FALSE(exportDeductions(rules, prompter, cursors, deductions, cursors.analytics.order(), 0,
                                              {3, 3}, today));
                EXPECT_EQ(prompter.takeTexts(), QStringList{refusal});
            }
            EXPECT_FALSE(QFileInfo::exists(target));
            EXPECT_EQ(bankFileTarget(rules, layout, today).path, target); // no number taken

            // Whatever calls for the bytes gets the refusal too.
            const Transfers transfers = summaryRowTransfers(rules, cursors, {tax}, layout, {3, 3}, today);
            const auto bytes = bankFileBytes(rules, layout, BankFileUse::SummaryRows, transfers,
                                             bankFileTarget(rules, layout, today), {3, 3}, today);
            ASSERT_TRUE(std::holds_alternative<Refusal>(bytes));
            EXPECT_EQ(std::get<Refusal>(bytes).text, refusal);
        }
    }
}

// Separates three outcomes: rows passed over and named, a row left out because its payee is
// unknown, and contents that do not fit the layout and raise an Error.
TEST_F(PostingTransfers, ItemsThatCannotBeWrittenAreNamedOrRefuseTheFile)
{
    addPayee("5950", "NAV SZJA előleg", "10032000-06055950");
    addPayee("5951", "NAV €-számla", "10032000-06055950");
    const int zero = addRow(90, "szja elöleg", "5950", 0);
    const int negative = addRow(91, "egyéb", "5950", -100);
    // No payee has the code 9999, so there is no account to send the 500 to.
    const int unknownPayee = addRow(92, "nincs címe", "9999", 500);
    Transfers transfers =
        summaryRowTransfers(rules, cursors, {zero, negative, unknownPayee}, BankLayout::Budapest, {3, 3}, {2025, 4, 2});
    EXPECT_TRUE(transfers.items.empty());
    // Three rows went in and two are named: those of 0 and -100. The row with the unknown payee
    // yields neither an item nor a message.
    EXPECT_EQ(transfers.passedOver.size(), 2);
    EXPECT_TRUE(transfers.passedOver[1].contains("-100"));

    const int euro = addRow(93, "szja", "5951", 1'000);
    transfers = summaryRowTransfers(rules, cursors, {euro}, BankLayout::Treasury, {3, 3}, {2025, 4, 2});
    try {
        // The target's path is never opened, since bankFileBytes only builds the contents; writing
        // them is left to the caller.
        bankFileBytes(rules, BankLayout::Treasury, BankFileUse::SummaryRows, transfers, {"x", 1}, {3, 3}, {2025, 4, 2});
        ADD_FAILURE() << "a character that code page 852 lacks went through";
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().contains("NAV €-számla"));
    }
    // The name that could not be encoded is replaced first. Otherwise the same error would be
    // thrown again and the amount would not be put to the test.
    transfers.items[0].beneficiary = "NAV";
    transfers.items[0].amount = Number(12'345'678'901);
    EXPECT_THROW(
        bankFileBytes(rules, BankLayout::Treasury, BankFileUse::SummaryRows, transfers, {"x", 1}, {3, 3}, {2025, 4, 2}),
        Error); // eleven digits in a field of ten: never cut
}

// The TransferRecord remembers which rows were transferred, and a payee's columns are computed
// again from those rows and not added to. This is why a repeated transfer does not double the
// amounts.
TEST_F(PostingTransfers, PayeeColumnsSumTheRowsTransferredSinceTheRun)
{
    addPayee("5950", "NAV SZJA", "10032000-06055950");
    addPayee("0103", "NAV szocho", "10032000-06056353");
    const int first = addRow(90, "szja kifizetői", "5950", 30'000);
    const int second = addRow(91, " vállalkozói szja elöleg", "5950", 20'000);
    const int social = addRow(96, "szoc.hozzájárulási adó", "0103", 52'000);
    // This relief lowers the social contribution due: 52,000 - 5,000 = 47,000, which is the
    // liability expected for payee 0103 below.
    addRow(0, " TESZOR adókedvezmény", "", 5'000);
    // Only the amount to transfer is changed; mindossz stays at 52,000. The liability of 47,000
    // therefore has to come from the relief row.
    cursors.summary().at(social).atuossz = 47'000;
    TransferRecord record;
    recordTransfers(company.db(), cursors, record, {first, second, social}, 3);
    recordTransfers(company.db(), cursors, record, {first, second}, 3); // again: each row counts once
    // Two rows share this payee: 30,000 + 20,000 = 50,000. The second call left out the social
    // contribution, whose payee keeps its 47,000.
    EXPECT_EQ(marchOf("5950"), std::pair(qint64(50'000), qint64(50'000)));
    EXPECT_EQ(marchOf("0103"), std::pair(qint64(47'000), qint64(47'000)));

    cursors.summary().at(second).atuossz = 15'000; // its latest values stand
    recordTransfers(company.db(), cursors, record, {second}, 3);
    // Only the second row was passed this time, yet the first still counts: 30,000 + 15,000 =
    // 45,000 transferred. The liability stays at 50,000, because mindossz did not change.
    EXPECT_EQ(marchOf("5950"), std::pair(qint64(50'000), qint64(45'000)));
    EXPECT_TRUE(monthHasLiability(company.db(), 3));
    clearMonth(company.db(), 3);
    EXPECT_FALSE(monthHasLiability(company.db(), 3));
}

// Follows an employee's withheld amount to the accounts of the deduction rows behind it. It is
// divided by their March amounts, and parts that go to the same valid account become one item.
// Faulty or missing accounts and very small amounts are tried as well.
TEST_F(PostingTransfers, DeductionsGoToEachRowsRecipientMergedByAccount)
{
    const Zantovar anna = company.addEmployee("KOVÁCS ANNA");
    const Zantovar bela = company.addEmployee("nagy béla");
    // Inserts a deduction with its March amount, which serves as the weight when the withheld sum
    // is divided, and returns the record number that the analytic row refers to.
    const auto deduction = [&](const Zantovar& who, const QString& account, qint64 march) {
        Zanlevon row = company.db().newRow<Zanlevon>();
        row.zan11 = who.zan11;
        row.lev11 = 2;
        row.lev21 = account;
        row.set("mar30", Number(march));
        company.db().insert(row);
        return row.recno;
    };
    const int annaFirst = deduction(anna, "11773016-11111111", 6'000);
    deduction(anna, "11773016-22222222", 3'000);
    deduction(anna, "", 1'000); // no account: an item of its own, which refuses the file
    const int belaOnly = deduction(bela, "11773016-11111111", 3'000);

    const int row = addRow(2, "letiltás", "", 13'000);
    Analytics& analytics = cursors.analytics;
    // Stands in for what a payroll run records: the amount withheld from a person and the record
    // number of one deduction row. The person's other rows of the same kind are found from there.
    const auto analytic = [&](const Zantovar& who, int lev_rn, qint64 amount) {
        const int person = analytics.personIndex({who.zan11, who.zan12, who.zan137, who.zan138});
        AnalyticRow& added = analytics.append(row, Group::Employee, person, 3);
        added.osszeg = amount;
        added.lev_rn = lev_rn;
    };
    // The 10,000 points at the first row alone but is divided among three: 6,000, 3,000 and 1,000.
    analytic(anna, annaFirst, 10'000);
    analytic(bela, belaOnly, 3'000);
    const Transfers transfers = deductionTransfers(
        rules, cursors, row, deductionRowsOf(cursors, row, analytics.order()), {3, 3}, {2025, 4, 2}, true);
    ASSERT_EQ(transfers.items.size(), 3u);
    EXPECT_EQ(transfers.items[0].beneficiary, "Kovács Anna");
    EXPECT_EQ(transfers.items[0].amount, Number(9'000)); // 6,000 and Béla's 3,000 to one account
    // The month is repeated for each part that was joined, so two parts give 2025.03. twice. The
    // beneficiary is taken from the first part.
    EXPECT_EQ(transfers.items[0].remark1, "2025.03.+2025.03. havi");
    // The identifier is built from the year, the month, the digit 1 and the employee's record
    // number in three digits.
    EXPECT_EQ(transfers.items[0].identifier, "25031" + zeroPadded(anna.recno, 3));
    EXPECT_EQ(transfers.items[1].amount, Number(3'000));
    // Deductions are dated with the day of the export and not with the tax deadline of 11 April.
    EXPECT_EQ(transfers.items[1].valueDate, Date(2025, 4, 2));
    EXPECT_EQ(std::tuple(transfers.items[2].account, transfers.items[2].amount), std::tuple(QString(), Number(1'000)));
    EXPECT_TRUE(transfers.passedOver.isEmpty());
    const auto refused = bankFileBytes(rules, BankLayout::Budapest, BankFileUse::Deductions, transfers,
                                       {folder.filePath("x.txt")}, {3, 3}, {2025, 4, 2});
    ASSERT_TRUE(std::holds_alternative<Refusal>(refused));
    EXPECT_TRUE(std::get<Refusal>(refused).text.endsWith("\nKovács Anna, 1\u00a0000 Ft: nincs bankszámlaszám"))
        << std::get<Refusal>(refused).text.toStdString();

    // Two persons' parts to one account that fails the check are not joined: the refusal names each with his amount.
    const int wrong = addRow(2, "letiltás", "", 5'000);
    for (const auto& [name, amount] : {std::pair("Szabó Dániel", 2'000), std::pair("Tóth Edit", 3'000)}) {
        const Zantovar who = company.addEmployee(name);
        const int person = analytics.personIndex({who.zan11, who.zan12, who.zan137, who.zan138});
        AnalyticRow& added = analytics.append(wrong, Group::Employee, person, 3);
        added.osszeg = amount;
        // By the usual weights 9, 7, 3, 1 the last eight digits add up to 41 instead of a multiple
        // of 10, so the fault lies in digits 9 to 16. With a final 1 the sum would be 40 and the
        // account valid.
        added.lev_rn = deduction(who, "11773016-11111112", amount);
    }
    const auto bothNamed =
        bankFileBytes(rules, BankLayout::Budapest, BankFileUse::Deductions,
                      deductionTransfers(rules, cursors, wrong, deductionRowsOf(cursors, wrong, analytics.order()),
                                         {3, 3}, {2025, 4, 2}, true),
                      {folder.filePath("x.txt")}, {3, 3}, {2025, 4, 2});
    ASSERT_TRUE(std::holds_alternative<Refusal>(bothNamed));
    EXPECT_EQ(std::get<Refusal>(bothNamed).text,
              "Az átutalási állomány nem készült el, mert a következő tételek nem utalhatók:\n"
              "Szabó Dániel, 11773016-11111112, 2\u00a0000 Ft: A bankszámla szám érvénytelen (hiba a 9-16. jegyben) !\n"
              "Tóth Edit, 11773016-11111112, 3\u00a0000 Ft: A bankszámla szám érvénytelen (hiba a 9-16. jegyben) !");

    // Four rows that took 1 each share 2: no part below 0, and the parts make up the amount.
    const Zantovar cili = company.addEmployee("Kis Cili");
    // Keeps the record number of the first row inserted; 0 means that there is none yet.
    int first = 0;
    for (const char* account : {"11773016-33333331", "11773016-33333332", "11773016-33333333", "11773016-33333334"}) {
        const int added = deduction(cili, account, 1);
        first = first ? first : added;
    }
    // An even share would be half a forint for each row. If every half were rounded up and the
    // last row took the rest, it would get 2 - 3 = -1, which is what the checks below rule out.
    const int small = addRow(2, "letiltás", "", 2);
    const int person = analytics.personIndex({cili.zan11, cili.zan12, cili.zan137, cili.zan138});
    AnalyticRow& two = analytics.append(small, Group::Employee, person, 3);
    two.osszeg = 2;
    two.lev_rn = first;
    const Transfers shared = deductionTransfers(
        rules, cursors, small, deductionRowsOf(cursors, small, analytics.order()), {3, 3}, {2025, 4, 2}, false);
    Number sum;
    for (const BankItem& item : shared.items)
        sum += item.amount;
    EXPECT_EQ(sum, Number(2));
    for (const QString& named : shared.passedOver)
        EXPECT_FALSE(named.contains('-')) << named.toStdString();
}

// This layout is a workbook, and its identifier ends in the summary row's payee code where the
// fixed-width file uses the employee's record number.
TEST_F(PostingTransfers, ACibFileOfDeductionsIsIdentifiedByTheRowsPayeeAndRemarksTheTaxNumber)
{
    Alkalmazo employer = company.company().employer();
    employer.bank1 = "CIB Bank Zrt.";
    company.company().setEmployer(employer);
    const QString path = folder.filePath("levonas.xls");
    setBankFile(path);
    // No payee record is added for 7777. The code is taken from the summary row as it stands,
    // while the account comes from the deduction.
    const int row = addGarnishment("11773016-11111111", "7777", 4'500).first;

    prompter.willChoose(3);
    const auto written =
        exportDeductions(rules, prompter, cursors, row, cursors.analytics.order(), 0, {3, 3}, {2025, 4, 2});
    ASSERT_TRUE(written);
    EXPECT_EQ(written->layout, BankLayout::Cib);
    // Two heading rows precede the item, so it is found in row 2 counted from 0. The amount is a
    // text aligned right in twelve characters, and year, month and payee code join into 25037777.
    EXPECT_EQ(test::runPython("import sys, xlrd\n"
                              "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                              "print(s.ncols, s.nrows, *s.row_values(2)[:3], *s.row_values(2)[5:7], sep='|')\n",
                              {path}),
              "19|3|25037777|Kovács Anna|1177301611111111|        4500|12345678-2-42 adószám\n");
}

// Compares a whole file of deductions byte for byte, covering recipients' accounts, an employee's
// own account and a contractor's, and then checks the printed orders made from the same rows.
TEST_F(PostingTransfers, DeductionsFileAndOrdersWholeToTheByte)
{
    Zantovar anna = company.addEmployee("KOVÁCS ANNA");
    Zantovar csaba = company.addEmployee("Szabó Csaba");
    // The person's own account, used when no deduction row tells where the money goes. It is
    // stored as 24 digits without hyphens.
    csaba.zan33 = "116000060000000012345676";
    company.db().save(csaba);
    Zanalk miklos = company.addContractor("Megbízott Miklós");
    miklos.alk33 = "109180010000000100000009";
    company.db().save(miklos);
    const auto deduction = [&](const QString& who, int kind, const QString& account, qint64 march,
                               const QString& remark) {
        Zanlevon row = company.db().newRow<Zanlevon>();
        row.zan11 = who;
        row.lev11 = kind;
        row.lev18 = remark;
        row.lev21 = account;
        row.set("mar30", Number(march));
        company.db().insert(row);
        return static_cast<int>(row.recno);
    };
    const int annaFirst = deduction(anna.zan11, 2, "11773016-11111111", 6'000, "X 123/2025 végzés");
    deduction(anna.zan11, 2, "11773016-22222222", 3'000, "");
    // If this row took part, its 9,000 would turn the first share from 10,000 * 6,000 / 9,000 into
    // 10,000 * 6,000 / 18,000.
    deduction(anna.zan11, 3, "11773016-33333333", 9'000, ""); // another kind: no share of this one

    const int row = addRow(2, "letiltás", "", 14'500);
    Analytics& analytics = cursors.analytics;
    const auto analytic = [&](const QString& key, const QString& name, Group group, int lev_rn, qint64 amount) {
        const int person = analytics.personIndex({key, name, {}, {}});
        AnalyticRow& added = analytics.append(row, group, person, 3);
        added.osszeg = amount;
        added.lev_rn = lev_rn;
    };
    analytic(anna.zan11, anna.zan12, Group::Employee, annaFirst, 10'000);
    // No deduction has the record number 99999, so the amount goes to the person's own account.
    analytic(csaba.zan11, csaba.zan12, Group::Employee, 99999, 2'500);
    analytic(miklos.alk11, miklos.alk12, Group::Other, 99999, 2'000);

    const std::vector<std::size_t> rows = deductionRowsOf(cursors, row, analytics.order());
    const QString path = folder.filePath("budapest.txt");
    // Builds the transfers anew on each call, so that the two calls below can differ if the source
    // of the recipients matters.
    const auto fileBytes = [&] {
        const Transfers transfers = deductionTransfers(rules, cursors, row, rows, {3, 3}, {2025, 4, 2}, true);
        return written(bankFileBytes(rules, BankLayout::Budapest, BankFileUse::Deductions, transfers, {path}, {3, 3},
                                     {2025, 4, 2}));
    };
    // Read from the database by cursors that no run filled, and from the rows that a run keeps: the same file.
    const QByteArray bytes = fileBytes();
    const Database& db = company.db();
    cursors.recipients = RecipientRows(db.from<Zantovar>().all(), db.from<Zanalk>().all(), db.from<Zanlevon>().all(),
                                       db.has("zanlevon", "jan30"));
    // The stamp marks the state of the database that the kept rows were read from. Nothing may be
    // written between reading them and linking them, or the stamp would vouch for rows that are
    // out of date.
    cursors.recipients.link(analytics.persons(), db.changeStamp());
    // Without this check the comparison below would prove little, as rows that are not current
    // could be passed over in favour of the database.
    ASSERT_TRUE(cursors.recipients.isCurrent(db));
    EXPECT_EQ(fileBytes(), bytes);
    // Anna's amount shared by her two rows of the kind, Csaba's and Miklós's to their own accounts.
    const QString expected =
        "25031001            410101000081000000100000000Minta Kft. Budapest                 1177301611111111 "
        "       Kovács Anna                     20250402        6667.00HUF2025.03. havi                   let"
        "iltás                        T: 384                                                        \r\n"
        "25031001            410101000081000000100000000Minta Kft. Budapest                 1177301622222222 "
        "       Kovács Anna                     20250402        3333.00HUF2025.03. havi                   let"
        "iltás                        T: 384                                                        \r\n"
        "25033002            410101000081000000100000000Minta Kft. Budapest                 11600006000000001"
        "2345676Szabó Csaba                     20250402        2500.00HUF2025.03. havi                   let"
        "iltás                        T: 384                                                        \r\n"
        "25032001            410101000081000000100000000Minta Kft. Budapest                 10918001000000010"
        "0000009Megbízott Miklós                20250402        2000.00HUF2025.03. havi                   let"
        "iltás                        T: 384                                                        \r\n";
    EXPECT_EQ(decode(bytes, CodePage::Cp1250), expected);

    CharacterPrinter printer;
    const Orders orders = deductionOrders(rules, cursors, row, rows, {3, 3}, {2025, 4, 2}, printer);
    const QString text = decode(orders.text, CodePage::Cp1250);
    // The ordering bank appears once on each order, so four of them match the four items of the
    // file.
    EXPECT_EQ(text.count("Budapest Bank"), 4);
    EXPECT_EQ(text.count("X 123/2025 végzés"), 1); // the remark of the row that bears it
    // The remark has to come before the second order's amount, which places it on the first order.
    EXPECT_LT(text.indexOf("X 123/2025 végzés"), text.indexOf("3333"));
    // Printed orders show the account in groups of eight digits with hyphens, unlike the file,
    // which has the digits joined.
    EXPECT_TRUE(text.contains("11600006-00000000-12345676"));
    EXPECT_TRUE(text.contains("10918001-00000001-00000009"));
}

// Fixes the order of the two effects: the payee's columns may change only once the file is on
// disk. A path that cannot be opened must leave them at 0.
TEST_F(PostingTransfers, ExportWritesTheFileBeforeThePayeesColumns)
{
    addPayee("5950", "NAV SZJA", "10032000-06055950");
    addRow(90, "szja kifizetői", "5950", 30'000);
    const int current = addRow(91, " vállalkozói szja elöleg", "5950", 20'000);
    TransferRecord record;

    // The folders in this path do not exist, so opening the file fails after the user has already
    // agreed.
    setBankFile(folder.filePath("nincs/ilyen/mappa/bank.txt"));
    prompter.willChoose(2);
    EXPECT_FALSE(exportSummaryRows(rules, prompter, cursors, record, current, {3, 3}, {2025, 4, 2}));
    EXPECT_TRUE(prompter.said("Mehet az átutalási megbízás exportálása ? \n(Budapest Bank rendszerébe)"));
    EXPECT_TRUE(prompter.said("Az importfile nyitása nem sikerült!\n" + QDir::toNativeSeparators(folder.path())));
    EXPECT_EQ(marchOf("5950"), std::pair(qint64(0), qint64(0)));

    setBankFile("");
    // All of them, then again keeping the month's entries, then again clearing them first.
    for (const std::optional<Answer> clear :
         {std::optional<Answer>(), std::optional(Answer::No), std::optional(Answer::Yes)}) {
        prompter.willChoose(2);
        if (clear)
            prompter.willAnswer(*clear);
        const auto written = exportSummaryRows(rules, prompter, cursors, record, current, {3, 3}, {2025, 4, 2});
        ASSERT_TRUE(written);
        EXPECT_EQ(QFileInfo(written->path).fileName(), "20250402.txt");
        // The name depends on the date alone, so the later passes replace the file. Two lines, not
        // four or six, show that nothing is appended.
        EXPECT_EQ(readFile(written->path).count("\r\n"), 2);
        EXPECT_EQ(marchOf("5950"), std::pair(qint64(50'000), qint64(50'000)));
    }
    EXPECT_TRUE(prompter.said("Töröljük az átutalási karton Mar. havi bejegyzéseit ?"));

    prompter.willChoose(3);
    // With the single row chosen and its amount 0, no item is left. No file is made, and the
    // message names the row by its title without the leading blank.
    cursors.summary().at(current).atuossz = 0;
    EXPECT_FALSE(exportSummaryRows(rules, prompter, cursors, record, current, {3, 3}, {2025, 4, 2}));
    EXPECT_TRUE(prompter.said("Nem került átutalásra:\nvállalkozói szja elöleg: az átutalandó összeg 0"));

    Alkalmazo employer = company.company().employer();
    // A name that matches no layout ends the export quietly, before the question and without an
    // error message.
    employer.bank1 = "Ismeretlen Bank";
    company.company().setEmployer(employer);
    prompter.takeTexts();
    EXPECT_FALSE(exportSummaryRows(rules, prompter, cursors, record, current, {3, 3}, {2025, 4, 2}));
    EXPECT_TRUE(prompter.texts.isEmpty()); // nothing happens, nothing is said
}

// Puts the same account on a payee and on a deduction, and tries it with six layouts. A fault must
// be reported with name, account and amount, leave no file behind and leave the March columns at
// 0.
TEST_F(PostingTransfers, AnAccountThatFailsTheCheckRefusesEveryLayoutsFileAndRecordsNothing)
{
    auto [deductions, garnishment] = addGarnishment("", "", 4'500);
    addPayee("5950", "NAV SZJA", "10032000-06055950");
    const int tax = addRow(90, "szja kifizetői", "5950", 60'000);

    const struct {
        const char* bank;
        BankLayout layout;
    } banks[] = {{"CIB Bank", BankLayout::Cib},
                 {"Budapest Bank", BankLayout::Budapest},
                 {"Magyar Államkincstár", BankLayout::Treasury},
                 {"Raiffeisen Bank", BankLayout::Raiffeisen},
                 {"Sberbank", BankLayout::Sberbank},
                 {"OTP Bank", BankLayout::Otp}};
    // An empty fault marks the account that must go through. It stands last, so the faulty ones
    // before it find the columns still at 0.
    const struct {
        QString account, fault;
    } accounts[] = {
        {"11773016-11111112", "A bankszámla szám érvénytelen (hiba a 9-16. jegyben) !"},
        {"ABCDEFGH-IJKLMNOP", "A bankszámla szám érvénytelen (hiba az 1-8. jegyben) !"},
        {"", "nincs bankszámlaszám"},
        {"11773016", "A bankszámla szám érvénytelen (hibás hossz) !"},
        {"11773016-11111111", {}},
    };
    const QString head = "Az átutalási állomány nem készült el, mert a következő tételek nem utalhatók:\n";
    const Date today(2025, 4, 2);
    TransferRecord record;
    for (const auto& [bank, layout] : banks) {
        Alkalmazo employer = company.company().employer();
        employer.bank1 = bank;
        company.company().setEmployer(employer);
        for (const auto& [account, fault] : accounts) {
            SCOPED_TRACE(QString("%1, %2").arg(bank, account).toStdString());
            Zanatut payee = *company.db().from<Zanatut>().where(&Zanatut::atu11, "5950").first();
            payee.atu15 = account;
            company.db().save(payee);
            garnishment.lev21 = account;
            company.db().save(garnishment);
            const QString target = bankFileTarget(rules, layout, today).path;
            // Some layouts use a name that does not change within the day. A file left from an
            // earlier pass would make the check that none exists fail.
            QFile::remove(target);
            // When the account is missing, the message goes straight from the name to the amount,
            // without an empty place between two commas.
            const QString accountShown = account.isEmpty() ? QString() : account + ", ";

            prompter.willChoose(3);
            const auto written = exportSummaryRows(rules, prompter, cursors, record, tax, {3, 3}, today);
            if (fault.isEmpty()) {
                ASSERT_TRUE(written) << prompter.lastText().toStdString();
                EXPECT_EQ(marchOf("5950"), std::pair(qint64(60'000), qint64(60'000)));
                // Columns and record are emptied together. If only the columns were cleared, the
                // record would still hold the row as transferred when the next bank is tried.
                clearMonth(company.db(), 3);
                record.clear();
            } else {
                EXPECT_FALSE(written);
                EXPECT_EQ(prompter.lastText(), head + "NAV SZJA, " + accountShown + "60\u00a0000 Ft: " + fault);
                EXPECT_EQ(marchOf("5950"), std::pair(qint64(0), qint64(0)));
                EXPECT_FALSE(QFileInfo::exists(target));
            }
            if (!servesDeductions(layout))
                continue;
            // The export of the summary row may just have written to this very path, which would
            // spoil the check for the deductions.
            QFile::remove(target);
            prompter.willChoose(3);
            const auto deducted =
                exportDeductions(rules, prompter, cursors, deductions, cursors.analytics.order(), 0, {3, 3}, today);
            EXPECT_EQ(deducted.has_value(), fault.isEmpty()) << prompter.lastText().toStdString();
            if (!fault.isEmpty()) {
                EXPECT_EQ(prompter.lastText(), head + "Kovács Anna, " + accountShown + "4\u00a0500 Ft: " + fault);
                EXPECT_FALSE(QFileInfo::exists(target));
            }
        }
    }

    // The rows' amounts are whole; still no file takes half a forint, nor an item of nothing.
    const struct {
        // The counts include what a layout puts around the item: two heading rows in the workbook,
        // a head in the treasury's file, a head and a closing line where it is 3, and nothing
        // where it is 1.
        BankLayout layout;
        int records; ///< Of a file of one item: lines, or the workbook's rows.
    } files[] = {{BankLayout::Cib, 3},        {BankLayout::Budapest, 1}, {BankLayout::Treasury, 2},
                 {BankLayout::Raiffeisen, 1}, {BankLayout::Sberbank, 3}, {BankLayout::Otp, 1}};
    for (const auto& [layout, records] : files) {
        SCOPED_TRACE(static_cast<int>(layout));
        Transfers made;
        // The items are made by hand, because half a forint cannot come out of the whole amounts
        // in the summary rows.
        made.items = {{.beneficiary = "NAV SZJA", .account = "10032000-06055950", .amount = Number(1) / 2}};
        const BankFileTarget target = bankFileTarget(rules, layout, today);
        const auto half = bankFileBytes(rules, layout, BankFileUse::SummaryRows, made, target, {3, 3}, today);
        ASSERT_TRUE(std::holds_alternative<Refusal>(half));
        EXPECT_EQ(std::get<Refusal>(half).text,
                  head + "NAV SZJA, 10032000-06055950, 0,50 Ft: az összeg nem egész forint");
        // An item of 0 leaves no record and does not refuse the file either, so the number of
        // records is that of the second item alone.
        made.items[0].amount = 0;
        made.items.push_back({.beneficiary = "NAV SZJA", .account = "10032000-06055950", .amount = 1'000});
        const QString path = folder.filePath("egy");
        writeFile(path, written(bankFileBytes(rules, layout, BankFileUse::SummaryRows, made, target, {3, 3}, today)));
        if (layout == BankLayout::Cib)
            EXPECT_EQ(test::runPython(
                          "import sys, xlrd\nprint(xlrd.open_workbook(sys.argv[1]).sheet_by_index(0).nrows)\n", {path}),
                      QString::number(records) + "\n");
        else
            EXPECT_EQ(readFile(path).count("\r\n"), records);
    }
}

// Covers payment on paper: the text of the orders, which rows get one, and the recording of the
// transfers when nothing is printed.
TEST_F(PostingTransfers, OrdersAndTheRecordingWithoutAPrinter)
{
    Zanatut payee = addPayee("5950", "NAV SZJA", "10032000-06055950");
    payee.atu28 = 1;
    company.db().save(payee);
    const int row = addRow(90, "szja elöleg", "5950", 60'000);
    CharacterPrinter printer;
    const Orders orders = summaryRowOrders(rules, cursors, {row}, {3, 3}, {2025, 4, 2}, printer);
    // The list of rows tells the caller which of them really got an order; a row that was passed
    // over must not appear in it.
    ASSERT_EQ(orders.rows, std::vector<int>{row});
    const QString text = QString::fromUtf8(decode(orders.text, CodePage::Cp1250).toUtf8());
    EXPECT_TRUE(text.contains("X ASZ: 12345678-2-42"));
    EXPECT_TRUE(text.contains("2025.03.szja elöleg"));
    EXPECT_TRUE(text.contains("10032000-06055950 ")) << text.toStdString();

    // A single row below 0 gets no order and is named; one of 0 is printed.
    cursors.summary().at(row).atuossz = -1'500;
    const Orders negative = summaryRowOrders(rules, cursors, {row}, {3, 3}, {2025, 4, 2}, printer);
    EXPECT_TRUE(negative.text.isEmpty());
    EXPECT_TRUE(negative.rows.empty());
    EXPECT_EQ(negative.passedOver, QStringList{"szja elöleg: az átutalandó összeg -1500"});
    cursors.summary().at(row).atuossz = 0;
    EXPECT_EQ(summaryRowOrders(rules, cursors, {row}, {3, 3}, {2025, 4, 2}, printer).rows, std::vector<int>{row});
    // The recording below reads the summary row as it stands, so the amount has to be put back
    // first.
    cursors.summary().at(row).atuossz = 60'000;

    TransferRecord record;
    prompter.willAnswer(Answer::Yes);
    // No rows are passed in here: the call takes them from the cursors and writes the payee's
    // columns once the question is answered with yes.
    EXPECT_TRUE(recordWithoutPrinter(company.db(), prompter, cursors, record, 3));
    EXPECT_TRUE(prompter.said("Mehet az átutalási karton Mar. havi frissítése ?"));
    EXPECT_EQ(marchOf("5950"), std::pair(qint64(60'000), qint64(60'000)));
}

} // namespace
} // namespace zan::posting
