/*
 * Fetches signed update information and an optional package over FTP, then hands over to an
 * outside updater. The quiet path, check, only reports an offer, while run talks to the user and
 * carries the update through. Both rely on fetchSigned, which gives a table its final name only
 * after the signature has held against the object's key. That table carries the SHA-256 of the
 * package, so fetchPackage compares digests and needs no second signature. Settings are read once,
 * at construction, and serve both paths.
 */
#include "payroll/company/program_update.h"

#include "core/disposal.h"
#include "core/error.h"
#include "core/prompter.h"
#include "core/safe_file.h"
#include "files/dbase.h"
#include "payroll/company/installation.h"
#include "payroll/company/program.h"
#include "store/company_lock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <sodium.h>

namespace zan {
namespace {

using namespace std::chrono_literals;

const QString messageTitle = "Frissítési üzenet";
const QString downloadFolder = "zantovar/letoltes";
const QString offeredName = "ujver.dbf";
const QString signatureSuffix = ".sig";
// Downloads first go under the target's name plus this suffix and are renamed only when their
// check has passed. The signature of "ujver.dbf" thus lands in "ujver.dbf.letoltes.sig".
const QString partSuffix = ".letoltes";
/// The update information is a table of a few rows; anything larger is no such table.
constexpr qint64 offerLimit = 1024 * 1024;
constexpr qint64 signatureLimit = 1024;

/// The public half of the key with which the developer signs the update information.
constexpr char developersPublicKey[] = "5851a6b6a3614de983c24534765c6e8f92ccec69b33fb5ca9d70e3cbcbfa07c0";

// Anything outside these four words, an empty setting included, counts as no.
bool isYes(const QString& setting)
{
    const QString text = setting.trimmed().toLower();
    return text == "1" || text == "igen" || text == "true" || text == "on";
}

void removeIfThere(const QString& path)
{
    if (QFileInfo::exists(path))
        disposeOf(path, Disposal::ForGood);
}

// Reads row 0 without looking whether there is one, so the caller must have ruled out an empty
// table. A missing column or a value that is not text gives an empty string.
QString textOf(const DataTable& table, const QString& column)
{
    return table.indexOf(column) >= 0 && table.at(0, column).isText() ? table.at(0, column).text() : QString();
}

} // namespace

const QString ProgramUpdate::offeredFile = "data\\ujver.dbf";
const QString ProgramUpdate::historyFile = "data\\oldver.dbf";

UpdateSettings updateSettings(const Installation& installation)
{
    UpdateSettings settings;
    settings.server.host = installation.setting("update/host").trimmed();
    settings.server.port = installation.setting("update/port").trimmed();
    // 21 is the standard control port of FTP.
    if (settings.server.port.isEmpty())
        settings.server.port = "21";
    settings.server.user = installation.setting("update/user");
    settings.server.password = installation.setting("update/password");
    settings.server.passive = isYes(installation.setting("update/passive"));
    settings.server.authorities = installation.setting("update/authorities").trimmed();
    // Resolved only when set, so that hasServer's neighbour stays empty when no authorities file
    // is named.
    if (!settings.server.authorities.isEmpty())
        settings.server.authorities = installation.resolve(settings.server.authorities);
    settings.www = isYes(installation.setting("update/www"));
    // Only a file of the installation folder, whatever the setting names.
    const QString updater = QFileInfo(installation.setting("update/updater").trimmed()).fileName();
    // A setting such as "tools/upd" is cut to "upd" and looked for directly in the installation
    // folder; an empty one gives "frissit".
    settings.updater = QDir(installation.folder()).filePath(updater.isEmpty() ? "frissit" : updater);
    return settings;
}

QByteArray developersKey()
{
    return QByteArray::fromHex(developersPublicKey);
}

bool isSignedBy(const QByteArray& content, const QByteArray& signature, const QByteArray& publicKey)
{
    // The verifying call takes bare pointers for the signature and the key and reads fixed lengths
    // from them, so both sizes must be checked first. sodium_init gives 1 when the library is
    // already initialised, hence only a negative result is a failure.
    if (sodium_init() < 0 || signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                       reinterpret_cast<const unsigned char*>(content.constData()),
                                       std::size_t(content.size()),
                                       reinterpret_cast<const unsigned char*>(publicKey.constData()))
           == 0;
}

std::optional<UpdateOffer> readUpdateOffer(const QString& path)
{
    try {
        const DataTable table = readDbase(path);
        if (table.rows.empty())
            return {};
        // The values follow the declaration order of UpdateOffer. The digest is lowered because
        // fetchPackage compares it with the output of toHex, which is in lower case.
        return UpdateOffer{textOf(table, "verzio"), textOf(table, "struver"), textOf(table, "leiras"),
                           textOf(table, "csomag").trimmed(), textOf(table, "sha256").trimmed().toLower()};
    } catch (const Error&) {
        return {};
    }
}

ProgramUpdate::ProgramUpdate(const Installation& installation, Prompter& prompter, FtpHooks hooks, QByteArray publicKey)
    : m_installation(installation),
      m_prompter(prompter),
      m_hooks(std::move(hooks)),
      m_publicKey(std::move(publicKey)),
      m_settings(updateSettings(installation))
{
}

std::optional<UpdateOffer> ProgramUpdate::check(const QString& folder)
{
    if (!m_installation.updatesEnabled() || !m_settings.hasServer())
        return {};
    try {
        FtpService ftp(m_settings.server, m_hooks);
        const QString target = QDir(folder).filePath(offeredName);
        // With an earlier table removed first, one found in the folder afterwards was verified by
        // this call. It stays there even when its version is not newer and no offer is returned.
        removeIfThere(target);
        if (!connect(ftp) || fetchSigned(ftp, offeredName, target) != Fetched::Verified)
            return {};
        std::optional<UpdateOffer> offer = readUpdateOffer(target);
        if (!offer || !offer->isNewerThan(programVersion()))
            return {};
        return offer;
    } catch (const Error&) {
        return {};
    }
}

bool ProgramUpdate::connect(FtpService& ftp)
{
    if (!ftp.openinternet())
        return false;
    if (m_settings.www)
        ftp.changeftpdirectory("www");
    ftp.changeftpdirectory(downloadFolder);
    return true;
}

// Missing means that the file itself could not be fetched. Once it has arrived, a signature that
// cannot be fetched counts as Forged, just like one that does not hold, so run refuses the update
// instead of reporting that there is no information.
ProgramUpdate::Fetched ProgramUpdate::fetchSigned(FtpService& ftp, const QString& remote, const QString& target)
{
    const QString part = target + partSuffix;
    const QString signature = part + signatureSuffix;
    // Each return passes through here, so neither the part nor its signature is left behind. After
    // a successful move the part is already gone and only the signature remains to be removed.
    const auto cleared = [&](Fetched outcome) {
        removeIfThere(part);
        removeIfThere(signature);
        return outcome;
    };
    if (!ftp.getftpfile(remote, part, false, offerLimit))
        return cleared(Fetched::Missing);
    if (!ftp.getftpfile(remote + signatureSuffix, signature, false, signatureLimit)
        || !isSignedBy(readFile(part), readFile(signature), m_publicKey))
        return cleared(Fetched::Forged);
    moveFile(part, target);
    return cleared(Fetched::Verified);
}

bool ProgramUpdate::fetchPackage(FtpService& ftp, const UpdateOffer& offer)
{
    // An offer without a package is complete as it stands, so this is success and not failure.
    if (offer.csomag.isEmpty())
        return true;
    // The server is asked for the whole path, but the local name is its last part: "a/b.zip" is
    // stored as "b.zip".
    const QString name = QFileInfo(offer.csomag).fileName();
    // A SHA-256 digest is 32 bytes, so 64 hexadecimal digits. An offer with any other length is
    // refused before anything is downloaded.
    if (name.isEmpty() || offer.sha256.size() != 64)
        return false;
    const QString target = m_installation.resolve("data\\" + name);
    const QString part = target + partSuffix;
    removeIfThere(part);
    if (!ftp.getftpfile(offer.csomag, part))
        return false;
    const QByteArray digest = QCryptographicHash::hash(readFile(part), QCryptographicHash::Sha256).toHex();
    if (digest != offer.sha256.toLatin1()) {
        removeIfThere(part);
        return false;
    }
    moveFile(part, target);
    return true;
}

void ProgramUpdate::keepHistory()
{
    const QString offered = m_installation.resolve(offeredFile);
    const QString history = m_installation.resolve(historyFile);
    // The first time, the offered table itself becomes the history and so also sets its columns.
    if (!QFileInfo::exists(history))
        return copyFile(offered, history);
    DataTable rows = readDbase(history);
    const DataTable added = readDbase(offered);
    for (const std::vector<Value>& row : added.rows) {
        std::vector<Value>& copy = rows.addRow();
        for (std::size_t column = 0; column < added.fields.size(); ++column) {
            // Columns are matched by name, not by position, so the two tables may differ in
            // layout. A column that the history lacks is dropped, and one that only the history
            // has keeps what addRow put there.
            if (const int at = rows.indexOf(added.fields[column].name); at >= 0)
                copy[std::size_t(at)] = row[column];
        }
    }
    writeDbase(history, rows);
}

void ProgramUpdate::tell(const QString& text)
{
    m_prompter.notice(text, Prompter::untilKey);
}

bool ProgramUpdate::run(CompanyLock& installationLock, int taxYear)
{
    const auto inform = [&](const QString& text) {
        m_prompter.ask({.text = text, .icon = Icon::Information, .title = messageTitle});
    };
    // The exclusive lock can be had only while no other copy holds the folder, which makes it the
    // test for parallel use. It is turned back into a shared one at once and is not held during
    // the download.
    if (!installationLock.tryExclusive()) {
        inform("Frissítés most nem lehetséges párhuzamos használat miatt");
        return false;
    }
    installationLock.share();

    FtpService ftp(m_settings.server, m_hooks);
    tell("Kapcsolódás...");
    // These are the steps of connect, taken singly so that each stage can show its own message.
    if (!ftp.openinternet()) {
        tell({});
        inform("Nincs kapcsolat");
        ftp.closeinternet();
        return false;
    }
    tell("Könyvtár váltás...");
    if (m_settings.www)
        ftp.changeftpdirectory("www");
    ftp.changeftpdirectory(downloadFolder);

    tell("Frissítési információk keresése...");
    const QString offered = m_installation.resolve(offeredFile);
    makeFolder(QFileInfo(offered).path());
    // The old table goes before the fetch, so that a failed one leaves nothing here that
    // publishedStructureVersion would read as the latest offer.
    removeIfThere(offered);
    const Fetched fetched = fetchSigned(ftp, offeredName, offered);
    tell({});
    const QString refused = "A letöltött frissítés hitelesítése sikertelen, a frissítés nem indítható!";
    if (fetched == Fetched::Forged) {
        inform(refused);
        return false;
    }
    // A table that could not be fetched and one that cannot be read, or has no rows, end in the
    // same message.
    const std::optional<UpdateOffer> offer = fetched == Fetched::Verified ? readUpdateOffer(offered) : std::nullopt;
    if (!offer) {
        inform("Frissítési információ nem elérhető!");
        ftp.closeinternet();
        return false;
    }
    if (!offer->isNewerThan(programVersion())) {
        m_prompter.notice("Nincs újabb verzió", 5s);
        return false;
    }
    const Answer answer = m_prompter.ask(
        {.text = offer->leiras.trimmed() + "\nZantovar frissíthető " + offer->verzio.trimmed() + " verzióra ?",
         .icon = Icon::Question,
         .buttons = Buttons::YesNo,
         .preselected = Answer::Yes,
         .title = "Zantovar frissítés"});
    if (answer != Answer::Yes)
        return false;
    if (!fetchPackage(ftp, *offer)) {
        inform(refused);
        return false;
    }
    // Comes after the package has been verified, so a declined or refused offer leaves no row in
    // the history. An updater that then fails to start does leave one.
    keepHistory();
    // The choice yields a std::function by value, and binding it to the reference keeps it alive
    // until the end of run.
    const auto& starter = start ? start : startDetached;
    // The year is joined to the fixed text: for 2025 the second argument is "zantovar2025".
    if (!starter(m_settings.updater, {"1", "zantovar" + QString::number(taxYear)}, m_installation.folder())) {
        inform("A frissítő program nem indítható: " + QDir::toNativeSeparators(m_settings.updater));
        return false;
    }
    return true;
}

} // namespace zan
