/*
 * Takes one employee through a month: recording, payroll run, deletion of the payslip and a second
 * run. Deleting must restore what stood before the run, and the second run must give the same
 * result without counting anything twice.
 */
#include "core/format.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "rows/berall.h"
#include "rows/zanlevon.h"

namespace zan::test {
namespace {

/// Overtime, three days of sick leave and two days of absence in February, which has 20 working days.
void recordTheMonth(TestWorkspace& workspace)
{
    Window& form = workspace.open("zanber");
    press(form, Qt::Key_F2);
    choose(form, "cboBer27", "túlóra");
    type(form, "txtMora", "10\n");
    press(form, Qt::Key_F2);

    press(form, Qt::Key_F2);
    choose(form, "cboBer27", "betegszabadság");
    type(form, "txtBer29", "3\n");
    workspace.user.willAnswer(Answer::Yes);
    press(form, Qt::Key_F2);

    constexpr int absencesPage = 2;
    control<Pages>(form, "pages").setCurrent(absencesPage);
    press(form, Qt::Key_F2);
    // Typed as two days, the 10th and the 11th.
    keys(form, "1011");
    press(form, Qt::Key_F2);
    form.close();
}

void runThePayroll(TestWorkspace& workspace)
{
    Window& form = workspace.open("zanhofel");
    type(form, "Spinner1", "0\n");
    // A test runs the payroll twice; an old "Kész !" would end the wait before the new run is
    // done.
    workspace.user.notices.clear();
    click(form, "szemafor");
    EXPECT_TRUE(QTest::qWaitFor([&] { return workspace.user.notices.contains("Kész !"); }));
    form.close();
}

TEST(MonthlyCycle, DeletingThePayslipLeavesWhatWasRecorded)
{
    TestWorkspace workspace;
    Database& db = workspace.db();
    Zanlevon loan = db.newRow<Zanlevon>();
    loan.zan11 = workspace.data.addEmployee("Abonyi Elek", 348'000).zan11;
    loan.lev11 = install::deduction::advance;
    loan.lev13 = 50'000;
    loan.lev14 = 5'000;
    loan.lev15 = 10'000;
    db.insert(loan);
    // Takes a snapshot of the tables and the loan total, to be compared before the run and after
    // the deletion.
    const auto recorded = [&] {
        return std::tuple(db.read("zanber").rows, db.read("zantavol").rows, db.read("zantovar").rows,
                          db.read("berall").rows, db.from<Zanlevon>().sum(&Zanlevon::lev14));
    };
    recordTheMonth(workspace);
    const auto beforeTheRun = recorded();
    runThePayroll(workspace);

    // 15 days of 17,400, three more at 70 %, and ten hours at 3,000.
    Window& form = workspace.open("zanberj");
    // 348,000 over 20 days is 17,400 a day, and 20 less 3 and 2 leaves 15 days. The sum is
    // 327,540, and 15 % of it is the 49,131 below.
    EXPECT_EQ(shown(form, "blt16"), formatNumber(261'000 + 36'540 + 30'000));
    EXPECT_EQ(shown(form, "blt19"), formatNumber(49'131));
    // The run moves lev14 from 5,000 to 15,000 by the instalment of 10,000; deleting must take it
    // back.
    EXPECT_EQ(db.from<Zanlevon>().sum(&Zanlevon::lev14), 15'000);
    picture(form, "zanberj_cycle");
    workspace.user.willAnswer(Answer::Yes);
    click(form, "cmdDelete");
    EXPECT_EQ(recorded(), beforeTheRun);
    form.close();

    runThePayroll(workspace);
    EXPECT_EQ(db.from<Berall>().sum(&Berall::ho_13), 261'000 + 36'540 + 30'000);
    EXPECT_EQ(db.from<Zanlevon>().sum(&Zanlevon::lev14), 15'000) << "the instalment is taken once";
}

} // namespace
} // namespace zan::test
