/*
 * Runs the close of a payroll month against a temporary company, from posting lines put into the
 * cursors by hand to the posting file, the printed list, the month's flag and the Feladas row. The
 * lines pass through `makeDescriptionsUniform` and `postingFileTable` on their way to the file,
 * and through `postingList` and `characterPostingList` on their way to the list. `closeMonth` goes
 * ahead only while `cursors.reading` still matches the database, so a test marks the reading after
 * its last write to the company. A close that is declined, refused or failed has to leave file,
 * flag and amounts as they were.
 */
#include "core/format.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "files/dbase.h"
#include "payroll/posting/month_close.h"
#include "payroll/rules/open_months.h"
#include "payroll/rules/rulebook.h"
#include "rows/bernap.h"
#include "rows/feladas.h"
#include "rows/zankod.h"
#include "store/database.h"
#include "store/transaction.h"
#include "support/child_process.h"
#include "support/month_end.h"
#include "support/outside_program.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <csignal>
#include <sys/wait.h>

namespace zan::posting {
namespace {

// Builds a cash line (bank flag 0) with a zero base, dated in March 2025. Tests that need a base,
// a note or another work code set `booksum2`, `note2` or `bookwork` on the result.
PostingLine line(const QString& assets, const QString& liabilities, const Number& amount, int bank = 0,
                 const QString& description = "Adóköteles alapbér", const QString& part = "JOG11", int item = 2)
{
    return {.bookdate = Date(2025, 3, 31),
            .bookassets = assets,
            .bookliabil = liabilities,
            .booksum1 = amount,
            .booksum2 = Number(0),
            .bookdesc = description,
            .bookbank = bank,
            .bookline = item,
            .bookpart = part,
            .bookwork = "1",
            .date = Date(2025, 4, 2),
            .time = "081500"};
}

// The tests on this fixture share the rule that `collected()` is called after the last change to
// the company and before `closeMonth`. A write in between would make the close end as Refused.
struct MonthClose : ::testing::Test {
    QString folder() { return company.company().folder(); }
    QString postingFile() { return QDir(folder()).filePath(postingFileName); }
    // The flag is looked up by a two-digit month, so 3 is passed as "03".
    bool closed(int month) { return isMonthClosed(company.db(), zeroPadded(month, 2)); }
    /// The cursors filled by hand stand for a run that has just ended.
    void collected() { cursors.reading.taken(company.db()); }

    // Has to stay above `rules`: members are initialised in the order of declaration, and `rules`
    // is built from this company.
    test::TestCompany company{2025};
    Rulebook rules{company.company()};
    Cursors cursors;
    ScriptedPrompter prompter;
};

// Five lines become two records, one for each bank flag of the pair 541.100/471.000. The transfer
// line is appended first, yet its record comes second, and both records carry the text of the
// first cash line.
TEST_F(MonthClose, PostingFileHasARecordPerAccountPairAndBankFlagReadByAnOutsideReader)
{
    PostingLine first = line("541.100", "471.000", Number::scaled(25'000'000, 2));
    first.booksum2 = Number(250'000);
    first.bookdesc = "Adóköteles alapbér";
    cursors.postings().append(line("541.100", "471.000", Number::scaled(8'000'000, 2), 1, "Bankon fizetett"));
    cursors.postings().append(first);
    // `scaled(12'000'049, 2)` is 120 000.49. With the 250 000.00 of `first` the cash record comes
    // to 370 000.49. The 0.30 of the next line is not in that sum: a line of less than half a unit
    // adds nothing, as the 0.40 on 551.000 makes no record.
    cursors.postings().append(line("541.100", "471.000", Number::scaled(12'000'049, 2), 0, "Prémium"));
    cursors.postings().append(line("541.100", "471.000", Number::scaled(30, 2), 0, "Kerekítés"));
    cursors.postings().append(line("551.000", "471.000", Number::scaled(40, 2), 0, "Csak fillérek")); // no record
    makeDescriptionsUniform(cursors.postings());

    const DataTable file = postingFileTable(cursors.postings());
    ASSERT_EQ(file.rows.size(), 2u);
    QTemporaryDir dir;
    const QString path = dir.filePath("zan2book.dbf");
    writeDbase(path, file);
    const QByteArray bytes = readFile(path);
    EXPECT_EQ(quint8(bytes[29]), 0xC8); // code page 1250 in the header
    // The header stores its own length in bytes 8 and 9, low byte first: 32 bytes, 23 fields of 32
    // bytes and one end mark give 769. The casts to `quint8` matter, since a plain `char` may be
    // signed and would spoil both the comparison and the sum.
    EXPECT_EQ(quint8(bytes[8]) | quint8(bytes[9]) << 8, 769);
    // Length of one record, which in dBase includes the leading byte for the deletion mark. A
    // change in the width of a field shows up here.
    EXPECT_EQ(quint8(bytes[10]) | quint8(bytes[11]) << 8, 241);
    // The file is read by Python's dbfread and not by `readDbase`, so that an error made alike in
    // our writer and our reader cannot pass unnoticed. The machine running the test needs Python
    // with that module.
    EXPECT_EQ(test::runPython("import sys, dbfread\n"
                              "t = dbfread.DBF(sys.argv[1], encoding='cp1250')\n"
                              "print(len(t.field_names), t.field_names[0], t.field_names[-1])\n"
                              "for r in t: print(r['BOOKDATE'], r['BOOKBANK'], r['BOOKSUM1'], r['BOOKSUM2'], "
                              "r['BOOKDESC'], r['BOOKDIARY'], r['BOOKDEV1'])\n",
                              {path}),
              "23 BOOKDATE JOGCIM\n"
              "2025-03-31 0 370000.49 250000.0 Adóköteles alapbér Bér HUF\n"
              "2025-03-31 1 80000.0 0.0 Adóköteles alapbér Bér HUF\n");
}

TEST_F(MonthClose, DescriptionsFollowTheFirstLineOfEachPairWhateverItsAmount)
{
    cursors.postings().append(line("541.100", "471.000", 100, 0, "Első"));
    cursors.postings().append(line("541.100", "471.000", 0, 0, "Üres")); // keeps its own text
    cursors.postings().append(line("541.100", "471.000", 200, 1, "Bankon"));
    cursors.postings().append(line("541.200", "471.000", 300, 0, "Másik pár"));
    cursors.postings().append(line("541.200", "471.000", 400, 0, "Ugyanaz a pár"));
    // Accounts alone make a pair here: the transfer line takes "Első" though its bank flag and
    // amount differ from the first line's. "Üres" has a zero amount and is passed over, and
    // 541.200 begins a pair with a text of its own.
    makeDescriptionsUniform(cursors.postings());
    QStringList texts;
    for (const PostingLine& each : cursors.postings().lines())
        texts << each.bookdesc;
    EXPECT_EQ(texts, QStringList({"Első", "Üres", "Első", "Másik pár", "Másik pár"}));
}

TEST_F(MonthClose, CloseIsOfferedOnlyAfterACompletedRunOverTheChosenMonthAndFilter)
{
    // One summary row is enough for the cursors to count as filled. The last check of this test
    // shows that without it the same run and choice cannot be closed.
    cursors.summary().append({.jogcim = "adóköt.alapbér", .mindossz = 1000});
    const CompletedRun march{{3, 3}, "Szűrő: mindenki"};
    const CompletedRun quarter{{1, 3}, "Szűrő: mindenki"};
    struct Case {
        const char* what;
        std::optional<CompletedRun> run;
        Range chosen;
        QString filter;
        bool monthClosed;
        bool close, reopen;
    };
    // Only the first case may close: the run covers the chosen month, the filter text is the same,
    // the choice is a single month and that month is open. Each later case breaks one of these
    // conditions. Reopening depends on the chosen range and the flag alone, so a run plays no part
    // in it.
    const Case cases[] = {
        {"after the month's run", march, {3, 3}, "Szűrő: mindenki", false, true, false},
        {"closed month", march, {3, 3}, "Szűrő: mindenki", true, false, true},
        {"a range", quarter, {1, 3}, "Szűrő: mindenki", false, false, false},
        {"the quarter's run, first month moved", quarter, {3, 3}, "Szűrő: mindenki", false, false, false},
        {"another filter", march, {3, 3}, "Szűrő: Kovács", false, false, false},
        {"no completed run", std::nullopt, {3, 3}, "Szűrő: mindenki", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(canClose(cursors, c.run, c.chosen, c.filter, c.monthClosed), c.close);
        EXPECT_EQ(canReopen(c.chosen, c.monthClosed), c.reopen);
    }
    Cursors empty;
    EXPECT_FALSE(canClose(empty, march, {3, 3}, "Szűrő: mindenki", false));
}

/// The amounts of the list are grouped by no-break spaces.
QString grouped(QString text)
{
    // The look-around tests the digits without consuming them, so both spaces of "1 250 000" are
    // replaced. Runs of spaces between columns do not match and stay ordinary padding.
    static const QRegularExpression between("(?<=\\d) (?=\\d)");
    return text.replace(between, QString(groupSeparator));
}

// Reads the text from the company's own dictionary, so the expected list follows it. The code has
// to exist there, because the first row is dereferenced directly.
QString dictionaryName(Database& db, const QString& code)
{
    return trim(db.from<Zankod>().where(&Zankod::kod1, code).first()->kod3);
}

TEST_F(MonthClose, CharacterListBySourceWithItsHeads)
{
    // Amount and base both print on this line, while the fund line below has a zero base. The
    // expected text shows the difference: a zero base is left as 13 blanks, the width of its
    // column, and not printed as 0.
    PostingLine withBase = line("541.100", "471.000", Number(1'250'000), 0, "Adóköteles alapbér");
    withBase.booksum2 = Number(1'250'000);
    cursors.postings().append(withBase);
    cursors.postings().append(line("541.100", "471.000", 0, 0, "Nincs összege")); // not listed
    PostingLine fund = line("471.000", "479.100", Number(12'000), 0, "Nyugdíjpénztári tagdíj", "LEV11", 5);
    fund.bookwork = "3";
    fund.note2 = "0001 Minta Pénztár";
    cursors.postings().append(fund);

    const DataTable list = postingList(rules, cursors);
    ASSERT_EQ(list.rows.size(), 2u);
    CharacterPrinter printer;
    printer.setUp = "<init>";
    printer.ujlap = "\f";
    // The run of spaces in the company's head is expected back as a single space, and the range
    // {3, 3} as one month, "2025.03.", where a longer range prints both ends.
    const QString text =
        characterPostingList(rules, list, {"ZANTOVAR 2025.    Minta Kft.", {3, 3}, Date(2025, 4, 2)}, printer);
    const QString columns = "Jogcím megnevezése                       Mindösszesen       Alapja   Tartozik     Követel";
    const QString expected = "<init>\n\n"
                             "ZANTOVAR 2025. Minta Kft.\n\n"
                             + padCentre("Havi bérfeladás a főkonyvi könyvelésnek", 104) + "\n"
                             + "Feladási hó: 2025.03." + padCentre("Készült:2025.04.02", 70) + "Lap:  1\n\n"
                             + "Kifizetési jogcímek\n" + columns + "\n" + QString(90, '-') + "\n"
                             + padRight("Adóköteles alapbér", 40) + grouped("    1 250 000    1 250 000   541.100   ")
                             + "   471.000   \n" + QString(90, '=') + "\n" + dictionaryName(company.db(), "LEV11")
                             + "\n" + columns + "\n" + QString(90, '-') + "\n" + padRight("Nyugdíjpénztári tagdíj", 40)
                             + grouped("       12 000") + QString(13, ' ') + "   471.000      479.100   \n"
                             + "  0001 Minta Pénztár\n" + QString(90, '=') + "\n\f";
    // Guards the literal above against a lost or added space. The heading is 89 characters wide,
    // one less than the 90 of the rules drawn under it.
    EXPECT_EQ(columns.size(), 89);
    EXPECT_EQ(text, expected);
}

TEST_F(MonthClose, TheListTellsTwoLinesOfOneTextAndPairApartByWhetherTheirAmountsWerePaidByTransfer)
{
    const QString contribution = "társadalombiztosítási járulék";
    // This line and the 3 580 468 one share accounts and text and differ only in the bank flag, so
    // on paper they would look like a duplicate. The list therefore adds a note to both:
    // "készpénzes tételek" for flag 0 and "átutalásos tételek" for flag 1.
    cursors.postings().append(line("471.0", "473.0", Number(359'011), 0, contribution, "LEV19", 91));
    cursors.postings().append(line("541.", "471.", Number(1'200'000), 1, "alapbér"));
    cursors.postings().append(line("471.0", "473.0", Number(3'580'468), 1, contribution, "LEV19", 91));
    // Its twin of flag 0 has no amount and drops out of the list. What remains is unambiguous, so
    // this line gets no note, just like "alapbér".
    cursors.postings().append(line("561.", "463.", Number(465'400), 1, "szociális hozzájárulási adó", "LEV19", 96));
    cursors.postings().append(line("561.", "463.", 0, 0, "szociális hozzájárulási adó", "LEV19", 96)); // not listed

    const DataTable list = postingList(rules, cursors);
    QStringList notes;
    for (std::size_t row = 0; row < list.rows.size(); ++row)
        notes << list.at(row, "bookdesc").text() + ": " + list.at(row, "note2").text();
    // In the order of the accounts, since all these lines have one work code.
    EXPECT_EQ(notes, QStringList({contribution + ": készpénzes tételek", contribution + ": átutalásos tételek",
                                  "alapbér: ", "szociális hozzájárulási adó: "}));
    const QString text = characterPostingList(rules, list, {"Fej", {3, 3}, Date(2025, 4, 2)}, CharacterPrinter());
    // The note takes a printed line of its own below the amounts, indented by two spaces, so it
    // also counts towards the length of the page.
    EXPECT_TRUE(text.contains(grouped("      359 011") + QString(13, ' ')
                              + "   471.0        473.0     \n"
                                "  készpénzes tételek\n"))
        << text.toStdString();
}

TEST_F(MonthClose, CharacterListRepeatsTheSectionHeadOnANewPageWithoutTheRule)
{
    // The amounts run from 1 to 60, so no line is dropped for being zero, and `n % 100` leaves
    // these item numbers unchanged.
    for (int n = 1; n <= 60; ++n)
        cursors.postings().append(line("541.100", "471.000", n, 0, "Sor " + QString::number(n), "JOG11", n % 100));
    CharacterPrinter printer;
    printer.ujlap = "\f";
    const QString text =
        characterPostingList(rules, postingList(rules, cursors), {"Fej", {1, 3}, Date(2025, 4, 2)}, printer);
    const QStringList pages = text.split('\f');
    // An assertion that stops the test, since the pages are indexed below. The feed after the last
    // page makes `split` return an empty third part.
    ASSERT_EQ(pages.size(), 3); // two pages and what follows the last feed
    const QStringList first = pages[0].split('\n');
    // The set-up and its empty line, 5 lines of page head, 3 of section head, then 53 lines before the counter
    // passes 60.
    EXPECT_EQ(first[5].left(37), "Feladási hó: 2025.01. - 2025.03.     ");
    // The rule of 104 dashes belongs to a page that is broken off. The one-page list tested above
    // has none.
    EXPECT_EQ(first.count(QString(104, '-')), 1);
    EXPECT_EQ(first.filter(QRegularExpression("^Sor ")).size(), 53);
    const QStringList second = pages[1].split('\n');
    // The same head line was at index 5 on the first page. Here it is at 3, because the set-up and
    // its empty line are printed only once, at the start of the list.
    EXPECT_TRUE(second[3].endsWith("Lap:  2"));
    EXPECT_EQ(second[5], "Kifizetési jogcímek");
    // The section head takes indexes 5 to 7, so the rows go on at 8. With 53 rows on the first
    // page, the next one is row 54 and none is lost or repeated at the break.
    EXPECT_TRUE(second[8].startsWith("Sor 54 "));
    EXPECT_EQ(second.count(QString(90, '=')), 1); // only the list's end
    EXPECT_EQ(pages[2], "");
}

TEST_F(MonthClose, CloseWritesTheFileThenTheFlagThenRegistersAndZeroesTheLines)
{
    cursors.postings().append(line("541.100", "471.000", Number(400'000)));
    const QString pdf = QDir(folder()).filePath("booking_202503.pdf");
    collected();

    // The refusal comes first on purpose: the second call uses the same cursors and succeeds only
    // if a declined close has changed nothing.
    prompter.willAnswer(Answer::No);
    EXPECT_EQ(closeMonth(rules, prompter, cursors, {.month = 3, .pdfFile = pdf, .today = Date(2025, 4, 2)}),
              CloseOutcome::Declined);
    EXPECT_FALSE(QFile::exists(postingFile()));
    EXPECT_FALSE(closed(3));

    prompter.willAnswer(Answer::Yes);
    EXPECT_EQ(closeMonth(rules, prompter, cursors, {.month = 3, .pdfFile = pdf, .today = Date(2025, 4, 2)}),
              CloseOutcome::Closed);
    EXPECT_TRUE(prompter.said("Biztos, hogy le akarja zárni a nyitott 03 hónapot ?\nA kigyűjtött adatok"));
    EXPECT_TRUE(closed(3));
    EXPECT_EQ(readDbase(postingFile()).rows.size(), 1u);
    // Positions in `postings()` count from one, so this is the only line. Its amount is zeroed
    // once the close has succeeded.
    EXPECT_EQ(cursors.postings().at(1).booksum1, Number(0));
    const auto registered = company.db().from<Feladas>().all();
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0].evho, "202503");
    EXPECT_TRUE(prompter.said("feladásra előkészítve"));

    prompter.willAnswer(Answer::Yes);
    EXPECT_TRUE(reopenMonth(company.db(), prompter, 3));
    EXPECT_TRUE(prompter.said("Biztos, hogy meg akarja nyitni a lezárt 03 hónapot ?"));
    EXPECT_FALSE(closed(3));
    // Reopening takes back the flag but not the file, which still holds the one record written by
    // the close.
    EXPECT_EQ(readDbase(postingFile()).rows.size(), 1u); // the file stays
}

TEST_F(MonthClose, AFileThatCannotBeWrittenLeavesTheMonthOpenAndTheLinesFull)
{
    makeFolder(postingFile()); // in the place of the file, so that it cannot be replaced
    cursors.postings().append(line("541.100", "471.000", Number(400'000)));
    collected();
    prompter.willAnswer(Answer::Yes);
    const CloseOutcome outcome = closeMonth(rules, prompter, cursors, {.month = 3, .today = Date(2025, 4, 2)});
    EXPECT_EQ(outcome, CloseOutcome::Failed);
    EXPECT_TRUE(prompter.said(QDir::toNativeSeparators(postingFile())));
    // The folder standing in the way must survive too: a failed write may not remove what was at
    // that path.
    EXPECT_TRUE(QFileInfo(postingFile()).isDir());
    EXPECT_FALSE(closed(3));
    EXPECT_EQ(cursors.postings().at(1).booksum1, Number(400'000)); // to be closed again once the folder is mended
}

TEST_F(MonthClose, ACommitThatFailsLeavesThePostingFileOfTheMonthClosedBefore)
{
    // The file of February's close, or none yet.
    const std::optional<QByteArray> earliers[] = {QByteArray("February's posting"), std::nullopt};
    // The fixture is not rebuilt between the rounds: the second one adds another line to the same
    // cursors, so `collected()` is called again in each.
    for (const std::optional<QByteArray>& earlier : earliers) {
        SCOPED_TRACE(earlier ? "a file before" : "no file before");
        if (earlier)
            writeFile(postingFile(), *earlier);
        else
            QFile::remove(postingFile());
        cursors.postings().append(line("541.100", "471.000", Number(400'000)));
        collected();
        // Hides the fixture's prompter, so that a message from the first round cannot satisfy the
        // check of the second.
        ScriptedPrompter prompter;
        prompter.willAnswer(Answer::Yes);
        {
            // Another user reads the company longer than a commit waits for him.
            Database otherUser(company.db().path());
            // The snapshot and its connection live until the closing brace, so the other user is
            // still reading during the whole of `closeMonth` and its commit cannot get through.
            const Snapshot reading(otherUser);
            ASSERT_TRUE(otherUser.from<Bernap>().exists());
            EXPECT_EQ(closeMonth(rules, prompter, cursors, {.month = 3, .today = Date(2025, 4, 2)}),
                      CloseOutcome::Failed);
        }
        EXPECT_TRUE(prompter.said("A 03 hónap lezárása nem sikerült, a hónap nyitva maradt:"));
        EXPECT_FALSE(closed(3));
        // One comparison covers both rounds: February's bytes have to be back in place, or, where
        // there was no file, the new one has to be gone again.
        EXPECT_EQ(QFileInfo(postingFile()).isFile() ? std::optional(readFile(postingFile())) : std::nullopt, earlier);
    }
}

TEST_F(MonthClose, ACloseThatFailedWhileAnotherProcessReadClosesWhenTriedAgainOnceHeHasGone)
{
    const QByteArray february = "February's posting";
    writeFile(postingFile(), february);
    cursors.postings().append(line("541.100", "471.000", Number(400'000)));
    collected();
    // Another user reads the company longer than a commit waits for him, and then lets go.
    const QString path = company.db().path();
    // The child opens a connection of its own from the path. It reads first and then stops itself
    // with the snapshot still open, so the reader holds on for as long as the test wants. `raise`
    // returns 0 only after SIGCONT, and then the child ends with success.
    const pid_t reader = test::startProcess([&] {
        Database own(path);
        const Snapshot reading(own);
        return own.from<Bernap>().exists() && raise(SIGSTOP) == 0;
    });
    ASSERT_GT(reader, 0);
    // `WUNTRACED` makes the wait return when the child stops. Without it the call would wait for
    // an exit that cannot come before the SIGCONT below.
    waitpid(reader, nullptr, WUNTRACED);
    const CloseRequest request{.month = 3, .pdfFile = "booking_202503.pdf", .today = Date(2025, 4, 2)};
    prompter.willAnswer(Answer::Yes);
    EXPECT_EQ(closeMonth(rules, prompter, cursors, request), CloseOutcome::Failed);
    EXPECT_TRUE(prompter.said("A 03 hónap lezárása nem sikerült, a hónap nyitva maradt:\nAz adatbázist éppen más "
                              "használja"));
    EXPECT_FALSE(closed(3));
    EXPECT_EQ(readFile(postingFile()), february);
    kill(reader, SIGCONT);
    // Waits for the child's exit as well as checking it, so the reader is gone before the second
    // attempt.
    ASSERT_TRUE(test::succeeded(reader));

    // Nothing was written, so the same collection closes the month.
    prompter.willAnswer(Answer::Yes);
    // `collected()` is not called again: the failed attempt must not have made the reading stale
    // or emptied the lines.
    EXPECT_EQ(closeMonth(rules, prompter, cursors, request), CloseOutcome::Closed) << prompter.lastText().toStdString();
    EXPECT_TRUE(closed(3));
    // Exactly one row for two attempts: the registration of the failed one was rolled back with
    // its flag.
    EXPECT_EQ(company.db().from<Feladas>().count(), 1);
    const DataTable file = readDbase(postingFile());
    ASSERT_EQ(file.rows.size(), 1u);
    EXPECT_EQ(file.at(0, "booksum1"), Value(400'000));
}

TEST_F(MonthClose, AbsencePayIsRefreshedForTheFilteredEmployeesOfTheMonth)
{
    company.addEmployee("Kovács Anna");
    Zantovar later = company.plainEmployee("Később Béla");
    // Three of the four employees must be left out, each for a reason of its own: "202504" lies
    // after March, 28 February lies before it, and the fourth belongs to the month but is dropped
    // by the `persons` filter.
    later.zan113 = "202504";
    company.db().insert(later);
    Zantovar left = company.plainEmployee("Kilépett Csaba");
    left.zan44 = Date(2025, 2, 28);
    company.db().insert(left);
    company.addEmployee("Szűrt Dóra");
    // Has to follow the inserts above. Taken earlier, the reading would be stale and the close
    // refused before any absence pay is refreshed.
    collected();
    prompter.willAnswer(Answer::Yes);
    closeMonth(rules, prompter, cursors,
               {.month = 3,
                .persons = [](const Zantovar& e) { return !e.zan12.startsWith("Szűrt"); },
                .today = Date(2025, 4, 2)});
    // Joining the notices makes this a check of the count too: a second employee would add a "|"
    // and another name.
    EXPECT_EQ(prompter.notices.filter("részére távolléti díj frissítése...").join('|'),
              "Kovács Anna részére távolléti díj frissítése...");
    EXPECT_TRUE(prompter.said("Távolléti díjak frissítése kész!"));
}

// Uses no fixture, since each case changes the database and needs a fresh company, reading and
// prompter.
TEST(MonthCloseOfARun, RefusesCursorsThatAreNoLongerTheMonthsAndWritesNothing)
{
    const QString stale = "A kigyűjtés óta a hónap adatai megváltoztak, kérem a feladást megismételni!";
    using Since = std::function<void(test::TestCompany&, Cursors&)>;
    const auto addEmployee = [](test::TestCompany& company, Cursors&) { company.addEmployee("Új Elek"); };
    struct Case {
        const char* what;
        Since since; ///< What happens between the run and the close.
        bool closes;
        QString told;
    };
    const Case cases[] = {
        {"nothing", [](test::TestCompany&, Cursors&) {}, true, "Távolléti díjak frissítése kész!"},
        {"the form's own write beside the run",
         [&](test::TestCompany& company, Cursors& cursors) {
             // `besides` performs a write of the form itself and keeps the reading valid. The same
             // `addEmployee` called directly, two cases below, makes it stale.
             cursors.reading.besides(company.db(), [&] { addEmployee(company, cursors); });
         },
         true, "Távolléti díjak frissítése kész!"},
        {"the form's own write beside the run, rolled back",
         [&](test::TestCompany& company, Cursors& cursors) {
             cursors.reading.besides(company.db(), [&] {
                 // Never committed, so the insert is undone when the transaction goes out of
                 // scope. The reading has to remain valid after that as well.
                 Transaction transaction(company.db());
                 addEmployee(company, cursors);
             });
         },
         true, "Távolléti díjak frissítése kész!"},
        {"an employee written since", addEmployee, false, stale},
        {"another user's employee, beside a write of ours rolled back",
         [&](test::TestCompany& company, Cursors&) {
             // This write stays, while ours after it is rolled back. Undoing our own change must
             // not hide the other user's, so the close is refused.
             Database otherUser(company.db().path());
             otherUser.insert(company.plainEmployee("Más Írta"));
             Transaction transaction(company.db());
             company.addEmployee("Új Elek");
         },
         false, stale},
        // The other user's close is a write since the run too: the month's flag is told first.
        {"the month closed since", [](test::TestCompany& company, Cursors&) { test::closeMonth(company.db(), 3); },
         false, "A(z) 03 hónap már le van zárva."},
        {"no run", [](test::TestCompany&, Cursors& cursors) { cursors.reading = {}; }, false, stale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestCompany company{2025};
        const Rulebook rules(company.company());
        Cursors cursors;
        cursors.postings().append(line("541.100", "471.000", Number(400'000)));
        cursors.reading.taken(company.db());
        // Runs between taking the reading and the close, the only stretch in which a change can
        // make the cursors stale.
        c.since(company, cursors);
        // One case closes the month itself before `closeMonth` is called. Without this value the
        // flag check below would take that for a close by the refused call.
        const bool closedBefore = isMonthClosed(company.db(), "03");
        ScriptedPrompter user;
        user.willAnswer(Answer::Yes);
        const CloseOutcome outcome =
            closeMonth(rules, user, cursors, {.month = 3, .pdfFile = "lista.pdf", .today = Date(2025, 4, 2)});
        EXPECT_EQ(outcome, c.closes ? CloseOutcome::Closed : CloseOutcome::Refused);
        EXPECT_TRUE(user.said(c.told)) << user.lastText().toStdString();
        EXPECT_EQ(QFile::exists(QDir(company.company().folder()).filePath(postingFileName)), c.closes);
        EXPECT_EQ(isMonthClosed(company.db(), "03"), c.closes || closedBefore);
        EXPECT_EQ(company.db().from<Feladas>().count(), c.closes ? 1 : 0);
        // A refused close leaves the 400 000 in the line, so nothing collected is lost, while a
        // successful one zeroes it.
        EXPECT_EQ(cursors.postings().at(1).booksum1, Number(c.closes ? 0 : 400'000));
    }
}

} // namespace
} // namespace zan::posting
