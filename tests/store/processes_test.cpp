/*
 * These tests set real processes against each other over one company folder: they share locks,
 * count up the same row, run out of file space and die in the middle of a commit. The children
 * come from startProcess and open their own databases and locks, while the parent waits for them
 * and then looks at what is left. Where the order matters, a child stops itself with SIGSTOP, so
 * that the parent goes on only when the child has come that far. The last test replaces SQLite's
 * system calls in the child by counting ones, to end it after a chosen number of writes.
 */
#include "store_fixture.h"

#include "store/company_lock.h"
#include "support/child_process.h"

#include <QDir>
#include <csignal>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>

namespace zan::test {
namespace {

using ProcessesTest = StoreTest;

TEST_F(ProcessesTest, ACompanyLockIsSeenByOthersAndDiesWithItsProcess)
{
    // The child stops while its lock is still in scope, so it holds the lock for as long as it
    // stays stopped.
    const pid_t user = startProcess([&] {
        const CompanyLock lock(folder.path(), Access::Shared);
        return raise(SIGSTOP) == 0;
    });
    // WUNTRACED makes the wait return when the child stops, not only when it ends; without it the
    // test would hang here.
    waitpid(user, nullptr, WUNTRACED);

    CompanyLock lock(folder.path(), Access::Shared);
    // Two shared locks stand side by side, but neither can become exclusive while the other is
    // there.
    EXPECT_FALSE(lock.tryExclusive());
    // SIGKILL ends a stopped process too, and no destructor runs: the lock can go only with the
    // process. The wait after it makes sure that the process is gone before the next attempt.
    kill(user, SIGKILL);
    waitpid(user, nullptr, 0);
    ASSERT_TRUE(lock.tryExclusive());

    const auto comesIn = [&] { return CompanyLock(folder.path(), Access::Shared).access() == Access::Shared; };
    EXPECT_FALSE(succeeded(startProcess(comesIn)));
    // The same attempt inside this process is refused as well, so a lock belongs to its object and
    // not to the whole process.
    EXPECT_EQ(errorOf(comesIn).kind(), ErrorKind::Busy);
    lock.share();
    EXPECT_TRUE(succeeded(startProcess(comesIn)));
}

TEST_F(ProcessesTest, ALockThatWaitsIsHadOnceItsHolderLetsGoAndRefusedAfterItsPatience)
{
    const pid_t holder = startProcess([&] {
        const CompanyLock lock(folder.path(), Access::Exclusive, "bevallas.lock");
        raise(SIGSTOP);
        // Let go a tenth of a second after it is let on, while the other one waits.
        const itimerval once = {{}, {0, 100'000}};
        // The timer fires once, after 100,000 microseconds. Nothing here handles SIGALRM, so the
        // signal ends the process inside pause() and the lock goes with it.
        setitimer(ITIMER_REAL, &once, nullptr);
        pause();
        return true;
    });
    waitpid(holder, nullptr, WUNTRACED);

    const auto start = std::chrono::steady_clock::now();
    // The holder is stopped and can't let go, so the 30 milliseconds are sure to run out. The
    // clock shows afterwards that the refusal didn't come at once.
    const Error refused =
        errorOf([&] { CompanyLock(folder.path(), Access::Exclusive, "bevallas.lock", std::chrono::milliseconds(30)); });
    EXPECT_EQ(refused.kind(), ErrorKind::Busy);
    EXPECT_EQ(refused.message(), "A cég adatait éppen más is használja: " + folder.path());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    // Another lock file of the folder is another lock.
    EXPECT_NO_THROW(CompanyLock(folder.path(), Access::Exclusive, "masik.lock"));

    // Only now does the holder go on and start its timer, so the next lock has to wait about a
    // tenth of a second. The patience given to it must be longer than that.
    kill(holder, SIGCONT);
    const CompanyLock waited(folder.path(), Access::Exclusive, "bevallas.lock", CompanyLock::patienceOfASave);
    EXPECT_EQ(waited.access(), Access::Exclusive);
    waitpid(holder, nullptr, 0);
}

TEST_F(ProcessesTest, TwoProcessesLoseNoUpdateAndAStaleRowIsNoticed)
{
    const Zanpot stale = addAllowance("1", 0);
    const auto countUp = [&] {
        Database own(path);
        for (int i = 0; i < 50; ++i) {
            // The row is read inside the transaction that writes it. Read before it, both
            // processes could see 7 and both store 8, and one step would be lost.
            Transaction transaction(own);
            Zanpot row = own.from<Zanpot>().first().value();
            row.pot12 += 1;
            own.save(row);
            transaction.commit();
        }
        return true;
    };
    // Both children are started while the list is built, before the first one is waited for, so
    // they count at the same time: 2 times 50 makes 100.
    for (const pid_t child : {startProcess(countUp), startProcess(countUp)})
        EXPECT_TRUE(succeeded(child));

    Zanpot edited = stale;
    edited.pot12 = -1;
    // The stale row still says 0 where 100 is stored. The update compares it with the stored row
    // and refuses, so -1 is not written.
    EXPECT_EQ(errorOf([&] { db.update(stale, edited); }).kind(), ErrorKind::Conflict);
    EXPECT_EQ(storedAmounts(), (Amounts{100}));
}

TEST_F(ProcessesTest, AFullDiskIsReportedAndLosesNothing)
{
    addAllowance("1", 1);
    const auto size = static_cast<rlim_t>(QFileInfo(path).size());
    EXPECT_TRUE(succeeded(startProcess([&] {
        Database own(path);
        // With the signal ignored, a write beyond the limit fails with an error instead of ending
        // the process, and the store gets the chance to report it.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{size, size};
        // The limit is the present size of the database, so the file can't grow at all. It is set
        // in the child because it holds for a whole process and would hit the later tests too.
        setrlimit(RLIMIT_FSIZE, &limit);
        const Error error = errorOf([&] { own.append("zanpot", {{{"pot12"}}, {2000, {Value(2)}}}); });
        return error.kind() == ErrorKind::DiskFull && error.message().contains(path);
    })));
    EXPECT_EQ(storedAmounts(), (Amounts{1}));
    EXPECT_TRUE(db.problems().isEmpty());
}

/// In a second process: the system calls that change files end it, the last of them done, once so many have passed.
namespace killed {

// How many more calls may pass. This and the saved calls are namespace variables because SQLite
// takes plain function pointers, which can't carry any state.
int left = 0;
sqlite3_syscall_ptr write = nullptr, pwrite = nullptr, pwrite64 = nullptr, ftruncate = nullptr, unlink = nullptr;

// With left at 2, the first call is made and leaves 1, the second is made and leaves 0, and the
// process dies before its caller sees the result. With 0 at the start, it dies before the first
// call is made. The saved pointer has a general type, so it must be cast back to the call's real
// signature.
template <class Call, class... Arguments>
auto counted(sqlite3_syscall_ptr original, Arguments... arguments)
{
    if (left == 0)
        raise(SIGKILL);
    const auto result = reinterpret_cast<Call*>(original)(arguments...);
    if (--left == 0)
        raise(SIGKILL);
    return result;
}

ssize_t writing(int file, const void* bytes, size_t size)
{
    return counted<ssize_t(int, const void*, size_t)>(write, file, bytes, size);
}
ssize_t writingAt(int file, const void* bytes, size_t size, off_t at)
{
    return counted<ssize_t(int, const void*, size_t, off_t)>(pwrite, file, bytes, size, at);
}
ssize_t writingAt64(int file, const void* bytes, size_t size, off_t at)
{
    return counted<ssize_t(int, const void*, size_t, off_t)>(pwrite64, file, bytes, size, at);
}
int truncating(int file, off_t size)
{
    return counted<int(int, off_t)>(ftruncate, file, size);
}
int removing(const char* name)
{
    return counted<int(const char*)>(unlink, name);
}

void afterWrites(int writes)
{
    left = writes;
    sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
    const std::pair<const char*, std::pair<sqlite3_syscall_ptr*, sqlite3_syscall_ptr>> calls[] = {
        {"write", {&write, reinterpret_cast<sqlite3_syscall_ptr>(&writing)}},
        {"pwrite", {&pwrite, reinterpret_cast<sqlite3_syscall_ptr>(&writingAt)}},
        {"pwrite64", {&pwrite64, reinterpret_cast<sqlite3_syscall_ptr>(&writingAt64)}},
        {"ftruncate", {&ftruncate, reinterpret_cast<sqlite3_syscall_ptr>(&truncating)}},
        {"unlink", {&unlink, reinterpret_cast<sqlite3_syscall_ptr>(&removing)}},
    };
    for (const auto& [name, call] : calls) {
        *call.first = system->xGetSystemCall(system, name);
        if (*call.first)
            system->xSetSystemCall(system, name, call.second);
    }
}

} // namespace killed

TEST_F(ProcessesTest, AJoinedCommitKilledAfterAnyWriteLeavesBothFilesAsBeforeOrBothAsAfter)
{
    const auto amountIn = [](const QString& file) { return Database(file).from<Zanpot>().first()->pot12; };
    bool done = false;
    // Runs 6 and 7, for example, both allow 3 writes and differ only in which file is opened
    // first. The loop ends with the first run whose commit outlives its count.
    for (int run = 0; !done && run < 400 && !HasFailure(); ++run) {
        // Each moment twice: whichever year is opened first, alone, finds what the other one then finds.
        const int writes = run / 2;
        const bool nextFirst = run % 2 == 1;
        SCOPED_TRACE(testing::Message() << "killed after " << writes << " writes, "
                                        << (nextFirst ? "next year" : "this year") << " opened first");
        const QTemporaryDir years;
        const QString mine = years.filePath("2025/zantovar.db");
        const QString theirs = years.filePath("2026/zantovar.db");
        for (const QString& file : {mine, theirs}) {
            QDir().mkpath(QFileInfo(file).path());
            Database created(file, Database::Mode::Create);
            created.createCompanyTables(2025);
            // Several pages each, so that both journals and both files take more than one write.
            Transaction transaction(created);
            for (int i = 0; i < 300; ++i) {
                Zanpot row = created.newRow<Zanpot>();
                row.zan11 = QString::number(i);
                row.pot12 = 1;
                created.insert(row);
            }
            transaction.commit();
        }
        int status = 0;
        waitpid(startProcess([&] {
                    Database db(mine);
                    const Database other(theirs);
                    JoinedDatabase joined(db, other);
                    Transaction transaction(db);
                    for (const Zanpot& asRead : db.from<Zanpot>().all()) {
                        Zanpot row = asRead;
                        row.pot12 = 2;
                        db.save(asRead, row);
                    }
                    for (const Zanpot& asRead : other.from<Zanpot>().all()) {
                        Zanpot row = asRead;
                        row.pot12 = 2;
                        joined.save(asRead, row);
                    }
                    // The counting starts after all rows are saved, so the writes counted are
                    // those of the commit.
                    killed::afterWrites(writes);
                    transaction.commit();
                    return true;
                }),
                &status, 0);
        done = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        // Exit code 0 or the SIGKILL are the two ends expected. A thrown error or another signal
        // would otherwise pass for an interrupted commit.
        ASSERT_TRUE(done || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) << "the process failed by itself";

        // The first file is opened, repaired if need be, and closed again before the second is
        // touched. Both must then say 1, or both 2.
        const Number first = amountIn(nextFirst ? theirs : mine);
        EXPECT_EQ(amountIn(nextFirst ? mine : theirs), first);
        if (done) {
            EXPECT_EQ(first, 2);
        }
        for (const QString& file : {mine, theirs}) {
            EXPECT_EQ(Database(file).problems(), QStringList()) << file.toStdString();
            // The amounts above come from one row of each file; this counts all 300, so a commit
            // that reached only some pages shows.
            EXPECT_EQ(Database(file).from<Zanpot>().where(&Zanpot::pot12, first).count(), 300) << file.toStdString();
        }
    }
    EXPECT_TRUE(done) << "the commit takes more writes than were tried";
}

} // namespace
} // namespace zan::test
