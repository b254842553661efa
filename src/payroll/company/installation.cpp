/*
 * Turns stored paths with backslashes into paths on the disk, and reads and writes the two
 * settings files. Lookups go through `resolveBelow`, which matches names in any letter case, so
 * the same data work on a file system that tells case apart. `config.fpw` is edited as raw bytes,
 * while `zantovar.ini` goes through QSettings. The client prefixes and the password hashes share
 * that second file, and `setSettings` is the one way here to write it.
 */
#include "payroll/company/installation.h"

#include "core/error.h"
#include "core/safe_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

namespace zan {

namespace {

const char* const configFile = "config.fpw";
const char* const settingsFile = "zantovar.ini";
const char* const commentMarker = "&&";

// Pairs a key with the member it fills, so that reading and writing walk one table and cannot
// drift apart.
struct PrefixSetting {
    const char* key;
    QString ClientPrefixes::*member;
};

constexpr PrefixSetting prefixSettings[] = {
    {"clients/fenkar", &ClientPrefixes::fenkar},
    {"clients/korvet", &ClientPrefixes::korvet},
    {"clients/wendrik", &ClientPrefixes::wendrik},
    {"clients/tiremo", &ClientPrefixes::tiremo},
    {"clients/salmuzBefore2020", &ClientPrefixes::salmuzBefore2020},
    {"clients/salmuzFrom2020", &ClientPrefixes::salmuzFrom2020},
};

/// The entry of `folder` that bears `name`, whatever its letter case; the exact spelling wins.
QString entryNamed(const QDir& folder, const QString& name)
{
    if (folder.exists(name))
        return name;
    // Sorted by name, so that among several spellings the choice does not depend on the order in
    // which the disk lists them.
    for (const QString& entry : folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return name;
}

// Tries the path as written, and only on a miss resolves the parent and then looks for the last
// name in it. With `DATA\2025` stored and `data/2025` on the disk, the recursion climbs to the
// program folder, finds `data` there and then `2025` inside it.
QString resolveBelow(const QString& base, const QString& storedPath)
{
    // An absolute path ignores `base`, so the recursion can pass the parent's full path on as it
    // is.
    const QString path = QDir::cleanPath(QDir(base).absoluteFilePath(storedPath.trimmed().replace('\\', '/')));
    if (QFileInfo::exists(path))
        return path;
    const QFileInfo entry(path);
    // At the root no name is left, which ends the recursion.
    if (entry.fileName().isEmpty())
        return path;
    const QDir parent(resolveBelow(base, entry.path()));
    return parent.filePath(entryNamed(parent, entry.fileName()));
}

QByteArray contentOrEmpty(const QString& path)
{
    return QFileInfo::exists(path) ? readFile(path) : QByteArray();
}

[[noreturn]] void failToWrite(const QString& path)
{
    throw Error(ErrorKind::FileAccess, "A beállítás nem menthető: " + path);
}

} // namespace

Installation::Installation(const QString& folder) : m_folder(QDir::cleanPath(QDir(folder).absolutePath())) {}

QString Installation::defaultFolder()
{
    const QString chosen = qEnvironmentVariable("ZANTOVAR_HOME");
    if (!chosen.isEmpty())
        return chosen;
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/zantovar";
}

QString Installation::shareFolder()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    return QDir::cleanPath(programFolder.filePath(programFolder.exists("share") ? "share" : "../share"));
}

QString Installation::registryPath() const
{
    return resolve("alkalmazo.db");
}

bool Installation::exists() const
{
    return QFileInfo::exists(registryPath());
}

QString Installation::mainCompanyDir(int year)
{
    return QString("data\\%1").arg(year);
}

QString Installation::companyDatabasePath(const QString& dir) const
{
    return resolveBelow(resolve(dir), "zantovar.db");
}

QString Installation::resolve(const QString& storedPath) const
{
    return resolveBelow(m_folder, storedPath);
}

QString Installation::toStored(const QString& path) const
{
    const QString clean = QDir::cleanPath(path);
    // The added slash keeps a sibling such as `/opt/zantovar2` from counting as inside
    // `/opt/zantovar`. With that folder, `/opt/zantovar/data/2025` becomes `data\2025`.
    return clean.startsWith(m_folder + '/') ? clean.mid(m_folder.size() + 1).replace('/', '\\') : path;
}

QString Installation::shippedFile(const QString& name) const
{
    // All four places of the installation are searched before the build's. The `.` finds names
    // that carry their own folder, such as `reports\zankod.rep`.
    for (const QString& base : {m_folder, shareFolder()}) {
        for (const char* searched : {".", "data", "help", "reports"}) {
            const QString path = resolveBelow(resolveBelow(base, searched), name);
            if (QFileInfo(path).isFile())
                return path;
        }
    }
    return {};
}

QString Installation::shippedFolder(const QString& name) const
{
    const QString own = resolve(name);
    return QFileInfo(own).isDir() ? own : resolveBelow(shareFolder(), name);
}

QString Installation::configValue(const QString& key) const
{
    for (const QString& line : QString::fromUtf8(contentOrEmpty(resolve(configFile))).split('\n')) {
        // A line that begins with `&&` leaves nothing before the marker, so its key does not
        // match. The first active line with the key wins, and its value may itself contain `=`.
        const QString active = line.section(commentMarker, 0, 0);
        if (active.section('=', 0, 0).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return active.section('=', 1).trimmed().remove(QRegularExpression("^\"|\"$"));
    }
    return {};
}

QString Installation::temporaryFolder() const
{
    const QString configured = configValue("TMPFILES");
    return configured.isEmpty() ? QDir::tempPath() : resolve(configured);
}

bool Installation::updatesEnabled() const
{
    // Updates are on unless the line says otherwise, so a missing file or key leaves them on.
    return configValue("_STARTUP").compare("NOREFRESH", Qt::CaseInsensitive) != 0;
}

void Installation::setUpdatesEnabled(bool on) const
{
    // The line turns updates off, hence the negation.
    setConfigLine("_STARTUP", "NOREFRESH", !on);
}

bool Installation::multiCompany() const
{
    return configValue("_MULTIUSER").compare("ON", Qt::CaseInsensitive) == 0;
}

void Installation::setMultiCompany(bool on) const
{
    setConfigLine("_MULTIUSER", "ON", on);
}

// Works on bytes, so that the other lines survive in whatever code page they were written.
void Installation::setConfigLine(const QString& key, const QString& value, bool active) const
{
    const QString path = resolve(configFile);
    const QByteArray name = key.toLatin1();
    const QByteArray marked = commentMarker + name;

    QByteArray text = contentOrEmpty(path);
    // On takes the marker away and off puts it before the key, so `_MULTIUSER = ON` becomes
    // `&&_MULTIUSER = ON` and back. A key that is nowhere in the file gets a new first line when
    // switched on; when switched off, nothing is added.
    if (active && text.contains(marked))
        text.replace(marked, name);
    else if (active && !text.contains(name))
        text.prepend(name + " = " + value.toLatin1() + "\r\n");
    else if (!active && !text.contains(marked))
        text.replace(name, marked);
    writeFile(path, text);
}

QString Installation::setting(const QString& key) const
{
    return QSettings(resolve(settingsFile), QSettings::IniFormat).value(key).toString();
}

void Installation::setSettings(const QMap<QString, QString>& values) const
{
    // The password hashes are in it. A file that is replaced keeps the rights of the one before.
    const QString path = resolve(settingsFile);
    if (QFileInfo::exists(path)) {
        restrictToOwner(path);
    } else {
        makeFolder(QFileInfo(path).path());
        // Created empty first, so that the access rights are in place before a value is written.
        writeFile(path, QByteArray(), Readers::Owner);
    }
    QSettings settings(path, QSettings::IniFormat);
    // Asked first, because QSettings would go on serving values that it could not write.
    if (!settings.isWritable())
        failToWrite(settings.fileName());
    for (const auto& [key, value] : values.asKeyValueRange())
        settings.setValue(key, value);
    // Writes now, so that `status` can tell of a failure; left to the destructor, the error would
    // go unnoticed.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        failToWrite(settings.fileName());
}

ClientPrefixes Installation::clientPrefixes() const
{
    ClientPrefixes prefixes;
    // A blank left around the value would keep the prefix from matching the start of a tax number.
    for (const auto& [key, member] : prefixSettings)
        prefixes.*member = setting(key).trimmed();
    return prefixes;
}

void Installation::setClientPrefixes(const ClientPrefixes& prefixes) const
{
    QMap<QString, QString> values;
    for (const auto& [key, member] : prefixSettings)
        values[key] = prefixes.*member;
    // Only these keys change; the passwords in the same file stay.
    setSettings(values);
}

} // namespace zan
