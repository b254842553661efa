#pragma once

#include "net/ftp.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace zan {

class CompanyLock;
class Installation;
class Prompter;

/// The update server and the updater, as the installation's settings (group `update`) give them.
struct UpdateSettings {
    FtpServer server;
    bool www = false; ///< The download folder lies below the server folder "www".
    QString updater;  ///< The updater program in the installation folder.

    bool hasServer() const { return !server.host.trimmed().isEmpty(); }
};

UpdateSettings updateSettings(const Installation& installation);

/// What the update information table offers: its first row.
struct UpdateOffer {
    QString verzio;
    QString struver;
    QString leiras;
    QString csomag; ///< The updater's package, if there is one to fetch beside the table.
    QString sha256; ///< Of the package, in hexadecimal.

    /// Versions compare as texts.
    bool isNewerThan(const QString& version) const { return verzio.trimmed() > version; }
};

/// The developer's public key, against which the update information is verified.
QByteArray developersKey();

/// Whether the signature is an Ed25519 signature of the content by the key.
bool isSignedBy(const QByteArray& content, const QByteArray& signature, const QByteArray& publicKey);

/// The offer of an update table; nothing if the file is no such table.
std::optional<UpdateOffer> readUpdateOffer(const QString& path);

/// The program's update over FTP: the check before the menu is built and the procedure of the menu's pad.
class ProgramUpdate {
public:
    ProgramUpdate(const Installation& installation, Prompter& prompter, FtpHooks hooks,
                  QByteArray publicKey = developersKey());

    /// Fetches and verifies the update information into `folder`; an offer only when it names a newer version than
    /// this program. Any failure gives nothing, quietly.
    std::optional<UpdateOffer> check(const QString& folder);

    /// The procedure: with the installation held for a moment alone, fetches and verifies the information, asks,
    /// records the history, fetches and verifies the package, and starts the updater. True when the updater runs and
    /// the program is to end. `installationLock` is this copy's shared lock on the installation folder.
    bool run(CompanyLock& installationLock, int taxYear);

    /// Starts the updater with exactly these arguments, through no shell; the system's way when empty.
    std::function<bool(const QString& program, const QStringList& arguments, const QString& folder)> start;

    /// `data\ujver.dbf` and `data\oldver.dbf`.
    static const QString offeredFile;
    static const QString historyFile;

private:
    /// Logs in and enters the download folder.
    bool connect(FtpService& ftp);
    /// Fetches a file with its signature into `target`, which it becomes only when the signature holds.
    enum class Fetched { Missing, Forged, Verified };
    Fetched fetchSigned(FtpService& ftp, const QString& remote, const QString& target);
    bool fetchPackage(FtpService& ftp, const UpdateOffer& offer);
    void keepHistory();
    void tell(const QString& text);

    const Installation& m_installation;
    Prompter& m_prompter;
    FtpHooks m_hooks;
    QByteArray m_publicKey;
    UpdateSettings m_settings;
};

} // namespace zan
