#include "store_fixture.h"

#include "store/company_lock.h"
#include "support/child_process.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>

namespace zan::test {
namespace {

using ProcessesTest = StoreTest;

TEST_F(ProcessesTest, ACompanyLockIsSeenByOthersAndDiesWithItsProcess)
{
    const pid_t user = startProcess([&] {
        const CompanyLock lock(folder.path(), Access::Shared);
        return raise(SIGSTOP) == 0;
    });
    waitpid(user, nullptr, WUNTRACED);

    CompanyLock lock(folder.path(), Access::Shared);
    EXPECT_FALSE(lock.tryExclusive());
    kill(user, SIGKILL);
    waitpid(user, nullptr, 0);
    ASSERT_TRUE(lock.tryExclusive());

    const auto comesIn = [&] { return CompanyLock(folder.path(), Access::Shared).access() == Access::Shared; };
    EXPECT_FALSE(succeeded(startProcess(comesIn)));
    EXPECT_EQ(errorOf(comesIn).kind(), ErrorKind::Busy);
    lock.share();
    EXPECT_TRUE(succeeded(startProcess(comesIn)));
}

TEST_F(ProcessesTest, TwoProcessesLoseNoUpdateAndAStaleRowIsNoticed)
{
    const Zanpot stale = addAllowance("1", 0);
    const auto countUp = [&] {
        Database own(path);
        for (int i = 0; i < 50; ++i) {
            Transaction transaction(own);
            Zanpot row = own.from<Zanpot>().first().value();
            row.pot12 += 1;
            own.save(row);
            transaction.commit();
        }
        return true;
    };
    for (const pid_t child : {startProcess(countUp), startProcess(countUp)})
        EXPECT_TRUE(succeeded(child));

    Zanpot edited = stale;
    edited.pot12 = -1;
    EXPECT_EQ(errorOf([&] { db.update(stale, edited); }).kind(), ErrorKind::Conflict);
    EXPECT_EQ(storedAmounts(), (Amounts{100}));
}

TEST_F(ProcessesTest, AFullDiskIsReportedAndLosesNothing)
{
    addAllowance("1", 1);
    const auto size = static_cast<rlim_t>(QFileInfo(path).size());
    EXPECT_TRUE(succeeded(startProcess([&] {
        Database own(path);
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{size, size};
        setrlimit(RLIMIT_FSIZE, &limit);
        const Error error = errorOf([&] { own.append("zanpot", {{{"pot12"}}, {2000, {Value(2)}}}); });
        return error.kind() == ErrorKind::DiskFull && error.message().contains(path);
    })));
    EXPECT_EQ(storedAmounts(), (Amounts{1}));
    EXPECT_TRUE(db.problems().isEmpty());
}

} // namespace
} // namespace zan::test
