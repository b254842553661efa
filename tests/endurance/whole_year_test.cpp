#include "working_copy.h"

#include "core/clock.h"
#include "core/progress.h"
#include "core/safe_file.h"
#include "payroll/posting/month_close.h"
#include "payroll/posting/posting_transfers.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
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

TEST(SecondUser, APostingBesideACloseAPayrollOrATransferMakesWhatTheyMakeOneAfterTheOther)
{
    TestCompany sample(2025, Content::Sample);
    runMonth(sample.company(), 1);
    closeMonth(sample.db(), 1);
    giveBank(sample.installation());
    SilentProgress progress;
    using Action = std::function<void(const WorkingCopy&)>;
    const Action post = [&](const WorkingCopy& copy) { postedJanuary(Rulebook(*copy.open()), progress); };
    const std::pair<const char*, Action> others[] = {
        {"close",
         [&](const WorkingCopy& copy) {
             const auto company = copy.open();
             const Rulebook rules(*company);
             posting::Cursors cursors = postedJanuary(rules, progress);
             ScriptedPrompter yes;
             yes.willAnswer(Answer::Yes);
             if (posting::closeMonth(rules, yes, cursors, {.month = 1, .today = Date(2025, 2, 5)})
                 != posting::CloseOutcome::Closed)
                 throw Error("The close failed");
         }},
        {"payroll", [&](const WorkingCopy& copy) { runMonth(*copy.open(), 2); }},
        {"transfers", [&](const WorkingCopy& copy) {
             const auto company = copy.open();
             const Rulebook rules(*company);
             const posting::Cursors cursors = postedJanuary(rules, progress);
             ScriptedPrompter all;
             all.willChoose(2).willAnswer(Answer::Yes);
             posting::TransferRecord record;
             if (!posting::exportSummaryRows(rules, all, cursors, record, 0, {1, 1}, Date(2025, 2, 5)))
                 throw Error("No bank file");
         }}};
    // What is left: the company, and the files beside it.
    const auto stateOf = [](const WorkingCopy& copy) {
        Contents state = contentsOf(copy.open()->db());
        for (const QString& file : {QString("20250205.txt"), QString("data/2025/") + posting::postingFileName})
            if (QFile::exists(copy.installation().resolve(file)))
                state[file] << readFile(copy.installation().resolve(file)).toHex();
        return state;
    };
    const auto done = [&](std::initializer_list<Action> actions) {
        const WorkingCopy copy(sample.installation());
        for (const Action& action : actions)
            action(copy);
        return stateOf(copy);
    };
    const Contents posted = done({post});
    for (const auto& [name, other] : others) {
        SCOPED_TRACE(name);
        const std::vector<Contents> sound = {done({post, other}), done({other, post}), posted, done({other})};
        ASSERT_NE(sound[0], posted);
        const WorkingCopy shared(sample.installation());
        // Each either waits for the other or is refused, with a message, because the other holds the company.
        const auto attempt = [&](const Action& action) {
            return [&] {
                try {
                    action(shared);
                } catch (const Error& error) {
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
        EXPECT_TRUE(std::ranges::find(sound, stateOf(shared)) != sound.end());
    }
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
