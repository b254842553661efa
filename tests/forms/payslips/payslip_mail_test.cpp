/*
 * Mails payslips from the form to a test mail server and checks who got what, what the log says
 * and which files are left. The constructor stores the server's settings in the installation,
 * people are added with or without an address, and openForMailing runs the payroll and sets the
 * form up for sending. Each test then presses print and compares the received mails with the log
 * in the email folder. People have to be added before the form is opened, because the payroll runs
 * there.
 */
#include "forms/payslips/payslip_fixture.h"

#include "core/safe_file.h"
#include "payroll/lists/payslip_mailer.h"
#include "rows/feladas.h"
#include "support/mail_server.h"

#include <QApplication>
#include <QKeyEvent>

namespace zan::test {
namespace {

class PayslipMail : public PayslipFixture {
protected:
    explicit PayslipMail(Content content = Content::Installed) : PayslipFixture(content)
    {
        mail::saveSettings(workspace.installation(), server.settings());
    }

    Zantovar add(const QString& name, const QString& address, const Number& pay = 400'000)
    {
        Zantovar person = workspace.data.plainEmployee(name, pay);
        person.zan97 = address;
        workspace.db().insert(person);
        return person;
    }

    Window& openForMailing()
    {
        Window& form = openAfterPayroll();
        askForPayslips(form);
        click(form, "chkPDF");
        // Clicks on until the box reads false, so the result does not depend on the state it
        // starts in.
        while (control(form, "chkSend").value() != Value(false))
            click(form, "chkSend");
        // The answer is queued only while the folder is missing. Otherwise it could be left over
        // and go to some later question.
        if (!QFileInfo::exists(folder))
            workspace.user.willAnswer(Answer::Yes);
        return form;
    }

    // Each run writes a log of its own: the first is napló_2025_01_1.txt, and a second print in
    // the same test is read with log(2).
    QString log(int serial = 1) const { return readFile(folder + QString("/napló_2025_01_%1.txt").arg(serial)); }

    MailServer server{workspace.installation()};
    const QString folder = workspace.installation().folder() + "/email";
};

class SampleCompanyMail : public PayslipMail {
protected:
    SampleCompanyMail() : PayslipMail(Content::Sample) {}
};

TEST_F(SampleCompanyMail, EverybodyGetsTheirOwnPayslipUnderTheirOwnIdentifier)
{
    for (Zantovar person : workspace.db().from<Zantovar>().all()) {
        // The record number makes each address unique, so a mail can be traced back to one person
        // by its recipient.
        person.zan97 = QString("d%1@ceg.example").arg(person.recno);
        workspace.db().save(person);
    }
    Window& form = openForMailing();
    choose(form, "optAzon", "Adóazonosító");
    picture(form, "zanber1_email");
    click(form, "cmdPrint");

    const auto sent = payslips();
    const auto mails = server.received();
    // Keeps the test from passing on an empty or tiny sample.
    ASSERT_GT(sent.size(), 20U);
    ASSERT_EQ(mails.size(), sent.size());
    EXPECT_EQ(log().count("sikeresen elküldve"), std::ssize(sent));
    for (std::size_t at = 0; at < sent.size(); ++at) {
        const auto& [person, row] = sent[at];
        const auto mail = std::ranges::find(mails, QStringList{person.zan97}, &ReceivedMail::recipients);
        ASSERT_NE(mail, mails.end()) << person.zan12.toStdString();
        ASSERT_EQ(mail->attachments.size(), 1);
        EXPECT_TRUE(mail->text.contains("mely Adóazonosító jelszóval védett."));
        // Opens the attachment with this person's own zan138, the identifier chosen in optAzon.
        const QStringList pages = pdfPages(mail->attachments[0], person.zan138);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_TRUE(pages[0].contains(person.zan12));
        EXPECT_TRUE(pages[0].contains("= " + forints(row.blt23 + row.blt199))) << pages[0].toStdString();
        // The attachment must not open with the previous person's identifier, or with an empty
        // password for the first person. One shared password for all would fail here.
        EXPECT_ANY_THROW(pdfText(mail->attachments[0], at == 0 ? QString() : sent[at - 1].person.zan138));
    }
}

TEST_F(PayslipMail, EachFailureIsLoggedAsThatPersonsAndNeverAsSent)
{
    add("Címtelen Cili", "");
    add("Elutasított Ede", "nincs@ceg.example");
    // This address carries a line break and a second header line. It must lead to no mail at all,
    // so the counts below leave room for Rita only.
    add("Fejléc Feri", "feri@ceg.example\r\nBcc: kem@ceg.example");
    add("Rendes Rita", "rita@ceg.example");
    Zantovar keyless = add("Kulcstalan Kata", "kata@ceg.example");
    // With optAzon on TAJ there is no identifier left to lock this PDF with, so writing it fails
    // and nothing is sent.
    keyless.zan137.clear();
    workspace.db().save(keyless);
    Window& form = openForMailing();
    choose(form, "optAzon", "TAJ");
    click(form, "cmdPrint");

    ASSERT_EQ(server.received().size(), 1U);
    // Counts successes only: "sikeresen" is not part of "sikertelen", the word in the failure
    // lines.
    EXPECT_EQ(log().count("sikeresen"), 1);
    for (const char* line : {"Címtelen Cili részére bérjegyzék nem küldhető, nincs e-mail címe",
                             "Elutasított Ede nincs@ceg.example címre bérjegyzék küldése sikertelen",
                             "Kulcstalan Kata részére bérjegyzék nem küldhető sikertelen PDF-be írás miatt",
                             "Rendes Rita részére az email sikeresen elküldve"})
        EXPECT_TRUE(log().contains(line)) << line;

    // With the server gone even Rita's mail fails, and the second log must not claim otherwise.
    server.stop();
    click(form, "cmdPrint");
    EXPECT_FALSE(log(2).contains("sikeresen"));
}

TEST_F(PayslipMail, TheNameRangeWithAnAddressMailsThoseWithinItAndNobodyWithoutOne)
{
    add("Ács Anna", "anna@ceg.example");
    add("Bodó Béla", "");
    add("Kiss Kata", "kata@ceg.example");
    add("Zsoldos Zsolt", "zsolt@ceg.example");
    Window& form = openForMailing();
    // The label is the sure sign of the state, as chkNev steps through several.
    while (shown(form, "chkNev") != "Szűrve csak e-mail címmel")
        click(form, "chkNev");
    choose(form, "cboNevig", "Kiss Kata");
    picture(form, "zanber1_email_range");
    click(form, "cmdPrint");

    QStringList recipients;
    for (const ReceivedMail& mail : server.received())
        recipients << mail.recipients;
    // Sorted because the order of arrival is not what is tested.
    recipients.sort();
    // Kiss Kata is the upper end and still gets her mail. Zsoldos Zsolt comes after it.
    EXPECT_EQ(recipients, QStringList({"anna@ceg.example", "kata@ceg.example"}));
    EXPECT_EQ(log().count("sikeresen elküldve"), 2);
    // Bodó Béla is within the range but has no address. The filter leaves him out before mailing,
    // so he does not even get a line about the missing address.
    EXPECT_FALSE(log().contains("Bodó Béla")) << log().toStdString();
    EXPECT_FALSE(log().contains("Zsoldos Zsolt"));
}

TEST_F(PayslipMail, TheCompanysOwnSettingsAndLetterServeAndNoFileIsTouched)
{
    add("Rendes Rita", "rita@ceg.example");
    const mail::Settings own = server.settings();
    // Empties the installation's settings, so the mail can arrive only by way of the email.ini
    // written below.
    mail::saveSettings(workspace.installation(), {});
    // Made before openForMailing, which therefore queues no answer about the folder.
    makeFolder(folder);
    writeFile(folder + "/emailbody.txt", "AKTUÁLIS HAVi bér");
    writeFile(folder + "/email.ini",
              QString("[Email]\nServer=%1\nSenderEmail=%2\nSaveMail=0\nAuthLogon=%3\nAuthPassword=%4")
                  .arg(own.server, own.senderEmail, own.logon, own.password)
                  .toUtf8());
    click(openForMailing(), "cmdPrint");

    ASSERT_EQ(server.received().size(), 1U);
    // The words for the current month in the letter are replaced by the month paid: "AKTUÁLIS HAVi
    // bér" arrives as "Januári bér", compared without spaces.
    EXPECT_EQ(server.received()[0].text.remove(' '), "Januáribér");
    // The settings from the folder served this run but were not stored in the installation.
    EXPECT_EQ(mail::loadSettings(workspace.installation()), mail::Settings());
}

TEST_F(PayslipMail, NamesakesAndPathCharactersKeepTheirOwnFilesAndEscStops)
{
    add("Kiss Pál", "", 400'000);
    add("Kiss Pál", "", 500'000);
    add("../Rossz/Név", "");
    Window& form = openAfterPayroll();
    askForPayslips(form);
    click(form, "chkPDF");

    workspace.user.willAnswer(Answer::No).willAnswer(Answer::Yes);
    // Posted, not sent, so the key waits in the event queue until the running print handles
    // events. The queue owns the event and deletes it.
    QApplication::postEvent(&form, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
    control<Button>(form, "cmdPrint").press();
    EXPECT_EQ(workspace.user.lastText(), "Megszakítja a bérjegyzék küldéseket?");
    // The run stopped before the first file was written.
    EXPECT_FALSE(QFileInfo::exists(pdf("zanber1_Kiss_Pál_202501")));

    workspace.user.willAnswer(Answer::Yes);
    click(form, "cmdPrint");
    keep("zanber1_Kiss_Pál_202501");
    EXPECT_TRUE(pdfText(pdf("zanber1_Kiss_Pál_202501")).contains("266 000 Ft"));
    // The second Kiss Pál gets _2 in the name. The amounts tell the two apart: 266,000 is the net
    // of 400,000 and 332,500 that of 500,000.
    EXPECT_TRUE(pdfText(pdf("zanber1_Kiss_Pál_2_202501")).contains("332 500 Ft"));
    // Slashes become underscores, so the name stays a single file in the PDF folder and does not
    // lead out of it.
    EXPECT_TRUE(QFileInfo::exists(pdf("zanber1_.._Rossz_Név_202501")));
    EXPECT_EQ(workspace.db().from<Feladas>().count(), 3);
    EXPECT_EQ(shown(form, "optHo"), "feladási");
}

} // namespace
} // namespace zan::test
