/*
 * Drives the monthly entry form as a clerk does, by keys and named boxes, and checks the rows it
 * stores and, where pay matters, the payslip that PayrollRun makes from them. F2 starts a new
 * entry or saves the open one, F4 opens an entry for change or gives it up, F8 deletes and F9
 * prints. Answers to questions are queued on the scripted user before the key that raises them.
 * Days typed on one page limit what another accepts, because items, periods and payslip counters
 * share the working days of a month.
 */
#include "forms/entry/entry_form.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "kit/racs.h"
#include "payroll/rules/persons.h"
#include "payroll/run/payroll_run.h"
#include "rows/arfolyam.h"
#include "rows/beralk.h"
#include "rows/beregyeb.h"
#include "rows/bertel.h"
#include "rows/deviza.h"
#include "rows/zanszab.h"
#include "support/books.h"
#include "support/pdf_text.h"

#include <QDir>
#include <QHeaderView>
#include <QTableView>

namespace zan::entry {
namespace {

using namespace test;
namespace title = install::title;

// The values are the positions of the pages in the form, so their order matters. When the page of
// leaves is absent, Obligations moves down by one.
enum Page { Items, WorkingDays, Absences, Leaves, Obligations };

/// The form opens on February, which has 20 working days.
struct MonthlyEntry : testing::Test {
    // The window is activated because the tests send keys to it and ask which box has the focus.
    Window& open()
    {
        Window& form = workspace.open("zanber");
        form.resize(form.sizeHint());
        form.activateWindow();
        return form;
    }

    void turnTo(Window& form, Page page) { control<Pages>(form, "pages").setCurrent(page); }

    // Closes a month by its calendar row alone, behind the back of any form that is already open.
    void close(const QString& month)
    {
        db.setAll(db.from<Bernap>().where(&Bernap::honap, month), &Bernap::hozar, true);
    }

    // The item is paid in the month it belongs to, since ber10 and ber12 are equal; a test that
    // needs them to differ changes ber10 afterwards.
    Zanber addItem(const QString& personId, const QString& month, bool monthly, int title = title::bonus)
    {
        Zanber item = db.newRow<Zanber>();
        item.ber11 = personId;
        item.ber10 = item.ber12 = month;
        item.ber14 = 100'000;
        item.ber18 = monthly;
        item.ber27 = title;
        db.insert(item);
        return item;
    }

    // Needs at least one stored item, as back() of an empty vector is undefined.
    Zanber lastItem() { return db.from<Zanber>().all().back(); }

    /// Saves a new item of the title and days, or types them again into one that was refused, and gives the last
    /// message. An accepted one asks whether its days can be saved, which the clerk answers yes.
    QString record(Window& form, const QString& title, const QString& days, bool asked = false)
    {
        // In an open entry F2 would save, so it is pressed only to start one. This is what lets a
        // refused item be typed again in place.
        if (!form.isEditing())
            press(form, Qt::Key_F2);
        choose(form, "cboBer27", title);
        // The Enter ends the box, so the days are taken over before F2 saves.
        type(form, "txtBer29", days + "\n");
        // Queued only when a question is expected; an answer nobody asked for would stay in the
        // queue and show up in hasAnswersLeft().
        if (asked)
            user.willAnswer(Answer::Yes);
        press(form, Qt::Key_F2);
        return user.lastText();
    }
    Bernap calendarOf(const QString& month) { return db.from<Bernap>().where(&Bernap::honap, month).first().value(); }

    TestWorkspace workspace;
    Database& db = workspace.db();
    ScriptedPrompter& user = workspace.user;
    // The wage divides evenly by February's 20 working days: 348,000 / 20 = 17,400 a day, the rate
    // behind the sums below.
    Zantovar employee = workspace.data.addEmployee("Abonyi Elek", 348'000);
};

TEST_F(MonthlyEntry, OvertimeSickLeaveAndAnAbsenceReachThePayslip)
{
    workspace.data.addEmployee("Zalai Zita");
    Window& form = open();
    press(form, Qt::Key_F2);
    EXPECT_EQ(focusedName(form), "ber13");
    // Without a title the save is refused and the entry stays open, so the title can be chosen
    // right after.
    press(form, Qt::Key_F2);
    EXPECT_EQ(user.lastText(), "A kifizetés jogcímét megadni kötelező !");
    choose(form, "cboBer27", "túlóra");
    type(form, "txtMora", "10\n");
    picture(form, "zanber_items");
    press(form, Qt::Key_F2);
    EXPECT_EQ(lastItem().ber14, 30'000);
    EXPECT_EQ(shown(form, "txtHaviora"), "10,00");

    press(form, Qt::Key_F2);
    choose(form, "cboBer27", "betegszabadság");
    type(form, "txtBer29", "3\n");
    user.willAnswer(Answer::Yes);
    press(form, Qt::Key_F2);

    turnTo(form, WorkingDays);
    press(form, Qt::Key_F4);
    // One more than February's 20 working days: the value is refused and the cell keeps its 0.
    keys(form, "21\n");
    EXPECT_EQ(user.lastText(), "Értéke 0 és 20 között lehet !");
    EXPECT_EQ(shown(form, "blt27"), "0");
    // Two unpaid days and the three of sick leave saved above leave 20 - 2 - 3 = 15 days at the
    // full rate.
    keys(form, "2\n");
    EXPECT_EQ(shown(form, "txtBlt33"), "3");
    picture(form, "zanber_days");
    press(form, Qt::Key_F2);

    // 15 days of 17,400, three more at 70 %, and the overtime.
    run::PayrollRun(workspace.company(), {{2025, 2}, {2025, 2}}, user, workspace.today).runPerson(employee.zan11);
    // The sick leave is 3 * 17,400 * 0.7 = 36,540.
    EXPECT_EQ(findPayslip(db, employee.zan11, 2)->blt14, 261'000 + 36'540 + 30'000);
}

TEST_F(MonthlyEntry, UnpaidDaysTypedAfterARunCountInTheNext)
{
    // Runs February again for this person at each call, so the second figure shows what the later
    // entry did to an existing payslip.
    const auto pay = [this] {
        run::PayrollRun(workspace.company(), {{2025, 2}, {2025, 2}}, user, workspace.today).runPerson(employee.zan11);
        return findPayslip(db, employee.zan11, 2)->blt14;
    };
    EXPECT_EQ(pay(), 348'000);
    Window& form = open();
    turnTo(form, WorkingDays);
    press(form, Qt::Key_F4);
    keys(form, "2\n");
    press(form, Qt::Key_F2);
    EXPECT_EQ(pay(), 313'200); // 18 of the 20 working days at 17,400
}

TEST_F(MonthlyEntry, ASickLeaveAndALeaveRecordedAfterTheRunTakeTheRoomOfTheRunsBasePay)
{
    employee.zan126 = 10;
    employee.zan124 = 0;
    db.save(employee);
    // January has used up 8 days of leave (blt32) and 4 of sick leave (blt33), which the limits of
    // February have to take into account.
    Ledger(db).addPayslip(employee.zan11, 1, [](Berlist& january) {
        january.blt32 = 8;
        january.blt33 = 4;
    });
    const auto pay = [this] {
        run::PayrollRun(workspace.company(), {{2025, 2}, {2025, 2}}, user, workspace.today).runPerson(employee.zan11);
        return findPayslip(db, employee.zan11, 2)->blt14;
    };
    EXPECT_EQ(pay(), 348'000);

    // The certificate comes after the run, whose base pay holds the 20 working days.
    Window& form = open();
    // The 11 is the year's 15 days of sick leave less January's 4. Once 3 more are saved, 8
    // remain.
    EXPECT_EQ(record(form, "betegszabadság", "12"), "Ebben a hónapban legfeljebb  11 napra adható betegszabadság!");
    EXPECT_EQ(record(form, "betegszabadság", "3", true), "Menthető a betegszabadságra  3 nap?");
    EXPECT_FALSE(form.isEditing());
    // A second certificate of the month: the three days saved are the month's too.
    EXPECT_EQ(record(form, "betegszabadság", "9"), "Ebben a hónapban legfeljebb   8 napra adható betegszabadság!");
    // Gives up the refused item, so that the next record() starts a new one.
    press(form, Qt::Key_F4);
    EXPECT_FALSE(form.isEditing());
    // Eight of the ten days of leave were taken in January.
    EXPECT_EQ(record(form, "fizetett szabadság", "3"),
              "Ebben a hónapban legfeljebb   2 napra adható fizetett szabadság!");
    EXPECT_EQ(record(form, "fizetett szabadság", "2", true), "Menthető a fizetett szabadságra  2 nap?");
    EXPECT_FALSE(form.isEditing());
    // Read before the next run: saving the items has already brought the counters of the existing
    // payslip up to date.
    const Berlist counters = *findPayslip(db, employee.zan11, 2);
    EXPECT_EQ(std::pair(counters.blt32, counters.blt33), std::pair(Number(2), Number(3)));

    // 15 days of 17,400, three at 70 % and two of leave at the full rate.
    EXPECT_EQ(pay(), 261'000 + 36'540 + 34'800);
    // The second run must leave a single base pay of its own, cut from 20 days to 20 - 3 - 2 = 15,
    // instead of adding another beside the first.
    const std::vector<Zanber> basePay = db.from<Zanber>()
                                            .where(&Zanber::ber11, employee.zan11)
                                            .where(&Zanber::ber27, title::basePay)
                                            .where(&Zanber::ber24, true)
                                            .all();
    ASSERT_EQ(basePay.size(), 1u);
    EXPECT_EQ(std::pair(basePay[0].ber29, basePay[0].ber14), std::pair(Number(15), Number(261'000)));
    // Every queued Yes was used up, so each accepted item did ask its question.
    EXPECT_FALSE(user.hasAnswersLeft());
}

// Room in a month is what the days already held by items leave over, whoever entered them. In
// April the two holidays share the monthly wage with the working days: 348,000 / 22 is 15,818.18 a
// day, so 20 days round to 316,364 and 2 days to 31,636, together again 348,000.
TEST_F(MonthlyEntry, TheRunsBasePayThatTheClerkCutHoldsItsDaysAndASecondHolidayStaysRefused)
{
    // April has Good Friday and Easter Monday besides its 20 working days.
    const auto pay = [this](int month) {
        run::PayrollRun(workspace.company(), {{2025, month}, {2025, month}}, user, workspace.today)
            .runPerson(employee.zan11);
        return findPayslip(db, employee.zan11, month)->blt14;
    };
    EXPECT_EQ(pay(2), 348'000);
    EXPECT_EQ(pay(4), 348'000);
    Window& form = open();

    // The clerk cuts February's base pay to the 17 days worked: the sick leave has the 3 left.
    ASSERT_EQ(columnTexts(form, "items", 0).size(), 1);
    control<Racs>(form, "items").goTo(0, 0);
    press(form, Qt::Key_F4);
    type(form, "txtBer29", "17\n");
    press(form, Qt::Key_F2);
    ASSERT_FALSE(form.isEditing()) << qPrintable(user.lastText());
    // 20 - 17 leaves 3 days, so 4 are refused. Once the 3 are saved the month is full, and even
    // one day of leave finds no room.
    EXPECT_EQ(record(form, "betegszabadság", "4"), "Ebben a hónapban legfeljebb   3 napra adható betegszabadság!");
    EXPECT_EQ(record(form, "betegszabadság", "3", true), "Menthető a betegszabadságra  3 nap?");
    EXPECT_FALSE(form.isEditing());
    EXPECT_EQ(record(form, "fizetett szabadság", "1"),
              "Ebben a hónapban legfeljebb   0 napra adható fizetett szabadság!");
    press(form, Qt::Key_F4);
    // 17 days at 17,400 are 295,800, and 3 days at 70 % are 36,540.
    EXPECT_EQ(pay(2), 295'800 + 36'540);

    // April's holiday items are the run's: the clerk's own two fit, a third day does not.
    type(form, "spBer12", "04\n");
    EXPECT_EQ(record(form, "fizetett ünnep", "2", true), "Menthető a fizetett ünnepre 2 nap?");
    EXPECT_FALSE(form.isEditing());
    EXPECT_EQ(record(form, "fizetett ünnep", "1"), "Ebben a hónapban legfeljebb 2 fizetett ünnepnap van!");
    press(form, Qt::Key_F4);
    // 20 days of 348,000 / 22 and the two holidays priced alike.
    EXPECT_EQ(pay(4), 316'364 + 31'636);
    EXPECT_FALSE(user.hasAnswersLeft());
}

TEST_F(MonthlyEntry, EnterAfterTheEndDayReachesTheKindOnBothPeriodPages)
{
    // Two digits move on by themselves; the clerk's Enter after them ends the day, and moves no further.
    for (const Page page : {Leaves, Absences}) {
        for (const char* typed : {"3\n5\n", "03\n05\n"}) {
            SCOPED_TRACE(QString("%1 %2").arg(page).arg(typed).toStdString());
            Window& form = open();
            turnTo(form, page);
            press(form, Qt::Key_F2);
            keys(form, typed);
            EXPECT_EQ(focusedName(form), "cboZan67");
            keys(form, "\n");
            EXPECT_EQ(focusedName(form), "txtJegyzet");
            // Escape in an open entry raises a question. The form is opened anew in each of the
            // four rounds, so none of them builds on an earlier entry.
            user.willAnswer(Answer::No);
            press(form, Qt::Key_Escape);
        }
    }
}

TEST_F(MonthlyEntry, AnEmptyPeriodPageHasNothingToDelete)
{
    Window& form = open();
    for (const Page page : {Absences, Leaves}) {
        SCOPED_TRACE(page);
        turnTo(form, page);
        EXPECT_FALSE(isPressable(form, "cmdDelete"));
        press(form, Qt::Key_F2);
        // The four digits are a start and an end day, here 3 to 4 and 10 to 11 February. The
        // periods must not overlap, since an absence and a leave may not share a day.
        keys(form, page == Absences ? "0304" : "1011");
        press(form, Qt::Key_F2);
        EXPECT_FALSE(form.isEditing()) << qPrintable(user.lastText());
        EXPECT_TRUE(isPressable(form, "cmdDelete"));
    }
}

TEST_F(MonthlyEntry, PeriodsAreTypedAsDaysAndARefusalKeepsThem)
{
    Window& form = open();
    turnTo(form, Leaves);
    press(form, Qt::Key_F4);
    // There is no row yet, so F4 has nothing to open.
    EXPECT_EQ(user.lastText(), "Nincs mit módosítani !");
    press(form, Qt::Key_F2);
    // Two digits fill a day box and move on, so four digits fill both and land on the kind.
    keys(form, "0307");
    EXPECT_EQ(focusedName(form), "cboZan67");
    press(form, Qt::Key_F2);
    EXPECT_EQ(columnTexts(form, "zanszab", 1), QStringList{"2025.02.07"});

    turnTo(form, Absences);
    press(form, Qt::Key_F2);
    // February 2025 has no 30th, so the focus stays on the start day and does not move on.
    keys(form, "30");
    EXPECT_EQ(focusedName(form), "txtTol");
    // 7 to 12 February shares the 7th with the leave of 3 to 7 saved above.
    type(form, "txtTol", "0712");
    type(form, "txtJegyzet", "igazolással");
    press(form, Qt::Key_F2);
    EXPECT_EQ(user.lastText(), "Erre az időszakra már van szabadság felvéve!");
    picture(form, "zanber_absences");
    // Only the start is typed again. The stored row must still have the end day and the note
    // entered before the refusal.
    type(form, "txtTol", "10");
    press(form, Qt::Key_F2);
    const Zantavol stored = absencesOf(db, employee.zan11, 2025, 2).at(0);
    EXPECT_EQ(std::tuple(stored.zan65, stored.zan66, stored.zan139),
              std::tuple(Date(2025, 2, 10), Date(2025, 2, 12), "igazolással"));

    press(form, Qt::Key_F2);
    // The new row gets no start day, so saving drops it quietly and the earlier absence remains
    // the only one.
    keys(form, "\n");
    press(form, Qt::Key_F2);
    EXPECT_FALSE(form.isEditing());
    EXPECT_EQ(db.from<Zantavol>().count(), 1) << "a row without a start is dropped";
    user.willAnswer(Answer::Yes);
    press(form, Qt::Key_F8);
    EXPECT_EQ(db.from<Zantavol>().count(), 0);
}

TEST_F(MonthlyEntry, ALeaveCountsTheWorkingDaysOfTheCalendarAndKeepsWithinTheQuotaLeft)
{
    // Ten days of leave for the year; April takes 2 of them first, so February may have 8.
    employee.zan126 = 10;
    employee.zan124 = 0;
    db.save(employee);
    Window& form = open();
    type(form, "spBer12", "04\n");
    turnTo(form, Leaves);
    press(form, Qt::Key_F2);
    keys(form, "1722"); // Thursday to Tuesday over Good Friday, the weekend and Easter Monday
    press(form, Qt::Key_F2);
    ASSERT_FALSE(form.isEditing()) << qPrintable(user.lastText());
    // Of the six days only Thursday the 17th and Tuesday the 22nd are working days.
    EXPECT_EQ(findPayslip(db, employee.zan11, 4)->blt32, 2);

    type(form, "spBer12", "02\n");
    press(form, Qt::Key_F2);
    // 3 to 21 February holds 15 working days, more than the 8 left.
    keys(form, "0321");
    // Empties the list of messages, so that the refusal can be checked as the only one.
    user.takeTexts();
    press(form, Qt::Key_F2);
    ASSERT_TRUE(form.isEditing());
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(std::pair(user.messages[0].text, user.messages[0].icon),
              std::pair(QString("Értéke  0 és  8 között lehet !"), Icon::Information));
    picture(form, "zanber_leave_over_quota");
    // 3 to 12 February has 5 + 3 = 8 working days, exactly the limit, which is still accepted.
    type(form, "txtIg", "12");
    press(form, Qt::Key_F2);
    ASSERT_FALSE(form.isEditing()) << qPrintable(user.lastText());
    EXPECT_EQ(findPayslip(db, employee.zan11, 2)->blt32, 8);
}

TEST_F(MonthlyEntry, BothDaysOfAPeriodAreShownWithTwoDigits)
{
    Window& form = open();
    for (const auto& [page, typed, shownDays] :
         {std::tuple(Absences, "3\n5\n", "03-05"), {Leaves, "7\n9\n", "07-09"}}) {
        SCOPED_TRACE(page);
        turnTo(form, page);
        press(form, Qt::Key_F2);
        // The Enter after a single digit ends the day, and the box has to fill it up to two
        // digits.
        keys(form, typed);
        EXPECT_EQ(shown(form, "txtTol") + '-' + shown(form, "txtIg"), shownDays);
        press(form, Qt::Key_F2);
        EXPECT_FALSE(form.isEditing()) << qPrintable(user.lastText());
    }
}

TEST_F(MonthlyEntry, TheMonthsAreTheFormsOwnAndGuideTheLists)
{
    Zantovar leaver = workspace.data.plainEmployee("Kilépő Kata");
    // Leaves in February, so in March the monthly list no longer has this person while the
    // occasional one still does.
    leaver.zan44 = {2025, 2, 15};
    db.insert(leaver);
    close("01");
    // Makes the leaver the current person before the form opens, so that the change to March has
    // to take that person off the list.
    workspace.state().cAzon = leaver.zan11;
    Window& form = open();
    // The month of the program is changed behind the form. The form must not follow it, and typing
    // its own month must write that one back.
    workspace.state().ho = 9;

    type(form, "spBer12", "03\n");
    EXPECT_EQ(workspace.ho(), 3);
    EXPECT_EQ(columnTexts(form, "employees", 1), QStringList{"Abonyi Elek"});
    EXPECT_FALSE(isPressable(form, "cmdAdd")) << "nobody takes the leaver's place";
    choose(form, "optHavi", "Eseti kifizetés");
    EXPECT_EQ(columnTexts(form, "employees", 1).size(), 2);

    // January is closed, so it can be looked at but not paid in: spBer10 stays on February, and
    // starting a new item brings spBer12 back to February.
    type(form, "spBer12", "01\n");
    EXPECT_EQ(shown(form, "spBer10"), "02");
    press(form, Qt::Key_F2);
    EXPECT_EQ(shown(form, "spBer12"), "02");
    EXPECT_EQ(columnTexts(form, "items", 8), QStringList{"02"});
}

TEST_F(MonthlyEntry, APayslipRowChosenInTheGridSetsTheMonth)
{
    for (const char* month : {"01", "03"}) {
        Berlist payslip;
        payslip.blt11 = employee.zan11;
        payslip.blt00 = payslip.blt10 = month;
        // Far more leave than anyone has, so that the walk through the row below passes an
        // overdrawn value.
        payslip.blt32 = 40;
        db.insert(payslip);
    }
    close("01");
    Window& form = open();
    // Turns to the page of working days, where the payslip rows stand.
    press(form, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(shown(form, "spBer12"), "02");
    press(form, Qt::Key_Down);
    EXPECT_EQ(shown(form, "spBer12"), "01");
    press(form, Qt::Key_F4);
    EXPECT_EQ(user.takeTexts(), QStringList{closedMonthText});

    press(form, Qt::Key_Down);
    press(form, Qt::Key_F4);
    // The 1 goes into blt27 and the Enters lead on past the overdrawn blt32, which must not hold
    // the clerk up.
    keys(form, "1\n\n\n");
    EXPECT_EQ(focusedName(form), "blt33") << "an overdrawn leave can be left as it is";
    press(form, Qt::Key_F2);
    EXPECT_EQ(findPayslip(db, employee.zan11, 3)->blt27, 1);
}

TEST_F(MonthlyEntry, DaysTypedWhileAPayrollRunMakesTheMonthsRowGoOntoThatRow)
{
    Window& form = open();
    turnTo(form, WorkingDays);
    press(form, Qt::Key_F4);
    keys(form, "2\n");
    // The clerk's entry began when the month had no payslip. This run inserts one before the clerk
    // saves.
    run::PayrollRun(workspace.company(), {{2025, 2}, {2025, 2}}, user, workspace.today).runPerson(employee.zan11);
    // The first save stores nothing: it tells of the change and shows the row of the run with the
    // typed 2 laid over it. The second save, made with that in view, goes through.
    press(form, Qt::Key_F2);
    ASSERT_TRUE(form.isEditing());
    ASSERT_FALSE(user.messages.empty());
    EXPECT_EQ(std::pair(user.messages.back().text, user.messages.back().icon),
              std::pair(QString(changedMeanwhileText), Icon::Exclamation));
    EXPECT_EQ(columnTexts(form, "payslips", 0) + columnTexts(form, "payslips", 1), QStringList({"02", "2"}));
    press(form, Qt::Key_F2);
    EXPECT_FALSE(form.isEditing());

    const std::vector<Berlist> rows = db.from<Berlist>().where(&Berlist::blt11, employee.zan11).all();
    // A single row must remain. It has the clerk's unpaid days beside the 348,000 of the run,
    // which was priced before those days were known.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::pair(rows[0].blt27, rows[0].blt14), std::pair(Number(2), Number(348'000)));
    EXPECT_EQ(shown(form, "txtBlt27"), "2");
}

TEST_F(MonthlyEntry, DaysTypedWhileAnotherClerkStoresTheMonthsRowShowThatRowBeforeTheyAreSaved)
{
    Window& form = open();
    turnTo(form, WorkingDays);
    press(form, Qt::Key_F4);
    keys(form, "2\n");
    // Another clerk's row for the same person and month, with 3 days of sick leave that this form
    // has not seen.
    Berlist other;
    other.blt11 = employee.zan11;
    other.blt00 = other.blt10 = "02";
    other.blt33 = 3;
    db.insert(other);
    press(form, Qt::Key_F2);
    ASSERT_TRUE(form.isEditing());
    EXPECT_EQ(user.lastText(), changedMeanwhileText);
    picture(form, "zanber_days_changed_meanwhile");
    EXPECT_EQ(columnTexts(form, "payslips", 1) + columnTexts(form, "payslips", 4), QStringList({"2", "3"}));
    // The typed 2 and the other clerk's 3 stand side by side, so neither is lost by the second
    // save.
    EXPECT_EQ(std::pair(shown(form, "txtBlt27"), shown(form, "txtBlt33")), std::pair(QString("2"), QString("3")));
    press(form, Qt::Key_F2);
    EXPECT_FALSE(form.isEditing());
    const std::vector<Berlist> rows = db.from<Berlist>().where(&Berlist::blt11, employee.zan11).all();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::pair(rows[0].blt27, rows[0].blt33), std::pair(Number(2), Number(3)));
}

TEST_F(MonthlyEntry, AMonthClosedMeanwhileTakesNoChange)
{
    addItem(employee.zan11, "02", true);
    Window& form = open();
    press(form, Qt::Key_F4);
    type(form, "ber14", "5\n");
    // Closed while the entry is open, so the check has to be made at the time of saving and not
    // just when the edit begins.
    close("02");
    press(form, Qt::Key_F2);
    EXPECT_EQ(user.lastText(), closedMonthText);
    EXPECT_TRUE(form.isEditing());
    // Giving up the entry restores the stored amount and makes the form read the calendar again:
    // the item is locked, and the payment month moves on to March.
    press(form, Qt::Key_F4);
    EXPECT_EQ(lastItem().ber14, 100'000);
    EXPECT_FALSE(isPressable(form, "cmdEdit"));
    EXPECT_FALSE(isPressable(form, "cmdDelete"));
    EXPECT_EQ(shown(form, "spBer10"), "03");
}

TEST_F(MonthlyEntry, PrintingDoesNotSettleAnItemWhoseMonthWasClosedMeanwhile)
{
    const Zanber posted = addItem(employee.zan11, "02", false);
    Window& form = open();
    choose(form, "optHavi", "Eseti kifizetés");
    // The form has already shown the item as one of an open month, so printing has to look at the
    // calendar again.
    close("02");
    press(form, Qt::Key_F9);
    EXPECT_TRUE(sameValues(lastItem(), posted));
    // No Beralk row may come from printing, and the item keeps the values it was posted with.
    EXPECT_FALSE(db.from<Beralk>().exists());
}

TEST_F(MonthlyEntry, PrintingFromAnOpenItemLeavesTheItemsOfAClosedMonthAlone)
{
    const Zanber closedItem = addItem(employee.zan11, "02", false);
    Zanber openItem = addItem(employee.zan11, "02", false, title::rent);
    // Both items belong to February, but this one is paid in March, which is open. It is ber10
    // that decides whether an item is closed.
    openItem.ber10 = "03";
    db.save(openItem);
    close("02");
    Window& form = open();
    choose(form, "optHavi", "Eseti kifizetés");
    // The list starts on the closed item, which cannot be printed; the second row has to be chosen
    // first.
    EXPECT_FALSE(isPressable(form, "cmdPrint"));
    control<Racs>(form, "items").goTo(1, 0);
    ASSERT_TRUE(isPressable(form, "cmdPrint"));
    press(form, Qt::Key_F9);
    const std::vector<Zanber> items = db.from<Zanber>().all();
    EXPECT_TRUE(sameValues(items.at(0), closedItem));
    EXPECT_TRUE(sameValues(items.at(1), openItem));
    EXPECT_FALSE(db.from<Beralk>().exists());
    // The sheet is printed all the same, and only once.
    EXPECT_TRUE(QDir(workspace.pdfFolder()).entryList({"zanber2e*"}).size() == 1);
}

/// Enter through every box of a stored item, as a user does who only looks, changes nothing.
TEST_F(MonthlyEntry, WalkingThroughAStoredItemWithEnterLeavesItAsItWasPriced)
{
    // Two items whose amounts cannot be found again from the title's defaults: overtime at a
    // percent typed by hand, and a base pay whose amount was typed over. A box that priced again
    // on Enter would change one of them.
    Window& form = open();
    press(form, Qt::Key_F2);
    choose(form, "cboBer27", "túlóra");
    type(form, "txtMora", "10\n");
    type(form, "txtTulpot", "200\n");
    press(form, Qt::Key_F2);
    const Zanber overtime = lastItem();
    EXPECT_GT(overtime.ber14, 30'000); // 10 hours at the title's own percent

    press(form, Qt::Key_F2);
    choose(form, "cboBer27", "alapbér");
    type(form, "txtBer29", "10\n");
    type(form, "ber14", "123456\n"); // typed over what the days gave
    press(form, Qt::Key_F2);
    const Zanber typedOver = lastItem();
    ASSERT_EQ(typedOver.ber14, 123'456);

    for (const Zanber& item : {overtime, typedOver}) {
        const int row = item.recno == overtime.recno ? 0 : 1;
        control<Racs>(form, "items").goTo(row, 0);
        press(form, Qt::Key_F4);
        QStringList walked;
        // Ends at the button behind the last box. A box seen before or the limit of 40 also ends
        // it, so that a circle of focus cannot hang the test.
        while (walked.size() < 40 && focusedName(form) != "cmdAdd" && !walked.contains(focusedName(form))) {
            walked << focusedName(form);
            press(form, Qt::Key_Return);
        }
        // Makes sure the boxes that take part in the pricing were really walked through; otherwise
        // an unchanged item would prove nothing.
        for (const char* box : {"txtBer29", "txtTelnap", "txtMora", "txtTulpot"})
            EXPECT_TRUE(walked.contains(box)) << box << walked.join(' ').toStdString();
        press(form, Qt::Key_F2);
        EXPECT_FALSE(form.isEditing());
        const Zanber stored = db.from<Zanber>().whereRecno(item.recno).first().value();
        EXPECT_TRUE(sameValues(stored, item)) << stored.ber14.toString().toStdString();
    }
}

TEST(MonthlyEntryFrom2026, AChangedInputIsPricedAtThePercentTheItemWasPricedAt)
{
    TestWorkspace workspace(2026);
    workspace.data.addEmployee("Abonyi Elek", 348'000);
    Window& form = workspace.open("zanber");
    form.resize(form.sizeHint());
    form.activateWindow();
    const auto lastItem = [&workspace] { return workspace.db().from<Zanber>().all().back(); };
    const auto addOvertime = [&](const QString& hours) {
        press(form, Qt::Key_F2);
        choose(form, "cboBer27", "túlóra");
        type(form, "txtMora", hours + '\n');
        type(form, "txtTulpot", "200\n");
        press(form, Qt::Key_F2);
        return lastItem();
    };
    // Typed with 12 hours from the start, this item is the measure for the one that is changed
    // from 10 hours to 12.
    const Zanber twelveHours = addOvertime("12");
    EXPECT_EQ(twelveHours.ber52, 200);
    addOvertime("10");

    press(form, Qt::Key_F4);
    EXPECT_EQ(shown(form, "txtTulpot"), "200%");
    type(form, "txtMora", "12\n");
    press(form, Qt::Key_F2);
    // Equal amounts mean that the stored 200 % was used again, not the percent that belongs to the
    // title.
    EXPECT_EQ(lastItem().ber14, twelveHours.ber14);
    EXPECT_EQ(lastItem().ber52, 200);
}

TEST(MonthlyEntryOfEveryYear, AnOvertimeItemKeepsItsPercentWhenItsHoursChange)
{
    // An hourly wage of 2,000: 20 hours at 200 % are 80,000; 10 hours at the same percent 40,000, where the title's
    // own 150 % would give 30,000.
    for (const int year : {2025, 2026}) {
        SCOPED_TRACE(year);
        TestWorkspace workspace(year);
        Zantovar employee = workspace.data.plainEmployee("Órabéres Olga", 2'000);
        employee.zan134 = PayForm::Hourly;
        workspace.db().insert(employee);
        Window& form = workspace.open("zanber");
        form.resize(form.sizeHint());
        form.activateWindow();
        const auto item = [&workspace] { return workspace.db().from<Zanber>().all().back(); };

        press(form, Qt::Key_F2);
        choose(form, "cboBer27", "túlóra");
        type(form, "txtMora", "20\n");
        type(form, "txtTulpot", "200\n");
        press(form, Qt::Key_F2);
        EXPECT_EQ(item().ber14, 80'000);

        // The box shows the stored percent on opening, and only the hours are typed, so the price
        // must follow from both.
        press(form, Qt::Key_F4);
        EXPECT_EQ(shown(form, "txtTulpot"), "200%");
        type(form, "txtMora", "10\n");
        press(form, Qt::Key_F2);
        EXPECT_EQ(item().ber14, 40'000);
        EXPECT_EQ(item().ber52, 200);
    }
}

TEST_F(MonthlyEntry, LeavingTheDaysOrHoursOfAnOccasionalItemKeepsItFromTheNextMonth)
{
    Window& form = open();
    choose(form, "optHavi", "Eseti kifizetés");
    press(form, Qt::Key_F2);
    choose(form, "cboBer27", "alapbér");
    type(form, "txtBer29", "10\n");
    // Leaving the days box has already priced the item, before it is saved.
    EXPECT_GT(control(form, "ber14").number(), 0);
    type(form, "txtMora", "8\n");
    press(form, Qt::Key_F2);
    // An occasional item must not be marked for carrying over, nor may the clerk be told that it
    // is copied ("átmásolódik").
    EXPECT_FALSE(lastItem().ber23);
    EXPECT_TRUE(user.notices.filter("átmásolódik").isEmpty());
}

TEST_F(MonthlyEntry, AnOpenMonthBeforeAClosedOneIsLockedToo)
{
    addItem(employee.zan11, "02", true);
    // February itself stays open here; March being closed is enough to lock it.
    close("03");
    Window& form = open();
    press(form, Qt::Key_F4);
    type(form, "ber14", "5\n");
    EXPECT_EQ(user.notices, QStringList{closedMonthText});
    // The amount is shown with non-breaking spaces between the thousands, which have to go before
    // comparing.
    EXPECT_EQ(shown(form, "ber14").remove(QChar::Nbsp), "100000");
    EXPECT_FALSE(control(form, "cboBer27").takesInput());
    press(form, Qt::Key_F4);
    // A Yes is ready in case the deletion asks, yet the item must still be there afterwards.
    user.willAnswer(Answer::Yes);
    press(form, Qt::Key_F8);
    EXPECT_EQ(db.from<Zanber>().count(), 1);
}

TEST_F(MonthlyEntry, DoesNotOpenWithoutAnOpenMonth)
{
    // Closing December locks the months before it as well, so none is left to record in.
    close("12");
    // openForm is used here instead of open(), because the form is expected not to appear.
    workspace.openForm("zanber");
    EXPECT_FALSE(workspace.isOpen("zanber"));
    EXPECT_EQ(user.lastText(), "A 12.hónap már le van zárva, rögzítés csak nyitott hónapra lehetséges!");
}

TEST_F(MonthlyEntry, AContractorsFeeIsEnteredPrintedAndDeleted)
{
    const Zanalk contractor = workspace.data.addContractor();
    // An earlier payment of the same contractor. It has to appear on the printed sheet and outlive
    // the deletion of the new fee.
    Beralk january;
    january.all11 = contractor.alk11;
    january.ho_00 = "01";
    january.ho_23 = 7'777;
    db.insert(january);
    Window& form = open();
    choose(form, "optÁllandó", "Megbízott");
    press(form, Qt::Key_F2);
    keys(form, "2500000101\n200000\n");
    choose(form, "cboBer27", "megbízási díj");
    type(form, "txtBer29", "5\n");
    // The year of the workspace is 2025, so a date in 2024 is refused and the box is typed again.
    type(form, "txtBer43", "2024.02.03\n");
    EXPECT_EQ(user.lastText(), "Csak tárgyévi időszak adható meg");
    type(form, "txtBer43", "2025.02.03\n");
    type(form, "txtBer44", "2025.02.07\n");
    EXPECT_EQ(focusedName(form), "cmdAdd");
    picture(form, "zanber_contractor");
    press(form, Qt::Key_F2);
    const Zanber fee = lastItem();
    // The advance in ber20 is 15 % of the fee: 200,000 * 0.15 = 30,000.
    EXPECT_EQ(std::tuple(fee.ber11, fee.ber13, fee.ber18, fee.ber20, fee.ber29),
              std::tuple(contractor.alk11, "2500000101", false, 30'000, 5));

    press(form, Qt::Key_F9);
    const QString pdf = QDir(workspace.pdfFolder()).entryInfoList({"zanber2e*"}).value(0).filePath();
    // 200,000 less the advance of 30,000 and less 37,000 leaves 133,000; the 7,777 comes from
    // January's row.
    for (const char* text : {"Megbízási díj egyéni jegyzéke", "Megbízott Miklós", "37 000", "133 000", "7 777"})
        EXPECT_TRUE(pdfText(pdf).contains(text)) << text;

    user.willAnswer(Answer::Yes);
    press(form, Qt::Key_F8);
    // The sum is January's alone again, so deleting the fee also took away what its printing had
    // stored.
    EXPECT_EQ(db.from<Beralk>().sum(&Beralk::ho_23), 7'777);
}

TEST_F(MonthlyEntry, SmallAmountsArePrintedAsTheyStand)
{
    Zanber item = addItem(employee.zan11, "02", false);
    item.ber21 = true;
    item.ber20 = 1'000;
    db.save(item);
    Window& form = open();
    choose(form, "optHavi", "Eseti kifizetés");
    press(form, Qt::Key_F9);
    const QString pdf = QDir(workspace.pdfFolder()).entryInfoList({"zanber3e*"}).value(0).filePath();
    // 100,000 less the 1,000 of ber20 is 99,000.
    EXPECT_TRUE(pdfText(pdf).contains("100 000 1 000 99 000"));
    EXPECT_FALSE(db.from<Beralk>().exists());
}

TEST_F(MonthlyEntry, TheListFollowsAnItemThatChangesItsKindOrMonth)
{
    addItem(employee.zan11, "02", true);
    // The dividend is the item that changes its kind below, from monthly to occasional and back.
    addItem(employee.zan11, "02", true, title::dividend);
    Zanalk casual = workspace.data.addContractor();
    casual.alk28 = "60";
    db.save(casual);
    Window& form = open();
    press(form, Qt::Key_F4);
    user.willChoose(2);
    doubleClick(form, "optHavi");
    press(form, Qt::Key_F2);
    // The occasional list now holds the changed item alone, with 15 % of its 100,000 in this
    // column.
    EXPECT_EQ(columnTexts(form, "items", 5), QStringList{"15\u00a0000"});

    choose(form, "optHavi", "Havi bértétel");
    press(form, Qt::Key_F4);
    user.willAnswer(Answer::Yes);
    press(form, Qt::Key_F2);
    // Back among the monthly items the list has both again, and the form stays on the one that was
    // moved.
    EXPECT_EQ(columnTexts(form, "items", 0).size(), 2);
    EXPECT_EQ(shown(form, "cboBer27"), "osztalék");

    choose(form, "optÁllandó", "Megbízott");
    press(form, Qt::Key_F2);
    choose(form, "cboBer27", "egyszerűsített");
    // The days lie in March while the form stands on February. On saving, the item takes its
    // months from these dates, the form follows it there, and the days are counted as 2.
    type(form, "txtBer43", "2025.03.03\n");
    type(form, "txtBer44", "2025.03.04\n");
    picture(form, "zanber_casual");
    user.willAnswer(Answer::Yes);
    press(form, Qt::Key_F2);
    EXPECT_EQ(std::tuple(lastItem().ber12, lastItem().ber10, lastItem().ber49), std::tuple("03", "03", 1));
    EXPECT_EQ(shown(form, "spBer12"), "03");
    EXPECT_EQ(shown(form, "txtBer29"), "2");
}

TEST_F(MonthlyEntry, HoursInACurrencyArePricedAtTheMiddleOfTheMonth)
{
    // The workspace does not come with these tables and columns, so they are added before the form
    // opens.
    db.createTable(Deviza::rowType().table());
    db.createTable(Arfolyam::rowType().table());
    for (const ColumnRef column : std::initializer_list<ColumnRef>{&Zanber::ber32, &Zanber::ber33, &Zanber::ber34})
        db.addColumn("zanber", column.declared());
    Deviza euro;
    euro.devizanem = "EUR";
    db.insert(euro);
    // Two neighbouring days with different rates: only the 15th gives the expected amount, while
    // the 16th would give 22,525.
    for (const auto& [day, forints] : {std::pair(15, 401.5_n), std::pair(16, 500_n)}) {
        Arfolyam rate;
        rate.devizanem = "EUR";
        rate.arfo_datum = {2025, 2, day};
        rate.set("árfolyam", forints);
        db.insert(rate);
    }
    addItem(employee.zan11, "02", false, title::overtime);
    Window& form = open();
    choose(form, "optHavi", "Eseti kifizetés");
    press(form, Qt::Key_F4);
    choose(form, "cboDeviza", "EUR");
    type(form, "txtMora", "3\n");
    type(form, "txtBer33", "10,01\n");
    picture(form, "zanber_currency");
    press(form, Qt::Key_F2);
    // 3 hours at 10.01 and 150 % are 45.045, rounded to 45.05; times 401.5 that is 18,087.575,
    // rounded to 18,088. The rounded currency amount is the one multiplied: the unrounded one
    // would end at 18,086.
    EXPECT_EQ(std::pair(lastItem().ber34, lastItem().ber14), std::pair(45.05_n, 18'088_n));
}

TEST_F(MonthlyEntry, TheAttendanceSheetGivesDaysAndHours)
{
    addItem(employee.zan11, "02", true, title::basePay);
    Window& form = open();
    inNextDialog([&](QWidget& sheet) {
        keys(sheet, "\n");
        EXPECT_EQ(user.lastText(), "Nincs kitöltve");
        // The 8 hours are accepted and the 4 is refused as a shift number, so the box is typed
        // again below with a 2.
        keys(sheet, "8\n4\n");
        EXPECT_EQ(user.lastText(), "Hibás műszakszám");
        // The 7,5 has no Enter after it and must still count when Escape closes the sheet.
        type(sheet, "tel17", "2\n0\n\n7,5");
        picture(sheet, "zanber_attendance");
        press(sheet, Qt::Key_Escape);
    });
    click(form, "cmdÓra");
    // The item was not open for change, so the sheet keeps its days but the item's hours stay
    // untouched.
    EXPECT_EQ(lastItem().ber31, 0);

    // With the item open, closing the sheet brings over its totals: 2 days and 8 + 7.5 = 15.5
    // hours. The amount stays at 100,000.
    press(form, Qt::Key_F4);
    inNextDialog([](QWidget& sheet) { press(sheet, Qt::Key_Escape); });
    click(form, "cmdÓra");
    press(form, Qt::Key_F2);
    // One row for each of February's 20 working days, filled in or not.
    EXPECT_EQ(db.from<Bertel>().count(), 20);
    EXPECT_EQ(std::tuple(lastItem().ber29, lastItem().ber31, lastItem().ber14), std::tuple(2, 15.5_n, 100'000));
}

TEST_F(MonthlyEntry, TheAttendanceSheetOfAClosedMonthIsNotMade)
{
    addItem(employee.zan11, "02", true, title::basePay);
    close("02");
    Window& form = open();
    click(form, "cmdÓra");
    EXPECT_EQ(user.lastText(), closedMonthText);
    // The refusal comes before any row of the sheet is made.
    EXPECT_FALSE(db.from<Bertel>().exists());
}

TEST_F(MonthlyEntry, ObligationsAreTypedOrComeFromVouchers)
{
    close("01");
    Window& form = open();
    turnTo(form, Obligations);
    EXPECT_FALSE(isPressable(form, "cmdAdd"));
    press(form, Qt::Key_F4);
    // The typed amount goes into ho_04 of February. The next one is aimed at January, which is
    // closed, and is refused.
    keys(form, "1500\n");
    press(form, Qt::Key_Up);
    keys(form, "7\n");
    EXPECT_EQ(user.lastText(), closedMonthText);
    press(form, Qt::Key_Down);
    press(form, Qt::Key_F2);
    picture(form, "zanber_obligations");
    // 1,500 is 15 % of 10,000, and 13 % of the same base is 1,300.
    EXPECT_EQ(calendarOf("02").ho_06, 1'300);

    inNextDialog([](QWidget& window) { press(window, Qt::Key_Escape); });
    child<QTableView>(form, "obligations").horizontalHeader()->sectionDoubleClicked(0);
    // Looking into the window without recording a voucher must leave the typed amount in place.
    EXPECT_EQ(calendarOf("02").ho_04, 1'500);

    inNextDialog([&](QWidget& window) {
        EXPECT_EQ(window.windowTitle(), "2025.02. havi egyéb kötelezettségek bizonylati adatainak rögzítése");
        press(window, Qt::Key_F2);
        keys(window, "SZ-1\n\n");
        // The voucher is not complete yet, so Escape does not close the window but names the
        // missing box, and typing goes on there.
        press(window, Qt::Key_Escape);
        EXPECT_EQ(user.lastText(), "Nincs kitöltve");
        keys(window, "vacsora\nr\n100000");
        press(window, Qt::Key_F2);
        picture(window, "zanber_vouchers");
        press(window, Qt::Key_Escape);
    });
    click(form, "cmdVouchers");
    EXPECT_EQ(db.from<Beregyeb>().values(&Beregyeb::egy06), std::vector<Value>{15'340});
    const Bernap month = calendarOf("02");
    // 100,000 * 1.18 = 118,000 is the base: 15 % of it is 17,700 and 13 % is 15,340. The sums from
    // vouchers take the place of the 1,500 typed by hand, so ho_04 is 0 now.
    EXPECT_EQ(std::tuple(month.ho_04, month.ho_05, month.ho_06), std::tuple(0, 17'700, 15'340));

    inNextDialog([](QWidget& window) {
        press(window, Qt::Key_F8);
        press(window, Qt::Key_Escape);
    });
    click(form, "cmdVouchers");
    // Without its only voucher the month has no sum left.
    EXPECT_EQ(calendarOf("02").ho_05, 0);
}

TEST_F(MonthlyEntry, WorksWithoutItsOptionalTablesAndOpensATitlesSettings)
{
    // Dropped before the form opens, because it is built without the parts that need them.
    for (const char* table : {"zanszab", "beregyeb", "bertel"})
        db.dropTable(table);
    Window& form = open();
    // With zanszab gone there is no page of leaves, so the obligations stand one place earlier.
    turnTo(form, Page(Obligations - 1));
    press(form, Qt::Key_F2);
    choose(form, "cboBer27", "alapbér");
    click(form, "cmdÓra");
    EXPECT_EQ(user.lastText(), "Havi jelenléti ívet csak az alapbér jogcíméhez lehet rögzíteni");

    click(form, "cmdJogcím");
    QWidget& titles = workspace.openWindow("berjogcm");
    EXPECT_EQ(titles.windowTitle(), "Alapbér jogcím beállításai");
    // The window of titles is narrowed to the one chosen in the item.
    EXPECT_EQ(dynamic_cast<DataForm&>(titles).mainRows().count(), 1);
}

TEST(MonthlyEntryOfAnEarlyYear, TakesAnItemInCalculatorBoxes)
{
    TestWorkspace workspace(2011);
    workspace.company().setSwitches({.korvet = true});
    workspace.data.addEmployee("Abonyi Elek", 200'000);
    // The clock stands in January 2012 while the books are those of 2011, so the entry falls into
    // the last month of that year.
    workspace.today = FixedClock(Date(2012, 1, 5));
    Window& form = workspace.open("zanber");
    press(form, Qt::Key_F2);
    choose(form, "cboBer27", "alapbér");
    type(form, "txtBer29", "21\n");
    press(form, Qt::Key_F2);
    const Zanber item = workspace.db().from<Zanber>().first().value();
    // 21 days are the whole of December 2011, so the item comes to the full monthly wage of
    // 200,000.
    EXPECT_EQ(std::tuple(item.ber12, item.ber13, item.ber14), std::tuple("12", "11", 200'000));
}

} // namespace
} // namespace zan::entry
