/*
 * Runs the program update against a local FTP server that offers a signed version table and, if
 * wanted, a package with its digest. The fixture points the installation at that server, answers
 * the questions from a script and records the updater's start instead of launching it. The full
 * run needs the company lock, fetches, verifies, asks, and only then writes the history and starts
 * the updater; the check only reports whether something newer exists. What is left on disk after
 * each refusal matters as much as the return value.
 */
#include "payroll/company/program_update.h"

#include "core/safe_file.h"
#include "files/dbase.h"
#include "payroll/company/installation.h"
#include "store/company_lock.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"
#include "support/update_server.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>

namespace zan::test {
namespace {

/// An update server and an installation that reaches it.
class ProgramUpdateTest : public testing::Test {
protected:
    // The body runs after every member has been built, so the installation from the test company
    // already exists although it is declared below the server.
    ProgramUpdateTest() { server.configure(installation()); }

    const Installation& installation() { return data.installation(); }
    QString folder() const { return server.folder(); }
    QString local(const QString& name) { return installation().resolve("data\\" + name); }
    void offer(const QString& version, const QString& package = {}, const QString& digest = {}, bool forged = false)
    {
        server.offer(version, package, digest, forged);
    }

    // Makes a new ProgramUpdate each time, so a later run sees changed settings. What carries over
    // between runs is the installation, the server, the lock, the prompter and the list of starts.
    bool run(int year = 2025)
    {
        ProgramUpdate update(installation(), user, {}, server.publicKey());
        // Takes the place of starting a process; returning true reports a successful start.
        update.start = [&](const QString& program, const QStringList& arguments, const QString&) {
            started << program + " " + arguments.join(' ');
            return true;
        };
        return update.run(lock, year);
    }

    UpdateServer server;
    FtpTestServer& host = server.host;
    TestCompany data;
    ScriptedPrompter user;
    // Needs the installation's folder and so must follow the test company. Being declared later,
    // it is also released before that company goes.
    CompanyLock lock{data.installation().folder(), Access::Shared};
    QByteArray publicKey = server.publicKey();
    QStringList started;
};

TEST_F(ProgramUpdateTest, AnAcceptedUpdateIsKeptInTheHistoryAndStartsTheUpdater)
{
    offer("1.26.00");
    user.willAnswer(Answer::Yes);
    EXPECT_TRUE(run(2023));
    EXPECT_TRUE(user.said("Javítások\nZantovar frissíthető 1.26.00 verzióra ?"));
    EXPECT_EQ(user.messages.back().title, "Zantovar frissítés");
    EXPECT_EQ(user.messages.back().preselected, Answer::Yes);
    ASSERT_EQ(started.size(), 1);
    // The updater is told the year handed to run, here 2023 and not the default 2025.
    EXPECT_TRUE(started[0].endsWith("/frissit 1 zantovar2023")) << started[0].toStdString();
    EXPECT_TRUE(user.notices.contains("Kapcsolódás..."));
    EXPECT_TRUE(user.notices.contains("Frissítési információk keresése..."));
    EXPECT_EQ(readDbase(local("ujver.dbf")).at(0, "verzio"), Value("1.26.00"));
    EXPECT_EQ(readDbase(local("oldver.dbf")).rows.size(), 1u);

    offer("1.27.00");
    user.willAnswer(Answer::Yes);
    EXPECT_TRUE(run());
    const DataTable history = readDbase(local("oldver.dbf"));
    ASSERT_EQ(history.rows.size(), 2u);
    // An accepted update is added behind the earlier ones, so the second lies at index 1.
    EXPECT_EQ(history.at(1, "verzio"), Value("1.27.00"));

    // No leaves what was fetched, and the history as it was.
    offer("1.28.00");
    user.willAnswer(Answer::No);
    EXPECT_FALSE(run());
    EXPECT_EQ(readDbase(local("ujver.dbf")).at(0, "verzio"), Value("1.28.00"));
    EXPECT_EQ(readDbase(local("oldver.dbf")).rows.size(), 2u);
    // Still the two starts of the accepted updates.
    EXPECT_EQ(started.size(), 2);
}

TEST_F(ProgramUpdateTest, NothingUncheckedIsKeptOrStarted)
{
    // A table whose signature does not hold.
    offer("1.26.00", {}, {}, true);
    EXPECT_FALSE(run());
    EXPECT_EQ(user.lastText(), "A letöltött frissítés hitelesítése sikertelen, a frissítés nem indítható!");
    // The table must not stay behind, since a local ujver.dbf is read by other parts of the
    // program as the current update information.
    EXPECT_FALSE(QFile::exists(local("ujver.dbf")));

    // A table far larger than any update information is broken off, whatever its signature says.
    offer("1.26.00");
    // Replaces the offered table with 2 MiB of blanks after it was signed. The message expected is
    // that of an unavailable table, which differs from the one for a signature that fails.
    writeFile(folder() + "/ujver.dbf", QByteArray(2 * 1024 * 1024, ' '));
    EXPECT_FALSE(run());
    EXPECT_EQ(user.lastText(), "Frissítési információ nem elérhető!");
    EXPECT_FALSE(QFile::exists(local("ujver.dbf")));
    // Hidden files are listed too, so a partly fetched file under a temporary name would also be
    // noticed.
    EXPECT_EQ(QDir(local("")).entryList({"ujver*"}, QDir::Files | QDir::Hidden), QStringList());

    // A package whose digest is not the one that the signed table names.
    writeFile(folder() + "/frissit.zip", "csomag");
    const QString digest = QCryptographicHash::hash("csomag", QCryptographicHash::Sha256).toHex();
    // Changes only the first hex digit: a leading 0 becomes 1 and anything else becomes 0. The
    // digest thus stays well formed and is certain to differ.
    offer("1.26.00", "frissit.zip", QString(digest).replace(0, 1, digest[0] == u'0' ? "1" : "0"));
    user.willAnswer(Answer::Yes);
    EXPECT_FALSE(run());
    EXPECT_EQ(user.lastText(), "A letöltött frissítés hitelesítése sikertelen, a frissítés nem indítható!");
    EXPECT_FALSE(QFile::exists(local("frissit.zip")));
    // The user has said yes, yet the history must stay empty, because the package is verified
    // before the update is recorded.
    EXPECT_FALSE(QFile::exists(local("oldver.dbf")));
    EXPECT_TRUE(started.isEmpty());

    offer("1.26.00", "frissit.zip", digest);
    user.willAnswer(Answer::Yes);
    EXPECT_TRUE(run());
    EXPECT_EQ(readFile(local("frissit.zip")), "csomag");
    EXPECT_EQ(started.size(), 1);
}

TEST_F(ProgramUpdateTest, SaysWhyNothingHappens)
{
    // Another copy of the program is running.
    {
        // A second shared lock on the same folder is what another running copy would hold, and it
        // keeps the update from having the folder to itself.
        CompanyLock other(installation().folder(), Access::Shared);
        EXPECT_FALSE(run());
        EXPECT_EQ(user.lastText(), "Frissítés most nem lehetséges párhuzamos használat miatt");
        EXPECT_EQ(user.messages.back().title, "Frissítési üzenet");
        // The lock is tried before the server is contacted, so a busy installation causes no
        // login.
        EXPECT_TRUE(host.logins().isEmpty());
        // After the refusal the program goes on working, so it must still hold its own shared
        // lock.
        EXPECT_EQ(lock.access(), Access::Shared);
    }
    // The server has no table: an earlier local one is gone.
    writeFile(local("ujver.dbf"), "régi");
    // Nothing has been offered yet in this test, so the server's folder holds no table.
    EXPECT_FALSE(run());
    EXPECT_EQ(user.lastText(), "Frissítési információ nem elérhető!");
    EXPECT_FALSE(QFile::exists(local("ujver.dbf")));

    offer("1.25.00");
    EXPECT_FALSE(run());
    EXPECT_EQ(user.notices.last(), "Nincs újabb verzió");

    installation().setSettings({{"update/password", "rossz"}});
    EXPECT_FALSE(run());
    EXPECT_EQ(user.lastText(), "Nincs kapcsolat");
    EXPECT_TRUE(started.isEmpty());
}

// Unlike a full run, the check fetches into a work folder of its own, and neither a missing table
// nor a forged one may bring up a message.
TEST_F(ProgramUpdateTest, TheCheckFindsANewerVersionQuietly)
{
    const QTemporaryDir work;
    ProgramUpdate update(installation(), user, {}, publicKey);
    EXPECT_FALSE(update.check(work.path()));
    offer("1.25.00");
    EXPECT_FALSE(update.check(work.path()));
    offer("1.26.00");
    const std::optional<UpdateOffer> found = update.check(work.path());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->leiras.trimmed(), "Javítások");
    EXPECT_FALSE(QFile::exists(local("ujver.dbf")));
    offer("1.26.00", {}, {}, true);
    EXPECT_FALSE(update.check(work.path()));
    offer("1.26.00");
    EXPECT_TRUE(user.texts.isEmpty());

    // The folder below "www", and no check at all while updates are switched off.
    const QString www = host.root() + "/www/zantovar/letoltes";
    makeFolder(www);
    // Table and signature are moved together, since one without the other would not be accepted at
    // the new place either.
    for (const char* name : {"ujver.dbf", "ujver.dbf.sig"})
        QFile::rename(folder() + "/" + name, www + "/" + name);
    EXPECT_FALSE(update.check(work.path()));
    installation().setSettings({{"update/www", "1"}});
    // Built after the setting was changed, so the result does not depend on whether an existing
    // object reads its settings again.
    EXPECT_TRUE(ProgramUpdate(installation(), user, {}, publicKey).check(work.path()));
    installation().setUpdatesEnabled(false);
    const qsizetype logins = host.logins().size();
    EXPECT_FALSE(ProgramUpdate(installation(), user, {}, publicKey).check(work.path()));
    // An unchanged count of logins shows that the server was not even asked; a false result alone
    // could also mean that nothing newer was found.
    EXPECT_EQ(host.logins().size(), logins);
}

TEST(UpdateSettings, NoServerIsBuiltInAndTheUpdaterStaysInTheInstallation)
{
    TestCompany data;
    const UpdateSettings none = updateSettings(data.installation());
    EXPECT_FALSE(none.hasServer());
    EXPECT_TRUE(none.server.user.isEmpty() && none.server.password.isEmpty());
    EXPECT_EQ(none.server.port, "21");
    data.installation().setSettings({{"update/updater", "../../bin/sh"}});
    // Of the configured path only the last part is kept and put into the program folder, so
    // "../../bin/sh" becomes "sh" there.
    EXPECT_EQ(updateSettings(data.installation()).updater, QDir(data.installation().folder()).filePath("sh"));
    EXPECT_TRUE(isSignedBy("x", QByteArray(), developersKey()) == false);
    EXPECT_EQ(developersKey().size(), 32);
}

} // namespace
} // namespace zan::test
