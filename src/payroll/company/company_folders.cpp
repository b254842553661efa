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

/// The folders of a `dir` value, from the outermost in, by the names that they have on the disk.
QStringList stepsOf(const QString& dir)
{
    QStringList steps = QString(dir).replace('/', '\\').split('\\', Qt::SkipEmptyParts);
    for (QString& step : steps)
        step = folderName(step);
    return steps;
}

/// The year's own folder is its main company's, with or without a database.
bool isCompanyFolder(const Installation& installation, int year, const QString& dir)
{
    return isSameDir(dir, Installation::mainCompanyDir(year))
           || QFileInfo::exists(installation.companyDatabasePath(dir));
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
        if (kept.contains(steps[step], Qt::CaseInsensitive)
            && isCompanyFolder(installation, year, steps.first(step).join('\\')))
            return true;
    }
    return false;
}

bool isPdfFolderOfCompanyAbove(const Installation& installation, int year, const QString& dir)
{
    const QStringList steps = stepsOf(dir);
    return steps.size() > 1 && steps.back().compare(pdfFolderName, Qt::CaseInsensitive) == 0
           && isCompanyFolder(installation, year, steps.first(steps.size() - 1).join('\\'));
}

bool holdsSeveralCompanies(const Registry& registry, int year)
{
    const QDir yearFolder(registry.installation().resolve(Installation::mainCompanyDir(year)));
    QStringList subfolders = yearFolder.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    subfolders.removeAll(pdfFolderName);
    return !subfolders.isEmpty() || hasSeveralCompanies(registry.offered());
}

} // namespace zan
