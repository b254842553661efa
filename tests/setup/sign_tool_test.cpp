#include "core/safe_file.h"
#include "support/folders.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace zan {
namespace {

using std::filesystem::perms;

/// The signing tool under the usual umask: the secret key is its owner's alone, the signature is for the group too,
/// and a file that an earlier run left readable by everyone is not so once it is written again.
TEST(SignTool, UnderAWideUmaskTheKeyIsTheOwnersAndTheSignatureNoOtherAccounts)
{
    const mode_t umaskBefore = ::umask(022);
    const auto restore = qScopeGuard([&] { ::umask(umaskBefore); });
    const QTemporaryDir folder;
    const auto run = [&](const QStringList& arguments) {
        QProcess tool;
        tool.start(test::buildFolder() + "/zantovar-sign", arguments);
        EXPECT_TRUE(tool.waitForFinished());
        EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    };
    const auto rightsOf = [&](const QString& name) {
        return std::filesystem::status(folder.filePath(name).toStdString()).permissions() & perms::all;
    };
    const perms owner = perms::owner_read | perms::owner_write;
    writeFile(folder.filePath("frissites.dbf"), "tartalom");

    struct Case {
        const char* what;
        bool earlier;
    };
    for (const Case& c : {Case{"made anew", false}, Case{"written again over 0644", true}}) {
        SCOPED_TRACE(c.what);
        if (c.earlier) {
            for (const char* name : {"kulcs", "frissites.dbf.sig"})
                std::filesystem::permissions(folder.filePath(name).toStdString(), perms(0644));
        }
        run({"--new-key", folder.filePath("kulcs")});
        run({folder.filePath("kulcs"), folder.filePath("frissites.dbf")});
        EXPECT_EQ(rightsOf("kulcs"), owner);
        EXPECT_EQ(rightsOf("frissites.dbf.sig"), owner | perms::group_read);
    }
}

/// A file that cannot be read is no update information to sign: the tool fails and leaves no signature behind.
TEST(SignTool, AFileThatIsMissingOrCannotBeReadGetsNoSignature)
{
    const QTemporaryDir folder;
    const QString tool = test::buildFolder() + "/zantovar-sign";
    QProcess keyMaking;
    keyMaking.start(tool, {"--new-key", folder.filePath("k.key")});
    ASSERT_TRUE(keyMaking.waitForFinished() && keyMaking.exitCode() == 0);
    makeFolder(folder.filePath("mappa.dbf"));

    for (const char* name : {"ujver.dbf", "mappa.dbf"}) {
        SCOPED_TRACE(name);
        QProcess signing;
        signing.start(tool, {folder.filePath("k.key"), folder.filePath(name)});
        ASSERT_TRUE(signing.waitForFinished());
        EXPECT_NE(signing.exitCode(), 0);
        EXPECT_TRUE(signing.readAllStandardError().contains(name));
        EXPECT_FALSE(QFile::exists(folder.filePath(name) + ".sig"));
    }
}

} // namespace
} // namespace zan
