/*
 * Builds a MIME message and hands it to an SMTP server through libcurl. sendBySmtp() checks the
 * addresses and attachments, composes the whole message in memory, sets up the connection and lets
 * libcurl read the message from a buffer. The composing helpers write addresses into the headers
 * as they stand, so the check must come first. Failures come back as text for the user, and an
 * empty result means the mail was accepted.
 */
#include "net/smtp.h"

#include "core/error.h"
#include "core/safe_file.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>
#include <curl/curl.h>

namespace zan {
namespace {

constexpr long timeoutSeconds = 90;

// Rules out spaces, control characters, commas and angle brackets, so an address cannot end its
// header line or its SMTP command. The first character may not be a dash. The \z anchor refuses a
// trailing line break, which $ would let through.
bool isAddress(const QString& text)
{
    static const QRegularExpression address(R"(\A[^\s\p{Cc}<>"(),;:\\@-][^\s\p{Cc}<>"(),;:\\@]*@[\w.-]+\z)");
    return address.match(text).hasMatch();
}

} // namespace

bool isMailAddress(const QString& text)
{
    if (!isAddress(text))
        return false;
    const QStringList labels = text.section('@', 1).split('.');
    return labels.size() > 1 && std::ranges::none_of(labels, &QString::isEmpty);
}

namespace {

QByteArray base64Lines(const QByteArray& content)
{
    // 57 bytes become 76 characters, the longest line MIME allows for base64. As 57 divides by 3,
    // padding can occur only in the last line.
    constexpr int bytesInLine = 57;
    QByteArray lines;
    for (qsizetype at = 0; at < content.size(); at += bytesInLine)
        lines += content.mid(at, bytesInLine).toBase64() + "\r\n";
    return lines;
}

/// Encoded whatever it holds, so that no text can end its header.
QByteArray headerText(const QString& text)
{
    // An encoded word may have at most 75 characters. Eleven characters of up to 4 bytes are 44
    // bytes, which make 60 in base64, and the 12 around them bring it to 72.
    constexpr int charactersInWord = 11;
    // Split by whole code points, so a character outside the basic plane is not torn between two
    // words. simplified() has already turned line breaks into spaces.
    const QList<uint> characters = text.simplified().toUcs4();
    QByteArrayList words;
    for (qsizetype at = 0; at < characters.size(); at += charactersInWord) {
        const QList<uint> some = characters.mid(at, charactersInWord);
        const QString word = QString::fromUcs4(reinterpret_cast<const char32_t*>(some.data()), some.size());
        words << "=?UTF-8?B?" + word.toUtf8().toBase64() + "?=";
    }
    // Each further word goes on a continuation line. Readers drop the white space between
    // neighbouring encoded words, so the text joins up again.
    return words.join("\r\n ");
}

// The blank line ends the part's headers. Content that is not empty ends in a line break, so the
// boundary that multipart() puts next starts on its own line.
QByteArray part(const QByteArray& type, const QByteArray& content)
{
    return "Content-Type: " + type + "\r\nContent-Transfer-Encoding: base64\r\n\r\n" + base64Lines(content);
}

QByteArray multipart(const QByteArray& kind, const QByteArrayList& parts)
{
    // Base64 has no dash, so this cannot occur in a part.
    const QByteArray boundary = "zantovar-" + kind;
    // Parts A and B come out as boundary, A, boundary, B, and the boundary with two more dashes as
    // the end. The kind is in the boundary, so an "alternative" block nested in a "mixed" one has
    // a different boundary.
    const QByteArray line = "--" + boundary;
    return "Content-Type: multipart/" + kind + "; boundary=" + boundary + "\r\n\r\n" + line + "\r\n"
           + parts.join(line + "\r\n") + line + "--\r\n";
}

QByteArray bodyPart(const Mail& mail)
{
    // A CR LF pair matches as one line end, so it is not doubled; a lone CR or LF becomes a full
    // pair.
    static const QRegularExpression lineEnd("\r\n?|\n");
    // Needs a letter or a slash right after the bracket, so "3 < 5" is kept in the plain text.
    static const QRegularExpression markup("<[a-zA-Z/][^>]*>");
    QString plain = QString(mail.body).replace(lineEnd, "\r\n");
    if (!mail.html)
        return part("text/plain; charset=UTF-8", plain.toUtf8());
    const QString html = QString(mail.body).replace(lineEnd, "<br>");
    // The plain version goes first because mail readers show the last alternative they can
    // display.
    return multipart("alternative", {part("text/plain; charset=UTF-8", plain.remove(markup).toUtf8()),
                                     part("text/html; charset=UTF-8", html.toUtf8())});
}

QByteArray attachmentPart(const QString& path)
{
    const bool pdf = path.endsWith(".pdf", Qt::CaseInsensitive);
    // The filename* form carries the name as percent-encoded UTF-8, so the header stays ASCII: "á"
    // is sent as %C3%A1. An Error from reading the file is caught in sendBySmtp().
    return "Content-Disposition: attachment; filename*=UTF-8''" + QUrl::toPercentEncoding(QFileInfo(path).fileName())
           + "\r\n" + part(pdf ? "application/pdf" : "application/octet-stream", readFile(path));
}

// Expects a sender and recipients that have passed isAddress(). Blind copies are not mentioned in
// the headers; they appear only in the recipient list given to libcurl.
QByteArray messageOf(const QString& from, const Mail& mail)
{
    QString head = "From: " + from + "\r\nSender: " + from + "\r\nTo: " + addressesIn(mail.to).join(", ") + "\r\n";
    if (!addressesIn(mail.cc).isEmpty())
        head += "Cc: " + addressesIn(mail.cc).join(", ") + "\r\n";
    head += "Date: " + QDateTime::currentDateTimeUtc().toString(Qt::RFC2822Date) + "\r\nMessage-ID: <"
            + QUuid::createUuid().toString(QUuid::Id128) + '@' + from.section('@', 1)
            + ">\r\nX-Priority: 1\r\nMIME-Version: 1.0\r\n";

    QByteArrayList parts = {bodyPart(mail)};
    for (const QString& path : mail.attachments)
        parts << attachmentPart(path);
    // No blank line is added here, since the body or the multipart block begins with its own
    // Content-Type line, which completes the message headers. Without attachments the body is the
    // message itself, not wrapped in "mixed".
    return head.toUtf8() + "Subject: " + headerText(mail.subject) + "\r\n"
           + (parts.size() == 1 ? parts.front() : multipart("mixed", parts));
}

size_t readMessage(char* target, size_t size, size_t count, void* buffer)
{
    // At the end of the buffer this gives 0, which tells libcurl that the message is complete.
    return static_cast<QBuffer*>(buffer)->read(target, size * count);
}

bool sendsLogin(const SmtpServer& server)
{
    // A login name without a password, or the reverse, counts as no login.
    return !server.login.isEmpty() && !server.password.isEmpty();
}

void connectTo(CURL* curl, const SmtpServer& server)
{
    QUrl url;
    // smtps encrypts from the first byte, while smtp starts plain and changes over with STARTTLS.
    url.setScheme(server.security == SmtpSecurity::Tls ? "smtps" : "smtp");
    url.setHost(server.host);
    url.setPort(server.port);
    // libcurl copies string options, so the temporary may go right after the call. The same holds
    // for the other strings set here.
    curl_easy_setopt(curl, CURLOPT_URL, url.toEncoded().constData());
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    // Without encryption only a mail that needs no login may go: a password never crosses the wire in plain text.
    const bool plainAllowed = server.security == SmtpSecurity::StartTlsIfOffered && !sendsLogin(server);
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(plainAllowed ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (!server.authorities.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, QFile::encodeName(server.authorities).constData());
    if (sendsLogin(server)) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, server.login.toUtf8().constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, server.password.toUtf8().constData());
    }
}

QString reasonOf(const SmtpServer& server, CURLcode code)
{
    // In this mode encryption is demanded only when a login would be sent, so this failure means
    // the password was held back. It must be tested before the switch, which has a more general
    // text for the same code.
    if (code == CURLE_USE_SSL_FAILED && server.security == SmtpSecurity::StartTlsIfOffered)
        return "A kiszolgáló nem ajánl titkosítást, a jelszó nem küldhető el.";
    switch (code) {
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_HOST: return "A kimenő kiszolgáló nem található.";
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT: return "A kimenő kiszolgáló nem érhető el.";
    case CURLE_LOGIN_DENIED: return "A kiszolgáló nem fogadta el az azonosítót vagy a jelszót.";
    case CURLE_PEER_FAILED_VERIFICATION: return "A kiszolgáló tanúsítványa nem megbízható.";
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR: return "A titkosított kapcsolat nem jött létre.";
    default: return "A kiszolgáló nem fogadta el a levelet.";
    }
}

} // namespace

QStringList addressesIn(const QString& list)
{
    static const QRegularExpression quotedName(R"("[^"]*")");
    static const QRegularExpression separator("[,;]");
    static const QRegularExpression bracketed(R"(\A[^<>]*<([^<>]*)>\s*\z)");
    QStringList addresses;
    for (const QString& entry : QString(list).remove(quotedName).split(separator)) {
        const QRegularExpressionMatch match = bracketed.match(entry);
        // An entry not of the form name <address> is kept whole, so that a malformed one reaches
        // isAddress() and is refused there instead of vanishing.
        addresses << (match.hasMatch() ? match.captured(1) : entry).trimmed();
    }
    // Empty entries come from a doubled or trailing separator.
    addresses.removeAll("");
    return addresses;
}

MailFailure checkMail(const Mail& mail)
{
    // Copies alone are not enough: there must be an entry in the To field.
    if (addressesIn(mail.to).isEmpty())
        return "A levélnek nincs címzettje.";
    for (const QString& address : addressesIn(mail.to) + addressesIn(mail.cc) + addressesIn(mail.bcc)) {
        // Uses the looser test, so a recipient at a host without a dot is accepted.
        if (!isAddress(address))
            return "Hibás e-mail cím: " + address.simplified();
    }
    for (const QString& path : mail.attachments) {
        // A folder is refused too. The file can still become unreadable before it is read, which
        // is why composing has its own error handling.
        if (!QFileInfo(path).isFile())
            return "A melléklet nem található: " + path;
    }
    return {};
}

MailFailure sendBySmtp(const SmtpServer& server, const QString& from, const Mail& mail)
{
    if (MailFailure fault = isAddress(from) ? checkMail(mail) : "Hibás feladó cím: " + from.simplified())
        return fault;
    QBuffer message;
    // The message is complete before any connection is made, so an attachment that cannot be read
    // means nothing is sent.
    try {
        message.setData(messageOf(from, mail));
    } catch (const Error& error) {
        return error.message();
    }
    // Opened only after the data is set, because QBuffer ignores setData() while it is open.
    message.open(QIODevice::ReadOnly);

    // Must live until the transfer ends, since libcurl does not copy the list. Declared before the
    // handle, it is also destroyed after it.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipients(nullptr, curl_slist_free_all);
    for (const QString& address : addressesIn(mail.to) + addressesIn(mail.cc) + addressesIn(mail.bcc))
        recipients.reset(curl_slist_append(recipients.release(), address.toUtf8().constData()));
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    connectTo(curl.get(), server);
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_FROM, from.toUtf8().constData());
    curl_easy_setopt(curl.get(), CURLOPT_MAIL_RCPT, recipients.get());
    // Makes libcurl send a mail, whose text it takes from the read function.
    curl_easy_setopt(curl.get(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_READFUNCTION, readMessage);
    curl_easy_setopt(curl.get(), CURLOPT_READDATA, &message);

    const CURLcode code = curl_easy_perform(curl.get());
    if (code == CURLE_OK)
        return {};
    // The library's own words are English: the clerk reads the reason, and whoever helps him the server's refusal.
    long reply = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &reply);
    constexpr long firstRefusal = 400;
    // The code is 0 if the server never answered, and below 400 if its last answer was no refusal;
    // then the reason stands alone. A 550 is added to the text as the server's code.
    if (reply < firstRefusal)
        return reasonOf(server, code);
    return QString("%1 (A kiszolgáló válaszkódja: %2)").arg(reasonOf(server, code)).arg(reply);
}

} // namespace zan
