#pragma once

#include <QString>

namespace zan {
class Installation;
}

namespace zan::mail {

/// The shared settings file in the program folder, and a company's own in its e-mail folder.
inline const QString settingsFileName = "email.ini";

struct Settings {
    QString server; ///< "host", or "host:port" for a port other than the sender-domain table's.
    QString senderName;
    QString senderEmail;
    bool embeddedGraphics = true;
    bool saveMail = true; ///< Mail goes through the desktop's mail program, which keeps a copy.
    QString logon;
    QString password;

    /// "Name" <address>
    QString senderText() const;
    bool isComplete() const;

    bool operator==(const Settings&) const = default;
};

/// A password that another user has encrypted reads as empty.
Settings readSettings(const QString& path);
/// The user's own settings, else the shared ones, else blank ones.
Settings loadSettings(const Installation& installation);
bool hasSettings(const Installation& installation);
void ensureSharedSettings(const Installation& installation);
/// Writes the user's own file, with the password encrypted under a key that only this user can read.
void saveSettings(const Installation& installation, const Settings& settings);

/// What the sender's provider asks for, by the fragments `mail/domain1` to `mail/domain7` of the installation.
struct Provider {
    int port = 25;
    bool ssl = false;
    bool tls = false;
    bool shortLogin = false;
    bool outsideMailer = false;
};
Provider providerOf(const Installation& installation, const QString& senderText);

QString developerAddress(const Installation& installation);

} // namespace zan::mail
