/*
 * Keeps the mail settings in files of key and value lines, with the password encrypted under a key
 * from a separate file in the user's configuration folder. Loading takes the user's own file
 * before the shared one, while saving writes the user's own. The shared file is only created, with
 * blank settings, when it is missing. Apart from the files, a sender's text is matched against
 * fragments from the installation to choose port and login form from a table.
 */
#include "payroll/mail/mail_settings.h"

#include "core/code_page.h"
#include "core/error.h"
#include "core/safe_file.h"
#include "payroll/company/installation.h"
#include "payroll/company/program.h"

#include <QStandardPaths>
#include <sodium.h>

namespace zan::mail {
namespace {

// Stands before every encrypted value, and its absence means plain text. With another mark,
// passwords already stored would be taken literally.
const QString encryptedMark = "{titkosított}";

// Row n, counted from 1, belongs to the setting `mail/domain`n, so the order is fixed by the
// installations. A flag not named in a row is false.
constexpr Provider providers[] = {
    {.port = 587, .ssl = true, .tls = true, .outsideMailer = true},
    {.port = 587, .tls = true, .shortLogin = true},
    {.port = 50},
    {.port = 465, .ssl = true, .outsideMailer = true},
    {.port = 465},
    {.port = 465, .ssl = true},
    {.port = 465, .ssl = true},
};

// data() on a modifiable array detaches it from any copy, which is why callers keep even the key
// and the nonce in non-const variables.
unsigned char* bytesOf(QByteArray& array)
{
    return reinterpret_cast<unsigned char*>(array.data());
}

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, 0);
    randombytes_buf(bytes.data(), count);
    return bytes;
}

// Creates the key on first use and reads it from the file from then on. A password encrypted under
// a lost or replaced key cannot be recovered and reads as empty.
QByteArray usersKey()
{
    // A repeated call returns 1, so only a negative result is a failure. It must come before the
    // random bytes, here and in `encrypted`, which asks for the key before its nonce.
    if (sodium_init() < 0)
        throw Error("A titkosítás nem indítható.");
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/zantovar";
    QFile file(folder + "/email.key");
    if (!file.exists()) {
        makeFolder(folder);
        // NewOnly makes the opening fail if another process has created the file since the check,
        // so an existing key is not overwritten.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
            file.write(randomBytes(crypto_secretbox_KEYBYTES));
        file.close();
    }
    // Read back even when just written, so that the key in use is the one in the file, whoever
    // created it.
    const QByteArray key = readFile(file.fileName());
    if (key.size() != crypto_secretbox_KEYBYTES)
        throw Error(ErrorKind::Damaged, "Az e-mail jelszó kulcsa sérült; törölje ezt a fájlt: " + file.fileName());
    return key;
}

QString encrypted(const QString& password)
{
    // Blank settings thus need no key file, and the empty value, having no mark, reads back as
    // empty.
    if (password.isEmpty())
        return {};
    QByteArray key = usersKey();
    QByteArray plain = password.toUtf8();
    // A new nonce each time, so the same password gives a different value at every save. It need
    // not be secret and is stored in front of the box.
    QByteArray nonce = randomBytes(crypto_secretbox_NONCEBYTES);
    // The box is 16 bytes longer than the text. A password of 8 bytes gives a box of 24, with the
    // nonce 48 bytes, and so 64 Base64 characters.
    QByteArray box(plain.size() + crypto_secretbox_MACBYTES, 0);
    crypto_secretbox_easy(bytesOf(box), bytesOf(plain), plain.size(), bytesOf(nonce), bytesOf(key));
    return encryptedMark + (nonce + box).toBase64();
}

/// A value without the mark was written by hand, and is the password itself.
QString decrypted(const QString& value)
{
    if (!value.startsWith(encryptedMark))
        return value;
    QByteArray key = usersKey();
    QByteArray stored = QByteArray::fromBase64(value.mid(encryptedMark.size()).toLatin1());
    QByteArray box = stored.mid(crypto_secretbox_NONCEBYTES);
    QByteArray plain(box.size(), 0);
    // The length is tested first. A value too short for the nonce leaves the box empty, and the
    // decryption, which reads a whole nonce, is then not called.
    if (box.size() < crypto_secretbox_MACBYTES
        || crypto_secretbox_open_easy(bytesOf(plain), bytesOf(box), box.size(), bytesOf(stored), bytesOf(key)) != 0)
        return {};
    // The buffer is as long as the box, but the text is shorter by the authentication code, so the
    // unused end is cut off.
    return QString::fromUtf8(plain.chopped(crypto_secretbox_MACBYTES));
}

// The user name goes straight before the shared file's name: "anna" gives "annaemail.ini".
QString usersFile(const Installation& installation)
{
    return installation.resolve(userName() + settingsFileName);
}

// simplified() turns line breaks into spaces, so no value can start a line of its own. The
// password is only trimmed, because blanks inside it count.
void writeSettings(const QString& path, const Settings& s)
{
    const QStringList lines = {"[Email]",
                               "Server=" + s.server.simplified(),
                               "SenderName=" + s.senderName.simplified(),
                               "SenderEmail=" + s.senderEmail.simplified(),
                               QString("EmbeddedGraphics=%1").arg(s.embeddedGraphics),
                               QString("SaveMail=%1").arg(s.saveMail),
                               "AuthLogon=" + s.logon.simplified(),
                               "AuthPassword=" + encrypted(s.password.trimmed()),
                               ""};
    writeFile(path, lines.join("\r\n").toUtf8());
}

} // namespace

QString Settings::senderText() const
{
    // Without settings there is no sender to show, rather than an empty pair of quotes and brackets.
    if (senderEmail.trimmed().isEmpty())
        return {};
    if (senderName.trimmed().isEmpty())
        return senderEmail.trimmed();
    // Both values go into one arg() call, so a "%2" within the name is not taken for a
    // placeholder.
    return QString("\"%1\" <%2>").arg(senderName, senderEmail);
}

bool Settings::isComplete() const
{
    return !server.isEmpty() && !senderEmail.isEmpty() && !logon.isEmpty() && !password.isEmpty();
}

Settings readSettings(const QString& path)
{
    QHash<QString, QString> values;
    // The first line is the section heading. Everything after the first "=" is the value, which
    // keeps the "=" padding of a Base64 password.
    for (const QString& line : decodeText(readFile(path)).split('\n').mid(1))
        values[line.section('=', 0, 0).trimmed()] = line.section('=', 1).trimmed();
    // In the order of the members of Settings. A missing flag counts as set, but one with an empty
    // value reads as 0 and is off.
    return {values["Server"],
            values["SenderName"],
            values["SenderEmail"],
            values.value("EmbeddedGraphics", "1").toInt() > 0,
            values.value("SaveMail", "1").toInt() > 0,
            values["AuthLogon"],
            decrypted(values["AuthPassword"])};
}

Settings loadSettings(const Installation& installation)
{
    // The first file found is taken whole; its blank values are not filled from the shared one.
    for (const QString& path : {usersFile(installation), installation.resolve(settingsFileName)}) {
        if (QFileInfo::exists(path))
            return readSettings(path);
    }
    return {};
}

bool hasSettings(const Installation& installation)
{
    return QFileInfo::exists(usersFile(installation)) || QFileInfo::exists(installation.resolve(settingsFileName));
}

void ensureSharedSettings(const Installation& installation)
{
    if (const QString path = installation.resolve(settingsFileName); !QFileInfo::exists(path))
        writeSettings(path, {});
}

void saveSettings(const Installation& installation, const Settings& settings)
{
    writeSettings(usersFile(installation), settings);
}

// Flags add up over all matching rows. If rows 2 and 4 match, row 4 gives port 465, ssl and
// outsideMailer, then row 2 sets port 587 and adds tls and shortLogin. Without a match the result
// is port 25 and no flags.
Provider providerOf(const Installation& installation, const QString& senderText)
{
    Provider found;
    // From the last row to the first, whose port thus wins.
    for (int row = std::ssize(providers); row > 0; --row) {
        const QString fragment = installation.setting(QString("mail/domain%1").arg(row));
        // Every text contains the empty string, so an unset fragment has to be skipped.
        if (fragment.isEmpty() || !senderText.contains(fragment))
            continue;
        const Provider& p = providers[row - 1];
        found = {p.port, found.ssl || p.ssl, found.tls || p.tls, found.shortLogin || p.shortLogin,
                 found.outsideMailer || p.outsideMailer};
    }
    return found;
}

QString developerAddress(const Installation& installation)
{
    return installation.setting("mail/developer");
}

} // namespace zan::mail
