/*
 * Tests the FTP service against a server that the test runs itself, with its own root folder and a
 * record of logins. A service has to be opened first; after that a folder change or fetch logs in
 * again and returns to the remembered folder, so the number of logins shows which calls reached
 * the server. Fetches are judged by the local file they leave. Time, notices and questions come in
 * through hooks, so slow connections are tested without waiting.
 */
#include "net/ftp.h"

#include "core/safe_file.h"
#include "support/ftp_server.h"

#include <QDir>
#include <QTemporaryDir>

#include <deque>

namespace zan::test {
namespace {

using std::chrono::milliseconds;

TEST(FtpService, LogsInFollowsTheFolderAndFetchesAFileWhole)
{
    FtpTestServer host;
    makeFolder(host.root() + "/zantovar/letoltes");
    // The length 10 is given because the zero byte would otherwise end the text. The line break
    // and the control byte would reveal a transfer that treats the file as text.
    const QByteArray content("ujver\0\r\n\x1a\xff", 10);
    writeFile(host.root() + "/zantovar/letoltes/ujver.dbf", content);
    const QTemporaryDir local;

    FtpService ftp(host.server());
    ASSERT_TRUE(ftp.openinternet());
    EXPECT_EQ(ftp.ccurrentdir(), "/");
    // Two relative changes nest, since every call goes back into the folder that the last one left.
    EXPECT_TRUE(ftp.changeftpdirectory("zantovar"));
    EXPECT_TRUE(ftp.changeftpdirectory("letoltes"));
    EXPECT_EQ(ftp.ccurrentdir(), "/zantovar/letoltes");
    EXPECT_FALSE(ftp.changeftpdirectory("nincs"));
    EXPECT_EQ(ftp.ccurrentdir(), "/zantovar/letoltes");

    const QString target = local.filePath("ujver.dbf");
    ASSERT_TRUE(ftp.getftpfile("ujver.dbf", target));
    EXPECT_EQ(readFile(target), content);
    // The third argument forbids replacing a target that already exists.
    EXPECT_FALSE(ftp.getftpfile("ujver.dbf", target, true));
    EXPECT_FALSE(ftp.getftpfile("nincs.dbf", local.filePath("nincs.dbf")));
    EXPECT_FALSE(QFile::exists(local.filePath("nincs.dbf")));
    EXPECT_FALSE(ftp.extendedMessage().isEmpty());
    // A name cannot carry a second command.
    EXPECT_FALSE(ftp.getftpfile("ujver.dbf\r\nDELE ujver.dbf", target));
    EXPECT_FALSE(ftp.changeftpdirectory("..\r\nRMD letoltes"));
    // One login to open, and one for every call that reached the server.
    EXPECT_EQ(host.logins().size(), 6);
    ftp.closeinternet();
    EXPECT_FALSE(ftp.getftpfile("ujver.dbf", local.filePath("masik.dbf")));

    FtpServer passive = host.server();
    passive.passive = true;
    FtpService other(passive);
    ASSERT_TRUE(other.openinternet());
    EXPECT_TRUE(other.changeftpdirectory("/zantovar/letoltes"));
    EXPECT_TRUE(other.getftpfile("ujver.dbf", local.filePath("passziv.dbf")));
}

TEST(FtpService, BreaksOffAFetchLargerThanItsLimitAndKeepsNothing)
{
    FtpTestServer host;
    writeFile(host.root() + "/nagy.dbf", QByteArray(3 * 1024 * 1024 + 1, 'x'));
    writeFile(host.root() + "/kicsi.dbf", QByteArray(1024, 'y'));
    const QTemporaryDir local;
    FtpService ftp(host.server());
    ASSERT_TRUE(ftp.openinternet());

    const QString target = local.filePath("nagy.dbf");
    EXPECT_FALSE(ftp.getftpfile("nagy.dbf", target, false, 1024 * 1024));
    EXPECT_FALSE(QFile::exists(target));
    // Hidden files are listed too, so a partial download left under another name would also be
    // found.
    EXPECT_EQ(QDir(local.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    // Exactly the limit is still whole.
    EXPECT_TRUE(ftp.getftpfile("kicsi.dbf", local.filePath("kicsi.dbf"), false, 1024));
    EXPECT_FALSE(ftp.getftpfile("kicsi.dbf", local.filePath("kevés.dbf"), false, 1023));
    EXPECT_FALSE(QFile::exists(local.filePath("kevés.dbf")));
}

TEST(FtpService, TakesWhatTheSettingsLackFromItsArgumentsAndRefusesABadLogin)
{
    FtpTestServer host;
    FtpServer server = host.server();
    server.password.clear();
    EXPECT_FALSE(FtpService(server).openinternet());
    EXPECT_FALSE(FtpService(server).openinternet("frissito", "jelszo1234", "127.0.0.1"));
    // Only the missing password is taken from the arguments; the other user name and host are
    // ignored. The call above carries the same password but no fourth argument, and it is refused.
    EXPECT_TRUE(FtpService(server).openinternet("más", "jelszo1234", "más.example", "1"));

    // The settings win over the arguments when none is missing.
    EXPECT_TRUE(FtpService(host.server()).openinternet("más", "rossz", "nincs.example", "1"));
    server.password = "rossz";
    EXPECT_FALSE(FtpService(server).openinternet());
    // The top-level name invalid is reserved and does not resolve, so the look-up fails. The
    // password is put right again so that it cannot be the cause.
    server.host = "nincs.invalid";
    server.password = "jelszo1234";
    EXPECT_FALSE(FtpService(server).openinternet());
}

TEST(FtpService, TakesTlsWhenOfferedAndTrustsOnlyAKnownCertificate)
{
    // The test server cannot encrypt a data connection, so this covers the login and the commands.
    FtpTestServer host(FtpTestServer::Encryption::Tls);
    makeFolder(host.root() + "/zantovar");
    FtpServer server = host.server();
    // Without a known authority for the server's certificate the connection ends before the login,
    // so the server records none.
    EXPECT_FALSE(FtpService(server).openinternet());
    EXPECT_TRUE(host.logins().isEmpty());
    server.authorities = host.authorities();
    FtpService ftp(server);
    ASSERT_TRUE(ftp.openinternet());
    EXPECT_TRUE(ftp.changeftpdirectory("zantovar"));
    EXPECT_EQ(ftp.ccurrentdir(), "/zantovar");
    EXPECT_EQ(host.logins().size(), 2);
}

TEST(FtpService, ASlowLookUpIsToldAndASlowLoginMayBeRefused)
{
    FtpTestServer host;
    struct Case {
        int lookUp, login; // milliseconds
        bool refuse;
        QString notice, question;
        bool opened;
    };
    // A delay is slow only above 5000 ms: 5000 passes, 5001 raises the question. Seconds are
    // rounded, so 5600 is told as 6 and 7400 as 7. A slow look-up is merely told, while a slow
    // login is asked about and stops the opening if the user refuses it.
    const Case cases[] = {
        {5000, 5000, false, "", "", true},
        {5600, 1000, false, "Túl lassú InternetOpen: 6 mp", "", true},
        {100, 7400, true, "", "Túl lassú az internetes FTP kapcsolat nyitása: 7 mp,\nletiltja a kapcsolódást?", false},
        {100, 5001, false, "", "Túl lassú az internetes FTP kapcsolat nyitása: 5 mp,\nletiltja a kapcsolódást?", true},
    };
    for (const Case& c : cases) {
        // The four readings form two pairs: start and end of the look-up, then of the login. The
        // jump to 100000 between them would show up if that gap were counted.
        std::deque<milliseconds> times = {milliseconds(0), milliseconds(c.lookUp), milliseconds(100000),
                                          milliseconds(100000 + c.login)};
        QString notice, question, title;
        FtpHooks hooks{.notice = [&](const QString& text) { notice = text; },
                       .ask =
                           [&](const QString& caption, const QString& text) {
                               title = caption;
                               question = text;
                               return c.refuse;
                           },
                       .now =
                           [&] {
                               const milliseconds next = times.front();
                               // The last reading stays in place for further calls, since front()
                               // on an empty deque is undefined.
                               if (times.size() > 1)
                                   times.pop_front();
                               return next;
                           }};
        FtpService ftp(host.server(), hooks);
        EXPECT_EQ(ftp.openinternet(), c.opened) << c.lookUp << " " << c.login;
        EXPECT_EQ(notice, c.notice);
        EXPECT_EQ(question, c.question);
        if (!c.question.isEmpty()) {
            EXPECT_EQ(title, "FTP kapcsolódási hiba");
        }
    }
}

} // namespace
} // namespace zan::test
