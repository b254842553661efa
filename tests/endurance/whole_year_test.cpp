/*
 * Checks that a payroll year adds up when its months are repeated, and that processes working on
 * one company at the same time leave a result that some orderly sequence could also have left. The
 * year test runs in one process and goes on into January of the next year. The others give child
 * processes a shared working copy and either order them with pipe signals or let them race.
 * Children share no memory with the test, so they answer by exit status, by small text files and
 * by what they leave in the company, which is then compared with reference runs.
 */
#include "working_copy.h"

#include "core/clock.h"
#include "core/progress.h"
#include "core/safe_file.h"
#include "files/dbase.h"
#include "payroll/posting/month_close.h"
#include "payroll/posting/posting_transfers.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/open_months.h"
#include "payroll/rules/rulebook.h"
#include "payroll/service/structure_check.h"
#include "payroll/service/year_opening.h"
#include "rows/berlist.h"
#include "rows/feladas.h"
#include "rows/zanber.h"
#include "rows/zanlevon.h"
#include "rows/zantovar.h"
#include "support/child_process.h"
#include "support/payslip_identities.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

#include <unistd.h>

namespace zan::test {
namespace {

/// One process waits at it until another lets it go: a pipe, whose reading blocks until a byte is written.
class Signal {
public:
    // The pipe has to exist before a child is started, since the child gets its ends by
    // inheritance.
    Signal() { EXPECT_EQ(pipe(m_ends), 0); }
    // Closes this process's ends only; a child holds its own copies of them.
    ~Signal()
    {
        close(m_ends[0]);
        close(m_ends[1]);
    }
    // A copy would close the same two descriptors a second time.
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // The byte stays in the pipe until it is read, so giving before the other side waits is not
    // lost. One call releases one waiter; two waiters need two calls.
    void give() const { EXPECT_EQ(write(m_ends[1], "x", 1), 1); }
    void await() const
    {
        char byte = 0;
        EXPECT_EQ(read(m_ends[0], &byte, 1), 1);
    }

private:
    // The reading end comes first, the writing end second, as pipe() fills them.
    int m_ends[2] = {-1, -1};
};

/// In a process of its own: January's posting, then, once `go` is given, its close. What the close told lands in
/// `told`, "Closed" for a close that went through.
pid_t postAndCloseJanuary(const WorkingCopy& copy, const Signal& posted, const Signal& go, const QString& told)
{
    return startProcess([&] {
        SilentProgress progress;
        // Opened inside the child, so that each process works through a connection of its own, as
        // a second user would.
        const auto company = copy.open();
        const Rulebook rules(*company);
        posting::Cursors cursors = postedJanuary(rules, progress);
        // From here the cursors hold January as it was collected. Whatever others change before
        // `go` is given is unknown to them, and the close has to notice it.
        posted.give();
        go.await();
        ScriptedPrompter yes;
        yes.willAnswer(Answer::Yes);
        const bool closed = posting::closeMonth(rules, yes, cursors,
                                                {.month = 1, .pdfFile = "berfeladas.pdf", .today = Date(2025, 2, 5)})
                            == posting::CloseOutcome::Closed;
        // A refusal is written down in the words the user would see, which lets the caller tell
        // one reason from another.
        writeFile(told, closed ? QByteArray("Closed") : yes.lastText().toUtf8());
        // True even when the close was refused: the exit status tells only that the process ran
        // through, and the file tells how the close ended.
        return true;
    });
}

/// The posting file's sum of one debit and credit account, as far as the text of the records names `what`.
Number postedIn(const QString& path, const QString& debit, const QString& credit, const QString& what)
{
    // The accounts are matched by their beginnings, so "541" takes in its subaccounts too. If no
    // record fits, the sum stays zero.
    Number sum;
    const DataTable file = readDbase(path);
    for (std::size_t row = 0; row < file.rows.size(); ++row)
        if (file.at(row, "bookassets").text().startsWith(debit) && file.at(row, "bookliabil").text().startsWith(credit)
            && file.at(row, "bookdesc").text().contains(what))
            sum += file.at(row, "booksum1").number();
    return sum;
}

Query<Zanlevon> debtsOf(const Database& db)
{
    // Returns the query unrun, so that callers can narrow it to one record or fetch all. In these
    // rows lev14 grows with the deductions and may reach lev13 but not pass it.
    return db.from<Zanlevon>().where(&Zanlevon::lev13, Is::Greater, 0);
}

TEST(WholeYear, EveryMonthAddsUpAndCanBeRepeatedAndTheNextYearGoesOn)
{
    TestCompany sample(2025, Content::Sample);
    Database& db = sample.db();
    // Kept from before the first payroll, since the runs below raise lev14 in the same rows.
    const std::vector<Zanlevon> debtsAtFirst = debtsOf(db).all();
    for (int month = 1; month <= 12; ++month) {
        runMonth(sample.company(), month);
        // The month is run again while still open and must give the same rows; it is closed only
        // after that.
        const Contents first = payrollByPerson(db);
        runMonth(sample.company(), month);
        EXPECT_EQ(differences(first, payrollByPerson(db)), QStringList()) << "month " << month;
        closeMonth(db, month);
    }
    EXPECT_GT(db.from<Berlist>().count(), 12 * 30);
    EXPECT_TRUE(allPayslipsAddUp(sample.company()));

    int paidOff = 0;
    for (const Zanlevon& before : debtsAtFirst) {
        // Found again by record number; value() throws if the row is gone or no longer counts as a
        // debt.
        const Zanlevon debt = debtsOf(db).whereRecno(before.recno).first().value();
        Number deducted;
        for (int month = 1; month <= 12; ++month)
            deducted += debt.get(bermezo(month, "30")).number();
        // The twelve monthly fields must explain the whole growth. Starting from 20,000 with 5,000
        // in each month, lev14 has to be 80,000; a repeated run that deducted twice would raise
        // lev14 beyond what the fields show.
        EXPECT_EQ(debt.lev14, before.lev14 + deducted);
        EXPECT_LE(debt.lev14, debt.lev13);
        // The comparison counts as one or zero. At least one debt must be paid off, or the limit
        // above would not have been put to the test.
        paidOff += debt.lev14 == debt.lev13;
    }
    EXPECT_GT(paidOff, 0) << "no debt came near its end";

    ScriptedPrompter user;
    SilentProgress progress;
    // The new year is another company in the same installation, opened from the closed one; its
    // structure is checked before the first payroll.
    Company next(sample.installation(), service::openYear(sample.company(), {}, user, progress).employer);
    service::checkStructure(next, user, progress, FixedClock(Date(2026, 1, 5)));
    runMonth(next, 1);
    EXPECT_GT(next.db().from<Berlist>().count(), 30);
    EXPECT_TRUE(allPayslipsAddUp(next));
    // Debts taken over into the new year must keep to the same limit.
    for (const Zanlevon& debt : debtsOf(next.db()).all())
        EXPECT_LE(debt.lev14, debt.lev13);
}

TEST(SecondUser, TwoProcessesRunningOneMonthCountNothingTwice)
{
    TestCompany sample(2025, Content::Sample);
    const WorkingCopy shared(sample.installation());
    // The comma makes the lambda return true once the payroll is done; an exception leaves it
    // before that.
    const auto run = [&] { return runMonth(*shared.open(), 1), true; };
    // Both processes are started while the list is built, before the first is waited for, so their
    // runs can overlap.
    for (const pid_t child : {startProcess(run), startProcess(run)})
        EXPECT_TRUE(succeeded(child));

    // The reference is a single run on the sample, which the shared copy was taken from before any
    // payroll.
    runMonth(sample.company(), 1);
    EXPECT_EQ(differences(payrollByPerson(sample.db()), payrollByPerson(shared.open()->db())), QStringList());
}

TEST(SecondUser, APostingBesideACloseAPayrollOrATransferMakesWhatTheyMakeOneAfterTheOther)
{
    TestCompany sample(2025, Content::Sample);
    runMonth(sample.company(), 1);
    giveBank(sample.installation());
    // The close closes an open January; the payroll and the transfers work beside a January closed before.
    const WorkingCopy januaryOpen(sample.installation());
    // Comes after the copy above, so that the sample has January closed while the copy keeps it
    // open.
    closeMonth(sample.db(), 1);
    SilentProgress progress;
    using Action = std::function<void(const WorkingCopy&)>;
    const Action post = [&](const WorkingCopy& copy) { postedJanuary(Rulebook(*copy.open()), progress); };
    struct Other {
        const char* name;
        Action action;
        // The installation that this action's copies are made from, with January open or closed as
        // the action needs.
        const Installation& model;
    };
    const Other others[] = {
        {"close",
         [&](const WorkingCopy& copy) {
             const auto company = copy.open();
             const Rulebook rules(*company);
             posting::Cursors cursors = postedJanuary(rules, progress);
             ScriptedPrompter yes;
             yes.willAnswer(Answer::Yes);
             switch (posting::closeMonth(rules, yes, cursors, {.month = 1, .today = Date(2025, 2, 5)})) {
             case posting::CloseOutcome::Closed: return;
             // The posting of the other came between this one's run and its close.
             case posting::CloseOutcome::Refused:
                 // A refusal is a proper outcome here, so the action returns normally and the
                 // state left behind is judged later.
                 std::fprintf(stderr, "Refused: %s\n", qPrintable(yes.lastText()));
                 return;
             default: throw Error("The close failed: " + yes.lastText());
             }
         },
         januaryOpen.installation()},
        {"payroll", [&](const WorkingCopy& copy) { runMonth(*copy.open(), 2); }, sample.installation()},
        {"transfers",
         [&](const WorkingCopy& copy) {
             const auto company = copy.open();
             const Rulebook rules(*company);
             const posting::Cursors cursors = postedJanuary(rules, progress);
             ScriptedPrompter all;
             all.willChoose(2).willAnswer(Answer::Yes);
             posting::TransferRecord record;
             if (!posting::exportSummaryRows(rules, all, cursors, record, 0, {1, 1}, Date(2025, 2, 5)))
                 throw Error("No bank file");
         },
         sample.installation()}};
    // What is left: the company, and the files beside it.
    const auto stateOf = [](const WorkingCopy& copy) {
        Contents state = contentsOf(copy.open()->db());
        // The bank file is named after the day passed to the export, 5 February 2025. A file that
        // does not exist adds no entry, so its absence also counts in the comparison.
        for (const QString& file : {QString("20250205.txt"), QString("data/2025/") + posting::postingFileName})
            if (QFile::exists(copy.installation().resolve(file)))
                state[file] << readFile(copy.installation().resolve(file)).toHex();
        return state;
    };
    for (const auto& [name, other, model] : others) {
        SCOPED_TRACE(name);
        const auto done = [&](std::initializer_list<Action> actions) {
            // A fresh copy for each sequence, so that none sees what another left.
            const WorkingCopy copy(model);
            for (const Action& action : actions)
                action(copy);
            return stateOf(copy);
        };
        const Contents posted = done({post});
        // The four permitted ends: either order with both done, or one alone because the other was
        // refused.
        const std::vector<Contents> sound = {done({post, other}), done({other, post}), posted, done({other})};
        // If the other action left no trace after a posting, the comparison at the end could not
        // tell whether it had been done.
        ASSERT_NE(sound[0], posted);
        const WorkingCopy shared(model);
        // Each either waits for the other or is refused, with a message, because the other holds the company.
        const auto attempt = [&](const Action& action) {
            return [&] {
                try {
                    action(shared);
                } catch (const Error& error) {
                    // Only these two kinds mean that the company was held by the other; any other
                    // error is passed on and fails the child.
                    if (error.kind() != ErrorKind::Busy && error.kind() != ErrorKind::FileInUse)
                        throw;
                    std::fprintf(stderr, "Refused: %s\n", error.what());
                }
                return true;
            };
        };
        for (const pid_t child : {startProcess(attempt(post)), startProcess(attempt(other))})
            EXPECT_TRUE(succeeded(child));
        EXPECT_EQ(shared.open()->db().problems(), QStringList());
        // The match must be complete: a state mixed from two half-done actions equals none of the
        // four.
        EXPECT_TRUE(std::ranges::find(sound, stateOf(shared)) != sound.end());
    }
}

TEST(SecondUser, AnItemPaidAfterThePostingWasCollectedStopsItsCloseUntilItIsCollectedAgain)
{
    TestCompany sample(2025, Content::Sample);
    runMonth(sample.company(), 1);
    const WorkingCopy shared(sample.installation());
    const QString postingFile = shared.installation().resolve(QString("data/2025/") + posting::postingFileName);
    const QString told = shared.installation().resolve("told.txt");

    // A collects January; B adds a basic wage of 50,000 to the first employee's January and pays the month again;
    // then A closes.
    const Signal posted, go;
    const pid_t first = postAndCloseJanuary(shared, posted, go, told);
    // Waits until A has collected; B's change would otherwise already be part of A's collection,
    // and there would be nothing to refuse.
    posted.await();
    const pid_t second = startProcess([&] {
        const auto company = shared.open();
        Zanber item = company->db().newRow<Zanber>();
        item.ber10 = item.ber12 = "01";
        item.ber11 = company->db().from<Zantovar>().first()->zan11;
        item.ber14 = 50'000;
        item.ber18 = true; // paid with the payroll
        item.ber27 = 2;    // alapbér
        // Stored before the payroll below, so that the month's new run takes it in.
        company->db().insert(item);
        runMonth(*company, 1);
        return true;
    });
    // B is awaited before A may go on, so its item and its payslips are complete when A closes.
    EXPECT_TRUE(succeeded(second));
    go.give();
    EXPECT_TRUE(succeeded(first));
    EXPECT_EQ(readFile(told), "A kigyűjtés óta a hónap adatai megváltoztak, kérem a feladást megismételni!");
    // A refused close must leave no trace: the month stays open and no posting file is written.
    EXPECT_FALSE(isMonthClosed(shared.open()->db(), "01"));
    EXPECT_FALSE(QFile::exists(postingFile));

    // Collected again, the month closes with B's pay in the ledger's file.
    const Signal again, now;
    // Given in advance: the byte waits in the pipe, so the process collects and closes without a
    // stop.
    now.give();
    const pid_t repeated = postAndCloseJanuary(shared, again, now, told);
    EXPECT_TRUE(succeeded(repeated));
    EXPECT_EQ(readFile(told), "Closed");
    EXPECT_EQ(postedIn(postingFile, "541", "471", "alapbér"), Number(19'063'700));
}

TEST(SecondUser, OfTwoClosesOfOneMonthTheLaterFindsItClosedAndWritesNothing)
{
    TestCompany sample(2025, Content::Sample);
    runMonth(sample.company(), 1);
    const QString closedText = "A(z) 01 hónap már le van zárva.";
    // A collects January, then B does; their closes go one after the other, B's first, or both at once. What each
    // close told, A's first.
    const auto closes = [&](bool atOnce) {
        // Each call starts from a new copy with January open, so the two scenarios do not meet.
        const WorkingCopy shared(sample.installation());
        const QString told[] = {shared.installation().resolve("a.txt"), shared.installation().resolve("b.txt")};
        const Signal posted, goA, goB;
        const pid_t a = postAndCloseJanuary(shared, posted, goA, told[0]);
        posted.await();
        // At once, both children wait on the same signal; otherwise B has its own and can be let
        // go first. The signal `posted` serves both, because A's byte is read before B starts.
        const pid_t b = postAndCloseJanuary(shared, posted, atOnce ? goA : goB, told[1]);
        posted.await();
        if (atOnce) {
            // One byte for each of the two waiting closes; which of them reads first is left open.
            goA.give();
            goA.give();
            EXPECT_TRUE(succeeded(b));
        } else {
            goB.give();
            EXPECT_TRUE(succeeded(b));
            // A goes on only after B's close is finished, which makes A the later one for certain.
            goA.give();
        }
        EXPECT_TRUE(succeeded(a));
        const auto company = shared.open();
        EXPECT_TRUE(isMonthClosed(company->db(), "01"));
        // Whichever close wins, the month has exactly one such record.
        EXPECT_EQ(company->db().from<Feladas>().where(&Feladas::evho, "202501").count(), 1);
        return QStringList{QString::fromUtf8(readFile(told[0])), QString::fromUtf8(readFile(told[1]))};
    };
    // A's collection is older than B's here, yet A is told that the month is closed, not that its
    // data changed.
    EXPECT_EQ(closes(false), QStringList({closedText, "Closed"}));
    // At once, whichever takes the company first: A's, whose run B's run came after, is refused for that.
    const QStringList together = closes(true);
    // The winner is not fixed, so only the number of successes is checked, and then that the loser
    // was given one of the two possible reasons.
    EXPECT_EQ(together.count("Closed"), 1) << together.join(" / ").toStdString();
    EXPECT_TRUE(together.contains(closedText)
                || together.contains("A kigyűjtés óta a hónap adatai megváltoztak, kérem a feladást megismételni!"))
        << together.join(" / ").toStdString();
}

TEST(Batch, InGroupsComputesWhatItDoesOneByOne)
{
    TestCompany sample(2025, Content::Sample);
    const WorkingCopy grouped(sample.installation());
    runMonth(sample.company(), 1);
    // Groups of seven persons against the default grouping: where the groups end must not show in
    // anyone's results.
    runMonth(*grouped.open(), 1, run::CommitGroup{.persons = 7});
    EXPECT_EQ(differences(payrollByPerson(sample.db()), payrollByPerson(grouped.open()->db())), QStringList());
}

} // namespace
} // namespace zan::test
