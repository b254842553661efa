/*
 * Fills in the mail forms as a user would and checks the messages, the focus and the mails that
 * reach a local test server. The forms run as dialogs, so each test registers its steps with
 * inNextDialog first and opens the form last; steps for a dialog opened from another are
 * registered inside the outer steps, just before the click that opens it. Checks placed after
 * openForm see the state once the form has closed.
 */
#include "core/safe_file.h"
#include "gui_support/gestures.h"
#include "gui_support/test_workspace.h"
#include "support/mail_server.h"

#include <QScopeGuard>

namespace zan::test {
namespace {

class MailFormsTest : public testing::Test {
protected:
    TestWorkspace workspace;
    // Built from the workspace's installation, so it has to be declared after it.
    MailServer server{workspace.installation()};
};

TEST_F(MailFormsTest, TheSettingsAreEnteredTestedAndThenCarryABackup)
{
    const mail::Settings settings = server.settings();
    const QString archive = workspace.installation().resolve("mentes.zip");
    writeFile(archive, "zip");

    inNextDialog([&](QWidget& form) {
        EXPECT_EQ(workspace.user.lastText(), "Küldés előtt töltse ki a Beállítások paramétereit!");
        inNextDialog([&](QWidget& setup) {
            // Each line break moves on to the next field: server, name, address, logon. The
            // password is left out on purpose, so that the first save sends the focus to it.
            keys(setup, settings.server + "\nBérügy\n" + settings.senderEmail + "\n" + settings.logon);
            click(setup, "cmdSave");
            EXPECT_EQ(focusedName(setup), "txtPassword");
            keys(setup, settings.password);
            click(setup, "chkSaveCopy");
            click(setup, "cmdSave");
            picture(setup, "email_setup");
            checkTabOrder(setup, "email_setup");
            click(setup, "cmdTest");
            click(setup, "cmdClose");
        });
        click(form, "cmdSetup");
        click(form, "cmdSend");
        EXPECT_EQ(workspace.user.lastText(), "Kérem töltse ki a 'Címzett:' címét");
        keys(form, "konyvelo@ceg.example");
        picture(form, "email");
        click(form, "cmdSend");
        click(form, "cmdClose");
    });
    workspace.openForm("email", {.extra = {archive, false}});

    EXPECT_EQ(workspace.user.lastText(), "Az Email sikeresen elküldve (CDO-val)");
    const std::vector<ReceivedMail> mails = server.received();
    // One mail comes from the test button in the settings, the other carries the archive.
    ASSERT_EQ(mails.size(), 2U);
    EXPECT_EQ(mails[0].text, "Önteszt küldő: WINDOWS CDO");
    EXPECT_EQ(mails[1].subject, archive + " mentés küldése");
    EXPECT_EQ(mails[1].attachments.size(), 1);
}

TEST_F(MailFormsTest, TheSendersAddressIsCheckedAsItIsTyped)
{
    inNextDialog([&](QWidget& setup) {
        for (const QString typed : {"senki", "bér@ceg", "a@ceg.example, b@ceg.example"}) {
            SCOPED_TRACE(typed.toStdString());
            // Cleared in each round, so that the message checked belongs to the address just
            // typed.
            workspace.user.texts.clear();
            type(setup, "txtEmail", typed + '\n');
            EXPECT_EQ(workspace.user.lastText(), "Érvénytelen e-mail cím!");
            EXPECT_EQ(focusedName(setup), "txtEmail");
        }
        workspace.user.texts.clear();
        type(setup, "txtEmail", "berugy@ceg.example\n");
        EXPECT_TRUE(workspace.user.texts.isEmpty());
        EXPECT_EQ(focusedName(setup), "txtLogon");
        // Answers the question asked on closing.
        workspace.user.willAnswer(Answer::No);
        click(setup, "cmdClose");
    });
    workspace.openForm("email_setup");
}

TEST_F(MailFormsTest, WithoutSettingsTheSenderIsEmptyAndAsked)
{
    inNextDialog([&](QWidget& form) {
        EXPECT_EQ(shown(form, "txtFrom"), "");
        type(form, "txtTo", "a@ceg.example");
        click(form, "cmdSend");
        EXPECT_EQ(workspace.user.lastText(), "Kérem töltse ki a 'Feladó:' címét");
        click(form, "cmdClose");
    });
    workspace.openForm("email");
}

TEST_F(MailFormsTest, AFailedMailIsOfferedToTheMailProgramWithItsCopies)
{
    const QString folder = workspace.installation().folder();
    // Reads PATH before it is changed and puts it back however the test ends.
    const auto restorePath = qScopeGuard([path = qgetenv("PATH")] { qputenv("PATH", path); });
    // With this folder as the whole search path, no mail program of the machine can be found, so
    // the first attempt fails.
    qputenv("PATH", QFile::encodeName(folder));
    mail::saveSettings(workspace.installation(), server.settings());

    // One answer for each of the two sends.
    workspace.user.willAnswer(Answer::Yes).willAnswer(Answer::Yes);
    inNextDialog([&](QWidget& form) {
        type(form, "txtTo", "nincs@ceg.example\nb@ceg.example\nc@ceg.example\nTárgy\nSzöveg");
        click(form, "cmdSend");
        EXPECT_TRUE(workspace.user.lastText().startsWith("Az Email MS OUTLOOK-kal NEM küldhető"));

        // Stands in for the mail program and writes its arguments next to itself, into
        // "xdg-email.out". It works with the narrowed PATH because /bin/sh is given in full and
        // echo is built into the shell.
        writeFile(folder + "/xdg-email", "#!/bin/sh\necho \"$@\" > \"$0.out\"");
        // The shell has to read the script, so permission to execute is not enough.
        QFile::setPermissions(folder + "/xdg-email", QFile::ReadOwner | QFile::ExeOwner);
        click(form, "cmdSend");
        click(form, "cmdClose");
    });
    workspace.openForm("email");
    EXPECT_TRUE(
        readFile(folder + "/xdg-email.out").endsWith("--cc b@ceg.example --bcc c@ceg.example nincs@ceg.example\n"));
}

} // namespace
} // namespace zan::test
