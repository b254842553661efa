/*
 * Composes one mail and sends it by one of three routes: an outside mailer, the computer's mail
 * client or SMTP. The constructor loads the stored settings and prefills the mail from the
 * arguments, and the fields then write straight into the members that send() reads. send() checks
 * the required fields, completes the mail and picks the route, and each route reports its own
 * outcome. selfTest() drives the same form from code, without showing it where the mail can go at
 * once.
 */
#include "forms/mail/send_form.h"

#include "core/text.h"
#include "kit/pickers.h"
#include "payroll/company/installation.h"
#include "payroll/company/program.h"

namespace zan::mail {

bool areFilled(Window& window, std::span<const Refusal> fields)
{
    for (const Refusal& field : fields) {
        // The cast to a reference throws if the control is not an Input, so the names in a Refusal
        // list must match those given to the window's fields.
        auto& input = dynamic_cast<Input&>(*window.control(field.field));
        if (input.value().isBlank()) {
            window.prompter().notice(field.text, Prompter::refusalTime);
            input.focus();
            return false;
        }
    }
    return true;
}

SendForm::SendForm(Workspace& workspace, const FormArguments& arguments)
    : Window(workspace.windowContext(), "email", "Email küldés melléklettel"), m_workspace(workspace)
{
    ensureSharedSettings(workspace.installation());
    readSettings();
    // Without a second argument the mail goes to the developer, as it does when that argument is
    // true. Only an explicit false leaves the recipient empty.
    if (arguments.extra.size() < 2 || arguments.extra[1].logical())
        m_mail.to = developerAddress(workspace.installation());
    if (!arguments.extra.empty()) {
        m_attachments = arguments.extra[0].text();
        describeBackup();
    }

    setPreferredSize(680, 460);
    const auto line = [this](const QString& name, QString& value, const QString& label) {
        body().row(textField(variable(name, value)).label(label).wide());
    };
    line("txtFrom", m_from, "Feladó:");
    line("txtTo", m_mail.to, "Címzett:");
    line("txtCC", m_mail.cc, "Másolatot kap:");
    line("txtBCC", m_mail.bcc, "Titkos másolat:");
    line("txtSubject", m_mail.subject, "Tárgy:");
    body().fill(memo(variable("edtBody", m_mail.body)).label("Üzenet:").wide());
    body().row(button("cmdAttach", "Melléklet:", [this] { attach(); }).icon("mail-attachment"),
               textField(variable("txtAttach", m_attachments)).wide().readOnly());
    body().buttons(label([this] { return m_settings.server; }).named("lblServer"), gap,
                   button("cmdSend", "Küldés", [this] { send(); }).icon("mail-send"),
                   button("cmdSetup", "Beállítások", [this] { openSettings(); }),
                   cancelButton("Bezárás").named("cmdClose"));
}

void SendForm::selfTest(Workspace& workspace, const QString& recipient, bool keepCopy)
{
    SendForm form(workspace, {});
    form.m_keepCopy = keepCopy;
    dynamic_cast<Button&>(*form.control("cmdSetup")).enabledIf([] { return false; });
    // An empty recipient keeps the developer's address that the constructor filled in, while one
    // without an @ clears the field for the user to complete.
    if (!recipient.isEmpty())
        form.m_mail.to = recipient.contains('@') ? recipient : QString();
    // Compares with the address that this form has just loaded from storage. A changed address
    // that is not saved yet therefore opens the form instead of sending.
    if (!recipient.contains('@') || !recipient.startsWith(form.m_settings.senderEmail)) {
        form.exec();
        return;
    }
    form.m_mail.subject = "Önteszt";
    // The choice follows the order of the routes in send(), so that the test mail names the route
    // it is about to take.
    form.m_mail.body = QString("Önteszt küldő: ")
                       + (form.usesOutsideMailer() ? "SENDEMAIL"
                          : keepCopy               ? "MS OUTLOOK"
                                                   : "WINDOWS CDO");
    form.send();
}

void SendForm::readSettings()
{
    m_settings = loadSettings(m_workspace.installation());
    m_from = m_settings.senderText();
    if (!m_settings.isComplete())
        prompter().notice("Küldés előtt töltse ki a Beállítások paramétereit!");
}

void SendForm::describeBackup()
{
    const Alkalmazo& employer = m_workspace.company().employer();
    // Relies on m_attachments holding only the archive's path, so the constructor sets it just
    // before this call.
    m_mail.subject = m_attachments + " mentés küldése";
    m_mail.body = QString("%1 %2. évi mentés küldése %3 gépről.\nProbléma leírása: \n\nKüldi: %4")
                      .arg(trim(employer.fnev), employer.ev, QSysInfo::machineHostName(), proper(userName()));
}

void SendForm::attach()
{
    const QString path = pickFile("Melléklet kiválasztása", m_workspace.installation().folder());
    // Builds the list that send() splits again: a.zip and then b.pdf give "a.zip;b.pdf". A
    // cancelled choice leaves it unchanged.
    if (!path.isEmpty())
        m_attachments += (m_attachments.isEmpty() ? "" : ";") + path;
}

void SendForm::openSettings()
{
    const Settings before = m_settings;
    m_workspace.openForm("email_setup");
    // Rereading replaces the sender field, so a sender typed by hand is kept as long as the
    // settings did not change.
    if (loadSettings(m_workspace.installation()) != before)
        readSettings();
}

bool SendForm::usesOutsideMailer() const
{
    // A wish to keep a copy rules this route out. The mail:: prefix is needed because this member
    // hides the free function of the same name.
    return !m_keepCopy && mail::usesOutsideMailer(m_workspace.installation(), m_from);
}

void SendForm::send()
{
    const Refusal required[] = {{"Kérem töltse ki a 'Feladó:' címét", "txtFrom"},
                                {"Kérem töltse ki a 'Címzett:' címét", "txtTo"},
                                {"Kérem töltse ki a 'Tárgy:' rovatot", "txtSubject"},
                                {"Kérem írjon rövid üzenetet", "edtBody"}};
    if (!areFilled(*this, required))
        return;
    m_mail.attachments = attachmentsIn(m_attachments);
    // An image tag alone decides the format: a body with other tags but no "<img" is not marked as
    // HTML.
    m_mail.html = m_mail.body.contains("<img");
    if (usesOutsideMailer())
        return sendByOutsideMailer();
    if (m_keepCopy)
        return sendByMailClient();

    // A failure holds the error text, and an empty one means success. Only this route offers
    // another one after an error.
    const MailFailure failure = bySmtp(m_workspace.installation(), m_settings, m_from, m_mail);
    if (!failure)
        report("Az Email sikeresen elküldve (CDO-val)");
    else if (prompter().confirm("Hiba:\n\n" + *failure + "\n\nMegpróbáljuk az MS OUTLOOK-kal elküldeni?"))
        sendByMailClient();
}

void SendForm::sendByOutsideMailer()
{
    const MailFailure failure = byOutsideMailer(m_workspace.installation(), m_settings, m_mail);
    // Names the account by the first part of the domain: example.hu after the @ gives "example".
    const QString account = "A levél " + m_from.section('@', 1).section('.', 0, 0) + " fiókkal ";
    if (failure)
        report(account + "NEM küldhető\n" + *failure);
    else
        report(account + "sikeresen elküldve" + (isBlank(m_mail.bcc) ? "" : "\nA titkos másolatok nem mentek el."));
}

void SendForm::sendByMailClient()
{
    // Works on a copy, so the form's own text stays as it was. The replacement corrects the route
    // named in a self-test body when SMTP has failed and the mail client takes over.
    Mail mail = m_mail;
    mail.body.replace("WINDOWS CDO", "MS OUTLOOK");
    if (const MailFailure failure = byMailClient(mail))
        report("Az Email MS OUTLOOK-kal NEM küldhető\n" + *failure);
    else
        report(
            "Az Email MS OUTLOOK-kal sikeresen elküldve\nHa a levelezőprogram megnyitotta, ott még el kell indítani.");
}

void SendForm::report(const QString& text)
{
    prompter().ask({.text = text, .title = windowTitle()});
}

} // namespace zan::mail
