#pragma once

#include "support/ftp_server.h"

#include <QByteArray>

namespace zan {
class Installation;
}

namespace zan::test {

/// An FTP server that offers updates signed with a key pair of its own, which the program under test is to trust.
class UpdateServer {
public:
    UpdateServer();

    /// Makes the installation reach this server.
    void configure(const Installation& installation) const;
    /// Offers the version's update information, signed unless `forged`, naming a package if one is given.
    void offer(const QString& version, const QString& package = {}, const QString& digest = {}, bool forged = false);

    /// The folder that the update information lies in on the server.
    QString folder() const { return host.root() + "/zantovar/letoltes"; }
    const QByteArray& publicKey() const { return m_publicKey; }

    FtpTestServer host;

private:
    QByteArray m_publicKey;
    QByteArray m_secretKey;
};

} // namespace zan::test
