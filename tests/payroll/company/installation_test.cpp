#include "core/error.h"
#include "core/safe_file.h"
#include "payroll/company/installation.h"
#include "payroll/company/passwords.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zan {
namespace {

struct ProgramFolder : testing::Test {
    QTemporaryDir temporary;
    Installation installation{temporary.path()};

    QString path(const QString& name) const { return temporary.filePath(name); }
};

TEST_F(ProgramFolder, StoredPathsIgnoreLetterCaseAndKeepTheSpellingOfWhatIsNew)
{
    makeFolder(path("data/2025/Árvíz"));
    writeFile(path("data/2025/Árvíz/ZANTOVAR.DB"), "");

    EXPECT_EQ(installation.resolve("DATA\\2025\\árvíz\\   "), path("data/2025/Árvíz"));
    EXPECT_EQ(installation.resolve("Data\\2026\\Új"), path("data/2026/Új"));
    EXPECT_EQ(installation.resolve(path("DATA")), path("data"));
    EXPECT_EQ(installation.companyDatabasePath("data\\2025\\ÁRVÍZ"), path("data/2025/Árvíz/ZANTOVAR.DB"));
    EXPECT_EQ(installation.toStored(path("data/2025/Árvíz/")), "data\\2025\\Árvíz");
    EXPECT_EQ(installation.toStored(temporary.path() + "2/data"), temporary.path() + "2/data");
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
    const QByteArray others = "TITLE = B\xe9r\r\ntmpfiles = munka && local\r\n";
    writeFile(path("config.fpw"), others);
    EXPECT_EQ(installation.temporaryFolder(), path("munka"));
    EXPECT_TRUE(installation.updatesEnabled());

    installation.setUpdatesEnabled(false);
    installation.setUpdatesEnabled(false);
    EXPECT_EQ(readFile(path("config.fpw")), "_STARTUP = NOREFRESH\r\n" + others);
    EXPECT_FALSE(installation.updatesEnabled());

    installation.setUpdatesEnabled(true);
    installation.setMultiCompany(true);
    EXPECT_EQ(readFile(path("config.fpw")), "_MULTIUSER = ON\r\n&&_STARTUP = NOREFRESH\r\n" + others);
    EXPECT_TRUE(installation.updatesEnabled());
    EXPECT_TRUE(installation.multiCompany());

    installation.setMultiCompany(false);
    installation.setUpdatesEnabled(false);
    EXPECT_EQ(readFile(path("config.fpw")), "&&_MULTIUSER = ON\r\n_STARTUP = NOREFRESH\r\n" + others);
    EXPECT_FALSE(installation.multiCompany());
}

TEST_F(ProgramFolder, ASettingThatCannotBeWrittenIsAnError)
{
    writeFile(path("file"), "");
    EXPECT_THROW(Installation(path("file/below")).setSettings({{"a/b", "c"}}), Error);
}

TEST_F(ProgramFolder, PasswordsAreKeptAsSaltedHashes)
{
    EXPECT_EQ(Passwords::load(installation).match("titok"), PasswordMatch{});

    Passwords passwords = Passwords::load(installation);
    passwords.setAdministrator(" Főnök1 ");
    passwords.setPrivileged("iránytű");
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
    EXPECT_NE(other.setting("passwords/administrator"), installation.setting("passwords/administrator"));
}

} // namespace
} // namespace zan
