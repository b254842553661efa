/*
 * Talks FTP through libcurl, with a new Session and a new login for each operation. Opening looks
 * the host up, logs in and stores the address and the login folder; the later calls refuse to work
 * until that has succeeded. Changing folder and fetching both send the stored folder as their
 * first command, so m_currentDir must hold what the server last reported. All traffic goes through
 * run(), which also sets the result code and the last reply that callers read after a failure.
 */
#include "net/ftp.h"

#include "core/error.h"
#include "core/safe_file.h"

#include <QFile>
#include <QIODevice>
#include <QRegularExpression>
#include <QUrl>

#include <curl/curl.h>
#include <netdb.h>
#include <sys/socket.h>

#include <memory>

namespace zan {
namespace {

constexpr long timeoutSeconds = 30;
constexpr int replyLength = 260;

/// Thrown out of a transfer that failed, so that the file it was writing is not kept.
struct TransferFailed {};

QString seconds(std::chrono::milliseconds elapsed)
{
    // Rounded to whole seconds: 5400 ms gives "5" and 5600 ms gives "6".
    return QString::number(qRound(elapsed.count() / 1000.0));
}

/// The first address of the host, as text; nothing if it has none.
std::optional<QString> addressOf(const QString& host)
{
    addrinfo hints{};
    // With one socket type asked for, the lookup does not list the same address once for each
    // type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.toUtf8().constData(), nullptr, &hints, &found) != 0 || !found)
        return {};
    // Frees the whole list on both ways out below.
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> owned(found, freeaddrinfo);
    char text[NI_MAXHOST] = {};
    // NI_NUMERICHOST writes the address in digits, with no reverse lookup of a name.
    if (getnameinfo(found->ai_addr, found->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) != 0)
        return {};
    return QString::fromLatin1(text);
}

/// The folder of a "257" reply: the name between its first and last double quotes, an inner one doubled.
std::optional<QString> folderOfReply(const QString& reply)
{
    // The reply 257 "/a""b" created has its outer quotes around /a""b, which becomes /a"b. A lone
    // quote is both first and last, so it yields nothing.
    const qsizetype first = reply.indexOf(u'"');
    const qsizetype last = reply.lastIndexOf(u'"');
    if (first < 0 || last <= first)
        return {};
    return reply.mid(first + 1, last - first - 1).replace("\"\"", "\"");
}

// libcurl hands over one reply line at a time, and trimming drops its line end. The full size must
// be returned, since any other number aborts the transfer.
size_t collectReply(char* data, size_t size, size_t count, void* replies)
{
    static_cast<QStringList*>(replies)->append(QString::fromUtf8(data, qsizetype(size * count)).trimmed());
    return size * count;
}

/// Where a fetched file goes, and how much of it may come.
struct Sink {
    QIODevice* device;
    qint64 maxBytes; ///< None when zero.
    qint64 written = 0;
};

size_t writeTo(char* data, size_t size, size_t count, void* target)
{
    auto* sink = static_cast<Sink*>(target);
    const auto bytes = qint64(size * count);
    // Taking less than was given breaks the transfer off.
    if (sink->maxBytes > 0 && sink->written + bytes > sink->maxBytes)
        return 0;
    // The count rises only for blocks that fit: with a limit of 100 and 90 written, 10 more bytes
    // pass and 11 are refused. A failed write returns -1, which as a size_t cannot match the
    // block, so it stops the transfer too.
    sink->written += bytes;
    return size_t(sink->device->write(data, bytes));
}

int keepAlive(void* hooks, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    if (const auto& alive = static_cast<const FtpHooks*>(hooks)->keepAlive)
        alive();
    // Zero lets the transfer go on; another value could abort it.
    return 0;
}

} // namespace

// What one login needs, kept together until the transfer ends. libcurl holds only pointers to the
// two lists, so they must not be freed before curl_easy_perform() returns. The replies stay
// readable afterwards, which changeftpdirectory() relies on.
struct FtpService::Session {
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl{curl_easy_init(), curl_easy_cleanup};
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> resolve{nullptr, curl_slist_free_all};
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> quote{nullptr, curl_slist_free_all};
    QStringList replies;
    QByteArray url;
    QByteArray user;
    QByteArray password;
    QByteArray authorities;
};

// An FTP command ends at its line break, so a name such as "a", a line break and "DELE b" would
// reach the server as two commands. An empty name passes, so a caller that needs a name must check
// for that itself.
bool isSafeFtpName(const QString& name)
{
    return std::ranges::none_of(name, [](QChar c) { return c.category() == QChar::Other_Control; });
}

FtpService::FtpService(FtpServer server, FtpHooks hooks) : m_server(std::move(server)), m_hooks(std::move(hooks))
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

std::chrono::milliseconds FtpService::now() const
{
    // Only differences between two readings are used, so the clock may start anywhere.
    if (m_hooks.now)
        return m_hooks.now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

bool FtpService::openinternet(const std::optional<QString>& user, const std::optional<QString>& password,
                              const std::optional<QString>& host, const std::optional<QString>& port)
{
    QString* const values[] = {&m_server.user, &m_server.password, &m_server.host, &m_server.port};
    const std::optional<QString>* const given[] = {&user, &password, &host, &port};
    // One empty setting is enough to require all four arguments, but only empty settings are
    // overwritten. If just the password is missing, the other three arguments must be there and
    // are then ignored. What is filled in stays in m_server even if the opening fails later.
    if (std::ranges::any_of(values, [](const QString* value) { return value->isEmpty(); })) {
        if (std::ranges::any_of(given, [](const std::optional<QString>* argument) { return !argument->has_value(); }))
            return false;
        for (int i = 0; i < 4; ++i) {
            if (values[i]->isEmpty())
                *values[i] = **given[i];
        }
    }
    // An argument can be present and still be an empty string, so the settings are looked at again
    // after the filling.
    if (m_server.user.isEmpty() || m_server.password.isEmpty() || m_server.host.isEmpty())
        return false;
    for (const QString* value : values) {
        if (!isSafeFtpName(*value))
            return false;
    }

    std::chrono::milliseconds started = now();
    const std::optional<QString> address = addressOf(m_server.host);
    // The notice comes before the address is checked, so a slow lookup that found nothing is
    // reported as well. Exactly 5000 ms does not count as slow.
    if (const auto elapsed = now() - started; elapsed > slowStep && m_hooks.notice)
        m_hooks.notice("Túl lassú InternetOpen: " + seconds(elapsed) + " mp");
    if (!address)
        return false;
    m_address = *address;

    started = now();
    Session session;
    // No commands and no file: this only logs in.
    const bool loggedIn = run(session, {});
    if (const auto elapsed = now() - started; elapsed > slowStep && m_hooks.ask) {
        // Yes means to forbid the connection, so the service is not opened even when the login
        // worked. The question also comes after a slow login that failed.
        if (m_hooks.ask("FTP kapcsolódási hiba", "Túl lassú az internetes FTP kapcsolat nyitása: " + seconds(elapsed)
                                                     + " mp,\nletiltja a kapcsolódást?"))
            return false;
    }
    // The folder the server reported at login. The text belongs to the curl handle, so it is
    // copied into m_currentDir while the session still lives.
    char* entry = nullptr;
    if (!loggedIn || curl_easy_getinfo(session.curl.get(), CURLINFO_FTP_ENTRY_PATH, &entry) != CURLE_OK || !entry)
        return false;
    m_currentDir = QString::fromUtf8(entry);
    m_open = true;
    return true;
}

bool FtpService::run(Session& session, const QStringList& commands, const QString& file, QIODevice* into,
                     qint64 maxBytes)
{
    // Without a handle nothing is attempted, and the result code and message of the previous call
    // stay as they were.
    CURL* curl = session.curl.get();
    if (!curl)
        return false;
    // Building the URL from its parts lets QUrl percent-encode characters in the file name, such
    // as # or ?, that would otherwise cut the path short.
    QUrl url;
    url.setScheme("ftp");
    url.setHost(m_server.host);
    url.setPort(m_server.port.toInt());
    url.setPath("/" + file);
    session.url = url.toEncoded();
    curl_easy_setopt(curl, CURLOPT_URL, session.url.constData());
    // The host is looked up once, when the service opens.
    if (!m_address.isEmpty()) {
        // The form is host:port:address. The URL keeps the host name, so the certificate is still
        // checked against the name and not against the address.
        const QByteArray entry = QString("%1:%2:%3").arg(m_server.host, m_server.port, m_address).toUtf8();
        session.resolve.reset(curl_slist_append(nullptr, entry.constData()));
        curl_easy_setopt(curl, CURLOPT_RESOLVE, session.resolve.get());
    }
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    session.user = m_server.user.toUtf8();
    session.password = m_server.password.toUtf8();
    curl_easy_setopt(curl, CURLOPT_USERNAME, session.user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, session.password.constData());
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    if (!m_server.authorities.isEmpty()) {
        session.authorities = QFile::encodeName(m_server.authorities);
        curl_easy_setopt(curl, CURLOPT_CAINFO, session.authorities.constData());
    }
    // libcurl is passive by default. Setting a port option makes it active, and "-" has it offer
    // the address that the control connection already uses.
    if (!m_server.passive)
        curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeoutSeconds);
    // This option counts in milliseconds, hence 30 * 1000. It limits the wait for the server to
    // connect back in active mode.
    curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, timeoutSeconds * 1000);
    // Gives up when less than one byte a second arrives for 30 seconds. There is no limit on the
    // whole time, so a large file may take long as long as it keeps moving.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collectReply);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &session.replies);
    // Progress reports are off by default, and without this line keepAlive would not be called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, keepAlive);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &m_hooks);
    // The append returns the head of the list, so the pointer is released before the call and
    // taken back after it. Commands keep their order.
    for (const QString& command : commands)
        session.quote.reset(curl_slist_append(session.quote.release(), command.toUtf8().constData()));
    // These are sent after the login and before the file is fetched. A refused one ends the
    // transfer with an error, so a file is not fetched from the wrong folder.
    if (session.quote)
        curl_easy_setopt(curl, CURLOPT_QUOTE, session.quote.get());
    Sink sink{into, maxBytes};
    if (into) {
        // The file is asked for by its name in the folder that the commands entered, in binary.
        curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeTo);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
        // A server that says the size in advance is refused before anything comes.
        if (maxBytes > 0)
            curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes));
    } else {
        // Nothing but the login and the commands.
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    }

    const CURLcode code = curl_easy_perform(curl);
    long reply = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply);
    // Holds one of two kinds of number: the server's reply after success, such as 226, or
    // libcurl's own error code after a failure, such as 28 for a timeout.
    m_resultCode = code == CURLE_OK ? reply : long(code);
    m_extendedMessage = session.replies.isEmpty() ? QString() : session.replies.last().left(replyLength);
    return code == CURLE_OK;
}

bool FtpService::changeftpdirectory(const QString& folder)
{
    if (!m_open || !isSafeFtpName(folder) || !isSafeFtpName(m_currentDir))
        return false;
    Session session;
    // Entering the remembered folder first is what makes a relative name work: from "/a", "b"
    // leads to "/a/b". PWD then has the server name the result.
    if (!run(session, {"CWD " + m_currentDir, "CWD " + folder, "PWD"}))
        return false;
    // Read from the end, because libcurl sends a PWD of its own at login and an earlier 257 names
    // the login folder.
    for (auto reply = session.replies.crbegin(); reply != session.replies.crend(); ++reply) {
        if (reply->startsWith("257")) {
            const std::optional<QString> current = folderOfReply(*reply);
            if (!current)
                return false;
            m_currentDir = *current;
            return true;
        }
    }
    return false;
}

bool FtpService::getftpfile(const QString& remote, const QString& local, bool failIfExists, qint64 maxBytes)
{
    // An empty name would leave a URL ending in a slash, which libcurl takes as a request for a
    // folder listing.
    if (!m_open || !isSafeFtpName(remote) || !isSafeFtpName(m_currentDir) || remote.isEmpty())
        return false;
    if (failIfExists && QFile::exists(local))
        return false;
    try {
        writeFile(local, [&](QIODevice& file) {
            Session session;
            // run() reports failure by its return value, so it is turned into an exception here to
            // leave writeFile() before it can finish the file.
            if (!run(session, {"CWD " + m_currentDir}, remote, &file, maxBytes))
                throw TransferFailed();
        });
        return true;
    } catch (const TransferFailed&) {
        return false;
    } catch (const Error&) {
        return false;
    }
}

void FtpService::closeinternet()
{
    // No connection is held between calls, so closing only makes later calls refuse until the next
    // opening.
    m_open = false;
    m_address.clear();
}

} // namespace zan
