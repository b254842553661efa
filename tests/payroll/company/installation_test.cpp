/*
 * Exercises the program folder as the rest of the payroll code sees it, with a new temporary
 * folder behind each test. An Installation turns stored backslash paths into paths on disk, reads
 * and writes zantovar.ini, and edits switches in config.fpw. Passwords is loaded from an
 * installation, changed in memory and written back only by save, so its tests load a second time
 * to see what was really stored. The files are also read raw where their exact bytes or rights
 * matter.
 */
#include "core/error.h"
#include "core/safe_file.h"
#include "payroll/company/installation.h"
#include "payroll/company/passwords.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace zan {
namespace {

struct ProgramFolder : testing::Test {
    QTemporaryDir temporary;
    // Built from the path of the member above, so the two must stay in this order.
    Installation installation{temporary.path()};

    QString path(const QString& name) const { return temporary.filePath(name); }
};

TEST_F(ProgramFolder, StoredPathsIgnoreLetterCaseAndKeepTheSpellingOfWhatIsNew)
{
    makeFolder(path("data/2025/Árvíz"));
    writeFile(path("data/2025/Árvíz/ZANTOVAR.DB"), "");

    EXPECT_EQ(installation.resolve("DATA\\2025\\árvíz\\   "), path("data/2025/Árvíz"));
    // The existing "data" is matched without regard to case, while "2026" and "Új" are not on disk
    // yet and so keep the case they were typed in.
    EXPECT_EQ(installation.resolve("Data\\2026\\Új"), path("data/2026/Új"));
    EXPECT_EQ(installation.resolve(path("DATA")), path("data"));
    EXPECT_EQ(installation.companyDatabasePath("data\\2025\\ÁRVÍZ"), path("data/2025/Árvíz/ZANTOVAR.DB"));
    EXPECT_EQ(installation.toStored(path("data/2025/Árvíz/")), "data\\2025\\Árvíz");
    // If the folder is /tmp/x, this path is /tmp/x2/data. It begins with the same text but lies
    // outside, so it must come back unchanged; comparing bare prefixes would get this wrong.
    EXPECT_EQ(installation.toStored(temporary.path() + "2/data"), temporary.path() + "2/data");
}

TEST_F(ProgramFolder, ThePasswordHashesAreForTheOwnerOrTheGroupOfASharedFolderOnly)
{
    using P = QFileDevice;
    // The umask belongs to the whole process, so it is pinned here to make 0644 the ordinary
    // result, and the guard puts it back for the tests that follow.
    const mode_t umaskBefore = ::umask(022);
    const auto restore = qScopeGuard([&] { ::umask(umaskBefore); });
    const auto rightsOf = [&](const QString& name) {
        // Qt reports the rights of the current user next to those of the owner; they are masked
        // out so that the comparison sees only owner, group and others.
        return QFile::permissions(path(name)) & ~(P::ReadUser | P::WriteUser | P::ExeUser);
    };
    const P::Permissions owner = P::ReadOwner | P::WriteOwner;
    const P::Permissions byUmask = owner | P::ReadGroup | P::ReadOther;

    installation.setSettings({{"mail/developer", "a@ceg.example"}});
    EXPECT_EQ(rightsOf("zantovar.ini"), owner);
    QFile::setPermissions(path("zantovar.ini"), byUmask); // as an earlier version left it
    Passwords::load(installation).save(installation);
    EXPECT_EQ(rightsOf("zantovar.ini"), owner);
    EXPECT_EQ(installation.setting("mail/developer"), "a@ceg.example");

    writeFile(path("lista.pdf"), "x");
    appendToFile(path("hibanaplo.txt"), "x");
    EXPECT_EQ(rightsOf("lista.pdf"), byUmask);
    EXPECT_EQ(rightsOf("hibanaplo.txt"), byUmask);

    std::filesystem::permissions(temporary.path().toStdString(), std::filesystem::perms::set_gid,
                                 std::filesystem::perm_options::add);
    // Removed so that the file is created anew in the set-group-ID folder instead of having its
    // former rights carried over.
    QFile::remove(path("zantovar.ini"));
    installation.setSettings({{"mail/developer", "b@ceg.example"}});
    EXPECT_EQ(rightsOf("zantovar.ini"), owner | P::ReadGroup | P::WriteGroup);
}

TEST_F(ProgramFolder, OwnCopyOfAShippedFileComesFirst)
{
    EXPECT_EQ(installation.shippedFile("ALKMIN.CSV"), Installation::shareFolder() + "/alkmin.csv");
    writeFile(path("alkmin.csv"), "");
    EXPECT_EQ(installation.shippedFile("ALKMIN.CSV"), path("alkmin.csv"));
    EXPECT_EQ(installation.shippedFile("nincs.csv"), "");
}

TEST_F(ProgramFolder, SwitchesLeaveTheOtherLinesAlone)
{
    // The single byte \xe9 is not valid UTF-8 here, so decoding and encoding the file again would
    // damage it. The text after && is a comment and must not become part of the folder name.
    const QByteArray others = "TITLE = B\xe9r\r\ntmpfiles = munka && local\r\n";
    writeFile(path("config.fpw"), others);
    EXPECT_EQ(installation.temporaryFolder(), path("munka"));
    EXPECT_TRUE(installation.updatesEnabled());

    installation.setUpdatesEnabled(false);
    // The repeated call must find the line already there and not add a second one.
    installation.setUpdatesEnabled(false);
    EXPECT_EQ(readFile(path("config.fpw")), "_STARTUP = NOREFRESH\r\n" + others);
    EXPECT_FALSE(installation.updatesEnabled());

    installation.setUpdatesEnabled(true);
    installation.setMultiCompany(true);
    // Switching back comments the line out with && instead of deleting it, and a switch not yet in
    // the file goes to the top.
    EXPECT_EQ(readFile(path("config.fpw")), "_MULTIUSER = ON\r\n&&_STARTUP = NOREFRESH\r\n" + others);
    EXPECT_TRUE(installation.updatesEnabled());
    EXPECT_TRUE(installation.multiCompany());

    installation.setMultiCompany(false);
    installation.setUpdatesEnabled(false);
    // Both lines are now reused where they stand, so turning switches on and off does not make the
    // file grow.
    EXPECT_EQ(readFile(path("config.fpw")), "&&_MULTIUSER = ON\r\n_STARTUP = NOREFRESH\r\n" + others);
    EXPECT_FALSE(installation.multiCompany());
}

TEST_F(ProgramFolder, ASettingThatCannotBeWrittenIsAnError)
{
    // A plain file stands where a folder would be needed, so nothing can be created below it.
    writeFile(path("file"), "");
    EXPECT_THROW(Installation(path("file/below")).setSettings({{"a/b", "c"}}), Error);
}

TEST_F(ProgramFolder, PasswordsAreKeptAsSaltedHashes)
{
    EXPECT_EQ(Passwords::load(installation).match("titok"), PasswordMatch{});

    Passwords passwords = Passwords::load(installation);
    passwords.setAdministrator(" Főnök1 ");
    passwords.setPrivileged("iránytű");
    // The empty entry must not become a password that an empty input matches. "iránytű" is also
    // the privileged one, so it later sets both flags.
    passwords.setUsers({"titok", "iránytű", ""});
    passwords.save(installation);

    const Passwords stored = Passwords::load(installation);
    EXPECT_EQ(stored.match("Főnök1"), PasswordMatch{.administrator = true});
    EXPECT_EQ(stored.match("iránytű"), (PasswordMatch{.privileged = true, .user = true}));
    EXPECT_EQ(stored.match("titok"), PasswordMatch{.user = true});
    for (const char* wrong : {"", "főnök1", "titok2", "tito"})
        EXPECT_EQ(stored.match(wrong), PasswordMatch{}) << wrong;
    EXPECT_FALSE(readFile(path("zantovar.ini")).contains("titok"));

    const Installation other(path("other"));
    Passwords same = Passwords::load(other);
    same.setAdministrator("Főnök1");
    same.save(other);
    // The same password gives a different stored text in each installation, because each hash has
    // its own salt.
    EXPECT_NE(other.setting("passwords/administrator"), installation.setting("passwords/administrator"));
}

} // namespace
} // namespace zan
