#include "payroll/company/company_maintenance.h"

#include "core/safe_file.h"
#include "payroll/company/company.h"
#include "payroll/company/company_folders.h"
#include "payroll/company/employer_checks.h"
#include "payroll/company/installation.h"
#include "payroll/company/registry_rebuild.h"
#include "rows/bernap.h"
#include "rows/feladas.h"
#include "rows/zanatut.h"
#include "rows/zanparm.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace zan {
namespace {

/// The tables that hold a company's own people and results.
const char* const ownTables[] = {
    "adobev", "adolap",   "berado",  "beralk",   "berall",   "berlist",  "bernor",  "bertel",
    "zanber", "zanlevon", "zanpot",  "zantavol", "zanalk",   "zantovar", "zangyer", "adebev",
    "adjbev", "adsbev",   "zanszab", "feladas",  "beregyeb", "adjbev2",  "adsbev2",
};

Alkalmazo patternCompany(const Registry& registry, int year)
{
    Alkalmazo main;
    main.ev = QString::number(year);
    main.dir = Installation::mainCompanyDir(year);
    if (registry.hasDatabase(main))
        return main;
    for (const Alkalmazo& row : registry.db().from<Alkalmazo>().where(&Alkalmazo::ev, QString::number(year)).all()) {
        if (registry.hasDatabase(row))
            return row;
    }
    throw Error(ErrorKind::FileMissing, QString("A(z) %1. évben nincs másolható cégadatbázis.").arg(year));
}

void zeroColumns(Database& db, const RowType& type, const QString& namePattern)
{
    const QRegularExpression names(QRegularExpression::anchoredPattern(namePattern));
    for (int index = 0; index < type.columnCount(); ++index) {
        const ColumnRef column(type, index);
        if (names.match(column.name()).hasMatch() && db.has(column))
            db.setAll(db.from(type).withDeleted(), column, 0);
    }
}

void resetFirstParameters(Database& db, int year)
{
    std::optional<Zanparm> par = db.from<Zanparm>().first();
    if (!par)
        return;
    const bool expectedRaiseApplied = year == 2012 || year == 2013;
    par->par_nyug4 = 0;
    par->par_elvart = par->par_elvart && expectedRaiseApplied;
    db.save(*par);
}

void clearOwnData(Database& db, int year)
{
    Transaction transaction(db);
    for (const char* name : ownTables) {
        if (const Table* stored = db.table(name)) {
            const Table table = *stored;
            db.dropTable(name);
            db.createTable(table);
        }
    }
    reopenMonths(db);
    resetFirstParameters(db, year);
    transaction.commit();
    db.compact(); // so that the other firm's people do not linger in the file's free pages
}

QString cleanPath(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool liesIn(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder + '/');
}

/// What lies in the folder but belongs to the other companies of the year: the folders of those inside it, the PDFs
/// in their PDF folders (also in that of the company whose folder holds this one), and the files that their
/// document registries name.
QStringList othersPathsIn(const Registry& registry, const Alkalmazo& employer, const QString& folder)
{
    const Installation& installation = registry.installation();
    QStringList theirs;
    for (const Alkalmazo& other : registry.offered()) {
        if (other.ev != employer.ev || isSameDir(other.dir, employer.dir))
            continue;
        const QString otherFolder = cleanPath(installation.resolve(other.dir));
        if (liesIn(otherFolder, folder))
            theirs << otherFolder;
        const QDir pdfs(pdfFolderIn(otherFolder));
        if (liesIn(pdfs.path(), folder)) {
            for (const QString& name : pdfs.entryList({"*.pdf", "*.PDF"}, QDir::Files | QDir::Hidden))
                theirs << pdfs.filePath(name);
        }
        const std::unique_ptr<Database> db = openDatabaseBeside(installation, other);
        if (!db || !db->has<Feladas>())
            continue;
        for (const Feladas& document : db->from<Feladas>().all()) {
            const QString file = document.pdf_fajl.trimmed();
            if (!file.isEmpty() && liesIn(cleanPath(file), folder))
                theirs << cleanPath(file);
        }
    }
    return theirs;
}

void disposeOfOwn(const QString& path, const QStringList& theirs, Disposal disposal)
{
    if (theirs.contains(path))
        return;
    if (std::ranges::none_of(theirs, [&path](const QString& their) { return their.startsWith(path + '/'); }))
        return disposeOf(path, disposal);
    const QDir folder(path);
    for (const QString& name : folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        disposeOfOwn(folder.filePath(name), theirs, disposal);
}

/// The whole folder, unless something of another company lies in it; then all but that.
void removeCompanyFiles(const Registry& registry, const Alkalmazo& employer, Disposal disposal)
{
    const QString folder = cleanPath(registry.installation().resolve(employer.dir));
    disposeOfOwn(folder, othersPathsIn(registry, employer, folder), disposal);
}

} // namespace

void copyCompanionFiles(const QString& sourceFolder, const QString& targetFolder)
{
    const QDir source(sourceFolder);
    const QDir target(targetFolder);
    for (const QString& name : source.entryList({"*.d*", "*.c*", "*.f*"}, QDir::Files)) {
        if (!name.startsWith(Company::databaseName(), Qt::CaseInsensitive) && name != CompanyLock::fileName()
            && !name.endsWith(".bak", Qt::CaseInsensitive) && !target.exists(name))
            copyFile(source.filePath(name), target.filePath(name));
    }
}

void reopenMonths(Database& db)
{
    db.setAll(db.from<Bernap>(), &Bernap::hozar, false);
    zeroColumns(db, Bernap::rowType(), "ho_0[4-9]");             // the one-sum obligations
    zeroColumns(db, Zanatut::rowType(), "(?!atu)[a-z]{3}3[01]"); // jan30 to dec31
}

void createCompany(Registry& registry, Alkalmazo& employer)
{
    const Installation& installation = registry.installation();
    const int year = employer.ev.toInt();
    if (const DirFault fault = checkNewDir(installation, year, employer.dir); fault != DirFault::None)
        throw Error(ErrorKind::Rule, messageOf(fault));
    const Alkalmazo pattern = patternCompany(registry, year);

    const QString folder = installation.resolve(employer.dir);
    makeFolder(folder);
    auto undo = qScopeGuard([&] { QDir(folder).removeRecursively(); });
    const QString databasePath = installation.companyDatabasePath(employer.dir);
    const std::unique_ptr<Database> copied = openDatabaseBeside(installation, pattern);
    if (!copied)
        throw Error(ErrorKind::FileMissing, QString("A(z) %1. évben nincs másolható cégadatbázis.").arg(year));
    copied->copyTo(databasePath);
    copyCompanionFiles(installation.resolve(pattern.dir), folder);
    {
        Database db(databasePath);
        clearOwnData(db, year);
    }
    registry.db().insert(employer);
    undo.dismiss();
    keepRegistryCopy(installation, employer);
}

bool canDeleteCompany(const Alkalmazo& employer)
{
    return isDirBelow(employer.dir, Installation::mainCompanyDir(employer.ev.toInt()));
}

void deleteCompany(Registry& registry, Alkalmazo employer, Disposal disposal)
{
    if (!canDeleteCompany(employer))
        throw Error(ErrorKind::Rule, "Ez a felhasználó nem törölhető !");
    const CompanyLock lock(registry.installation().resolve(employer.dir), Access::Exclusive);
    registry.db().remove(employer);
    try {
        removeCompanyFiles(registry, employer, disposal);
    } catch (const Error&) {
        registry.db().recall(employer);
        throw;
    }
}

std::optional<Alkalmazo> restorableCompany(const Registry& registry, int year)
{
    auto ofYear = registry.db().from<Alkalmazo>().where(&Alkalmazo::ev, QString::number(year));
    for (const Alkalmazo& row : ofYear.withDeleted().all()) {
        if (row.deleted && registry.hasFolder(row) && !registry.companyIn(row.dir))
            return row;
    }
    return {};
}

} // namespace zan
