/*
 * Checks the path from employees' monthly deductions to bank transfer files: selectPairs picks the
 * deductions, sberbankItems or raiffeisenItems turn them into items, checkItems refuses or passes
 * them, and the writers produce a .121 or a .dbf file. The fixture holds the dictionary, the
 * employer and two employees that the tests share, while each test adds its own deductions. Files
 * go into a temporary folder and are read back by fixed column positions or through an outside
 * Python reader. Value dates, serials under simultaneous writing and the garnishment list are
 * covered as well.
 */
#include "core/safe_file.h"
#include "files/daily_numbering.h"
#include "payroll/company/company.h"
#include "payroll/rules/calendar.h"
#include "payroll/rules/rulebook.h"
#include "payroll/transfers/employee_transfers.h"
#include "rows/zanatut.h"
#include "rows/zanlevon.h"
#include "support/books.h"
#include "support/child_process.h"
#include "support/faulty_accounts.h"
#include "support/numbered_files.h"
#include "support/outside_program.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <set>

namespace zan::test {
namespace {

using transfers::EmployeeChoice;
using transfers::EmployeeSelection;
using transfers::MidMonth;

// Item numbers of the LEV11 dictionary, used as lev11 in the deductions. They must agree with the
// items the fixture registers, because fundKinds returns these same numbers.
constexpr int toAccount = 2;
constexpr int advance = 3;
constexpr int fundFee = 14;
constexpr int supplement = 15;

const QString kovacs = "2850315";
const QString nagy = "1800101";
// The fixture adds no employee under this number; the test that needs one who has already left
// adds the row itself.
const QString szabo = "1750620";

// Holds the books for one test and the helpers that shorten the way from a deduction to a written
// file. The helpers that unwrap a result report a refusal as a failure and hand back an empty
// value, so a test that expects a refusal must call the transfers functions directly.
class Transfers : public ::testing::Test {
protected:
    Transfers()
    {
        books.addItem("LEV11", 1, "");
        books.addItem("LEV11", toAccount, "átutalás bankszámlára");
        books.addItem("LEV11", advance, "bérelőleg");
        books.addItem("LEV11", fundFee, "magánnyugdíjpénztári díj");
        books.addItem("LEV11", supplement, "kiegészítő nyugdíjpénztári díj");
        books.addItem("LEV11", 16, "munkáltatói nyugdíjpénztári kiegészítés");
        // The record is read, changed and stored whole, so fields not set here keep their values.
        // The tax number and the second bank field turn up again in the head of the .121 file.
        Alkalmazo employer = books.company().employer();
        employer.fnev = "Minta Kft.";
        employer.hely = "Budapest";
        employer.ado = "12345678-2-42";
        employer.bank1 = "Sberbank Magyarország Zrt.";
        employer.bank2 = "14100000-10000001-00000000";
        books.company().setEmployer(employer);
        books.addEmployee(kovacs, [](Zantovar& row) {
            row.zan12 = "Kovács Anna";
            row.zan16 = "1111 Budapest, Fő utca 1.";
            row.zan33 = "117730161111111100000000";
            row.zan138 = "8123456789";
        });
        books.addEmployee(nagy, [](Zantovar& row) {
            row.zan12 = "Nagy Béla";
            row.zan33 = "117730169999999900000000";
            row.zan138 = "8234567890";
        });
    }

    // The fill runs after the employee and the kind are set, so it can add month amounts, dates
    // and accounts, and could also override those two.
    void deduct(const QString& id, int kind, const Fill<Zanlevon>& fill)
    {
        books.add<Zanlevon>([&](Zanlevon& row) {
            row.zan11 = id;
            row.lev11 = kind;
            fill(row);
        });
    }

    // Builds a choice for March, the month whose amounts most tests put in mar30; a test of
    // another month must change the month afterwards. The cast is there because rules() cannot be
    // called on the books of a const method.
    EmployeeChoice byTitle(int title) const
    {
        EmployeeChoice choice{.month = 3, .byTitle = true, .title = title};
        choice.fund = transfers::fundKinds(const_cast<Books&>(books).rules().dictionaries());
        return choice;
    }

    EmployeeSelection select(const EmployeeChoice& choice)
    {
        auto selected = transfers::selectPairs(books.rules(), choice);
        // A fatal ASSERT cannot be used in a function that returns a value, so the failure is
        // recorded and an empty selection goes back. Callers that index into the pairs should
        // assert their size first.
        EXPECT_TRUE(std::holds_alternative<EmployeeSelection>(selected));
        return std::holds_alternative<EmployeeSelection>(selected) ? std::get<EmployeeSelection>(selected)
                                                                   : EmployeeSelection{};
    }

    /// What a file takes of the items; a refusal fails the test.
    std::vector<BankItem> fileItems(const std::vector<transfers::TransferItem>& items)
    {
        const auto checked = transfers::checkItems(transfers::ordererOf(books.rules()), items);
        if (const auto* refusal = std::get_if<Refusal>(&checked)) {
            ADD_FAILURE() << refusal->text.toStdString();
            return {};
        }
        return std::get<std::vector<BankItem>>(checked);
    }
    // Unwraps the path of a written file. On a refusal the text is recorded as a failure and the
    // path is empty, so the reads that follow fail too.
    static QString written(const std::variant<Refusal, QString>& path)
    {
        if (const auto* refusal = std::get_if<Refusal>(&path)) {
            ADD_FAILURE() << refusal->text.toStdString();
            return {};
        }
        return std::get<QString>(path);
    }

    // Gives one "name:amount" text for each selected pair, in the order of the selection, so one
    // comparison covers who is chosen, how much and in what order.
    QStringList namesOf(const EmployeeChoice& choice)
    {
        QStringList names;
        for (const auto& pair : select(choice).pairs)
            names << pair.employee->zan12 + ":" + pair.amount.toString(0);
        return names;
    }

    Books books;
};

// The three kinds are recognised by the wording of the LEV11 items, giving 14, 15 and 16 here, so
// changing those texts in the fixture can break this test.
TEST_F(Transfers, FundKindsByTheirWordsInItemOrder)
{
    const transfers::FundKinds kinds = transfers::fundKinds(books.rules().dictionaries());
    EXPECT_EQ(kinds.membership, fundFee);
    EXPECT_EQ(kinds.employeesSupplement, supplement);
    EXPECT_EQ(kinds.employersSupplement, 16);
}

TEST_F(Transfers, GroupTransferOfMarchPaysTheRecipientsAccount)
{
    // No account is given on this deduction, so the employee's own zan33 is paid. The next
    // deduction has lev21, which takes precedence over that employee's zan33.
    deduct(kovacs, toAccount, [](Zanlevon& row) { row.mar30 = 193'382; });
    deduct(nagy, toAccount, [](Zanlevon& row) {
        row.lev21 = "107000002222222233333333";
        row.mar30 = 45'000;
    });
    const EmployeeChoice choice = byTitle(toAccount);
    const EmployeeSelection selection = select(choice);
    ASSERT_EQ(selection.pairs.size(), 2u);

    // The last minute before the 16:00 limit, so the value date is still the same day.
    const QDateTime now(QDate(2025, 3, 31), QTime(15, 59));
    auto items = transfers::sberbankItems(books.rules(), choice, selection.pairs,
                                          transferValueDate(books.rules().calendar(), now));
    QTemporaryDir folder;
    const QString path = written(transfers::writeSberbank(books.rules(), folder.path(), now, 3, fileItems(items)));
    EXPECT_EQ(QFileInfo(path).fileName(), "202503310001.121");
    const QStringList lines = decode(readFile(path), CodePage::Cp852).split("\r\n");
    // Five pieces: the head, two items, the closing record and whatever follows the last line
    // break.
    ASSERT_EQ(lines.size(), 5);
    // The identifier is the letter A and the first eight digits of the employer's tax number,
    // padded with spaces to 13 characters.
    EXPECT_EQ(lines[0].mid(9, 13), "A12345678    ");
    EXPECT_EQ(lines[0].mid(22, 12), "202503310001");
    EXPECT_EQ(lines[0].mid(34, 24), "141000001000000100000000");
    EXPECT_EQ(lines[0].mid(58, 8), "20250331");
    EXPECT_EQ(lines[0].mid(104, 70).trimmed(), "2025.03. havi csoportos átutalás ZANTOVAR rendszerből");
    // Six digits of running number, then ten of amount and 24 of account: 000001, 0000193382 and
    // the account. The eight characters skipped between them are the value date.
    EXPECT_EQ(lines[1].mid(2, 6) + lines[1].mid(16, 34), "0000010000193382117730161111111100000000");
    EXPECT_EQ(lines[2].mid(2, 6) + lines[2].mid(16, 34), "0000020000045000107000002222222233333333");
    EXPECT_EQ(lines[2].mid(179), "2025.03. havi átutalás bankszámlára csoportos átutalás ZANTOVAR rendsz"); // cut at 70
    // After 03 come the item count in six digits and the sum in sixteen: 193382 + 45000 = 238382.
    EXPECT_EQ(lines[3], "030000020000000000238382");

    // At 16:00 the transfer and the debit fall on the next day; the name keeps the day and steps over one in use.
    const QDateTime late(QDate(2025, 3, 31), QTime(16, 0));
    // With 0001 and 0003 present the next file is 0004; the gap at 0002 is not filled.
    writeFile(folder.filePath("202503310003.121"), "");
    QFile::rename(path, folder.filePath("202503310001.121"));
    // Each item carries its value date, so the items are made anew for the later time. Reusing the
    // earlier ones would leave 20250331 in the item records.
    items = transfers::sberbankItems(books.rules(), choice, selection.pairs,
                                     transferValueDate(books.rules().calendar(), late));
    const QString second = written(transfers::writeSberbank(books.rules(), folder.path(), late, 3, fileItems(items)));
    EXPECT_EQ(QFileInfo(second).fileName(), "202503310004.121");
    const QString head = decode(readFile(second), CodePage::Cp852).section("\r\n", 0, 0);
    EXPECT_EQ(head.mid(58, 8), "20250401");
    EXPECT_EQ(decode(readFile(second), CodePage::Cp852).section("\r\n", 1, 1).mid(8, 8), "20250401");
}

TEST_F(Transfers, TheValueAndDebitDatesFallOnTheCompanysWorkingDays)
{
    // The company's calendar of 2025: Easter, and the bridge day of 2 May worked off on Saturday 17 May.
    const std::pair<Date, QChar> marks[] = {{{2025, 4, 18}, DayMark::Holiday},
                                            {{2025, 4, 21}, DayMark::Holiday},
                                            {{2025, 5, 2}, DayMark::Saturday},
                                            {{2025, 5, 17}, DayMark::Working}};
    for (const auto& [day, mark] : marks) {
        // The month is loaded, marked and saved on each pass. April and May are each marked twice,
        // so the second pass has to start from the saved month or the first mark would be lost.
        Bernap month = books.rules().calendar().month(day.month());
        setDayMark(month, day.day(), mark);
        books.db.save(month);
    }
    struct Case {
        const char* what;
        QDateTime now;
        Date expected;
    };
    // Evening of 17 April: the 18th and 21st are holidays and the 19th and 20th a weekend, so the
    // date is the 22nd. Evening of 30 April: 1 May is free, the 2nd is marked as a Saturday and a
    // weekend follows, so it is the 5th. On 16 May the next day is a Saturday, but marked as
    // working, so it counts.
    const Case cases[] = {
        {"before 16:00", {QDate(2025, 3, 31), QTime(15, 59)}, {2025, 3, 31}},
        {"from 16:00", {QDate(2025, 3, 31), QTime(16, 0)}, {2025, 4, 1}},
        {"Friday evening", {QDate(2025, 6, 13), QTime(16, 30)}, {2025, 6, 16}},
        {"on a Saturday", {QDate(2025, 6, 14), QTime(10, 0)}, {2025, 6, 16}},
        {"before Good Friday and Easter", {QDate(2025, 4, 17), QTime(16, 0)}, {2025, 4, 22}},
        {"before May Day and its bridge", {QDate(2025, 4, 30), QTime(17, 0)}, {2025, 5, 5}},
        {"before a working Saturday", {QDate(2025, 5, 16), QTime(16, 0)}, {2025, 5, 17}},
        // Beyond the company's year the law's calendar holds: New Year's Day, and 2 January 2026 worked off later.
        {"on 31 December after 16:00", {QDate(2025, 12, 31), QTime(16, 0)}, {2026, 1, 5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(transferValueDate(books.rules().calendar(), c.now), c.expected) << c.what;

    deduct(kovacs, toAccount, [](Zanlevon& row) { row.jun30 = 193'382; });
    EmployeeChoice choice = byTitle(toAccount);
    // The deduction has its amount in jun30 alone, so the choice must move from March to June to
    // find it.
    choice.month = 6;
    const EmployeeSelection selection = select(choice);
    ASSERT_EQ(selection.pairs.size(), 1u);
    const QDateTime friday(QDate(2025, 6, 13), QTime(16, 30));
    const auto items = transfers::sberbankItems(books.rules(), choice, selection.pairs,
                                                transferValueDate(books.rules().calendar(), friday));
    QTemporaryDir folder;
    const QString path = written(transfers::writeSberbank(books.rules(), folder.path(), friday, 6, fileItems(items)));
    EXPECT_EQ(QFileInfo(path).fileName(), "202506130001.121") << "named after the day it is written";
    const QStringList lines = decode(readFile(path), CodePage::Cp852).split("\r\n");
    // Written on Friday the 13th after 16:00, the head and the item both carry Monday the 16th,
    // while the file name keeps the 13th.
    EXPECT_EQ(lines[0].mid(58, 8), "20250616");
    EXPECT_EQ(lines[1].mid(8, 8), "20250616");
}

TEST_F(Transfers, TwoUsersWritingAtOneMomentEachKeepAFileOfTheDayOfTheirOwn)
{
    const Date today(2025, 3, 31);
    const QDateTime now(QDate(2025, 3, 31), QTime(10, 0));
    const std::vector<BankItem> anna{
        {.beneficiary = "Kovács Anna", .account = "117730161111111100000000", .amount = 193'382, .valueDate = today}};
    const std::vector<BankItem> bela{
        {.beneficiary = "Nagy Béla", .account = "117730169999999900000000", .amount = 45'000, .valueDate = today}};
    QTemporaryDir folder;
    // Both formats go through the same rounds in one folder; the extension separates their number
    // series.
    for (const char* const extension : {".121", ".dbf"}) {
        SCOPED_TRACE(extension);
        const bool sberbank = QString(extension) == ".121";
        // Each user in his own company; the employees' and the contract payments' files are written alike.
        const auto writing = [&](const std::vector<BankItem>& items) -> std::function<bool()> {
            // The items are held by reference, so both lists must outlive the calls made in the
            // loop below.
            return [&] {
                // Built inside the call, so each writer works with its own company and rulebook
                // and the two share nothing but the folder and the employer's data.
                Company own(books.company().installation(), books.company().employer());
                const Rulebook rules(own);
                const auto written = sberbank ? transfers::writeSberbank(rules, folder.path(), now, 3, items)
                                              : transfers::writeRaiffeisen(rules, folder.path(), today, items);
                return std::holds_alternative<QString>(written);
            };
        };
        // The series is fixed by folder, day and extension, and is used after each round to
        // collect the files written so far.
        const DailySeries series = serialOfDay(folder.path(), today, extension);
        for (int round = 1; round <= 10; ++round) {
            SCOPED_TRACE(round);
            ASSERT_EQ(atOneMoment({writing(anna), writing(bela)}), std::vector({true, true}));
            // Every round adds two files, so round 3 must find six, three of them holding each
            // account. A file overwritten by the other writer would upset these counts.
            const std::vector<QByteArray> files = numberedFiles(series, 2 * round);
            EXPECT_EQ(holding(files, "117730161111111100000000"), round);
            EXPECT_EQ(holding(files, "117730169999999900000000"), round);
            if (sberbank) { // each head carries a serial of its own
                // The head repeats the number at position 22 with a length of 12. As many
                // different serials as files means that no two heads agree.
                std::set<QByteArray> serials;
                for (const QByteArray& file : files)
                    serials.insert(file.mid(22, 12));
                EXPECT_EQ(serials.size(), files.size());
            }
            // HasFailure looks at the whole test, so after a failure in the first format the
            // second one stops after a single round.
            if (HasFailure())
                break; // the other bank is still tried
        }
    }
    // Two formats, ten rounds and two files a round make 40. Hidden files are listed too, so a
    // leftover under a hidden name would also be counted.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 40); // no temporary left
}

TEST_F(Transfers, AnEmployersAccountThatFailsTheCheckRefusesTheFileAndWritesNothing)
{
    // The item itself can be transferred, so the refusal can only come from the employer's
    // account.
    const std::vector<transfers::TransferItem> items{
        {.bank = {.beneficiary = "Kovács Anna", .account = "117730161111111100000000", .amount = 193'382},
         .name = "Kovács Anna"}};
    for (const FaultyAccount& faulty : faultyAccounts) {
        SCOPED_TRACE(faulty.account.toStdString());
        Alkalmazo employer = books.company().employer();
        employer.bank2 = faulty.account;
        books.company().setEmployer(employer);
        const QString refusal = refusedForOrderer("Minta Kft.", faulty);
        const auto checked = transfers::checkItems(transfers::ordererOf(books.rules()), items);
        ASSERT_TRUE(std::holds_alternative<Refusal>(checked));
        EXPECT_EQ(std::get<Refusal>(checked).text, refusal);
        QTemporaryDir folder;
        // The bare bank items go straight to the writers, past checkItems, to show that the
        // writers make the same check themselves and refuse with the same text.
        const std::vector<BankItem> bank{items[0].bank};
        const auto sberbank =
            transfers::writeSberbank(books.rules(), folder.path(), QDateTime(QDate(2025, 3, 31), QTime(9, 0)), 3, bank);
        const auto raiffeisen = transfers::writeRaiffeisen(books.rules(), folder.path(), Date(2025, 3, 31), bank);
        for (const std::variant<Refusal, QString>* refused : {&sberbank, &raiffeisen}) {
            ASSERT_TRUE(std::holds_alternative<Refusal>(*refused));
            EXPECT_EQ(std::get<Refusal>(*refused).text, refusal);
        }
        EXPECT_TRUE(QDir(folder.path()).isEmpty());
    }
}

TEST_F(Transfers, AnItemThatCannotBeTransferredRefusesTheWholeFile)
{
    // Three deductions for the first employee and one for the second give four items. Index 1 is
    // the 2000 that is struck later and index 3 the one each case alters.
    for (const int amount : {1'000, 2'000, 3'000})
        deduct(kovacs, toAccount, [&](Zanlevon& row) { row.mar30 = amount; });
    deduct(nagy, toAccount, [](Zanlevon& row) { row.mar30 = 500; });
    const EmployeeChoice choice = byTitle(toAccount);
    const auto made = transfers::sberbankItems(books.rules(), choice, select(choice).pairs, Date(2025, 3, 31));
    ASSERT_EQ(made.size(), 4u);
    const QString head = "Az átutalási állomány nem készült el, mert a következő tételek nem utalhatók:\n";
    // Each case gives the last item an account and an amount. The named text is the line expected
    // below the common heading; the account is left out of it when there is none.
    const struct {
        const char* what;
        QString account;
        Number amount;
        QString named; ///< Empty where the file is written.
    } cases[] = {
        {"a wrong check digit", "11773016-11111112", 500,
         "Nagy Béla, 11773016-11111112, 500 Ft: A bankszámla szám érvénytelen (hiba a 9-16. jegyben) !"},
        {"letters", "ABCDEFGH-IJKLMNOP", 500,
         "Nagy Béla, ABCDEFGH-IJKLMNOP, 500 Ft: A bankszámla szám érvénytelen (hiba az 1-8. jegyben) !"},
        {"no account", "", 500, "Nagy Béla, 500 Ft: nincs bankszámlaszám"},
        {"eight digits", "11773016", 500, "Nagy Béla, 11773016, 500 Ft: A bankszámla szám érvénytelen (hibás hossz) !"},
        {"half a forint", "11773016-11111111", Number(1) / 2,
         "Nagy Béla, 11773016-11111111, 0,50 Ft: az összeg nem egész forint"},
        {"below 0", "11773016-11111111", -700, "Nagy Béla, 11773016-11111111, -700 Ft: negatív összeg"},
        {"nothing", "11773016-11111111", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so one case's account and amount do not carry over to the
        // next.
        auto items = made;
        items[1].struck = true;
        items[3].bank.account = c.account;
        items[3].bank.amount = c.amount;
        // The writers take bank items, which are passed here without the struck mark, so struck
        // items have to be left out beforehand. checkItems gets the full list and does this
        // itself.
        std::vector<BankItem> unchecked;
        for (const auto& item : items)
            if (!item.struck)
                unchecked.push_back(item.bank);
        QTemporaryDir folder;
        const QDateTime now(QDate(2025, 3, 31), QTime(9, 0));
        const auto sberbank = transfers::writeSberbank(books.rules(), folder.path(), now, 3, unchecked);
        const auto raiffeisen = transfers::writeRaiffeisen(books.rules(), folder.path(), Date(2025, 3, 31), unchecked);
        // Both writers have already run by now, so the empty folder also proves that neither left
        // a partial file behind.
        if (!c.named.isEmpty()) {
            const auto checked = transfers::checkItems(transfers::ordererOf(books.rules()), items);
            ASSERT_TRUE(std::holds_alternative<Refusal>(checked));
            EXPECT_EQ(std::get<Refusal>(checked).text, head + c.named);
            for (const std::variant<Refusal, QString>* refused : {&sberbank, &raiffeisen}) {
                ASSERT_TRUE(std::holds_alternative<Refusal>(*refused));
                EXPECT_EQ(std::get<Refusal>(*refused).text, head + c.named);
            }
            EXPECT_TRUE(QDir(folder.path()).isEmpty());
            continue;
        }
        // An item of nothing stays out of the file, its count and its sum, as the struck one does.
        EXPECT_EQ(fileItems(items).size(), 2u);
        const QStringList lines = decode(readFile(written(sberbank)), CodePage::Cp852).split("\r\n");
        ASSERT_EQ(lines.size(), 5);
        // The remaining items are numbered afresh: 1000 is first and 3000 second, without a gap
        // for the struck 2000. The sum is therefore 4000.
        EXPECT_EQ(lines[1].mid(2, 6) + lines[1].mid(16, 10), "0000010000001000");
        EXPECT_EQ(lines[2].mid(2, 6) + lines[2].mid(16, 10), "0000020000003000");
        EXPECT_EQ(lines[3], "030000020000000000004000");
        // Counts the records with an independent reader; it needs Python with the dbfread package
        // on the machine running the tests.
        EXPECT_EQ(
            runPython("import sys, dbfread\nprint(len(dbfread.DBF(sys.argv[1])))\n", QStringList{written(raiffeisen)}),
            "2\n");
    }
}

TEST_F(Transfers, WhichDeductionsTheMonthCarries)
{
    // His name equals the first word of the employer's name and his zan44 lies before March; both
    // matter for the fund case at the end.
    books.addEmployee(szabo, [](Zantovar& row) {
        row.zan12 = "Minta";
        row.zan43 = {2024, 1, 1};
        row.zan44 = {2024, 12, 31};
    });
    deduct(kovacs, toAccount, [](Zanlevon& row) { row.mar30 = 1'000; });
    // This deduction has an amount for March, but its lev17 is the last day of February, so it
    // must not appear.
    deduct(kovacs, toAccount, [](Zanlevon& row) {
        row.lev17 = {2025, 2, 28};
        row.mar30 = 2'000;
    });
    // An advance has its amount in lev15 and nothing in mar30, and is still expected with 30000.
    deduct(kovacs, advance, [](Zanlevon& row) { row.lev15 = 30'000; });
    deduct(nagy, toAccount, [](Zanlevon& row) {
        row.lev07 = {2025, 3, 15};
        row.lev19 = "0001";
        row.mar30 = 4'000;
    });
    // A March amount of 0 keeps this deduction off the account list, although its employee is
    // listed with 0 under the fund's title further down.
    deduct(szabo, toAccount, [](Zanlevon& row) {
        row.lev18 = "Végrehajtó";
        row.mar30 = 0;
    });
    books.add<Zanatut>([](Zanatut& row) {
        row.atu11 = "0001";
        row.atu12 = "Végrehajtói Iroda";
    });
    // This payslip puts the second employee's deduction on the mid-month side: Only leaves just
    // him, Excluded just the first employee.
    books.addPayslip(nagy, 3, [](Berlist& row) { row.blt28 = true; });

    EXPECT_EQ(namesOf(byTitle(toAccount)), QStringList({"Kovács Anna:1000", "Nagy Béla:4000"}));
    EXPECT_EQ(namesOf(byTitle(advance)), QStringList({"Kovács Anna:30000"}));
    EmployeeChoice choice = byTitle(toAccount);
    choice.byPayee = true;
    choice.payee = "0001";
    const EmployeeSelection payee = select(choice);
    ASSERT_EQ(payee.pairs.size(), 1u);
    EXPECT_EQ(payee.pairs[0].payee->atu12, "Végrehajtói Iroda");
    choice = byTitle(toAccount);
    choice.midMonth = MidMonth::Only;
    EXPECT_EQ(namesOf(choice), QStringList({"Nagy Béla:4000"}));
    choice.midMonth = MidMonth::Excluded;
    EXPECT_EQ(namesOf(choice), QStringList({"Kovács Anna:1000"}));
    choice.byTitle = false; // the mid-month box counts only with the title box
    EXPECT_EQ(namesOf(choice), QStringList({"Kovács Anna:1000", "Nagy Béla:4000"}));

    // The owner, named in the employer's name, is listed whatever his amount; once employed he gives his tax number.
    books.add<Zanlevon>([](Zanlevon& row) {
        row.zan11 = szabo;
        row.lev11 = fundFee;
        row.lev18 = "Alap";
    });
    EmployeeChoice fund = byTitle(fundFee);
    EXPECT_EQ(namesOf(fund), QStringList({"Minta:0"}));
    EXPECT_EQ(select(fund).ownerTaxId, "");
    // The membership fee and the employees' supplement now point to the same kind, 14, which is
    // refused as a wrong setting. selectPairs is called directly because select() would count the
    // refusal as a failure.
    fund.employeesSupplement = fundFee;
    auto refused = transfers::selectPairs(books.rules(), fund);
    ASSERT_TRUE(std::holds_alternative<Refusal>(refused));
    EXPECT_EQ(std::get<Refusal>(refused).text, "Hibás jogcím beállítás!");
}

TEST_F(Transfers, RaiffeisenItemsNameTheRecipientAndFallBackToTheOwnAccount)
{
    // The text before the comma becomes the beneficiary. The rest opens the remark, followed by
    // the month, the kind and the employee's name.
    deduct(kovacs, toAccount, [](Zanlevon& row) {
        row.lev18 = "Fővárosi Törvényszék, 12.Pk.123/2024";
        row.lev21 = "100320000123456700000008";
        row.mar30 = 20'000;
    });
    deduct(kovacs, toAccount, [](Zanlevon& row) { row.mar30 = 5'000; });
    // A recipient is named but has no account. The employee's own zan33 is not used in its place,
    // so this item ends up refused for having none.
    deduct(nagy, toAccount, [](Zanlevon& row) {
        row.lev18 = "Kiss Péter";
        row.mar30 = 7'000;
    });
    const EmployeeChoice choice = byTitle(toAccount);
    const auto items = transfers::raiffeisenItems(books.rules(), choice, select(choice).pairs, Date(2025, 3, 31));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].bank.beneficiary, "Fővárosi Törvényszék");
    EXPECT_EQ(items[0].bank.remark, "12.Pk.123/2024 2025.03. havi átutalás bankszámlára Kovács Anna");
    EXPECT_EQ(items[0].bank.reference, "8123456789");
    EXPECT_EQ(items[1].bank.beneficiary, "Kovács Anna");
    EXPECT_EQ(items[1].bank.account, "117730161111111100000000");
    // When the employee is paid himself, his name is the beneficiary and is not repeated in the
    // remark.
    EXPECT_EQ(items[1].bank.remark, "2025.03. havi átutalás bankszámlára");
    EXPECT_EQ(items[2].bank.remark, "2025.03. havi átutalás bankszámlára Nagy Béla");
    const auto refused = transfers::checkItems(transfers::ordererOf(books.rules()), items);
    ASSERT_TRUE(std::holds_alternative<Refusal>(refused));
    // The amount is grouped with a no-break space, so the text reads 7 000; an ordinary space
    // would not match.
    EXPECT_TRUE(
        std::get<Refusal>(refused).text.endsWith("\nNagy Béla (Kiss Péter), 7\u00a0000 Ft: nincs bankszámlaszám"))
        << std::get<Refusal>(refused).text.toStdString();

    auto kept = items;
    // Striking the one faulty item is enough for the rest to pass and the file to be written.
    kept[2].struck = true;
    QTemporaryDir folder;
    const QString path =
        written(transfers::writeRaiffeisen(books.rules(), folder.path(), Date(2025, 3, 31), fileItems(kept)));
    EXPECT_EQ(QFileInfo(path).fileName(), "202503310001.dbf");
    EXPECT_EQ(runPython("import sys, dbfread\n"
                        "for r in dbfread.DBF(sys.argv[1], encoding='cp1250'): print(r['PFJSZ'], r['OSSZEG'])\n",
                        {path}),
              "100320000123456700000008 20000.0\n117730161111111100000000 5000.0\n");
}

TEST_F(Transfers, GarnishmentListTakesTheCommissionOffForThePayee)
{
    // This payee has an account and a commission of 10 percent in atu35; the next has neither.
    books.add<Zanatut>([](Zanatut& row) {
        row.atu11 = "0001";
        row.atu12 = "Végrehajtói Iroda";
        row.atu15 = "11600006-00000000-12345678";
        row.atu17 = toAccount;
        row.atu35 = 10;
    });
    books.add<Zanatut>([](Zanatut& row) { row.atu11 = "0002"; });
    deduct(kovacs, toAccount, [](Zanlevon& row) {
        row.lev18 = "Kiss Péter";
        row.lev19 = "0001";
        row.lev21 = "107000002222222233333333";
        row.mar30 = 10'005;
    });
    deduct(nagy, toAccount, [](Zanlevon& row) {
        row.lev19 = "0002"; // no commission, no account of its own
        row.lev21 = "107000002222222244444444";
        row.mar30 = 3'000;
    });
    // A commission of 10 percent on 10005 is 1000.5, rounded to 1001. The list shows the full
    // 10005, then -1001 on the recipient's account and 1001 on the payee's, so the recipient is
    // left with 9004 and the total stays 10005. Without a commission there is just one row.
    const DataTable list = transfers::garnishmentTable(books.rules(), select(byTitle(toAccount)).pairs, 3);
    QStringList rows;
    // Each row is joined into one text of name, account, recipient and amount. Accounts appear in
    // groups of eight digits, though lev21 is stored without dashes.
    for (std::size_t i = 0; i < list.rows.size(); ++i)
        rows << list.at(i, "zan12").text() + "|" + list.at(i, "bankszamla").text() + "|" + list.at(i, "lev18").text()
                    + "|" + list.at(i, "összeg").number().toString(0);
    EXPECT_EQ(rows, QStringList({"Nagy Béla|10700000-22222222-44444444||3000",
                                 "Kovács Anna|10700000-22222222-33333333|Kiss Péter|10005",
                                 "Kovács Anna|10700000-22222222-33333333|Kiss Péter|-1001",
                                 "Kovács Anna|11600006-00000000-12345678|Végrehajtói Iroda|1001"}));
    // The kind's name is printed whole, however long.
    EXPECT_EQ(list.at(0, "jogcim").text(), "átutalás bankszámlára");
}

} // namespace
} // namespace zan::test
