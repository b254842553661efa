#include "payroll/company/company_folders.h"

#include "payroll/company/company.h"
#include "payroll/company/installation.h"
#include "payroll/company/registry.h"
#include "payroll/company/staged_restore.h"

#include <QDir>
#include <QFileInfo>

namespace zan {
namespace {

const QString pdfFolderName = "pdf";

/// The folders of a `dir` value, from the outermost in, as the value names them.
QStringList stepsOf(const QString& dir)
{
    return QString(dir).replace('/', '\\').split('\\', Qt::SkipEmptyParts);
}

/// Whether the folder is the one of that name, on a disk that drops a name's trailing dots and spaces too.
bool isNamed(const QString& step, const QString& name)
{
    return folderName(step).compare(name, Qt::CaseInsensitive) == 0;
}

/// The year's own folder is its main company's, with or without a database. The database is looked for under the
/// name as stored, which a local disk keeps with its trailing dots and spaces, and under the name a share gives it.
bool isCompanyFolder(const Installation& installation, int year, const QStringList& steps)
{
    return isSameDir(steps.join('\\'), Installation::mainCompanyDir(year))
           || QFileInfo::exists(installation.companyDatabasePath(steps.join('\\')))
           || QFileInfo::exists(installation.companyDatabasePath(folderNames(steps).join('\\')));
}

} // namespace

bool isDotsOnly(const QString& name)
{
    return std::ranges::all_of(name, [](QChar c) { return c == '.' || c == ' '; });
}

QString folderName(const QString& name)
{
    if (isDotsOnly(name))
        return name;
    qsizetype end = name.size();
    while (name[end - 1] == '.' || name[end - 1] == ' ')
        --end;
    return name.left(end);
}

QStringList folderNames(QStringList steps)
{
    for (QString& step : steps)
        step = folderName(step);
    return steps;
}

QString pdfFolderOf(const Company& company)
{
    return company.folder() + '/' + pdfFolderName;
}

bool isInKeptFolder(const Installation& installation, int year, const QString& dir)
{
    const QStringList kept = QStringList{pdfFolderName} + restoreFolderNames();
    const QStringList steps = stepsOf(dir);
    for (qsizetype step = 1; step < steps.size(); ++step) {
        // Such a folder is kept only where a company lives: its PDFs, or a restore's files, would mix with the data.
        const auto isKept = [&](const QString& name) { return isNamed(steps[step], name); };
        if (std::ranges::any_of(kept, isKept) && isCompanyFolder(installation, year, steps.first(step)))
            return true;
    }
    return false;
}

bool isPdfFolderOfCompanyAbove(const Installation& installation, int year, const QString& dir)
{
    const QStringList steps = stepsOf(dir);
    return steps.size() > 1 && isNamed(steps.back(), pdfFolderName)
           && isCompanyFolder(installation, year, steps.first(steps.size() - 1));
}

bool holdsSeveralCompanies(const Registry& registry, int year)
{
    const QDir yearFolder(registry.installation().resolve(Installation::mainCompanyDir(year)));
    QStringList subfolders = yearFolder.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    subfolders.removeAll(pdfFolderName);
    return !subfolders.isEmpty() || hasSeveralCompanies(registry.offered());
}

} // namespace zan
