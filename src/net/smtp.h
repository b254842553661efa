#pragma once

#include <QStringList>
#include <optional>

namespace zan {

/// Whichever it is, an encrypted connection verifies the server's certificate. Where STARTTLS is taken only if the
/// server offers it, a mail that needs a login is not sent over a connection left plain.
enum class SmtpSecurity { StartTlsIfOffered, StartTls, Tls };

struct SmtpServer {
    QString host;
    int port = 25;
    SmtpSecurity security = SmtpSecurity::StartTlsIfOffered;
    QString login = {};
    QString password = {};
    QString authorities = {}; ///< A file of certificates to trust instead of the system's.
};

struct Mail {
    // Addresses, each perhaps as `Name <address>`, between commas or semicolons.
    QString to;
    QString cc = {};
    QString bcc = {};
    QString subject = {};
    QString body = {};
    bool html = false;
    QStringList attachments = {};
};

/// Why a mail was not sent; nothing if it was.
using MailFailure = std::optional<QString>;

/// Refuses what no way of sending may take: an address that is none, and an attachment that is missing.
MailFailure checkMail(const Mail& mail);
/// One address of the form name@domain.tld, as a person's or an employer's address is typed.
bool isMailAddress(const QString& text);
/// The bare addresses of a list.
QStringList addressesIn(const QString& list);

/// All recipients get it or none does.
MailFailure sendBySmtp(const SmtpServer& server, const QString& from, const Mail& mail);

} // namespace zan
