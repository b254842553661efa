/*
 * Runs a Python FTP server as a child process over a temporary folder. The constructor prepares
 * the folder and, for TLS, a certificate, then starts the script and waits for the port it prints.
 * Both sides share the folder: the script appends to "logins" there and logins() reads it back.
 */
#include "support/ftp_server.h"

#include "core/error.h"
#include "core/safe_file.h"
#include "support/outside_program.h"

#include <QDir>

namespace zan::test {
namespace {

// Binding port 0 lets the system pick a free port. The number is printed with a flush, since
// output to a pipe is buffered and the constructor would wait in vain. User and password must
// match what server() returns.
const char* const serverScript = R"(
import logging, pathlib, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer
logging.disable()
folder = pathlib.Path(sys.argv[1])
tls = sys.argv[2] == "tls"
authorizer = DummyAuthorizer()
authorizer.add_user("frissito", "jelszo1234", str(folder / "root"), perm="elr")

class Handler(TLS_FTPHandler if tls else FTPHandler):
    def on_login(self, username):
        with (folder / "logins").open("a") as logins:
            logins.write(username + "\n")

Handler.authorizer = authorizer
if tls:
    Handler.certfile = str(folder / "cert.pem")
    Handler.keyfile = str(folder / "key.pem")
server = FTPServer(("127.0.0.1", 0), Handler)
print(server.socket.getsockname()[1], flush=True)
server.serve_forever()
)";

} // namespace

FtpTestServer::FtpTestServer(Encryption encryption)
{
    // The folder must exist before the script names it as the user's home.
    makeFolder(root());
    if (encryption == Encryption::Tls) {
        outputOf("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                             "-subj", "/CN=teszt", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                             m_folder.filePath("key.pem"), "-out", authorities()});
    }
    m_process.start("/usr/bin/python3", {"-X", "utf8", "-c", serverScript, m_folder.path(),
                                         encryption == Encryption::Tls ? "tls" : "plain"});
    // Loops because one read may bring less than a whole line. A false return means that the
    // process ended or stayed silent for the default 30 seconds.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead())
            throw Error("The FTP server did not start: " + m_process.readAllStandardError());
    }
    m_port = m_process.readLine().trimmed().toInt();
}

FtpTestServer::~FtpTestServer()
{
    // The script serves forever, so it has to be killed. Waiting ensures that it is gone before
    // the folder is removed with the members.
    m_process.kill();
    m_process.waitForFinished();
}

FtpServer FtpTestServer::server() const
{
    return {.host = "127.0.0.1", .port = QString::number(m_port), .user = "frissito", .password = "jelszo1234"};
}

QStringList FtpTestServer::logins() const
{
    const QString path = m_folder.filePath("logins");
    // The script creates the file at the first login, so until then the list is empty.
    return QFile::exists(path) ? QString::fromUtf8(readFile(path)).split('\n', Qt::SkipEmptyParts) : QStringList();
}

} // namespace zan::test
