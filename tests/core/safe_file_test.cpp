#include "core/safe_file.h"

#include "core/error.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace zan {
namespace {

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

    std::signal(SIGXFSZ, SIG_IGN);
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit tight{100, usual.rlim_max};
    // A small content fails only when it is flushed, a large one while it is written.
    for (const int size : {200, 200'000}) {
        setrlimit(RLIMIT_FSIZE, &tight);
        const Error error = failureOf([&] { writeFile(path, QByteArray(size, 'x')); });
        setrlimit(RLIMIT_FSIZE, &usual);

        EXPECT_EQ(error.kind(), ErrorKind::DiskFull) << size;
        EXPECT_EQ(readFile(path), "régi");
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 1);
    }
}
#endif

} // namespace
} // namespace zan
