/*
 * Creates and deletes companies, keeping folder and registry row in step. A new company is a copy
 * of another one's database from the same year, emptied of people, results and month closings, and
 * its row is inserted only when the files are complete. Deletion marks the row first, under an
 * exclusive lock, and recalls it if the files cannot be removed. Deleted rows stay in the
 * registry, which is how a company whose folder has come back can be found again.
 */
#include "payroll/company/company_maintenance.h"

#include "core/safe_file.h"
#include "payroll/company/company.h"
#include "payroll/company/company_folders.h"
#include "payroll/company/employer_checks.h"
#include "payroll/company/installation.h"
#include "payroll/company/registry_rebuild.h"
#include "payroll/company/staged_restore.h"
#include "rows/bernap.h"
#include "rows/zanatut.h"
#include "rows/zanparm.h"

#include <QDirIterator>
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

// The main company is tried through a row made up here, so it need not be registered. That row has
// only `ev` and `dir`, and the caller may rely on nothing else in it.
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

// The pattern has to match the whole column name, so `ho_0[4-9]` takes `ho_04` but not `ho_041`.
// Columns that the row type declares but this database lacks are passed over, and deleted rows are
// zeroed as well.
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
    // Can only clear the switch, not set it: a true value stays true in 2012 and 2013 and becomes
    // false in, say, 2014.
    par->par_elvart = par->par_elvart && expectedRaiseApplied;
    db.save(*par);
}

// The listed tables are dropped and made again from their own definitions, which removes deleted
// rows too; a table that this database lacks is skipped. The month and payee tables are not in the
// list: their rows stay, and only their closings and amounts are reset.
void clearOwnData(Database& db, int year)
{
    Transaction transaction(db);
    for (const char* name : ownTables) {
        if (const Table* stored = db.table(name)) {
            // A copy, because the pointer refers to the database's own description of a table that
            // is about to be dropped.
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

/// Another company below the folder: one that the registry offers, or one whose database lies there all the same, such
/// as a deleted one whose folder came back to be restored. The company's own restore gathers databases too.
bool holdsAnotherCompany(const Registry& registry, const Alkalmazo& employer)
{
    // The registry finds a company even if its database is missing; the search of the disk below
    // finds one that the registry does not offer.
    if (std::ranges::any_of(registry.offered(),
                            [&](const Alkalmazo& other) { return isDirBelow(other.dir, employer.dir); }))
        return true;
    const QDir folder(registry.installation().resolve(employer.dir));
    const QStringList ownRestores = restoreFolderNames();
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        // Only subfolders are searched, to any depth, so the company's own database, directly in
        // the folder, does not count.
        QDirIterator databases(folder.filePath(name), {Company::databaseName()}, QDir::Files | QDir::Hidden,
                               QDirIterator::Subdirectories);
        if (!ownRestores.contains(name) && databases.hasNext())
            return true;
    }
    return false;
}

/// The whole folder, but not what of another company lies in it: the folders below go only when no company lives
/// there, and the PDFs stay where the folder is also the PDF folder of the company above it.
void removeCompanyFiles(const Registry& registry, const Alkalmazo& employer, Disposal disposal)
{
    const Installation& installation = registry.installation();
    const QDir folder(installation.resolve(employer.dir));
    const QStringList theirs = isPdfFolderOfCompanyAbove(installation, employer.ev.toInt(), employer.dir)
                                   ? folder.entryList({"*.pdf"}, QDir::Files | QDir::Hidden)
                                   : QStringList();
    const bool holdsOther = holdsAnotherCompany(registry, employer);
    // With nothing of others inside, the folder itself goes too. Otherwise it stays and is emptied
    // entry by entry.
    if (!holdsOther && theirs.isEmpty())
        return disposeOf(folder.path(), disposal);
    // With another company below, only the files directly in this folder are taken and no
    // subfolder is touched. If only the PDFs are to stay, the subfolders go as well.
    const QDir::Filters kinds = holdsOther ? QDir::Files : QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden;
    for (const QString& name : folder.entryList(kinds)) {
        if (!theirs.contains(name))
            disposeOf(folder.filePath(name), disposal);
    }
}

} // namespace

void copyCompanionFiles(const QString& sourceFolder, const QString& targetFolder)
{
    const QDir source(sourceFolder);
    const QDir target(targetFolder);
    for (const QString& name : source.entryList({"*.d*", "*.c*", "*.f*"}, QDir::Files)) {
        // Left out are the database and whatever begins with its name, such as
        // `zantovar.db-journal`, the source's lock file and backups.
        if (!name.startsWith(Company::databaseName(), Qt::CaseInsensitive) && name != CompanyLock::fileName()
            && !name.endsWith(".bak", Qt::CaseInsensitive) && !target.exists(name))
            copyFile(source.filePath(name), target.filePath(name));
    }
}

void reopenMonths(Database& db)
{
    db.setAll(db.from<Bernap>(), &Bernap::hozar, false);
    zeroColumns(db, Bernap::rowType(), "ho_0[4-9]");             // the one-sum obligations
    // The lookahead spares columns that begin with `atu`, which `[a-z]{3}3[01]` would otherwise
    // take.
    zeroColumns(db, Zanatut::rowType(), "(?!atu)[a-z]{3}3[01]"); // jan30 to dec31
}

void createCompany(Registry& registry, Alkalmazo& employer)
{
    const Installation& installation = registry.installation();
    const int year = employer.ev.toInt();
    if (const DirFault fault = checkNewDir(installation, year, employer.dir); fault != DirFault::None)
        throw Error(ErrorKind::Rule, messageOf(fault));
    // Looked up before the folder is made, so a year with nothing to copy leaves no trace on the
    // disk.
    const Alkalmazo pattern = patternCompany(registry, year);

    const QString folder = installation.resolve(employer.dir);
    makeFolder(folder);
    // From here until the dismissal, any error removes the folder with all that has been copied
    // into it.
    auto undo = qScopeGuard([&] { QDir(folder).removeRecursively(); });
    const QString databasePath = installation.companyDatabasePath(employer.dir);
    const std::unique_ptr<Database> copied = openDatabaseBeside(installation, pattern);
    // patternCompany() has seen a database there, but opening it may first finish a restore, so
    // the result is tested again.
    if (!copied)
        throw Error(ErrorKind::FileMissing, QString("A(z) %1. évben nincs másolható cégadatbázis.").arg(year));
    copied->copyTo(databasePath);
    copyCompanionFiles(installation.resolve(pattern.dir), folder);
    {
        // The block closes the new database before the company is registered.
        Database db(databasePath);
        clearOwnData(db, year);
    }
    registry.db().insert(employer);
    // Once the row is in, the folder has to stay, or the registry would name a company without
    // files.
    undo.dismiss();
    keepRegistryCopy(installation, employer);
}

bool canDeleteCompany(const Alkalmazo& employer)
{
    // For 2023 this admits `data\2023\firm` but not `data\2023` itself.
    return isDirBelow(employer.dir, Installation::mainCompanyDir(employer.ev.toInt()));
}

void deleteCompany(Registry& registry, Alkalmazo employer, Disposal disposal)
{
    if (!canDeleteCompany(employer))
        throw Error(ErrorKind::Rule, "Ez a felhasználó nem törölhető !");
    // Taken before anything changes: if the company is open elsewhere, this throws with row and
    // files untouched. It is held until the function ends.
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
    // Deleted rows have to be asked for, and the test of `deleted` then leaves out the live ones
    // that come along.
    for (const Alkalmazo& row : ofYear.withDeleted().all()) {
        if (row.deleted && registry.hasFolder(row) && !registry.companyIn(row.dir))
            return row;
    }
    return {};
}

} // namespace zan
