/*
 * Checks what the file functions promise when something goes wrong and which rights they leave
 * behind. Failures are caught by failureOf and compared by kind and message. The Unix tests change
 * settings of the whole process, a size limit and the umask, and put them back afterwards.
 */
#include "core/safe_file.h"

#include "core/error.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#endif

namespace zan {
namespace {

// Gives back the Error that the action threw, or one saying "no failure" if it threw none.
// Exceptions of other types pass through.
Error failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& error) {
        return error;
    }
    return Error("no failure");
}

TEST(SafeFile, ErrorsNameTheFile)
{
    const QTemporaryDir folder;
    const Error missing = failureOf([&] { readFile(folder.filePath("nincs.txt")); });
    EXPECT_EQ(missing.kind(), ErrorKind::FileMissing);
    EXPECT_TRUE(missing.message().contains("nincs.txt"));

    const Error unwritable = failureOf([&] { writeFile(folder.filePath("nincs/lista.txt"), "x"); });
    EXPECT_EQ(unwritable.kind(), ErrorKind::FileAccess);
    EXPECT_TRUE(unwritable.message().contains("lista.txt"));
}

#ifdef Q_OS_UNIX
TEST(SafeFile, AFullDiskLeavesTheEarlierFileWhole)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("lista.txt");
    writeFile(path, "régi");

    // Writing past the size limit raises SIGXFSZ, which ends the process by default; once ignored,
    // the write itself fails and can be reported.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit is lowered. The hard one stays, since an ordinary process could not
    // raise it again.
    const rlimit tight{100, usual.rlim_max};
    // A small content fails only when it is flushed, a large one while it is written.
    for (const int size : {200, 200'000}) {
        setrlimit(RLIMIT_FSIZE, &tight);
        const Error error = failureOf([&] { writeFile(path, QByteArray(size, 'x')); });
        // The limit goes back before the checks, so that it cannot hit reading or the test's own
        // output.
        setrlimit(RLIMIT_FSIZE, &usual);

        EXPECT_EQ(error.kind(), ErrorKind::DiskFull) << size;
        EXPECT_EQ(readFile(path), "régi");
        // One file means that the failed attempt left no partial file beside the old one.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
    }
}
#endif

#ifdef Q_OS_UNIX
TEST(SafeFile, UnderAWideUmaskWhatIsWrittenIsForTheOwnerAndTheGroupOnly)
{
    using std::filesystem::perms;
    const mode_t umaskBefore = ::umask(022);
    // The umask belongs to the whole process, so the guard puts it back however the test ends.
    const auto restore = qScopeGuard([&] { ::umask(umaskBefore); });
    // Called after the umask is set, and again after each change, because it builds on the one in
    // force.
    keepFilesFromOtherAccounts();
    const QTemporaryDir folder;
    const auto rightsOf = [&](const QString& name) {
        return std::filesystem::status(folder.filePath(name).toStdString()).permissions() & perms::all;
    };
    const auto earlier = [&](const QString& name) { // as an earlier version or a wider umask left it
        writeFile(folder.filePath(name), "régi");
        std::filesystem::permissions(folder.filePath(name).toStdString(), perms(0644));
    };
    const perms ownerAndGroupRead = perms::owner_read | perms::owner_write | perms::group_read;

    writeFile(folder.filePath("uj.txt"), "x");
    EXPECT_EQ(rightsOf("uj.txt"), ownerAndGroupRead);
    appendToFile(folder.filePath("naplo.txt"), "x");
    EXPECT_EQ(rightsOf("naplo.txt"), ownerAndGroupRead);
    // Two levels are made in one call, and both must get the narrowed rights, not just the last.
    makeFolder(folder.filePath("ev/ceg"));
    EXPECT_EQ(rightsOf("ev"), perms::owner_all | perms::group_read | perms::group_exec);
    EXPECT_EQ(rightsOf("ev/ceg"), perms::owner_all | perms::group_read | perms::group_exec);

    earlier("lista.txt");
    // Overwriting or appending to a file that others could read must take that right away as well.
    writeFile(folder.filePath("lista.txt"), "új");
    EXPECT_EQ(rightsOf("lista.txt"), ownerAndGroupRead);
    earlier("hibanaplo.txt");
    appendToFile(folder.filePath("hibanaplo.txt"), "x");
    EXPECT_EQ(rightsOf("hibanaplo.txt"), ownerAndGroupRead);
    earlier("titok.ini");
    writeFile(folder.filePath("titok.ini"), "x", Readers::Owner);
    EXPECT_EQ(rightsOf("titok.ini"), perms::owner_read | perms::owner_write);

    // The group keeps what the umask gives it.
    ::umask(002);
    keepFilesFromOtherAccounts();
    writeFile(folder.filePath("kozos.txt"), "x");
    // With umask 002 the group may write too, so the file ends at 0660 instead of 0640.
    EXPECT_EQ(rightsOf("kozos.txt"), ownerAndGroupRead | perms::group_write);
}
#endif

} // namespace
} // namespace zan
