#include "payroll/company/registry_rebuild.h"

#include "core/safe_file.h"
#include "payroll/company/company.h"
#include "payroll/company/installation.h"
#include "payroll/company/registry.h"
#include "payroll/company/staged_restore.h"

#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>

namespace zan {
namespace {

/// The registry's `dir` of every folder below `data` that holds a company's database, by year and folder.
std::vector<std::pair<int, QString>> companyFolders(const Installation& installation)
{
    static const QRegularExpression year(R"(\A\d{4}\z)");
    std::vector<std::pair<int, QString>> found;
    const QDir data(installation.resolve("data"));
    for (const QString& name : data.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!year.match(name).hasMatch())
            continue;
        for (const QString& file : filesBelow(data.filePath(name), {Company::databaseName()})) {
            const QString below = QFileInfo(file).path();
            const QString dir = Installation::mainCompanyDir(name.toInt()) + (below == "." ? QString() : '\\' + below);
            found.emplace_back(name.toInt(), QString(dir).replace('/', '\\'));
        }
    }
    return found;
}

Alkalmazo rowOf(int year, const QString& dir, const std::vector<Alkalmazo>& known)
{
    const auto same = std::ranges::find_if(
        known, [&](const Alkalmazo& row) { return row.ev.toInt() == year && isSameDir(row.dir, dir); });
    Alkalmazo row = same != known.end() ? unstoredCopy(*same) : Alkalmazo();
    row.ev = QString::number(year);
    row.dir = dir;
    if (same == known.end())
        row.fnev = "Helyreállított cég: " + dir;
    return row;
}

} // namespace

int rebuildRegistry(const Installation& installation, const std::vector<Alkalmazo>& known)
{
    const QString path = installation.registryPath();
    const QString made = path + ".uj";
    QFile::remove(made);
    auto tidy = qScopeGuard([&] { QFile::remove(made); });
    int rows = 0;
    {
        Database registry(made, Database::Mode::Create);
        Transaction transaction(registry);
        registry.createTable(Alkalmazo::rowType().table());
        for (const auto& [year, dir] : companyFolders(installation)) {
            registry.insert(rowOf(year, dir, known));
            ++rows;
        }
        transaction.commit();
    }
    // A journal left beside the damaged file would be played back into the new one.
    for (const QString& suffix : {QString(), QString("-journal")}) {
        if (QFileInfo::exists(path + suffix))
            moveFile(path + suffix, path + ".serult" + suffix);
    }
    moveFile(made, path);
    tidy.dismiss();
    return rows;
}

} // namespace zan
