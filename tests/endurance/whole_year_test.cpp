#include "working_copy.h"

#include "core/clock.h"
#include "core/progress.h"
#include "payroll/rules/month_names.h"
#include "payroll/service/structure_check.h"
#include "payroll/service/year_opening.h"
#include "rows/berlist.h"
#include "rows/zanlevon.h"
#include "support/child_process.h"
#include "support/payslip_identities.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

namespace zan::test {
namespace {

Query<Zanlevon> debtsOf(const Database& db)
{
    return db.from<Zanlevon>().where(&Zanlevon::lev13, Is::Greater, 0);
}

TEST(WholeYear, EveryMonthAddsUpAndCanBeRepeatedAndTheNextYearGoesOn)
{
    TestCompany sample(2025, Content::Sample);
    Database& db = sample.db();
    const std::vector<Zanlevon> debtsAtFirst = debtsOf(db).all();
    for (int month = 1; month <= 12; ++month) {
        runMonth(sample.company(), month);
        const Contents first = payrollByPerson(db);
        runMonth(sample.company(), month);
        EXPECT_EQ(differences(first, payrollByPerson(db)), QStringList()) << "month " << month;
        closeMonth(db, month);
    }
    EXPECT_GT(db.from<Berlist>().count(), 12 * 30);
    EXPECT_TRUE(allPayslipsAddUp(sample.company()));

    int paidOff = 0;
    for (const Zanlevon& before : debtsAtFirst) {
        const Zanlevon debt = debtsOf(db).whereRecno(before.recno).first().value();
        Number deducted;
        for (int month = 1; month <= 12; ++month)
            deducted += debt.get(bermezo(month, "30")).number();
        EXPECT_EQ(debt.lev14, before.lev14 + deducted);
        EXPECT_LE(debt.lev14, debt.lev13);
        paidOff += debt.lev14 == debt.lev13;
    }
    EXPECT_GT(paidOff, 0) << "no debt came near its end";

    ScriptedPrompter user;
    SilentProgress progress;
    Company next(sample.installation(), service::openYear(sample.company(), {}, user, progress).employer);
    service::checkStructure(next, user, progress, FixedClock(Date(2026, 1, 5)));
    runMonth(next, 1);
    EXPECT_GT(next.db().from<Berlist>().count(), 30);
    EXPECT_TRUE(allPayslipsAddUp(next));
    for (const Zanlevon& debt : debtsOf(next.db()).all())
        EXPECT_LE(debt.lev14, debt.lev13);
}

TEST(SecondUser, TwoProcessesRunningOneMonthCountNothingTwice)
{
    TestCompany sample(2025, Content::Sample);
    const WorkingCopy shared(sample.installation());
    const auto run = [&] { return runMonth(*shared.open(), 1), true; };
    for (const pid_t child : {startProcess(run), startProcess(run)})
        EXPECT_TRUE(succeeded(child));

    runMonth(sample.company(), 1);
    EXPECT_EQ(differences(payrollByPerson(sample.db()), payrollByPerson(shared.open()->db())), QStringList());
}

TEST(Batch, InGroupsComputesWhatItDoesOneByOne)
{
    TestCompany sample(2025, Content::Sample);
    const WorkingCopy grouped(sample.installation());
    runMonth(sample.company(), 1);
    runMonth(*grouped.open(), 1, run::CommitGroup{.persons = 7});
    EXPECT_EQ(differences(payrollByPerson(sample.db()), payrollByPerson(grouped.open()->db())), QStringList());
}

} // namespace
} // namespace zan::test
