/*
 * Runs the month-end payroll, the choice of payable persons and the minimum wage raise against a
 * company built for each test, and checks both the stored rows and what the user was told. The
 * fixture changes the employee already there or hires more, then builds a batch, starts it and
 * steps it to its end. Database, clock and scripted prompter are shared by all batches of one
 * test, so payslips and messages add up from run to run. Answers must be scripted before the call
 * that asks. The full-disk case runs its batch in a child process instead.
 */
#include "core/safe_file.h"
#include "payroll.h"
#include "payroll/rules/persons.h"
#include "payroll/run/batch.h"
#include "payroll/run/minimum_wage_raise.h"
#include "payroll/run/payable.h"
#include "support/child_process.h"

#include <QFileInfo>
#include <csignal>
#include <sys/resource.h>

namespace zan::run {
namespace {

using Change = std::function<void(Zantovar&)>;

struct BatchTest : testing::Test, Payroll {
    // Applies the change before the insert, so the row is stored once in its final form. The
    // returned copy does not follow later changes in the database; callers use it for its key
    // zan11.
    Zantovar hire(const QString& name, const Change& change = {})
    {
        Zantovar person = test.plainEmployee(name);
        if (change)
            change(person);
        db().insert(person);
        return person;
    }

    Batch batchOf(int month, std::optional<int> unit = {})
    {
        return {test.company(), {{ev, month}, {ev, month}, RunMode::MonthEnd, unit}, user, clock};
    }

    // Tells only whether the run was started; a person whose payslip fails does not turn the
    // result to false. The tests that expect a refusal rely on such a batch being at its end, or
    // the loop would go on.
    bool runMonth(int month, std::optional<int> unit = {})
    {
        Batch batch = batchOf(month, unit);
        const bool started = batch.startMonthEnd();
        while (!batch.atEnd())
            batch.step();
        return started;
    }

    qint64 payslips(const QString& month) { return db().from<Berlist>().where(&Berlist::blt00, month).count(); }
};

TEST_F(BatchTest, WhoIsPayableInMarch)
{
    // The dates are captured by copy, since the change is called after this lambda has returned.
    // An empty until means an absence without an end, and leaving out the exit clears zan44.
    const auto away = [](Date from, Date until, Date leaves = {}) -> Change {
        return [=](Zantovar& e) { e.zan65 = from, e.zan66 = until, e.zan44 = leaves; };
    };
    // One day within March is enough to be payable: an absence up to the 30th leaves the 31st, one
    // up to the 31st leaves nothing. An absence that ends with the exit on the 10th leaves no day
    // either.
    const std::tuple<const char*, Change, bool> cases[] = {
        {"enters on the last day",
         [](auto& e) {
             e.zan43 = {2025, 3, 31};
         },
         true},
        {"enters later",
         [](auto& e) {
             e.zan43 = {2025, 4, 1};
         },
         false},
        {"no entry", [](auto& e) { e.zan43 = {}; }, false},
        {"leaves on the first day",
         [](auto& e) {
             e.zan44 = {2025, 3, 1};
         },
         true},
        {"has left",
         [](auto& e) {
             e.zan44 = {2025, 2, 28};
         },
         false},
        {"away for good", away({2025, 3, 1}, {}), false},
        {"away from the second day", away({2025, 3, 2}, {}), true},
        {"away to the last day", away({2025, 1, 1}, {2025, 3, 31}), false},
        {"back for a day", away({2025, 1, 1}, {2025, 3, 30}), true},
        {"away until leaving", away({2025, 1, 1}, {2025, 3, 10}, {2025, 3, 10}), false},
        {"no tax method", [](auto& e) { e.zan132 = 1; }, false},
        {"a title but no quality", [](auto& e) { e.zan46 = 1; }, true},
        {"neither", [](auto& e) { e.zan46 = e.zan133 = 1; }, false},
        {"small taxpayer", [](auto& e) { e.zan117 = true; }, false},
    };
    for (const auto& [what, change, payable] : cases) {
        // Read anew for each case and not saved, so one case's change cannot leak into the next.
        Zantovar person = first<Zantovar>();
        change(person);
        EXPECT_EQ(Payable(test.company(), {ev, 3}).includes(person), payable) << what;
    }
}

TEST_F(BatchTest, AMonthlyItemDecidesForTheAbsentAndForStudents)
{
    item(3, title::bonus, 1000);
    // April's item differs from March's only in ber18, which alone makes it count for nothing
    // below.
    item(4, title::bonus, 1000, [](Zanber& item) { item.ber18 = false; });
    const auto listed = [&](int month) { return Payable(test.company(), {ev, month}).employees().size(); };

    employee([](auto& e) { e.zan65 = {2025, 1, 1}; });
    EXPECT_EQ(listed(3), 1);
    EXPECT_EQ(listed(4), 0);

    // The employer is a copy; the switch takes effect only through setEmployer.
    Alkalmazo cooperative = test.company().employer();
    cooperative.diakszov = true;
    test.company().setEmployer(cooperative);
    // He enters on 1 April, yet March lists him for its item. April leaves him out although he is
    // employed by then, because its item has ber18 off.
    employee([](auto& e) { e.zan65 = {}, e.zan43 = {2025, 4, 1}, e.zan46 = install::quality::studentCooperative; });
    EXPECT_EQ(listed(3), 1);
    EXPECT_EQ(listed(4), 0);
}

TEST_F(BatchTest, GoesOnAfterAFailureAndLeavesMidMonthPayslipsAlone)
{
    // A dividend as the title of the base pay makes this person's calculation fail. He comes
    // before the others, so their payslips prove that the run went on.
    hire("Ács Hibás", [](auto& e) { e.zan133 = title::dividend; });
    const Zantovar last = hire("Zala Zoltán");
    runMidMonth(1, 1);
    // Raised only after the mid-month run: had the month-end run calculated this payslip again,
    // blt14 would be 500,000 and not 400,000.
    employee([](auto& e) { e.zan116 = 500'000; });

    EXPECT_TRUE(runMonth(1)); // a mid-month payslip makes no repeat
    EXPECT_TRUE(user.said("Ács Hibás számfejtése elmaradt"));
    EXPECT_EQ(payslip(1).blt14, 400'000);
    EXPECT_EQ(findPayslip(db(), last.zan11, 1).value().blt14, 400'000);
}

TEST_F(BatchTest, TheUnitLimitsTheRunAndTheRepeatQuestion)
{
    employee([](auto& e) { e.zan48 = 2; });
    hire("Más Egység", [](auto& e) { e.zan48 = 3; });
    EXPECT_TRUE(runMonth(1, 2));
    EXPECT_EQ(payslips("01"), 1);
    EXPECT_TRUE(runMonth(1, 3));
    // January already had a payslip in unit 2, but the run for unit 3 asked nothing, as the
    // question looks only at its own unit.
    EXPECT_TRUE(user.texts.isEmpty());

    // The second answer declines the repeat, so the run does not start; the first answer, used in
    // the next test, accepts it.
    user.willChoose(2);
    EXPECT_FALSE(runMonth(1, 2));
    EXPECT_EQ(user.lastText(), "Erre a tárgyhóra már volt bérszámfejtés!\nFeldolgozás ismétlés lesz?");
}

TEST_F(BatchTest, MonthsAreRunInTheOrderOfClosing)
{
    EXPECT_TRUE(runMonth(1));
    EXPECT_TRUE(runMonth(2)); // no more payslips than persons yet
    EXPECT_FALSE(runMonth(3));
    EXPECT_EQ(user.lastText(), "A feladási tárgyhó még nincs lezárva,\nhóvégi számfejtés nem végezhető!\n"
                               "Előbb a 2025. február hónapot kell lezárni: Adóévi paraméterek, Számfejtési naptár.");
    user.willChoose(1);
    EXPECT_TRUE(runMonth(2));

    // Closing moves the window: with February closed March may run, and February itself can no
    // longer be repeated.
    close(1);
    close(2);
    EXPECT_TRUE(runMonth(3));
    EXPECT_FALSE(runMonth(2));
    EXPECT_EQ(user.lastText(), "Ez a hónap már le van zárva,\nhóvégi számfejtés nem végezhető!");

    db().eraseAll(db().from<Zanparm>());
    EXPECT_FALSE(runMonth(3));
    EXPECT_EQ(user.lastText(), "Paraméter betöltési hiba,\nszámfejtés nem végezhető!");
}

TEST_F(BatchTest, WhoCeasesToBePayableIsNotPaid)
{
    Batch batch = batchOf(3);
    ASSERT_TRUE(batch.startMonthEnd());
    // Done between start and first step, when the person is already on the batch's list. Catching
    // up must drop him, which leaves nothing to step through.
    employee([](auto& e) { e.zan44 = {2025, 2, 28}; });
    batch.catchUp();
    EXPECT_TRUE(batch.atEnd());

    EXPECT_FALSE(batchOf(3).startMidMonth(id));
    EXPECT_EQ(user.lastText(), "Teszt Elek bére erre a hónapra nem számfejthető !");
}

TEST_F(BatchTest, AGroupCommitsItsPersonsTogetherAndAsksNothingWhileOpen)
{
    // Fails the test if a message appears while a transaction is open, since that transaction
    // would then last until the user answers.
    struct Watchful : ScriptedPrompter {
        Answer showMessage(const Message& message) override
        {
            EXPECT_FALSE(db->inTransaction()) << message.text.toStdString();
            return ScriptedPrompter::showMessage(message);
        }
        Database* db = nullptr;
    } watchful;
    watchful.db = &db();
    hire("Ács Hibás", [](auto& e) { e.zan133 = title::dividend; });
    for (const char* name : {"Bíró Béla", "Cseh Csaba", "Zala Zoltán"})
        hire(name);
    // A second connection sees only committed rows, so its count tells exactly when a group was
    // committed.
    const Database other(db().path(), Database::Mode::ReadOnly);
    const auto seen = [&] { return other.from<Berlist>().where(&Berlist::blt00, "01").count(); };

    Batch batch(test.company(), {{ev, 1}, {ev, 1}}, watchful, clock);
    // The hour keeps the time limit from ending a group, so that the number of persons alone
    // decides.
    batch.grouping = CommitGroup{.persons = 2, .time = std::chrono::hours(1)};
    ASSERT_TRUE(batch.startMonthEnd());
    // The failed person takes no place in a group: the first two stored persons are committed
    // together, then the next two.
    const std::tuple<Outcome, qint64, bool> steps[] = {
        {Outcome::Failed, 0, false}, // told once the group is committed
        {Outcome::Stored, 0, true},  {Outcome::Stored, 2, false},
        {Outcome::Stored, 2, true},  {Outcome::Stored, 4, false}, // at the end
    };
    for (const auto& [outcome, committed, waiting] : steps) {
        EXPECT_EQ(batch.step().outcome, outcome);
        EXPECT_EQ(seen(), committed);
        EXPECT_EQ(batch.hasUncommitted(), waiting);
    }
    EXPECT_TRUE(batch.atEnd());
    EXPECT_FALSE(db().inTransaction());
    EXPECT_TRUE(watchful.said("Ács Hibás számfejtése elmaradt"));
    EXPECT_FALSE(findPayslip(db(), db().from<Zantovar>().where(&Zantovar::zan12, "Ács Hibás").first()->zan11, 1));
}

TEST_F(BatchTest, AFaultOfTheWholeFileIsToldOnceAndHaltsAtTheFirstPersonLeftUntouched)
{
    for (const char* name : {"Bíró Béla", "Zala Zoltán"})
        hire(name);
    Batch batch = batchOf(1);
    ASSERT_TRUE(batch.startMonthEnd());
    EXPECT_EQ(batch.step().outcome, Outcome::Stored);
    // Storing a person needs this table, so the fault would hit everyone left and the batch halts
    // instead of reporting each person.
    db().dropTable("berall");
    EXPECT_EQ(batch.step().outcome, Outcome::Failed);
    EXPECT_TRUE(batch.isHalted() && batch.atEnd());
    // The position stays on the person who failed. With one of three stored, the message counts 2
    // left, him included.
    EXPECT_EQ(batch.position(), 1);
    EXPECT_EQ(user.texts.size(), 1);
    EXPECT_TRUE(user.lastText().startsWith("A(z) berall tábla hiányzik"));
    EXPECT_TRUE(user.lastText().endsWith(
        "\n\nA bérszámfejtés leállt, 2 személy számfejtése elmaradt, korábbi adatai változatlanok."));

    // With the table back, catching up lifts the halt and resumes at the same person, which brings
    // the payslips to 3.
    db().createTable(Berall::rowType().table().ofYear(ev));
    batch.catchUp();
    while (!batch.atEnd())
        EXPECT_EQ(batch.step().outcome, Outcome::Stored);
    EXPECT_EQ(payslips("01"), 3);
}

TEST(FullDisk, AGroupThatCannotBeCommittedLeavesItsPersonsUntouchedAndIsToldOnce)
{
    test::TestCompany sample(2025, test::Content::Sample);
    const Month january(2025, 1);
    const QString told = sample.installation().resolve("told.txt");
    const auto room = static_cast<rlim_t>(QFileInfo(sample.db().path()).size()); // the file may not grow
    // The size limit holds for a whole process, and lowering the hard limit cannot be undone
    // without privileges, so it is set in a child that opens the company for itself.
    EXPECT_TRUE(test::succeeded(test::startProcess([&] {
        Company workstation(sample.installation(), sample.company().employer());
        ScriptedPrompter user;
        const FixedClock clock(january.lastDay());
        Batch batch(workstation, {january, january}, user, clock);
        batch.grouping = CommitGroup{.persons = 5, .time = std::chrono::hours(1)};
        // By default this signal ends the process. Ignored, it lets the write fail with an error
        // that the batch can report.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{room, room};
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool started = batch.startMonthEnd();
        while (!batch.atEnd())
            batch.step();
        // The child shares no memory with the test, so its messages come back in a file, which is
        // small enough to stay below the limit.
        writeFile(told, user.texts.join('|').toUtf8());
        return started && batch.isHalted() && !workstation.db().inTransaction();
    })));

    const QStringList texts = QString::fromUtf8(readFile(told)).split('|');
    // Splitting an empty text also gives one element, so it is the check of the beginning that
    // proves something was told.
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts.front().startsWith("Nincs elég hely a lemezen az adatbázis írásához"));
    const qint64 stored = sample.db().from<Berlist>().where(&Berlist::blt00, "01").count();
    EXPECT_GT(stored, 0);
    EXPECT_EQ(stored % 5, 0);                                                          // whole groups
    EXPECT_EQ(sample.db().from<Berall>().where(&Berall::ho_00, "01").count(), stored); // whole persons
    // The message must count everyone without a committed payslip, those of the undone group too:
    // of 12 payable with 5 stored it would name 7.
    const qint64 payable = std::ssize(Payable(sample.company(), january).employees());
    EXPECT_TRUE(texts.front().endsWith(QString("\n\nA bérszámfejtés leállt, %1 személy számfejtése elmaradt, "
                                               "korábbi adatai változatlanok.")
                                           .arg(payable - stored)));
}

struct MinimumWageRaise : BatchTest {
    MinimumWageRaise()
    {
        // The unstored copy is inserted as a second row, so January's parameters stay valid until
        // July.
        Zanparm july = unstoredCopy(first<Zanparm>());
        july.par_modat = {2025, 7, 1};
        july.par_minber = 348'800; // the old guaranteed minimum, which must not be raised once more
        // Odd on purpose of the rounding: for 4 of 8 hours it gives 500,000.5, which becomes
        // 500,001.
        july.par_garmin = 1'000'001;
        db().insert(july);
    }

    QString earning(const Number& pay, const Number& hours = 8, Date leaves = {})
    {
        return hire("Kiss Béla", [&](auto& e) { e.zan116 = pay, e.zan53 = hours, e.zan44 = leaves; }).zan11;
    }
    Number payOf(const QString& zan11) { return findEmployee(db(), zan11).value().zan116; }
    // An empty zan11 addresses every payable person, otherwise just that one. The tests accept
    // with answer 2 for all and with 3 for one person.
    QString raiseInAugust(int answer, const QString& zan11 = {})
    {
        raiseMinimumWages(test.company(), {ev, 8}, zan11, user.willChoose(answer));
        return user.lastText();
    }
};

TEST_F(MinimumWageRaise, TakesEveryPayableMinimumOnce)
{
    // The first is on the old minimum, the second on half of it for 4 hours, the third on half the
    // old guaranteed minimum. One forint above the minimum, or an exit before July, keeps the pay
    // as it is.
    const std::pair<QString, Number> expected[] = {
        {earning(290'800), 348'800},
        {earning(145'400, 4), 174'400},
        {earning(174'400, 4), 500'001},
        {earning(290'801), 290'801},
        {earning(290'800, 8, {2025, 6, 30}), 290'800},
    };
    raiseMinimumWages(test.company(), {ev, 7}, {}, user.willChoose(2));
    EXPECT_EQ(user.lastText(), "Sikerült 3 személy részére az alapbért módosítani");
    for (const auto& [zan11, pay] : expected)
        EXPECT_EQ(payOf(zan11), pay);
    const Zantovar raised = findEmployee(db(), expected[0].first).value();
    EXPECT_EQ(raised.zan63, 348'800);
    EXPECT_EQ(raised.zan115, Date(2025, 7, 1));

    // The three raised persons now carry the date of the July parameters, which are still the
    // valid ones in August, so a second raise is objected to.
    EXPECT_TRUE(raiseInAugust(2).contains(
        "(3 személynél), mint a\ntárgyhóra érvényes minimálbér/gar.bérminimum dátuma (2025.07.01)"));
    EXPECT_TRUE(raiseInAugust(3, raised.zan11).startsWith("Az alapbér dátuma nagyobb vagy egyenlő"));
    // The fixture's own employee earns 400,000, which is neither of the old minimums.
    EXPECT_TRUE(raiseInAugust(3, id).startsWith("Nem módosítható az alapbér"));
    raiseMinimumWages(test.company(), {ev, 1}, id, user);
    EXPECT_EQ(user.lastText(), "Ez a funkció csak évközi minimálbéremelésre használható");
}

TEST_F(MinimumWageRaise, AFailedStoreChangesNobody)
{
    const QString fits = earning(290'800);
    earning(348'800);
    Column narrow = db().column(&Zantovar::zan116);
    // Six digits hold 348,800 but not 1,000,001, so only the second person's raise cannot be
    // stored, and the first one's must be undone with it.
    narrow.width = 6;
    db().changeColumn("zantovar", narrow);

    raiseMinimumWages(test.company(), {ev, 7}, {}, user.willChoose(2));
    EXPECT_TRUE(user.lastText().startsWith("Nem sikerült 2 személy részére az alapbér módosítás mentése"));
    EXPECT_EQ(payOf(fits), 290'800);

    // Alone, the same person can be raised in the same narrow column, so it was the other's
    // failure that had held him back.
    raiseMinimumWages(test.company(), {ev, 7}, fits, user.willChoose(3));
    EXPECT_EQ(user.lastText(), "Sikerült Kiss Béla részére az alapbér módosítás mentése");
    EXPECT_EQ(payOf(fits), 348'800);
}

} // namespace
} // namespace zan::run
