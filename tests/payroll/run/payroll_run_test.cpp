/*
 * Checks when one person's run stores, passes over, refuses or asks, and what it leaves in the
 * payslip, the cumulative row and the deductions. The tests arrange their data through a Payroll,
 * except the last, which runs two sample companies, one of them from two threads. Scripted answers
 * are used up in order, so where a run asks, the sequence of runs matters.
 */
#include "payroll.h"
#include "payroll/rules/open_months.h"
#include "rows/zanparm.h"
#include "support/payslip_identities.h"

#include <thread>

namespace zan::run {
namespace {

const RunRequest march{{2025, 3}, {2025, 3}};

TEST(PayrollRun, MonthEndPassesOverOtherUnitsAndMidMonthPayslips)
{
    Payroll p;
    RunRequest ofUnit = march;
    ofUnit.unit = 5;
    PayrollRun run(p.test.company(), ofUnit, p.user, p.clock);
    run.onPersonStarted = [](const Zantovar&) { ADD_FAILURE(); };
    EXPECT_EQ(run.runPerson(p.id).outcome, Outcome::PassedOver);
    const qint64 unchanged = p.db().changeStamp();
    EXPECT_EQ(PayrollRun(p.test.company(), ofUnit, p.user, p.clock).runPerson(p.id).outcome, Outcome::PassedOver);
    EXPECT_EQ(p.db().changeStamp(), unchanged);

    EXPECT_FALSE(p.runMidMonth(3, 3).repeated);
    EXPECT_EQ(p.runOnce(3).outcome, Outcome::PassedOver);
    EXPECT_TRUE(p.user.texts.isEmpty());

    // The answers serve the next three runs in turn: 2 (Nem) declines, 1 (Igen) repeats, 3
    // reclassifies. The reclassified payslip no longer makes the month-end run pass over, so pay()
    // can store.
    p.user.willChoose(2).willChoose(1).willChoose(3);
    EXPECT_EQ(p.runMidMonth(3, 3).outcome, Outcome::Declined);
    EXPECT_EQ(p.user.choices.back().captions, (QStringList{"Igen", "Nem", "Átminősítés hóvégi feldolgozásra"}));
    EXPECT_TRUE(p.runMidMonth(3, 3).repeated);
    EXPECT_EQ(p.runMidMonth(3, 3).outcome, Outcome::Reclassified);
    EXPECT_FALSE(p.pay(3).blt28);
}

TEST(PayrollRun, NothingIsPostedIntoAClosedMonth)
{
    Payroll p;
    EXPECT_EQ(firstOpenMonth(p.db()), 1);
    p.pay(3);
    for (int month : {2, 3, 5})
        p.close(month);
    // January was never closed yet is passed over, and the closed May does not move the result
    // past the open April.
    EXPECT_EQ(firstOpenMonth(p.db()), 4);

    // The March payslip was posted into March, now closed, so choosing the open April does not
    // help. February has no payslip yet and can still be computed with April as its posting month,
    // though closed itself.
    EXPECT_EQ(p.runMidMonth(3, 4).outcome, Outcome::Failed);
    EXPECT_TRUE(p.user.said("Ennek a személynek már lezárt feladási hónappal van számfejtése,\n"
                            "újabb számfejtés nem végezhető részére erre a tárgyhóra !"));
    EXPECT_EQ(p.runOnce(3).outcome, Outcome::Failed);
    EXPECT_EQ(p.runMidMonth(2, 4).outcome, Outcome::Stored);
}

TEST(PayrollRun, AChangedBasePayIsAskedAboutUnlessItsDateDecides)
{
    Payroll p;
    p.pay(2);
    p.set(&Zantovar::zan116, 450'000);
    // The first answer keeps the earlier pay, the second takes the current one. runOnce() uses up
    // just one; once pay() has stored 450,000, its repeat finds no difference to ask about.
    p.user.willChoose(1).willChoose(2);
    p.runOnce(2);
    EXPECT_EQ(p.payslip(2).blt14, 400'000);
    EXPECT_EQ(p.user.choices.back().question, "Melyik besorolási bérrel kíván\nTeszt Elek\n részére számfejteni?");
    EXPECT_EQ(p.user.choices.back().captions, (QStringList{"Korábbi:    400000", "Jelenlegi:  450000"}));
    EXPECT_EQ(p.pay(2).blt14, 450'000);

    p.set(&Zantovar::zan116, 500'000);
    // The raise takes effect on 1 April, so March keeps February's 450,000 and April gets 500,000
    // without a question.
    p.set(&Zantovar::zan115, Date(2025, 4, 1));
    EXPECT_EQ(p.pay(3).blt14, 450'000);
    EXPECT_EQ(p.pay(4).blt14, 500'000);
}

// A cumulative row made by hand, or left by a deleted payslip, holds no grade pay to compute with; a month that was
// paid without a base pay holds one of 0.
TEST(PayrollRun, ARowWithoutGradePayLeavesTheLastOneBeforeARaise)
{
    struct Case {
        const char* what;
        // No value means that the month is not computed at this point; 0 means that it is paid
        // without a base pay.
        std::optional<Number> januaryGradePay, februaryGradePay; // months computed before the raise, with these
        const char* emptyRow;
        Number februaryPay;
    };
    // A stored 0 counts as the last grade pay, an empty row does not. With January's row empty
    // there is nothing to go back to, so February gets the current 450,000 in spite of the raise's
    // March date.
    const Case cases[] = {
        {"February's row empty", 400'000, std::nullopt, "02", 400'000},
        {"January's row empty", std::nullopt, std::nullopt, "01", 450'000},
        {"January paid without a base pay", 0, std::nullopt, nullptr, 0},
        {"January paid without a base pay, February's row empty", 0, std::nullopt, "02", 0},
        {"February paid without a base pay, and paid again", std::nullopt, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Payroll p;
        for (const auto& [month, gradePay] : {std::pair{1, c.januaryGradePay}, {2, c.februaryGradePay}}) {
            if (gradePay) {
                p.set(&Zantovar::zan116, *gradePay);
                p.pay(month);
            }
        }
        p.set(&Zantovar::zan116, 450'000);
        p.set(&Zantovar::zan115, Date(2025, 3, 1));
        if (c.emptyRow) {
            Berall empty;
            empty.all11 = p.id;
            empty.ho_00 = c.emptyRow;
            p.db().insert(empty);
        }

        EXPECT_EQ(p.pay(2).blt14, c.februaryPay);
        EXPECT_EQ(p.totals(2).ho_09, c.februaryPay);
        EXPECT_TRUE(p.user.choices.empty());
    }
}

TEST(PayrollRun, TheUserCanTypeTheAdvanceWhileNoTransactionIsOpen)
{
    struct Clerk : ScriptedPrompter {
        std::optional<Value> showInput(const QString& prompt, const Value& offered, bool) override
        {
            EXPECT_EQ(prompt, "Teszt Elek SZJA-előlege:");
            EXPECT_EQ(offered.number(), 60'000);
            EXPECT_FALSE(payroll.db().inTransaction());
            payroll.runOnce(3); // Another workstation gets in first.
            return Value(70'000);
        }
        Payroll payroll;
    } clerk;
    Payroll& p = clerk.payroll;
    p.deduction(deduction::advance, 10'000, 0, [](Zanlevon& row) { row.lev13 = 50'000; });

    // The clerk, not `p.user`, answers this run; the nested run in showInput() is given `p.user`,
    // so it does not come back into showInput().
    PayrollRun run(p.test.company(), march, clerk, p.clock);
    run.overrideRequested = [] { return true; };
    EXPECT_EQ(run.runPerson(p.id).page.szja, 70'000);
    // 400,000 less the typed 70,000, the 18.5 % contribution of 74,000 and the deduction of
    // 10,000.
    EXPECT_EQ(p.payslip(3).blt23, 246'000);
    // Both runs computed March, yet the item is there once and the deduction is counted as 10,000,
    // not 20,000.
    EXPECT_EQ(p.items(3).size(), 1u);
    EXPECT_EQ(p.first<Zanlevon>().lev14, 10'000);
}

TEST(PayrollRun, WhoCannotBeComputedIsNamedAndKeepsTheEarlierData)
{
    const struct {
        const char* reason;
        void (*spoil)(Payroll&);
    } cases[] = {
        {"forrásadós", [](Payroll& p) { p.set(&Zantovar::zan133, title::dividend); }},
        {"A számított havi alapbér túl magas: 90\u00a0000\u00a0000\n",
         [](Payroll& p) {
             p.set(&Zantovar::zan116, 90'000'000);
             // Answer 2 takes the current pay; the earlier one would leave the 90,000,000 out of
             // the computation.
             p.user.willChoose(2);
         }},
        {"Bértételek",
         [](Payroll& p) {
             for (int i = 0; i < 9; ++i)
                 p.item(3, title::bonus, 1'000);
         }},
        // The payslip is written by the time this item proves too wide for its column.
        {"Kifizetendö bér", [](Payroll& p) { p.allowance(title::bonus, 100'000'000); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        Payroll p;
        p.pay(3);
        c.spoil(p);
        // Taken after the spoiling, which itself changes stored data, so that only the failed run
        // is measured.
        const std::string before = p.storedData();
        EXPECT_EQ(p.runOnce(3).outcome, Outcome::Failed);
        EXPECT_TRUE(p.user.lastText().contains(c.reason)) << p.user.lastText().toStdString();
        EXPECT_TRUE(p.user.lastText().contains("Teszt Elek"));
        // In the last case the payslip has been written already, so equality needs the run to take
        // it back.
        EXPECT_EQ(p.storedData(), before);
    }
}

TEST(PayrollRun, NeedsTheParametersOfJanuary)
{
    Payroll p;
    p.db().removeAll(p.db().from<Zanparm>());
    EXPECT_EQ(p.runOnce(3).outcome, Outcome::Failed);
    EXPECT_EQ(p.user.lastText(), "1. havi paraméter betöltési hiba,\nszámfejtés nem végezhető!");
}

TEST(PayrollRun, ARepeatKeepsOnlyWhatPeopleEntered)
{
    Payroll p;
    p.item(3, title::bonus, -400'000); // The first run ends at nothing.
    p.pay(3);
    // With nothing earned these columns have to end at 0, so a 7 that survived the repeat would
    // show up in the sum below. `blt40` and `ho_10` hold what people entered and have to stay.
    for (auto stale : {&Berlist::blt26t, &Berlist::blt30a, &Berlist::blt39, &Berlist::blt41, &Berlist::blt188m})
        p.set(stale, 7);
    p.set(&Berlist::blt40, 123);
    p.set(&Berlist::blt45, true);
    p.set(&Berall::ho_10, 456);

    const Berlist payslip = p.pay(3);
    EXPECT_EQ(payslip.blt14, 0);
    EXPECT_EQ(payslip.blt26t + payslip.blt30a + payslip.blt39 + payslip.blt41 + payslip.blt188m, 0);
    EXPECT_FALSE(payslip.blt45);
    EXPECT_EQ(payslip.blt40, 123);
    EXPECT_EQ(p.totals(3).ho_10, 456);
}

TEST(PayrollRun, ALeaversExitSheetIsRemembered)
{
    Payroll p;
    p.set(&Zantovar::zan44, Date(2025, 3, 14));
    // The row needs no more than its key, "20252". The exit on 14 March puts the day after it into
    // `blt35`.
    p.certificate({}, 2);
    p.runMidMonth(3, 3);
    EXPECT_EQ(p.user.lastText(), "Ne felejtse Teszt Elek részére a kilépő adatlap frissítését");
    EXPECT_EQ(p.payslip(3).blt35, Date(2025, 3, 15));
}

TEST(PayrollRun, TwoWorkstationsLeaveWhatOneWould)
{
    test::TestCompany alone(2025, test::Content::Sample);
    test::TestCompany shared(2025, test::Content::Sample);
    const auto runAll = [](test::TestCompany& t) {
        Company workstation(t.installation(), t.company().employer());
        ScriptedPrompter user;
        const FixedClock clock(Date(2025, 4, 1));
        PayrollRun run(workstation, march, user, clock);
        for (const Zantovar& employee : workstation.db().from<Zantovar>().all())
            EXPECT_EQ(run.runPerson(employee.zan11).outcome, Outcome::Stored) << user.lastText().toStdString();
    };
    runAll(alone);
    {
        // The jthread joins at the end of this block, so both runs are over before the sums are
        // read. std::ref is needed because a thread copies its arguments.
        const std::jthread other(runAll, std::ref(shared));
        runAll(shared);
    }

    // Everyone in the shared company is computed twice, so an item or a deduction booked by both
    // workstations would make its sum differ from that of the single run.
    for (const ColumnRef column :
         std::initializer_list<ColumnRef>{&Zanber::ber14, &Berlist::blt21, &Berall::ho_13, &Zanlevon::lev14}) {
        EXPECT_EQ(shared.db().from(column.rowType()).sum(column), alone.db().from(column.rowType()).sum(column));
    }
    EXPECT_TRUE(test::allPayslipsAddUp(shared.company()));
}

} // namespace
} // namespace zan::run
