#include "payroll/company/company_folders.h"

#include "payroll/company/company.h"
#include "payroll/company/installation.h"
#include "payroll/company/registry.h"

#include <QDir>

namespace zan {
namespace {

const QString pdfFolderName = "pdf";

} // namespace

QString pdfFolderOf(const Company& company)
{
    return company.folder() + '/' + pdfFolderName;
}

bool holdsSeveralCompanies(const Registry& registry, int year)
{
    const QDir yearFolder(registry.installation().resolve(Installation::mainCompanyDir(year)));
    QStringList subfolders = yearFolder.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    subfolders.removeAll(pdfFolderName);
    return !subfolders.isEmpty() || hasSeveralCompanies(registry.offered());
}

} // namespace zan
