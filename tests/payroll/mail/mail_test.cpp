/*
 * Sends letters through the mail code and checks both ends: the failure text it returns, and the
 * mails and logins that a test server recorded. The fixture builds an empty 2025 company, a server
 * on its installation and settings that fit that server. A test then spoils one condition, such as
 * the password, the key file or the outside mailer's program, and expects an exact Hungarian
 * sentence or no failure at all.
 */
#include "core/safe_file.h"
#include "payroll/company/program.h"
#include "payroll/mail/mail_routes.h"
#include "support/mail_server.h"
#include "support/test_company.h"

#include <gtest/gtest.h>

namespace zan::test {
namespace {

using namespace mail;

class MailTest : public testing::Test {
protected:
    // The settings member is read at each call, so a test that changes it changes the next letter,
    // the sender's text included.
    MailFailure send(const Mail& letter) { return bySmtp(installation, settings, settings.senderText(), letter); }
    QString makeFile(const QString& name, const QByteArray& content)
    {
        const QString path = installation.resolve(name);
        writeFile(path, content);
        // The owner's execute bit is there for the shell scripts that tests write under the names
        // of programs.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    // Members are built in this order, and each one uses those above it; the settings can only
    // come from a server that already exists.
    TestCompany data{2025, Content::Empty};
    Installation& installation = data.installation();
    MailServer server{installation};
    Settings settings = server.settings();
};

TEST_F(MailTest, ArrivesWholeAndNoTextAddsAHeader)
{
    // Bytes of 0xff are not valid UTF-8, so an attachment handled as text anywhere on the way
    // would come back changed.
    const QString file = makeFile("Tóth, Ödön.pdf", QByteArray(300, '\xff'));
    // Each text tries to break the format: a comma inside a quoted name, a line break in the
    // subject that would start a Bcc header, and a line with only a dot, which ends the message in
    // SMTP. The trailing semicolon adds an empty entry to the attachment list.
    const MailFailure failure =
        send({"\"Tóth, Ödön\" <a@ceg.example>", "b@ceg.example", "c@ceg.example",
              "Árvíztűrő tükörfúrógép\r\nBcc: kem@ceg.example", "Első\r.\rMásodik", true, attachmentsIn(file + ";")});
    ASSERT_EQ(failure.value_or(""), "");

    const ReceivedMail mail = server.received().at(0);
    EXPECT_EQ(mail.recipients, (QStringList{"a@ceg.example", "b@ceg.example", "c@ceg.example"}));
    EXPECT_FALSE(mail.headers.contains("Bcc"));
    // The CR LF pair has become one space, so the forged header is just more subject text.
    EXPECT_EQ(mail.subject, "Árvíztűrő tükörfúrógép Bcc: kem@ceg.example");
    EXPECT_EQ(mail.text.simplified(), "Első . Második");
    EXPECT_TRUE(mail.attachments.at(0).endsWith("/Tóth, Ödön.pdf"));
    EXPECT_EQ(readFile(mail.attachments.at(0)), readFile(file));
}

TEST(MailSender, ShowsOnlyWhatTheSettingsHold)
{
    // Blanks count as empty, and a name without an address shows nothing. An address alone is
    // shown bare, and only both together give the quoted form.
    const struct {
        const char* name;
        const char* email;
        const char* shown;
    } cases[] = {{"", "", ""},
                 {"  ", " ", ""},
                 {"Bérügy", "", ""},
                 {"", "ber@ceg.example", "ber@ceg.example"},
                 {"Bérügy", "ber@ceg.example", "\"Bérügy\" <ber@ceg.example>"}};
    for (const auto& c : cases) {
        const Settings settings{.senderName = c.name, .senderEmail = c.email};
        EXPECT_EQ(settings.senderText(), c.shown) << c.name << '|' << c.email;
    }
}

TEST_F(MailTest, EveryFailureIsToldInHungarianAndNothingArrives)
{
    // The reason, and the server's refusal by its code: the mail library's English words stay out.
    const auto told = [&](const Mail& letter) { return send(letter).value_or("").toStdString(); };
    const Mail good{"a@ceg.example"};
    EXPECT_EQ(told({"a@ceg.example\r\nBcc: kem@ceg.example"}), "Hibás e-mail cím: a@ceg.example Bcc: kem@ceg.example");
    // The server refuses the second address only, yet the whole letter fails; the last check of
    // the test shows that the first recipient got nothing either.
    EXPECT_EQ(told({"a@ceg.example; nincs@ceg.example"}),
              "A kiszolgáló nem fogadta el a levelet. (A kiszolgáló válaszkódja: 550)");
    EXPECT_EQ(told({.to = good.to, .attachments = {"hianyzik.pdf"}}), "A melléklet nem található: hianyzik.pdf");
    settings.password = "rossz";
    EXPECT_EQ(told(good), "A kiszolgáló nem fogadta el az azonosítót vagy a jelszót. (A kiszolgáló válaszkódja: 535)");
    // The good password has to come back first, or the login could fail in place of the
    // certificate.
    settings = server.settings();
    installation.setSettings({{"mail/authorities", ""}});
    EXPECT_EQ(told(good), "A kiszolgáló tanúsítványa nem megbízható.");
    server.stop();
    EXPECT_EQ(told(good), "A kimenő kiszolgáló nem érhető el.");
    EXPECT_TRUE(server.received().empty());
}

TEST_F(MailTest, APasswordNeverGoesOverAConnectionLeftPlain)
{
    // This login proves that the server records them, which gives the empty list of the plain
    // server its meaning.
    ASSERT_EQ(send({"a@ceg.example"}).value_or(""), "");
    EXPECT_EQ(server.logins(), QStringList{"ber@ceg.example"});

    MailServer plain(installation, MailServer::Encryption::None);
    const Settings toPlain = plain.settings();
    EXPECT_EQ(bySmtp(installation, toPlain, toPlain.senderText(), {"a@ceg.example"}).value_or(""),
              "A kiszolgáló nem ajánl titkosítást, a jelszó nem küldhető el.");
    EXPECT_TRUE(plain.logins().isEmpty());
    EXPECT_TRUE(plain.received().empty());
}

TEST_F(MailTest, ThePasswordIsStoredUnderAKeyOfTheUsersOwn)
{
    // The value itself holds an equals sign, so only the first one on the line may separate key
    // and value.
    makeFile("email.ini", "[x]\r\nAuthPassword=kezzel=irt\r\n");
    EXPECT_EQ(loadSettings(installation).password, "kezzel=irt");

    saveSettings(installation, settings);
    EXPECT_TRUE(loadSettings(installation) == settings);
    EXPECT_FALSE(readFile(installation.resolve(userName() + "email.ini")).contains("titok=1"));

    const QString key = qEnvironmentVariable("XDG_CONFIG_HOME") + "/zantovar/email.key";
    EXPECT_FALSE(QFile::permissions(key) & (QFile::ReadGroup | QFile::ReadOther));
    // Without the key the stored password cannot be recovered, and loading gives an empty one
    // instead of failing.
    QFile::remove(key);
    EXPECT_EQ(loadSettings(installation).password, "");
}

TEST_F(MailTest, TheFirstMatchingProviderGivesThePortAndAllGiveTheMarks)
{
    // Both entries are meant to match the sender. The port is taken from the first match, while
    // the marks are gathered from both; a sender that matches neither gets port 25.
    installation.setSettings({{"mail/domain2", "ceg."}, {"mail/domain4", "Bérügy"}});
    const Provider provider = providerOf(installation, settings.senderText());
    EXPECT_EQ(provider.port, 587);
    EXPECT_TRUE(provider.ssl && provider.tls && provider.shortLogin && provider.outsideMailer);
    EXPECT_EQ(providerOf(installation, "mas@mashol.example").port, 25);
}

TEST_F(MailTest, TheOutsideMailerCountsAsHavingSentOnlyWhenItRanAndWasSilent)
{
    installation.setSettings({{"mail/domain1", "ceg."}});
    // The subject is full of shell syntax and must reach the program as one argument, unexpanded.
    const Mail letter{.to = "a@ceg.example", .subject = "$(x); \"y\""};
    EXPECT_TRUE(byOutsideMailer(installation, settings, letter));
    // A non-zero exit code, output despite exit code 0, and death by a signal each count as a
    // failure.
    for (const char* script : {"exit 3", "echo refused", "kill -9 $$"}) {
        makeFile("SendEmail.exe", QByteArray("#!/bin/sh\n") + script);
        EXPECT_TRUE(byOutsideMailer(installation, settings, letter)) << script;
    }
    // This script succeeds silently and writes its sixth argument, the subject, to a file. The
    // relative name is found in the installation folder, so the program has to be started there.
    makeFile("SendEmail.exe", "#!/bin/sh\nprintf %s \"$6\" > subject");
    EXPECT_FALSE(byOutsideMailer(installation, settings, letter));
    EXPECT_EQ(readFile(installation.resolve("subject")), letter.subject.toUtf8());

    // What this program prints must turn up in the configuration. Until that is written, the
    // outside mailer is not in use for the sender.
    makeFile("Password.exe", "#!/bin/sh\necho kodolt");
    EXPECT_FALSE(usesOutsideMailer(installation, settings.senderEmail));
    configureOutsideMailer(installation, settings);
    EXPECT_TRUE(usesOutsideMailer(installation, settings.senderEmail));
    const QByteArray configuration = readFile(installation.resolve("SendEMail.exe.config"));
    EXPECT_TRUE(configuration.contains(R"(key="acceptall" value="F")") && configuration.contains("kodolt"));
}

} // namespace
} // namespace zan::test
