/*
 * Runs a Python SMTP server as a child process and reads what it received back from files. The
 * constructor redirects the configuration folder, makes a certificate and enters it in the
 * installation's settings, then starts the script and learns its port. Script and class share one
 * temporary folder, where the script keeps a "logins" file and a directory for each accepted mail.
 * stop() ends the process but leaves that folder, so logins() and received() still work
 * afterwards.
 */
#include "support/mail_server.h"

#include "core/error.h"
#include "core/safe_file.h"
#include "payroll/company/installation.h"
#include "support/outside_program.h"

namespace zan::test {
namespace {

// Mails go to mail00000, mail00001 and so on, numbered by how many exist already. handle_DATA
// never awaits, so two sessions cannot take the same number. It answers 250 only after all files
// are written, so a client that has its reply can look at them. A login is noted before the
// password is compared, so refused ones are listed too. The script ends by itself after 600
// seconds.
const char* const serverScript = R"(
import asyncio, email, email.policy, logging, pathlib, ssl, sys
from aiosmtpd.smtp import SMTP, AuthResult
logging.disable()
folder = pathlib.Path(sys.argv[1])

class Handler:
    async def handle_RCPT(self, server, session, envelope, address, options):
        if address.startswith("nincs"):
            return "550 No such user"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        box = folder / f"mail{len(list(folder.glob('mail*'))):05}"
        (box / "files").mkdir(parents=True)
        mail = email.message_from_bytes(envelope.content, policy=email.policy.default)
        texts = {"to": " ".join(envelope.rcpt_tos), "headers": " ".join(mail.keys()), "subject": mail["subject"],
                 "text": mail.get_body(("plain",)).get_content()}
        for name, text in texts.items():
            (box / name).write_text(text, encoding="utf-8")
        for part in mail.iter_attachments():
            (box / "files" / part.get_filename()).write_bytes(part.get_content())
        return "250 OK"

def authenticate(server, session, envelope, mechanism, data):
    (folder / "logins").open("a").write(data.login.decode() + "\n")
    return AuthResult(success=(data.login, data.password) == (b"ber@ceg.example", b"titok=1"), handled=False)

async def serve():
    tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    tls.load_cert_chain(folder / "cert.pem", folder / "key.pem")
    plain = sys.argv[2] == "plain"
    session = lambda: SMTP(Handler(), hostname="teszt", tls_context=None if plain else tls,
                           require_starttls=not plain, auth_require_tls=not plain,
                           authenticator=authenticate, auth_required=True)
    server = await asyncio.get_running_loop().create_server(session, "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    await asyncio.sleep(600)

asyncio.run(serve())
)";

} // namespace

MailServer::MailServer(const Installation& installation, Encryption encryption)
{
    // The variable holds for the whole process and the destructor removes it, so only one
    // MailServer should live at a time.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder.path()));
    const QString certificate = m_folder.filePath("cert.pem");
    outputOf("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-subj",
                         "/CN=teszt", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", m_folder.filePath("key.pem"),
                         "-out", certificate});
    installation.setSettings({{"mail/authorities", certificate}});

    m_process.start("/usr/bin/python3", {"-X", "utf8", "-c", serverScript, m_folder.path(),
                                         encryption == Encryption::None ? "plain" : "starttls"});
    // The script prints the port once its socket listens, so after this line a client can connect.
    // The loop fails if the process ends or stays silent for the default 30 seconds.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead())
            throw Error("The mail server did not start: " + m_process.readAllStandardError());
    }
    m_port = m_process.readLine().trimmed().toInt();
}

MailServer::~MailServer()
{
    // A test may have called stop() already; killing and waiting again then does nothing.
    stop();
    qunsetenv("XDG_CONFIG_HOME");
}

void MailServer::stop()
{
    m_process.kill();
    m_process.waitForFinished();
}

mail::Settings MailServer::settings() const
{
    // The last two values must equal the pair that the script's authenticate() compares.
    return {
        QString("127.0.0.1:%1").arg(m_port), "Bérügy", "ber@ceg.example", true, false, "ber@ceg.example", "titok=1"};
}

QStringList MailServer::logins() const
{
    return QString::fromUtf8(QFile::exists(m_folder.filePath("logins")) ? readFile(m_folder.filePath("logins"))
                                                                        : QByteArray())
        .split('\n', Qt::SkipEmptyParts);
}

std::vector<ReceivedMail> MailServer::received() const
{
    std::vector<ReceivedMail> mails;
    // The pattern leaves out the keys and the login list. QDir sorts by name, which the
    // zero-padded numbers make the order of arrival.
    for (const QFileInfo& box : QDir(m_folder.path()).entryInfoList({"mail*"}, QDir::Dirs)) {
        const auto text = [&](const char* name) { return QString::fromUtf8(readFile(box.filePath() + '/' + name)); };
        // The script joined the recipients with blanks, so splitting at blanks restores the list.
        mails.push_back({text("to").split(' '), text("headers"), text("subject"), text("text"), {}});
        for (const QFileInfo& file : QDir(box.filePath() + "/files").entryInfoList(QDir::Files))
            mails.back().attachments << file.filePath();
    }
    return mails;
}

} // namespace zan::test
