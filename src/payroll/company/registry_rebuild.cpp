#include "payroll/company/registry_rebuild.h"

#include "core/error.h"
#include "core/safe_file.h"
#include "payroll/company/company.h"
#include "payroll/company/installation.h"
#include "payroll/company/registry.h"
#include "payroll/company/staged_restore.h"

#include <QCoreApplication>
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

/// Its name begins with the database's, so that neither a backup, which carries a registry copy of its own, nor the
/// making of another company from this one takes it along.
QString keptCopyPath(const Installation& installation, const QString& dir)
{
    return installation.companyDatabasePath(dir) + ".ceg";
}

std::optional<Alkalmazo> keptCopyIn(const Installation& installation, const QString& dir)
{
    const QString path = keptCopyPath(installation, dir);
    if (!QFileInfo::exists(path))
        return std::nullopt;
    try {
        const std::vector<Alkalmazo> rows = readRegistryCopy(path);
        return rows.size() == 1 ? std::optional(rows.front()) : std::nullopt;
    } catch (const Error& error) {
        // A copy that cannot be read counts as none: the administrator is asked instead.
        if (error.kind() != ErrorKind::Damaged)
            throw;
        return std::nullopt;
    }
}

/// "Helyreállított cég (2025)", or with the company's own folder below the year's: "Helyreállított cég (2025, kft)".
QString unknownFirmName(int year, const QString& dir)
{
    const QString below = dir.trimmed().mid(Installation::mainCompanyDir(year).size() + 1);
    return QString("Helyreállított cég (%1%2)").arg(year).arg(below.isEmpty() ? QString() : ", " + below);
}

/// The row of the folder and whether a backup or the folder's copy knew its firm.
std::pair<Alkalmazo, bool> rowOf(const Installation& installation, int year, const QString& dir,
                                 const std::vector<Alkalmazo>& known)
{
    const auto same = std::ranges::find_if(
        known, [&](const Alkalmazo& row) { return row.ev.toInt() == year && isSameDir(row.dir, dir); });
    const std::optional<Alkalmazo> found = same != known.end() ? std::optional(*same) : keptCopyIn(installation, dir);
    Alkalmazo row = found ? unstoredCopy(*found) : Alkalmazo();
    row.ev = QString::number(year);
    row.dir = dir;
    return {row, found.has_value()};
}

} // namespace

void keepRegistryCopy(const Installation& installation, const Alkalmazo& employer)
{
    const QString path = keptCopyPath(installation, employer.dir);
    if (const std::optional<Alkalmazo> kept = keptCopyIn(installation, employer.dir);
        kept && unstoredCopy(*kept).differences(unstoredCopy(employer)).empty())
        return;
    // Of this process alone: several accounts open the same company, and one must not take away the other's file.
    const QString made = path + ".uj" + QString::number(QCoreApplication::applicationPid());
    QFile::remove(made);
    auto tidy = qScopeGuard([&] { QFile::remove(made); });
    writeRegistryCopy(made, {employer});
    moveFile(made, path);
    tidy.dismiss();
}

RebuiltRegistry rebuildRegistry(const Installation& installation, const std::vector<Alkalmazo>& known,
                                const std::function<void(Alkalmazo&)>& askFirm)
{
    const QString path = installation.registryPath();
    const QString made = path + ".uj";
    QFile::remove(made);
    auto tidy = qScopeGuard([&] { QFile::remove(made); });
    RebuiltRegistry rebuilt;
    std::vector<Alkalmazo> rows;
    for (const auto& [year, dir] : companyFolders(installation)) {
        auto [row, isKnown] = rowOf(installation, year, dir, known);
        if (!isKnown) {
            if (askFirm)
                askFirm(row);
            if (row.fnev.trimmed().isEmpty())
                row.fnev = unknownFirmName(year, dir);
            // Neither a long folder nor a long answer may stop the rebuild.
            row.fnev = row.fnev.trimmed().left(Alkalmazo::rowType().table().column("fnev")->width);
            rebuilt.unknown.push_back(row);
        }
        rows.push_back(row);
    }
    // Only now, since the questions must not keep a transaction open.
    {
        Database registry(made, Database::Mode::Create);
        Transaction transaction(registry);
        registry.createTable(Alkalmazo::rowType().table());
        for (Alkalmazo& row : rows)
            registry.insert(row);
        transaction.commit();
    }
    rebuilt.companies = int(rows.size());
    // A journal left beside the damaged file would be played back into the new one.
    for (const QString& suffix : {QString(), QString("-journal")}) {
        if (QFileInfo::exists(path + suffix))
            moveFile(path + suffix, path + ".serult" + suffix);
    }
    moveFile(made, path);
    tidy.dismiss();
    return rebuilt;
}

} // namespace zan
