/*
 * Tells the rest of the program about itself: its version and title, the user's work folder and
 * name, the version stamps in the installation's dbf tables, and how an outside program is
 * launched. No state is kept between calls; the installation or the environment is read afresh.
 * The text from programVersion is the base for the tax year and for the stamp that
 * raiseInstalledVersion writes.
 */
#include "payroll/company/program.h"

#include "core/error.h"
#include "core/safe_file.h"
#include "files/dbase.h"
#include "payroll/company/installation.h"

#include <QCryptographicHash>
#include <QProcess>

namespace zan {
namespace {

const QString installedVersionFile = "data\\ver.dbf";
const QString offeredVersionFile = "data\\ujver.dbf";

/// The text column of a version table's first row; null where there is none.
Value* versionCell(DataTable& table, const QString& column)
{
    if (table.rows.empty() || table.indexOf(column) < 0 || !table.at(0, column).isText())
        return nullptr;
    return &table.at(0, column);
}

} // namespace

QString programVersion()
{
    return "1.25.00";
}

int latestTaxYear()
{
    // The part between the two dots is the year within the century: "1.25.00" gives 25, hence
    // 2025.
    return 2000 + programVersion().section('.', 1, 1).toInt();
}

QString systemTitle(const Installation& installation)
{
    constexpr int longestTitle = 200;
    const QString title = installation.configValue("TITLE");
    return title.contains("ZANTOVAR") && title.size() <= longestTitle ? title
                                                                      : "ZANTOVAR bér- és adóelszámolási rendszer";
}

QString workFolder(const Installation& installation)
{
    // The temporary folder may be shared by all users of the machine.
    const QByteArray user = QCryptographicHash::hash(QDir::homePath().toUtf8(), QCryptographicHash::Sha256);
    const QString folder = QDir(installation.temporaryFolder()).filePath("zantovar-" + user.toHex().left(8));
    makeFolder(folder);
    // Only its owner may set a folder's permissions, so this also refuses one that somebody else has planted.
    if (QFileInfo(folder).isSymLink()
        || !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw Error(ErrorKind::FileAccess, "A munkamappa nem használható: " + QDir::toNativeSeparators(folder));
    return folder;
}

QString publishedStructureVersion(const Installation& installation)
{
    // The first table that exists decides. If the offered one is there but has no struver text,
    // the result is empty and the installed one is not consulted.
    for (const QString& name : {offeredVersionFile, installedVersionFile}) {
        const QString path = installation.resolve(name);
        if (!QFileInfo::exists(path))
            continue;
        DataTable table = readDbase(path);
        const Value* struver = versionCell(table, "struver");
        return struver ? struver->text() : QString();
    }
    return {};
}

void raiseInstalledVersion(const Installation& installation)
{
    const QString path = installation.resolve(installedVersionFile);
    if (!QFileInfo::exists(path))
        return;
    DataTable table = readDbase(path);
    Value* verzio = versionCell(table, "verzio");
    // Text order follows the numbers only while the parts keep their count of digits, as "1.24.00"
    // and "1.25.00" do.
    if (!verzio || verzio->text() >= programVersion())
        return;
    *verzio = programVersion();
    // The field must hold the new text, here 7 characters, before the table is written; a wider
    // field keeps its width.
    int& width = table.fields[table.indexOf("verzio")].width;
    width = std::max(width, int(programVersion().size()));
    writeDbase(path, table);
}

QString userName()
{
    // Each fallback applies only when the variable before it is unset; the last is the name of the
    // home folder.
    return qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME", QDir::home().dirName()));
}

bool startDetached(const QString& program, const QStringList& arguments, const QString& folder)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(folder);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

} // namespace zan
