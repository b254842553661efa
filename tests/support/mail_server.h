#pragma once

#include "payroll/mail/mail_settings.h"

#include <QProcess>
#include <QTemporaryDir>

namespace zan::test {

struct ReceivedMail {
    QStringList recipients;
    QString headers;
    QString subject;
    QString text;
    QStringList attachments; ///< The paths of the received files, each under its own name.
};

/// A real SMTP server on the loopback address, which demands STARTTLS (or offers no encryption at all) and a login,
/// and refuses every address that begins with "nincs". While it lives, the user's key of mail passwords lies in a
/// folder of its own.
class MailServer {
public:
    enum class Encryption { StartTls, None };

    /// Makes the installation trust the server's certificate.
    explicit MailServer(const Installation& installation, Encryption encryption = Encryption::StartTls);
    ~MailServer();

    /// Settings with which mail reaches it.
    mail::Settings settings() const;
    std::vector<ReceivedMail> received() const;
    /// The logins that reached the server, in order.
    QStringList logins() const;
    void stop();

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    int m_port = 0;
};

} // namespace zan::test
