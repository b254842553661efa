#pragma once

#include "net/ftp.h"

#include <QProcess>
#include <QTemporaryDir>

namespace zan::test {

/// A real FTP server on the loopback address over a folder of its own, with one login. With TLS it offers AUTH TLS
/// under a certificate of its own, which `authorities()` names.
class FtpTestServer {
public:
    enum class Encryption { None, Tls };

    explicit FtpTestServer(Encryption encryption = Encryption::None);
    ~FtpTestServer();

    /// The settings with which the client reaches it.
    FtpServer server() const;
    /// The folder that the login sees as "/".
    QString root() const { return m_folder.filePath("root"); }
    QString authorities() const { return m_folder.filePath("cert.pem"); }
    /// The user names that logged in, in order.
    QStringList logins() const;

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    int m_port = 0;
};

} // namespace zan::test
