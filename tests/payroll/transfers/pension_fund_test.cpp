/*
 * Drives the monthly pension fund return from payroll rows to the files in the fund's folder, and
 * checks the tables and totals made from the same rows. `choice()` and `rows()` select the
 * deductions, `turnoverRecords` merges them into one record per member, and `writeFundReturn`
 * writes a turnover and a summary file into the company's folder and lists the summary in a
 * control file that companies share. Several tests take snapshots of the folder with `files()` and
 * put them back with `restore()`, to show what a refused, killed, repeated or simultaneous write
 * leaves behind. The rest cover bases, absences, strikes, corrections and the owner's own period.
 */
#include "core/code_page.h"
#include "core/safe_file.h"
#include "payroll/transfers/pension_fund.h"
#include "rows/berlist.h"
#include "rows/zanatut.h"
#include "rows/zankodszo.h"
#include "rows/zanlevon.h"
#include "rows/zanparm.h"
#include "support/books.h"
#include "support/child_process.h"
#include "support/faulty_accounts.h"
#include "support/outside_program.h"
#include "support/scripted_prompter.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include <random>

namespace zan::test {
namespace {

// These two numbers are both the LEV11 items added by the fixture and the `lev11` of the deduction
// rows, so the two places have to agree.
constexpr int fee = 14;
constexpr int supplement = 15;
const QString toth = "28503151232";

class PensionFund : public ::testing::Test {
protected:
    // The amounts fit together: 8 % of the base of 250,000 is the fee of 20,000, and 1.5 % of it
    // is the supplement of 3,750. The tests build their expected totals on these figures, so a
    // change here moves them all.
    PensionFund() : books(2010)
    {
        books.addItem("LEV11", 1, "");
        books.addItem("LEV11", fee, "magánnyugdíjpénztári díj");
        books.addItem("LEV11", supplement, "kiegészítő nyugdíjpénztári díj");
        books.change<Zanparm>([](Zanparm& row) {
            row.par_nyug2 = 8;
            row.par_nyug4 = 0;
        });
        Alkalmazo employer = books.company().employer();
        employer.fnev = "Minta Kft.";
        // Characters 4 to 8 of the tax number, 45678, come back in the names of the folder
        // "F45678" and of the files "B45678f0.maj" and "B45678t0.maj".
        employer.ado = "12345678-2-42";
        employer.mnyp_dir = fundFolder.path();
        books.company().setEmployer(employer);
        books.add<Zanatut>([](Zanatut& row) {
            // The last three characters of this code become the extension of the control file,
            // "BEVA1005.123", so a fund with another code gets a control file of its own.
            row.atu11 = "0123";
            row.atu12 = "Alfa Magánnyugdíjpénztár";
            row.atu15 = "12000007-00000001-00000009";
            row.atu17 = fee;
        });
        books.addEmployee(toth, [](Zantovar& row) {
            row.zan12 = "Tóth Éva";
            row.zan137 = "123456788";
            row.zan138 = "8123456789";
        });
        books.addPayslip(toth, 5, [](Berlist& row) {
            row.blt25 = 250'000;
            row.blt18 = 200'000;
        });
        deduct(fee, 20'000);
        deduct(supplement, 3'750, 1.5_n);
    }

    void deduct(int kind, const Number& amount, const Number& rate = 8)
    {
        // The amount goes into `may30`, the column of May, which is the month that `choice()` asks
        // for. The row belongs to the fixture's member whatever the kind.
        books.add<Zanlevon>([&](Zanlevon& row) {
            row.zan11 = toth;
            row.lev11 = kind;
            row.lev19 = "0123";
            row.lev16 = rate;
            row.may30 = amount;
        });
    }

    /// Another member's membership fee of May.
    void payFee(const QString& id, const Number& amount)
    {
        books.add<Zanlevon>([&](Zanlevon& row) {
            row.zan11 = id;
            row.lev11 = fee;
            row.lev19 = "0123";
            row.may30 = amount;
        });
    }

    transfers::FundChoice choice()
    {
        // With the title on the fee and `employeesSupplement` on the other kind, the fixture's
        // member yields two rows, one of each kind.
        transfers::FundChoice chosen;
        chosen.employees = {.month = 5,
                            .byPayee = true,
                            .payee = "0123",
                            .byTitle = true,
                            .title = fee,
                            .employeesSupplement = supplement};
        chosen.employees.fund = transfers::fundKinds(books.rules().dictionaries());
        return chosen;
    }

    std::vector<transfers::FundRow> rows(const transfers::FundChoice& chosen)
    {
        const auto selected = transfers::selectPairs(books.rules(), chosen.employees);
        // `std::get` throws if the selection was refused, so a wrong choice ends the test here
        // instead of passing on an empty list.
        return transfers::fundRows(books.rules(), chosen, std::get<transfers::EmployeeSelection>(selected));
    }

    // Returns a copy: a test can spoil the account or change the code and hand the result to
    // `writeFundReturn` while the stored fund stays as it was.
    Zanatut fund() { return *books.db.from<Zanatut>().first(); }

    /// Cut at the widths by an outside reader of code page 852.
    QStringList fields(const QString& path, const QString& widths)
    {
        // One line is printed for each width and a last one with the length of the whole record,
        // so 20 widths give 21 entries. A slice beyond the end of the record prints an empty line,
        // which the split drops, so the count has to be checked before an entry is picked by its
        // index. Slices of blanks are kept.
        return runPython("import sys\n"
                         "line = open(sys.argv[1], 'rb').read().decode('cp852').split('\\r\\n')[0]\n"
                         "at = 0\n"
                         "for w in map(int, sys.argv[2].split(',')):\n"
                         "    print(line[at:at + w]); at += w\n"
                         "print(len(line))\n",
                         {path, widths})
            .split('\n', Qt::SkipEmptyParts);
    }

    /// The files in the fund folder and below, without what a killed write left under a temporary name and without the
    /// empty lock file of the writers.
    QMap<QString, QByteArray> files() const
    {
        QMap<QString, QByteArray> found;
        for (QDirIterator file(fundFolder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             file.hasNext();) {
            const QString path = file.next();
            // Tests that must see the temporary files or the lock file walk the folder themselves,
            // since neither shows up in this map.
            if (!path.endsWith(".uj") && path != lockFile)
                found[path] = readFile(path);
        }
        return found;
    }

    /// Puts the fund folder back as it was.
    void restore(const QMap<QString, QByteArray>& was) const
    {
        // `keys()` is a list of its own, so removing files does not disturb the loop. Folders, the
        // lock file and temporary files stay, as `files()` does not report the latter two and only
        // files are removed.
        for (const QString& path : files().keys())
            QFile::remove(path);
        for (auto file = was.begin(); file != was.end(); ++file) {
            // A snapshot holds files only, so the folder of each one is made before it is written.
            makeFolder(QFileInfo(file.key()).path());
            writeFile(file.key(), file.value());
        }
    }

    /// Another company of the installation, "B99999", has filed its May return to the fund: the control file lists
    /// its summary.
    void anotherCompanysReturn()
    {
        const Alkalmazo ours = books.company().employer();
        Alkalmazo other = ours;
        other.ado = "99999999-2-42";
        // The writer takes the company from the books and not from a parameter, so the employer is
        // exchanged for the length of this one return and put back below. Without that, later
        // writes would go out under the wrong tax number.
        books.company().setEmployer(other);
        const transfers::FundChoice chosen = choice();
        const QString target = QDir(fundFolder.path()).filePath("F99999");
        makeFolder(target);
        transfers::writeFundReturn(books.rules(), fund(), chosen,
                                   transfers::turnoverRecords(books.rules(), rows(chosen), chosen.employees.fund, 5),
                                   target, Date(2010, 6, 1), user);
        books.company().setEmployer(ours);
    }

    // Stands before the paths below because members are initialised in the order of their
    // declaration, and those paths are built from this folder.
    QTemporaryDir fundFolder;
    QString ourFolder = QDir(fundFolder.path()).filePath("F45678");
    // 1005 is the year and month of the return, May 2010, and 123 comes from the fund's code. The
    // name holds nothing of the company, which is why returns of several companies meet in this
    // one file.
    QString controlFile = QDir(fundFolder.path()).filePath("BEVA1005.123");
    QString lockFile = QDir(fundFolder.path()).filePath("zantovar-mnyp.lock");
    Books books;
    ScriptedPrompter user;
};

TEST_F(PensionFund, ReturnOfMay2010InItsThreeFiles)
{
    const transfers::FundChoice chosen = choice();
    const auto fundRows = rows(chosen);
    ASSERT_EQ(fundRows.size(), 2u);
    const auto records = transfers::turnoverRecords(books.rules(), fundRows, chosen.employees.fund, 5);
    // The fee row and the supplement row of one member come together in a single record.
    ASSERT_EQ(records.size(), 1u);
    const QString target = QDir(fundFolder.path()).filePath("F45678");
    makeFolder(target);
    const auto written =
        transfers::writeFundReturn(books.rules(), fund(), chosen, records, target, Date(2010, 6, 3), user);
    ASSERT_TRUE(std::holds_alternative<transfers::FundFiles>(written));
    const transfers::FundFiles files = std::get<transfers::FundFiles>(written);
    EXPECT_EQ(QFileInfo(files.controlPath).fileName(), "BEVA1005.123");
    EXPECT_EQ(QFileInfo(files.controlPath).path(), fundFolder.path());
    EXPECT_EQ(QFileInfo(files.summaryPath).fileName(), "B45678f0.maj");
    EXPECT_EQ(QFileInfo(files.turnoverPath).fileName(), "B45678t0.maj");

    // f_TAJ .. f_EKHO
    const QStringList turnover = fields(files.turnoverPath, "9,40,1,11,2,6,8,7,7,6,7,7,8,8,2,8,4,20,1,1");
    ASSERT_EQ(turnover.size(), 21);
    EXPECT_EQ(turnover.last(), "163");
    EXPECT_EQ(turnover[0], "123456788");
    EXPECT_EQ(turnover[3], "12345678242");
    EXPECT_EQ(turnover[4], "00");
    EXPECT_EQ(turnover[5], "201005");
    // The last figure is the sum of the amounts before it, 20,000 + 0 + 3,750 = 23,750; the rate
    // of 1.5 is written with three decimals. Each value is set to the right in its width, so the
    // blanks are part of what is checked.
    EXPECT_EQ(turnover.mid(6, 6), QStringList({"  250000", "  20000", "      0", " 1.500", "   3750", "  23750"}));
    EXPECT_EQ(turnover[18], "N");

    const QString summary = decode(readFile(files.summaryPath), CodePage::Cp852).section("\r\n", 0, 0);
    EXPECT_EQ(summary.size(), 778);
    // Positions count from 0. With a single record, the base, the fee and the payable sum of the
    // summary equal those of the turnover file, only in wider fields.
    EXPECT_EQ(summary.mid(407, 5), "    1");
    EXPECT_EQ(summary.mid(432, 10), "    250000");
    EXPECT_EQ(summary.mid(442, 12), "       20000");
    EXPECT_EQ(summary.mid(474, 6), " 0.000");
    EXPECT_EQ(summary.mid(490, 10), "     23750");
    EXPECT_EQ(summary.mid(379, 4), "0123");

    const QByteArray control = readFile(files.controlPath);
    // The control file is a head of 273 characters, whose last four are the number of files
    // listed, then 12 characters for each name, then the line end: 273 + 12 + 2 = 287.
    EXPECT_EQ(control.size(), 273 + 12 + 2);
    EXPECT_EQ(control.mid(269, 16), "   1B45678f0.maj");

    // Exported again: the files are replaced and the control file stays as it was.
    transfers::writeFundReturn(books.rules(), fund(), chosen, records, target, Date(2010, 6, 4), user);
    EXPECT_EQ(readFile(files.controlPath), control);
}

TEST_F(PensionFund, AFundAccountThatFailsTheAccountCheckWritesNoneOfTheFiles)
{
    const transfers::FundChoice chosen = choice();
    const auto records = transfers::turnoverRecords(books.rules(), rows(chosen), chosen.employees.fund, 5);
    const QString target = QDir(fundFolder.path()).filePath("F45678");
    makeFolder(target);
    Zanatut faulty = fund();
    // The fee of 20,000 and the supplement of 3,750 are what the fund is told to expect.
    for (const QString account : {"12000007-00000001-00000008", "ABCDEFGH-IJKLMNOP", "", "12000007"}) {
        SCOPED_TRACE(account.toStdString());
        faulty.atu15 = account;
        const auto written =
            transfers::writeFundReturn(books.rules(), faulty, chosen, records, target, Date(2010, 6, 3), user);
        ASSERT_TRUE(std::holds_alternative<Refusal>(written));
        // An empty account leaves out its comma as well, so the fund's name is followed directly
        // by the sum. The thousands are parted by a no-break space, which an ordinary space would
        // not match.
        const QString named =
            "\nAlfa Magánnyugdíjpénztár, " + (account.isEmpty() ? QString() : account + ", ") + "23\u00a0750 Ft: ";
        EXPECT_TRUE(std::get<Refusal>(written).text.contains(named)) << std::get<Refusal>(written).text.toStdString();
        // Walks the folder directly, as `files()` would pass over a lock file or a temporary file.
        // Neither may be there after this refusal.
        EXPECT_FALSE(
            QDirIterator(fundFolder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories).hasNext());
    }
}

TEST_F(PensionFund, AReturnWithoutARecordWritesNothing)
{
    // The other company's return puts a control file in place, so the test can see that an empty
    // return neither changes it nor adds a name to it.
    anotherCompanysReturn();
    const QMap<QString, QByteArray> before = files();
    makeFolder(ourFolder);
    const auto written =
        transfers::writeFundReturn(books.rules(), fund(), choice(), {}, ourFolder, Date(2010, 6, 3), user);
    ASSERT_TRUE(std::holds_alternative<Refusal>(written));
    EXPECT_EQ(std::get<Refusal>(written).text, "A megadott feltétellel nincsenek listázható adatok !");
    EXPECT_TRUE(files() == before);
    // `files()` leaves out names ending in ".uj", so the folder is also checked by itself.
    EXPECT_TRUE(QDir(ourFolder).isEmpty());
}

TEST_F(PensionFund, AKilledReturnLeavesEachOfItsFilesAsItWasOrWholeAndARepeatMendsTheSet)
{
    const transfers::FundChoice chosen = choice();
    const auto records = transfers::turnoverRecords(books.rules(), rows(chosen), chosen.employees.fund, 5);
    const auto write = [&] {
        makeFolder(ourFolder);
        transfers::writeFundReturn(books.rules(), fund(), chosen, records, ourFolder, Date(2010, 6, 3), user);
    };
    anotherCompanysReturn();
    const QMap<QString, QByteArray> before = files();
    ASSERT_EQ(before.size(), 3);
    // An undisturbed write is timed first, and the kills below are spread over that length of
    // time.
    const auto start = std::chrono::steady_clock::now();
    write();
    const auto duration =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    const QMap<QString, QByteArray> whole = files();
    // Five and not six: the turnover and summary files of ours are added to the other company's
    // three, and the control file is shared.
    ASSERT_EQ(whole.size(), 5);
    // 28 characters are the count of four and two names of 12. The new name goes behind the one
    // already listed.
    EXPECT_EQ(whole.value(controlFile).mid(269, 28), "   2B99999f0.majB45678f0.maj");

    std::mt19937 random(1);
    // The variable ZANTOVAR_KILLS asks for more kills than the six done by default. Only kills
    // that took place are counted, and the loop ends at the first failure, so the folder is left
    // as the failing round had it.
    for (int kills = 0, wanted = qEnvironmentVariable("ZANTOVAR_KILLS", "6").toInt();
         kills < wanted && !HasFailure();) {
        restore(before);
        // The + 1 lets the delay reach the full duration and keeps the divisor from being 0. A
        // false result is not counted as a kill: the folder is restored and another delay is
        // drawn.
        if (!killAfter(std::chrono::microseconds(random() % (duration.count() + 1)), write))
            continue;
        SCOPED_TRACE(testing::Message() << "kill " << ++kills);
        const QMap<QString, QByteArray> left = files();
        for (auto file = left.begin(); file != left.end(); ++file)
            EXPECT_TRUE(file.value() == whole.value(file.key()) || file.value() == before.value(file.key()))
                << file.key().toStdString();
        // The control file changes last, when the two files that it names are in place.
        if (left.value(controlFile) != before.value(controlFile)) {
            EXPECT_TRUE(left == whole);
        }
        // The repeat starts from whatever the kill left, with no cleaning before it, and has to
        // arrive at the same bytes as the undisturbed write.
        write();
        EXPECT_TRUE(files() == whole);
    }
}

// Goes through the same interruptions as the kill test, but builds each state by hand, so that
// every step between two renames is met in each run and does not depend on timing.
TEST_F(PensionFund, AReturnCutShortBetweenItsFilesIsMadeWholeByARepeat)
{
    const transfers::FundChoice chosen = choice();
    const auto records = transfers::turnoverRecords(books.rules(), rows(chosen), chosen.employees.fund, 5);
    const auto write = [&](Date today) {
        makeFolder(ourFolder);
        transfers::writeFundReturn(books.rules(), fund(), chosen, records, ourFolder, today, user);
    };
    const QString turnover = QDir(ourFolder).filePath("B45678t0.maj");
    const QString summary = QDir(ourFolder).filePath("B45678f0.maj");
    struct Case {
        const char* what;
        bool earlierReturn; ///< Ours of the day before, listed.
    };
    const Case cases[] = {{"the first return of the month", false}, {"a return made again", true}};
    for (const Case& c : cases) {
        restore({});
        anotherCompanysReturn();
        if (c.earlierReturn)
            write(Date(2010, 6, 2));
        const QMap<QString, QByteArray> before = files();
        write(Date(2010, 6, 3));
        const QMap<QString, QByteArray> whole = files();
        // The count stays 2 even where our return was already listed the day before: filing again
        // must not add the same name a second time.
        EXPECT_EQ(whole.value(controlFile).mid(269, 28), "   2B99999f0.majB45678f0.maj") << c.what;
        // A kill between two renames leaves the files renamed so far new, the rest as they were.
        const QStringList renamed = {turnover, summary, controlFile};
        // Runs from 0, nothing renamed, to 2, both files new and the control file still old. In
        // the first return of a month that last state has a summary file which no control file
        // lists, so the writer cannot take the presence of the summary as a sign that it is
        // listed.
        for (qsizetype done = 0; done < renamed.size(); ++done) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << done << " renamed");
            QMap<QString, QByteArray> cut = before;
            for (const QString& path : renamed.first(done))
                cut[path] = whole.value(path);
            restore(cut);
            // Same day as the complete set, so that both writes have equal input and can be
            // compared byte by byte.
            write(Date(2010, 6, 3));
            EXPECT_TRUE(files() == whole) << files().value(controlFile).mid(269).toStdString();
        }
    }
}

TEST_F(PensionFund, ReturnsIntoOneFundFolderAtOneMomentAreAllListedAndLeaveNoTemporaryFile)
{
    const transfers::FundChoice chosen = choice();
    const auto records = transfers::turnoverRecords(books.rules(), rows(chosen), chosen.employees.fund, 5);
    const QString otherFolder = QDir(fundFolder.path()).filePath("F99999");
    /// The May return of the company with this tax number, into its folder "F" and characters 4 to 8 of the number.
    const auto returnOf = [&](const QString& taxNumber, const QString& folder) {
        // The tax number and folder are captured by value because the returned function is called
        // after `returnOf` has ended, when its reference parameters may be gone. The rest lives as
        // long as the test and is captured by reference.
        return [&, taxNumber, folder] {
            Alkalmazo employer = books.company().employer();
            employer.ado = taxNumber;
            books.company().setEmployer(employer);
            const auto written =
                transfers::writeFundReturn(books.rules(), fund(), chosen, records, folder, Date(2010, 6, 3), user);
            return std::holds_alternative<transfers::FundFiles>(written);
        };
    };
    const auto ours = returnOf("12345678-2-42", ourFolder);
    struct Case {
        const char* what;
        std::function<bool()> second;
        QStringList listed;
    };
    // The expected names are in alphabetical order, because which of two simultaneous writers gets
    // in first is left open; the names read back are sorted before they are compared. The same
    // return made twice must end up as one name.
    const Case cases[] = {
        {"two companies", returnOf("99999999-2-42", otherFolder), {"B45678f0.maj", "B99999f0.maj"}},
        {"the same return twice", ours, {"B45678f0.maj"}},
    };
    for (const Case& c : cases) {
        // One round may miss the harmful overlap, so each case is repeated, eight times unless
        // ZANTOVAR_ROUNDS says otherwise.
        for (int round = 0; round < qEnvironmentVariable("ZANTOVAR_ROUNDS", "8").toInt(); ++round) {
            SCOPED_TRACE(testing::Message() << c.what << ", round " << round);
            restore({});
            makeFolder(ourFolder);
            makeFolder(otherFolder);
            EXPECT_EQ(atOneMoment({ours, c.second}), std::vector<bool>({true, true}));
            const QByteArray control = readFile(controlFile);
            EXPECT_EQ(control.mid(269, 4).trimmed().toInt(), c.listed.size());
            QStringList listed;
            // The names start behind the head at 273. The condition leaves the line end unread:
            // with two names the file has 299 characters, and at 297 fewer than 12 remain.
            for (qsizetype at = 273; at + 12 <= control.size(); at += 12)
                listed << control.mid(at, 12);
            listed.sort();
            EXPECT_EQ(listed, c.listed);
            for (QDirIterator file(fundFolder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
                 file.hasNext();)
                EXPECT_FALSE(file.next().endsWith(".uj")) << file.filePath().toStdString();
            if (HasFailure())
                return;
        }
    }
}

TEST_F(PensionFund, AnotherFundsReturnInTheFolderIsReplacedOnlyAfterYes)
{
    const transfers::FundChoice chosen = choice();
    const auto records = transfers::turnoverRecords(books.rules(), rows(chosen), chosen.employees.fund, 5);
    const QString target = QDir(fundFolder.path()).filePath("F45678");
    makeFolder(target);
    Zanatut other = fund();
    // The summary's name is made from the company's tax number and holds nothing of the fund, so
    // returns to two funds in one folder want the same file name. The first write goes to this
    // other fund, whose control file has another extension.
    other.atu11 = "0456";
    transfers::writeFundReturn(books.rules(), other, chosen, records, target, Date(2010, 6, 3), user);
    const QByteArray first = readFile(QDir(target).filePath("B45678f0.maj"));
    user.willAnswer(Answer::No);
    const auto refused =
        transfers::writeFundReturn(books.rules(), fund(), chosen, records, target, Date(2010, 6, 3), user);
    EXPECT_TRUE(std::holds_alternative<Refusal>(refused));
    EXPECT_EQ(readFile(QDir(target).filePath("B45678f0.maj")), first);
    // After No, even the control file of the second fund is missing: the question has to be
    // settled before any of its files is written.
    EXPECT_FALSE(QFileInfo::exists(QDir(fundFolder.path()).filePath("BEVA1005.123")));

    // Yes: the new control file of the fund names the summary file, though the file was there before.
    user.willAnswer(Answer::Yes);
    transfers::writeFundReturn(books.rules(), fund(), chosen, records, target, Date(2010, 6, 3), user);
    EXPECT_EQ(readFile(QDir(fundFolder.path()).filePath("BEVA1005.123")).mid(269, 16), "   1B45678f0.maj");
}

TEST_F(PensionFund, AnEmployersAccountThatFailsTheAccountCheckWritesNoneOfTheFiles)
{
    const transfers::FundChoice chosen = choice();
    const auto records = transfers::turnoverRecords(books.rules(), rows(chosen), chosen.employees.fund, 5);
    const QString target = QDir(fundFolder.path()).filePath("F45678");
    makeFolder(target);
    for (const test::FaultyAccount& faulty : test::faultyAccounts) {
        SCOPED_TRACE(faulty.account.toStdString());
        Alkalmazo employer = books.company().employer();
        // Here the fund's account is left as it was and the employer's is the faulty one, so the
        // refusal names the employer as the one who gives the order.
        employer.bank2 = faulty.account;
        books.company().setEmployer(employer);
        const auto written =
            transfers::writeFundReturn(books.rules(), fund(), chosen, records, target, Date(2010, 6, 3), user);
        ASSERT_TRUE(std::holds_alternative<Refusal>(written));
        EXPECT_EQ(std::get<Refusal>(written).text, test::refusedForOrderer("Minta Kft.", faulty));
        EXPECT_FALSE(
            QDirIterator(fundFolder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories).hasNext());
    }
}

// The remark is 1 for the tax number, 2 for the registry number and 0 for none, and the tax number
// wins where both flags are set. `atu28` belongs to the wage posting and must not change the
// result, which the last two cases show with the value 2.
TEST_F(PensionFund, TheFundsOrderRemarksByTheFundsOwnFlags)
{
    struct Case {
        const char* what;
        int atu28;
        bool atu29, atu30;
        int remark;
    };
    const Case cases[] = {
        {"tax number", 0, true, false, 1},
        {"registry number", 0, false, true, 2},
        {"both: the tax number", 0, true, true, 1},
        {"neither", 0, false, false, 0},
        {"the wage posting's setting alone", 2, false, false, 0},
        {"the wage posting's setting beside the tax number", 2, true, false, 1},
    };
    for (const Case& c : cases) {
        Zanatut payee = fund();
        payee.atu28 = c.atu28;
        payee.atu29 = c.atu29;
        payee.atu30 = c.atu30;
        EXPECT_EQ(transfers::fundRemarkKind(books.db, payee), c.remark) << c.what;
    }
}

TEST_F(PensionFund, BasesCountOncePerMemberAndStruckRowsLeaveTheFiles)
{
    books.addEmployee("18001011238", [](Zantovar& row) { row.zan12 = "Taj Nélküli"; });
    books.addEmployee("17501011113", [](Zantovar& row) { row.zan12 = "Másik Nélküli"; });
    for (const QString& id : {QString("18001011238"), QString("17501011113")})
        payFee(id, 1'000);
    const transfers::FundChoice chosen = choice();
    auto fundRows = rows(chosen);
    // Two rows of the fixture's member and one fee row of each new member.
    ASSERT_EQ(fundRows.size(), 4u);
    // Members without a TAJ number are two records; without a payslip they count with their base alone.
    auto records = transfers::turnoverRecords(books.rules(), fundRows, chosen.employees.fund, 5);
    // Putting rows together by TAJ number alone would join the two members whose number is empty
    // and give 2 here. The base of the first record is 250,000 and not 500,000, although two rows
    // lead to it.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].taj, "123456788");
    EXPECT_EQ(records[0].base, 250'000);
    EXPECT_EQ(records[1].fee, 0);

    // The same rows give two totals. For the return the fees of members without a payslip are left
    // out, which leaves 20,000; for the summary they count, 20,000 + 2 × 1,000 = 22,000, and with
    // the supplement of 3,750 the payable sum is 25,750.
    const transfers::FundTotals totals =
        transfers::fundTotals(fundRows, chosen.employees.fund, transfers::FundTotalsFor::Return);
    EXPECT_EQ(totals.members, 3);
    EXPECT_EQ(totals.fees, 20'000);
    EXPECT_EQ(totals.employeesSupplements, 3'750);
    // The fund summary and its order pay what the summary lists, the fees of the members without a payslip too.
    const transfers::FundTotals summary =
        transfers::fundTotals(fundRows, chosen.employees.fund, transfers::FundTotalsFor::Summary);
    EXPECT_EQ(summary.fees, 22'000);
    EXPECT_EQ(summary.payable(), 25'750);

    for (auto& row : fundRows)
        row.struck = row.zan12 == "Taj Nélküli";
    records = transfers::turnoverRecords(books.rules(), fundRows, chosen.employees.fund, 5);
    EXPECT_EQ(records.size(), 2u);
}

TEST_F(PensionFund, AMemberWithoutAPayslipIsAbsentOnlyWhereHisLongAbsenceHasAStart)
{
    books.addItem("ZAN67", 2, "fizetés nélküli szabadság", [](Zankodszo& item) { item.kod42 = "12"; });
    struct Case {
        const char* id;
        const char* name;
        Date from, to; ///< zan65, zan66
        int reason;    ///< blt37 of his row
        const char* code;
    };
    // In May 2010, with the reason 2 (code 12) standing on every one of them.
    const Case cases[] = {
        {"17501011202", "Nincs Kezdete", {}, {}, 1, "00"},
        {"17501011211", "Nincs Kezdete Vége", {}, {2010, 6, 30}, 1, "00"},
        {"17501011220", "Áprilistól Távol", {2010, 4, 1}, {}, 2, "12"},
        {"17501011249", "Május Elsején Vissza", {2010, 3, 1}, {2010, 5, 1}, 2, "12"},
        {"17501011258", "Áprilisban Vissza", {2010, 3, 1}, {2010, 4, 30}, 1, "00"},
    };
    for (const Case& c : cases) {
        books.addEmployee(c.id, [&](Zantovar& row) {
            row.zan12 = c.name;
            row.zan65 = c.from;
            row.zan66 = c.to;
            row.zan67 = 2;
        });
        payFee(c.id, 1'000);
    }
    const transfers::FundChoice chosen = choice();
    const auto fundRows = rows(chosen);
    const auto records = transfers::turnoverRecords(books.rules(), fundRows, chosen.employees.fund, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name is the key in both lists, since these members are given no TAJ number; the
        // names in the table must therefore differ. The checks against `end()` are fatal because
        // the iterator is read right after them.
        const auto row = std::ranges::find(fundRows, QString(c.name), &transfers::FundRow::zan12);
        ASSERT_NE(row, fundRows.end());
        EXPECT_EQ(row->blt37, c.reason);
        const auto record = std::ranges::find(records, QString(c.name), &transfers::TurnoverRecord::name);
        ASSERT_NE(record, records.end());
        EXPECT_EQ(record->code, QString(c.code));
    }
}

TEST_F(PensionFund, EachRowCarriesThePayslipsEmployersSupplementAndTheFeeRowCountsIt)
{
    // The fixture leaves this setting at 0; the test turns it on together with an amount on the
    // payslip.
    books.change<Zanparm>([](Zanparm& row) { row.par_nyug4 = 1; });
    books.change<Berlist>([](Berlist& row) { row.blt191 = 2'500; });
    const transfers::FundChoice chosen = choice();
    const auto fundRows = rows(chosen);
    ASSERT_EQ(fundRows.size(), 2u);
    for (const auto& row : fundRows)
        EXPECT_EQ(row.blt191, 2'500) << row.lev11;
    // 20,000 + 3,750 of her deductions and 2,500 of her payslip, once.
    for (const auto use : {transfers::FundTotalsFor::Return, transfers::FundTotalsFor::Summary}) {
        const transfers::FundTotals totals = transfers::fundTotals(fundRows, chosen.employees.fund, use);
        EXPECT_EQ(totals.employersSupplements, 2'500);
        EXPECT_EQ(totals.payable(), 26'250);
    }
    const auto records = transfers::turnoverRecords(books.rules(), fundRows, chosen.employees.fund, 5);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].employers, 2'500);
    const DataTable corrections =
        transfers::correctionTable(books.rules(), fundRows, chosen.employees.fund, Date(2010, 6, 3));
    // Both rows carry 2,500, but the correction table shows it on the fee row and 0 on the
    // supplement row, so adding up the column does not double it.
    EXPECT_EQ(corrections.at(0, "emkiegdij").number(), 2'500);
    EXPECT_EQ(corrections.at(1, "emkiegdij").number(), 0);
}

TEST_F(PensionFund, AMembersBaseStaysWhileOneOfHisRowsIsKept)
{
    const transfers::FundChoice chosen = choice();
    auto fundRows = rows(chosen);
    ASSERT_EQ(fundRows.size(), 2u);
    const auto baseOf = [&](const std::vector<bool>& struck) {
        // Sets the marks of all the rows anew, so a false takes back an earlier strike. The three
        // calls below work on the same rows, one after the other.
        transfers::strike(fundRows, struck);
        const auto records = transfers::turnoverRecords(books.rules(), fundRows, chosen.employees.fund, 5);
        const transfers::FundTotals totals =
            transfers::fundTotals(fundRows, chosen.employees.fund, transfers::FundTotalsFor::Return);
        EXPECT_EQ(totals.bases, records.empty() ? Number() : records[0].base);
        // -1 stands for no record at all, which a base of 0 could not be told from.
        return records.empty() ? Number(-1) : records[0].base;
    };
    // The fee row carries the base; striking it keeps the base on the supplement row, and taking the strike back
    // leaves it counted once.
    EXPECT_EQ(baseOf({fundRows[0].lev11 == fee, fundRows[1].lev11 == fee}), 250'000);
    EXPECT_EQ(baseOf({false, false}), 250'000);
    EXPECT_EQ(baseOf({true, true}), -1);
}

TEST_F(PensionFund, OtherMonthsAddTheRowsThatGotABaseWithTheRateOfTheirKind)
{
    // Caps the supplement at 1 %, below the 1.5 % of the deduction row, so the rate of the added
    // row shows whether the cap was applied.
    books.change<Zanparm>([](Zanparm& row) { row.par_nyug3 = 1; });
    const transfers::FundChoice chosen = choice();
    const auto fundRows = rows(chosen);
    auto additional = transfers::otherMonthRows(books.rules(), chosen, fundRows);
    ASSERT_EQ(additional.size(), 2u);
    EXPECT_EQ(additional[0].lev16, 8); // the membership fee at the year's rate
    EXPECT_EQ(additional[1].lev16, 1); // the supplement's own 1.5 % held to the year's most
    EXPECT_EQ(additional[0].blt00, "00");
    // Only the first of the two added rows gets a base. The other one is dropped when the lists
    // are joined, which makes 2 + 1 = 3 rows.
    additional[0].blt25 = 100'000;
    additional[0].tagdij = 8'000;
    const auto all = transfers::withOtherMonths(fundRows, additional);
    ASSERT_EQ(all.size(), 3u);
    const auto records = transfers::turnoverRecords(books.rules(), all, chosen.employees.fund, 5);
    ASSERT_EQ(records.size(), 1u);
    // 250,000 from the payslip and the typed 100,000.
    EXPECT_EQ(records[0].base, 350'000); // the typed base adds; its fee, of no month of the return, does not
    EXPECT_EQ(records[0].fee, 20'000);
}

TEST_F(PensionFund, CorrectionTableStartsFromTheRowsOwnFigures)
{
    const transfers::FundChoice chosen = choice();
    const DataTable table =
        transfers::correctionTable(books.rules(), rows(chosen), chosen.employees.fund, Date(2010, 6, 3));
    ASSERT_EQ(table.rows.size(), 2u);
    // The table has one row for each selected deduction, in which the amount stands in the column
    // of its own kind and the other kind shows 0.
    const auto at = [&](std::size_t row, const char* column) { return table.at(row, column).number(); };
    EXPECT_EQ(at(0, "ejaralap"), 250'000);
    EXPECT_EQ(at(0, "enyugdij"), 20'000); // the membership fee's row
    EXPECT_EQ(at(0, "ekiegdij"), 0);
    EXPECT_EQ(at(1, "ejaralap"), 0); // the base counts once, on the member's first row
    EXPECT_EQ(at(1, "ekiegdij"), 3'750);
    EXPECT_EQ(at(1, "emvmertek"), 1.5_n);
    EXPECT_EQ(table.at(1, "elldatum").date(), Date(2010, 6, 3));
}

TEST_F(PensionFund, TheOwnersPeriodFollowsTheFundsFrequency)
{
    const QString owner = "18001011238";
    Alkalmazo employer = books.company().employer();
    // The employer's name begins with the name of the employee added below; that is the link set
    // up here between him and the business.
    employer.fnev = "Szabó Péter egyéni vállalkozó";
    books.company().setEmployer(employer);
    books.addEmployee(owner, [](Zantovar& row) {
        row.zan12 = "Szabó Péter";
        row.zan137 = "987654322";
    });
    books.add<Zanlevon>([&](Zanlevon& row) {
        row.zan11 = owner;
        row.lev11 = fee;
        row.lev19 = "0123";
        row.apr30 = 5'000;
        row.may30 = 6'000;
        row.jun30 = 7'000;
    });
    // Every month has its own base, 400,000, 500,000 and 600,000, and its own fee, so a total
    // tells which months went into it.
    for (const int month : {4, 5, 6})
        books.addPayslip(owner, month, [month](Berlist& row) { row.blt25 = 100'000 * month; });
    const auto periodOf = [&](int month, const QString& frequency) {
        // The frequency is changed in the stored fund first, because `fund()` reads the row afresh
        // at the end of this function.
        books.change<Zanatut>([&](Zanatut& row) { row.atu31 = frequency; });
        transfers::FundChoice chosen = choice();
        chosen.employees.month = month;
        const auto selected = transfers::selectPairs(books.rules(), chosen.employees);
        const auto& selection = std::get<transfers::EmployeeSelection>(selected);
        return transfers::ownerPeriod(books.rules(), chosen, selection,
                                      transfers::fundRows(books.rules(), chosen, selection), fund());
    };
    // With "N" a month inside the quarter stands alone, while June, its last month, takes in April
    // to June: fees 5,000 + 6,000 + 7,000 = 18,000 and bases 1,500,000.
    const auto may = periodOf(5, "N");
    ASSERT_TRUE(may);
    EXPECT_EQ(may->months, std::vector<int>({5}));
    EXPECT_EQ(may->fees, 6'000);
    EXPECT_EQ(may->bases, 500'000);
    const auto quarter = periodOf(6, "N");
    ASSERT_TRUE(quarter);
    EXPECT_EQ(quarter->months, std::vector<int>({4, 5, 6}));
    EXPECT_EQ(quarter->fees, 18'000);
    EXPECT_EQ(quarter->bases, 1'500'000);
    EXPECT_EQ(transfers::ownerRecord(books.rules(), *quarter, 6).relation, "00");
    // With "E" the period is the whole year, even when it is asked for in May.
    EXPECT_EQ(periodOf(5, "E")->months.size(), 12u);
    // A monthly fund's June is a month's sheet, which names no quarter.
    const auto june = periodOf(6, "H");
    ASSERT_TRUE(june);
    EXPECT_EQ(june->months, std::vector<int>({6}));
    EXPECT_FALSE(transfers::ownerTable(*june).at(0, "negyedeves").logical());
    EXPECT_TRUE(transfers::ownerTable(*quarter).at(0, "negyedeves").logical());
    // The owner is no member of the list: his rows leave the members' records.
    transfers::FundChoice chosen = choice();
    // The owner has a fee row in May too, yet the one record left is that of the fixture's member.
    EXPECT_EQ(transfers::turnoverRecords(books.rules(), rows(chosen), chosen.employees.fund, 5).size(), 1u);
}

} // namespace
} // namespace zan::test
