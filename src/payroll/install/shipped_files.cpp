/*
 * Copies a share folder's files into the installation, but leaves alone those that no longer match
 * what the manifest says was shipped. The manifest's digest, the share folder's and that of the
 * file in place together decide on a copy or a removal. The manifest is written last, so a run
 * that throws keeps the old record and the next one decides anew.
 */
#include "payroll/install/shipped_files.h"

#include "core/error.h"
#include "core/safe_file.h"
#include "payroll/company/installation.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QMap>

namespace zan::install {

namespace {

/// What was last shipped, in the form that `sha256sum --check` reads.
const char* const manifestName = "shipped.sha256";
/// Only the installer reads the starting data.
const char* const startingDataFolder = "start/";

using Digests = QMap<QString, QString>;

QString digestOf(const QString& path)
{
    return QString::fromLatin1(QCryptographicHash::hash(readFile(path), QCryptographicHash::Sha256).toHex());
}

Digests digestsOfFolder(const QDir& share)
{
    // An absent folder would otherwise give an empty map, and every unchanged file would then be
    // removed as obsolete.
    if (!share.exists())
        throw Error(ErrorKind::FileMissing, "A program fájljai nem találhatók: " + share.path());
    Digests digests;
    for (QDirIterator files(share.path(), QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const QString name = share.relativeFilePath(files.next());
        if (!name.startsWith(startingDataFolder))
            digests[name] = digestOf(files.filePath());
    }
    return digests;
}

Digests readManifest(const QString& path)
{
    Digests digests;
    if (QFileInfo::exists(path)) {
        // Section 1 runs to the end of the line, so a name containing two spaces stays whole.
        for (const QString& line : QString::fromUtf8(readFile(path)).split('\n', Qt::SkipEmptyParts))
            digests[line.section("  ", 1)] = line.section("  ", 0, 0);
    }
    return digests;
}

void writeManifest(const QString& path, const Digests& digests)
{
    QString text;
    for (const auto& [name, digest] : digests.asKeyValueRange())
        text += digest + "  " + name + '\n';
    writeFile(path, text.toUtf8());
}

} // namespace

void updateShippedFiles(const Installation& installation, const QString& shareFolder)
{
    const QDir share(shareFolder);
    const QString manifest = installation.resolve(manifestName);
    const Digests before = readManifest(manifest);
    const Digests now = digestsOfFolder(share);

    for (const auto& [name, digest] : now.asKeyValueRange()) {
        const QString target = installation.resolve(name);
        const bool missing = !QFileInfo::exists(target);
        // With no manifest entry the comparison is with a null string, which no digest equals, so
        // an existing file stays.
        if (missing || (digest != before.value(name) && digestOf(target) == before.value(name))) {
            makeFolder(QFileInfo(target).path());
            copyFile(share.filePath(name), target);
        }
    }
    for (const auto& [name, digest] : before.asKeyValueRange()) {
        const QString target = installation.resolve(name);
        // Removal stands last in the condition, so it is tried only on a file still as it was
        // shipped.
        if (!now.contains(name) && QFileInfo::exists(target) && digestOf(target) == digest && !QFile::remove(target))
            throw Error(ErrorKind::FileAccess, "Az elavult fájl nem törölhető: " + target);
    }
    if (now != before)
        writeManifest(manifest, now);
}

} // namespace zan::install
