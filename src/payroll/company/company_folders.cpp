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

} // namespace

QString pdfFolderOf(const Company& company)
{
    return pdfFolderIn(company.folder());
}

QString pdfFolderIn(const QString& companyFolder)
{
    return companyFolder + '/' + pdfFolderName;
}

bool isInKeptFolder(const Installation& installation, int year, const QString& dir)
{
    const QStringList kept = QStringList{pdfFolderName} + restoreFolderNames();
    const QStringList steps = QString(dir).replace('/', '\\').split('\\', Qt::SkipEmptyParts);
    for (qsizetype step = 1; step < steps.size(); ++step) {
        if (!kept.contains(steps[step], Qt::CaseInsensitive))
            continue;
        // Such a folder is kept only where a company lives: its PDFs, or a restore's files, would mix with the data.
        const QString owner = steps.first(step).join('\\');
        if (isSameDir(owner, Installation::mainCompanyDir(year))
            || QFileInfo::exists(installation.companyDatabasePath(owner)))
            return true;
    }
    return false;
}

bool holdsSeveralCompanies(const Registry& registry, int year)
{
    const QDir yearFolder(registry.installation().resolve(Installation::mainCompanyDir(year)));
    QStringList subfolders = yearFolder.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    subfolders.removeAll(pdfFolderName);
    return !subfolders.isEmpty() || hasSeveralCompanies(registry.offered());
}

} // namespace zan
