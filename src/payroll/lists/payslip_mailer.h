#pragma once

#include "net/smtp.h"
#include "payroll/lists/payslip_files.h"
#include "payroll/mail/mail_settings.h"

#include <functional>

namespace zan {
class Company;
class Prompter;
} // namespace zan

namespace zan::lists {

/// Holds the company's own mail settings, its letter and the logs of its mailings, for all tax years. May not exist.
QString mailFolder(const Company& company);

/// One mailing of a month's payslips, with a log of its own that gets a line for each person.
class PayslipMailer {
public:
    PayslipMailer(const Company& company, Month month, PdfKey key, Prompter& prompter);

    /// A failure goes into the log and is not thrown, so that the others still get theirs.
    void send(const QString& name, const QString& address, const QString& pdfFile);
    void logUnwritten(const QString& name, const QString& reason);
    const QString& logFile() const { return m_logFile; }

    /// Called after each talk with a mail server.
    std::function<void()> afterSmtp = [] {};

private:
    struct Outcome {
        QString route;
        MailFailure failure;
    };

    Outcome deliver(Mail mail) const;
    QString letterTo(const QString& name) const;
    QString signatureOf(const QString& route) const;
    QString setting(const QString& name) const;
    void log(const QString& line) const;

    const Company& m_company;
    Month m_month;
    PdfKey m_key;
    mail::Settings m_settings;
    std::optional<QString> m_ownLetter;
    QString m_logFile;
};

} // namespace zan::lists
