// A real process is killed at random moments of its work. ZANTOVAR_KILLS sets how often each kind of work is.

#include "working_copy.h"

#include "core/progress.h"
#include "payroll/company/registry.h"
#include "payroll/service/year_opening.h"
#include "support/child_process.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

#include <random>

namespace zan::test {
namespace {

class Kills : public testing::Test {
protected:
    using Work = std::function<void(const WorkingCopy&)>;

    Kills()
    {
        runMonth(model.company(), 1);
        closeMonth(model.db(), 1);
    }

    /// Does the work undisturbed, which also tells how long it takes.
    const WorkingCopy& finish(const Work& work)
    {
        m_finished.emplace(model.installation());
        const auto start = std::chrono::steady_clock::now();
        work(*m_finished);
        m_duration = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        return *m_finished;
    }

    void killRepeatedly(const Work& work, const Work& inspect)
    {
        const int wanted = qEnvironmentVariable("ZANTOVAR_KILLS", "6").toInt();
        std::mt19937 random(1);
        for (int kills = 0; kills < wanted && !HasFailure();) {
            const WorkingCopy copy(model.installation());
            if (killAfter(std::chrono::microseconds(random() % m_duration.count()), [&] { work(copy); })) {
                SCOPED_TRACE(testing::Message() << "kill " << ++kills);
                inspect(copy);
            }
        }
    }

    TestCompany model{2025, Content::Sample};
    ScriptedPrompter user;
    SilentProgress progress;

private:
    std::optional<WorkingCopy> m_finished;
    std::chrono::microseconds m_duration;
};

TEST_F(Kills, APayrollRunLeavesEachPersonDoneOrUntouched)
{
    const Work work = [](const WorkingCopy& copy) { runMonth(*copy.open(), 2); };
    const Contents before = payrollByPerson(model.db());
    const Contents after = payrollByPerson(finish(work).open()->db());

    killRepeatedly(work, [&](const WorkingCopy& copy) {
        const auto company = copy.open();
        EXPECT_EQ(company->db().problems(), QStringList());
        const Contents left = payrollByPerson(company->db());
        for (const QString& person : differences(left, before))
            EXPECT_TRUE(left[person] == after[person]) << "half done: " << person.toStdString();
        runMonth(*company, 2);
        EXPECT_EQ(differences(payrollByPerson(company->db()), after), QStringList());
    });
}

TEST_F(Kills, AYearIsOpenedWhollyOrNotAtAll)
{
    const Work work = [&](const WorkingCopy& copy) { service::openYear(*copy.open(), {}, user, progress); };
    const Contents closedYear = contentsOf(model.db());
    const Contents newYear = contentsOf(finish(work).open(2026)->db());

    killRepeatedly(work, [&](const WorkingCopy& copy) {
        EXPECT_EQ(differences(contentsOf(copy.open()->db()), closedYear), QStringList());
        if (yearsOf(Registry(copy.installation()).offered()) == std::vector{2025})
            work(copy);
        const auto company = copy.open(2026);
        EXPECT_EQ(company->db().problems(), QStringList());
        EXPECT_EQ(differences(contentsOf(company->db()), newYear), QStringList());
        EXPECT_EQ(Registry(copy.installation()).companies(2026).size(), 1U);
    });
}

} // namespace
} // namespace zan::test
