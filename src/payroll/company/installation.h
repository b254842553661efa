#pragma once

#include <QMap>
#include <QString>

namespace zan {

/// The first eight digits of the tax numbers by which the login knows the clients that have rules of their own.
/// An empty prefix matches nobody.
struct ClientPrefixes {
    QString fenkar;
    QString korvet;
    QString wendrik;
    QString tiremo;
    QString salmuzBefore2020;
    QString salmuzFrom2020;
};

/// The program folder: the employer registry, the settings, the shipped files and the `data` tree of the companies.
/// It holds only the folder's path, so it is cheap to copy and always reads what is on the disk now.
class Installation {
public:
    explicit Installation(const QString& folder);

    /// `ZANTOVAR_HOME`, else a folder under the user's data folder.
    static QString defaultFolder();
    /// The files that came with this build of the program.
    static QString shareFolder();

    /// Absolute, without a closing slash.
    const QString& folder() const { return m_folder; }
    QString registryPath() const;
    bool exists() const;

    /// The registry's `dir` of a year's main company: `data\2025`.
    static QString mainCompanyDir(int year);
    /// The database file of the company whose registry row holds `dir`.
    QString companyDatabasePath(const QString& dir) const;

    /// The absolute path that a stored path means. It may be relative to the program folder, padded with blanks,
    /// written with backslashes and in any letter case. What does not exist yet keeps its spelling.
    QString resolve(const QString& storedPath) const;
    /// The reverse: relative and with backslashes inside the program folder, unchanged outside it.
    QString toStored(const QString& path) const;

    /// A file that ships with the program (`feor.dbf`, `reports\zankod.rep`). The installation's own copy, which the
    /// user may have replaced, comes before the build's. Empty when there is none.
    QString shippedFile(const QString& name) const;
    /// The same for a whole folder, `reports` or `help`.
    QString shippedFolder(const QString& name) const;

    // config.fpw. Changing a switch leaves every other line as it is.

    /// The value of an active `KEY = value` line, or empty.
    QString configValue(const QString& key) const;
    /// `TMPFILES`, else the system's temporary folder. It may not exist.
    QString temporaryFolder() const;
    bool updatesEnabled() const;
    void setUpdatesEnabled(bool on) const;
    bool multiCompany() const;
    void setMultiCompany(bool on) const;

    // zantovar.ini. Keys read `group/name`.

    QString setting(const QString& key) const;
    /// Writes all the values or none, and throws when it cannot.
    void setSettings(const QMap<QString, QString>& values) const;
    ClientPrefixes clientPrefixes() const;
    void setClientPrefixes(const ClientPrefixes& prefixes) const;

private:
    void setConfigLine(const QString& key, const QString& value, bool active) const;

    QString m_folder;
};

} // namespace zan
