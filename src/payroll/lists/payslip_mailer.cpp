/*
 * Mails payslip PDFs person by person and logs how each one went. The constructor settles what
 * holds for the whole mailing: the settings, the company's own letter if there is one, and the log
 * file. For each person, send picks subject and letter, and deliver chooses the route: the outside
 * mailer if it is in use, else the mail client if the settings ask for it, else SMTP. The route's
 * name and its failure, if any, come back as an Outcome, which send turns into a log line.
 */
#include "payroll/lists/payslip_mailer.h"

#include "core/code_page.h"
#include "core/error.h"
#include "core/prompter.h"
#include "core/safe_file.h"
#include "payroll/company/company.h"
#include "payroll/company/installation.h"
#include "payroll/company/trace.h"
#include "payroll/mail/mail_routes.h"
#include "payroll/rules/month_names.h"

#include <QDir>
#include <QRegularExpression>

namespace zan::lists {
namespace {

// The routes, as the log and the letter's last line call them.
const QString outsideMailerRoute = "SendEmail.exe";
const QString mailClientRoute = "MS OUTLOOK";
const QString smtpRoute = "Windows CDO";

/// A company's own settings count only in an installation that has some too.
mail::Settings settingsOf(const Company& company, Prompter& prompter)
{
    const Installation& installation = company.installation();
    const QString own = installation.resolve(mailFolder(company) + '/' + mail::settingsFileName);
    if (QFileInfo::exists(own) && mail::hasSettings(installation)) {
        // A company file that cannot be read is reported, and the installation's settings are used
        // in its place.
        try {
            return mail::readSettings(own);
        } catch (const Error&) {
            prompter.inform("Email paraméterek másolása sikertelen");
        }
    }
    return mail::loadSettings(installation);
}

std::optional<QString> ownLetterOf(const Company& company, Month month)
{
    const QString path = company.installation().resolve(mailFolder(company) + "/emailbody.txt");
    // With diakszov set the file is ignored, since letterTo has a fixed text for that case.
    if (company.employer().diakszov || !QFileInfo::exists(path))
        return {};
    // Only these letters are replaced, so an ending written after them in the file stays in the
    // letter.
    return decodeText(readFile(path)).replace("AKTUÁLIS HAV", hava(month.number()));
}

// Picks a free name but does not create the file, so two calls with no log written in between give
// the same name.
QString nextLogFile(const Company& company, Month month)
{
    const QDir own(mailFolder(company));
    const QDir folder = own.exists() ? own : QDir(company.installation().folder());
    const QString stem = QString("napló_%1_%2").arg(month.year()).arg(month.text());
    // Where an earlier log was deleted, the count leads to one that is still there.
    for (qsizetype serial = folder.entryList({stem + "*.txt"}, QDir::Files).size() + 1;; ++serial) {
        // If logs 1 and 2 existed and 1 was deleted, the count of one leads to serial 2, which is
        // there, so the loop goes on to 3.
        if (const QString name = QString("%1_%2.txt").arg(stem).arg(serial); !folder.exists(name))
            return folder.filePath(name);
    }
}

// Turns a thrown Error into a failure text, so that deliver has one kind of result to handle.
// Other exceptions pass through.
MailFailure caught(const std::function<MailFailure()>& send)
{
    try {
        return send();
    } catch (const Error& error) {
        return error.message();
    }
}

} // namespace

QString mailFolder(const Company& company)
{
    // Matches whole path parts only: "x/data/2025/abc" becomes "x/email/abc", while "x/data/20251"
    // stays as it is. Dropping the year gives all years one folder.
    static const QRegularExpression yearFolder(R"((?<=^|[\\/])data[\\/]\d{4}(?=$|[\\/]))",
                                               QRegularExpression::CaseInsensitiveOption);
    return company.installation().resolve(company.employer().dir.trimmed().replace(yearFolder, "email"));
}

// Keeps a reference to the company, which must outlive the mailer. Settings and letter are read
// once, so a change to them during the mailing has no effect.
PayslipMailer::PayslipMailer(const Company& company, Month month, PdfKey key, Prompter& prompter)
    : m_company(company),
      m_month(month),
      m_key(key),
      m_settings(settingsOf(company, prompter)),
      m_ownLetter(ownLetterOf(company, month)),
      m_logFile(nextLogFile(company, month))
{
}

void PayslipMailer::send(const QString& name, const QString& address, const QString& pdfFile)
{
    if (address.isEmpty())
        return log(name + " részére bérjegyzék nem küldhető, nincs e-mail címe");
    const QString subject =
        m_company.employer().diakszov ? setting("cooperativeShortName") + " payment documents" : "Havi bérjegyzék";
    const auto [route, failure] =
        deliver({.to = address, .subject = subject, .body = letterTo(name), .attachments = {pdfFile}});
    if (failure)
        log(name + ' ' + address.simplified() + " címre bérjegyzék küldése sikertelen (" + route + "), oka:\r\n"
            + *failure);
    else
        log(name + " részére az email sikeresen elküldve (" + route + ')');
}

void PayslipMailer::logUnwritten(const QString& name, const QString& reason)
{
    log(name + " részére bérjegyzék nem küldhető sikertelen PDF-be írás miatt"
        + (reason.isEmpty() ? QString() : "\r\n" + reason));
}

// Takes the mail by value, because the routes add their own endings and headers to it.
PayslipMailer::Outcome PayslipMailer::deliver(Mail mail) const
{
    const Installation& installation = m_company.installation();
    if (mail::usesOutsideMailer(installation, m_settings.senderEmail)) {
        const MailFailure result = caught([&] { return mail::byOutsideMailer(installation, m_settings, mail); });
        // The outside mailer's answer arrives as a failure text even when it begins with "OK";
        // that one is cleared to mean success.
        return {outsideMailerRoute, result && result->startsWith("OK") ? MailFailure() : result};
    }
    if (m_settings.saveMail) {
        // A copy, so that the mail client's signature is not in the body if the mail client fails
        // and the mail goes on to SMTP. That first failure is not logged.
        Mail draft = mail;
        draft.body += signatureOf(mailClientRoute);
        if (!mail::byMailClient(draft))
            return {mailClientRoute, {}};
    }

    const QString firm = setting("firmDomain");
    // The mail is HTML unless the sender's address contains the configured firm domain. If the
    // sender text contains that domain, the employer's own address gets a copy.
    mail.html = firm.isEmpty() || !m_settings.senderEmail.contains(firm);
    if (!firm.isEmpty() && m_settings.senderText().contains(firm))
        mail.cc = m_company.employer().e_mail.trimmed();
    // The company's own letter goes out by SMTP exactly as written.
    if (!m_ownLetter)
        mail.body += signatureOf(smtpRoute);
    // Returns before any server is contacted, so afterSmtp is not called here.
    if (m_settings.server.isEmpty())
        return {smtpRoute, "Az e-mail beállítások hiányoznak."};
    const MailFailure failure =
        caught([&] { return mail::bySmtp(installation, m_settings, m_settings.senderText(), mail); });
    // Reached after a failed sending too, because caught has already turned the Error into a text.
    afterSmtp();
    return {smtpRoute, failure};
}

QString PayslipMailer::letterTo(const QString& name) const
{
    if (m_company.employer().diakszov) {
        return "Dear student!\r\rYou can find your payment documents in the attachment.\r\r"
               "This is an automatically message, please do not reply. If you have any questions please write us on "
               + setting("cooperativeAddress") + " e-mail address.\r\rBest regardt,\r" + setting("cooperativeName");
    }
    // Used without the person's name or a password hint, so such a letter has to explain the
    // password itself.
    if (m_ownLetter)
        return *m_ownLetter;
    return "Szia " + name + "!\rEz egy automatikusan generált levél a " + m_month.toString()
           + ". havi egyéni bérjegyzék melléklettel"
           + (m_key == PdfKey::None ? QString() : ",\rmely " + captionOf(m_key) + " jelszóval védett")
           + ".\rÜdv. Zantovar rendszer";
}

QString PayslipMailer::signatureOf(const QString& route) const
{
    return QString(m_company.employer().diakszov ? "\rSender" : "\rKüldő") + " program: " + route;
}

QString PayslipMailer::setting(const QString& name) const
{
    return m_company.installation().setting("mail/" + name);
}

void PayslipMailer::log(const QString& line) const
{
    dump(m_company.installation(), line, m_logFile);
}

} // namespace zan::lists
