/*
 * Publishes signed update information through a local FTP server. The constructor makes a key pair
 * and the folder, configure() points an installation at the server, and offer() writes ujver.dbf
 * with its detached signature beside it. The keys are new for each object, so the program under
 * test must get publicKey() from the same one.
 */
#include "support/update_server.h"

#include "core/error.h"
#include "core/safe_file.h"
#include "files/dbase.h"
#include "payroll/company/installation.h"

#include <sodium.h>

namespace zan::test {

// The arrays get their full size here, because libsodium writes into them through bare pointers.
UpdateServer::UpdateServer() : m_publicKey(crypto_sign_PUBLICKEYBYTES, 0), m_secretKey(crypto_sign_SECRETKEYBYTES, 0)
{
    // Has to come before the other libsodium calls. A repeated call returns 1, so only a negative
    // result is an error.
    if (sodium_init() < 0)
        throw Error("libsodium did not start");
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(m_publicKey.data()),
                        reinterpret_cast<unsigned char*>(m_secretKey.data()));
    makeFolder(folder());
}

void UpdateServer::configure(const Installation& installation) const
{
    // The port differs from server to server, so the settings have to be written for each.
    const FtpServer server = host.server();
    installation.setSettings({{"update/host", server.host},
                              {"update/port", server.port},
                              {"update/user", server.user},
                              {"update/password", server.password}});
}

void UpdateServer::offer(const QString& version, const QString& package, const QString& digest, bool forged)
{
    // The widths limit what can be offered: a package name has 40 characters, and 64 fit a SHA-256
    // digest in hexadecimal.
    DataTable table{{{"verzio", FieldType::Text, 10},
                     {"struver", FieldType::Text, 10},
                     {"leiras", FieldType::Text, 60},
                     {"csomag", FieldType::Text, 40},
                     {"sha256", FieldType::Text, 64}}};
    table.rows.push_back({version, "1.25.00", "Javítások", package, digest});
    const QString path = folder() + "/ujver.dbf";
    writeDbase(path, table);
    // The file is read back so that the signature covers the very bytes on the server. For a
    // forged offer one more byte is signed: the signature has the right length and key but does
    // not match the file.
    const QByteArray content = readFile(path) + (forged ? "x" : "");
    QByteArray signature(crypto_sign_BYTES, 0);
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(content.constData()), std::size_t(content.size()),
                         reinterpret_cast<const unsigned char*>(m_secretKey.constData()));
    writeFile(path + ".sig", signature);
}

} // namespace zan::test
