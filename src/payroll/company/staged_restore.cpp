#include "payroll/company/staged_restore.h"

#include "core/disposal.h"
#include "core/safe_file.h"
#include "payroll/company/company.h"
#include "payroll/company/installation.h"
#include "payroll/company/registry_rebuild.h"

#include <QDirIterator>

namespace zan {
namespace {

const QString gathering = "/.betoltes";
const QString binding = "/.betoltes-kesz";
const QString dataPart = "/data";
const QString exportPart = "/export";
const QString rowsPart = "/rows.db";
/// A damaged database that a restore replaces is kept beside the new one, until the next such restore.
const QString damagedSuffix = ".serult";

bool isDatabase(const QString& file)
{
    return QFileInfo(file).fileName() == Company::databaseName();
}

/// What takes a place: a staged database is whole by then, and a journal there belongs to nothing that is moved.
QStringList stagedFiles(const QString& folder)
{
    QStringList files = filesBelow(folder);
    files.removeIf(Database::isJournal);
    return files;
}

/// A binding restore must not run into an obstacle that no later attempt gets past.
void prepareTargets(const QString& source, const QString& target)
{
    for (const QString& file : stagedFiles(source)) {
        const QFileInfo place(target + '/' + file);
        makeFolder(place.path());
        if (place.isDir() || !QFileInfo(place.path()).isWritable())
            throw Error(ErrorKind::FileAccess, "Az állomány nem írható: " + place.filePath());
    }
}

void moveFiles(const QString& source, const QString& target)
{
    for (const QString& file : stagedFiles(source)) {
        const QString place = target + '/' + file;
        makeFolder(QFileInfo(place).path());
        // A hot journal of the replaced database would be played back into the new one.
        if (isDatabase(file) && QFileInfo::exists(Database::journalPath(place)))
            disposeOf(Database::journalPath(place), Disposal::ForGood);
        moveFile(source + '/' + file, place);
    }
}

void storeRows(Registry& registry, const std::vector<Alkalmazo>& rows)
{
    for (Alkalmazo row : rows) {
        const std::optional<Alkalmazo> present = registry.companyIn(row.dir);
        row.recno = present ? present->recno : 0;
        registry.db().save(row);
    }
}

/// Every step may be done again, wherever an earlier attempt stopped.
void finish(const Installation& installation, const Alkalmazo& owner)
{
    const QString folder = installation.resolve(owner.dir);
    const QString staged = folder + binding;
    std::vector<Alkalmazo> restored;
    if (QFileInfo::exists(staged + rowsPart)) {
        Registry registry(installation);
        Transaction transaction(registry.db());
        restored = readRegistryCopy(staged + rowsPart);
        storeRows(registry, restored);
        transaction.commit();
    }
    moveFiles(staged + dataPart, folder);
    moveFiles(staged + exportPart, exportFolderOf(installation, owner));
    disposeOf(staged, Disposal::ForGood);
    // A backup carries no folder's copy of its row: each restored folder's copy now tells the row as restored.
    const Registry registry(installation);
    for (const Alkalmazo& row : restored) {
        if (const std::optional<Alkalmazo> stored = registry.companyIn(row.dir);
            stored && registry.hasDatabase(*stored))
            keepRegistryCopy(installation, *stored);
    }
}

void renameFolder(const QString& from, const QString& to)
{
    if (!QDir().rename(from, to))
        throw Error(ErrorKind::FileAccess, "A könyvtár nem hozható létre: " + to);
}

} // namespace

QString exportFolderOf(const Installation& installation, const Alkalmazo& employer)
{
    const QString yearDir = Installation::mainCompanyDir(employer.ev.toInt());
    if (isSameDir(employer.dir, yearDir))
        return installation.resolve("export");
    // A company kept outside the year's folder keeps its sheets beside its data.
    if (!isDirBelow(employer.dir, yearDir))
        return installation.resolve(employer.dir);
    return installation.resolve("export" + employer.dir.trimmed().mid(yearDir.size()));
}

QStringList restoreFolderNames()
{
    return {gathering.mid(1), binding.mid(1)};
}

QStringList filesBelow(const QString& folder, const QStringList& masks)
{
    QStringList files;
    for (QDirIterator file(folder, masks, QDir::Files, QDirIterator::Subdirectories); file.hasNext();)
        files << QDir(folder).relativeFilePath(file.next());
    files.sort();
    return files;
}

std::list<CompanyLock> lockFurtherCompanies(const QString& folder, const QStringList& files)
{
    std::list<CompanyLock> locks;
    for (const QString& file : files) {
        if (isDatabase(file) && file.contains('/'))
            locks.emplace_back(QFileInfo(folder + '/' + file).path(), Access::Exclusive);
    }
    return locks;
}

StagedRestore::StagedRestore(Company& company) : m_company(company), m_folder(company.folder() + gathering)
{
    if (QFileInfo::exists(m_folder))
        disposeOf(m_folder, Disposal::ForGood);
    makeFolder(dataFolder());
}

StagedRestore::~StagedRestore()
{
    QDir(m_folder).removeRecursively();
}

QString StagedRestore::dataFolder() const
{
    return m_folder + dataPart;
}

QString StagedRestore::exportFolder() const
{
    return m_folder + exportPart;
}

void StagedRestore::commit(const std::vector<Alkalmazo>& rows)
{
    const Installation& installation = m_company.installation();
    writeRegistryCopy(m_folder + rowsPart, rows);
    prepareTargets(dataFolder(), m_company.folder());
    prepareTargets(exportFolder(), exportFolderOf(installation, m_company.employer()));
    const auto locks = lockFurtherCompanies(m_company.folder(), filesBelow(dataFolder()));
    {
        // Never committed: it only shows beforehand that the registry takes the rows.
        Registry registry(installation);
        const Transaction trial(registry.db());
        storeRows(registry, rows);
    }

    const QString staged = m_company.folder() + binding;
    renameFolder(m_folder, staged);
    if (const QString own = m_company.folder() + '/' + Company::databaseName();
        !m_company.hasDatabase() && QFileInfo::exists(own))
        moveFile(own, own + damagedSuffix);
    // The open database cannot be swapped under its connection. Copying into it is the one step that needs room on
    // the disk, so it comes first, while there is still a way back.
    if (const QString restored = staged + dataPart + '/' + Company::databaseName();
        m_company.hasDatabase() && QFileInfo::exists(restored)) {
        try {
            m_company.db().replaceWith(Database(restored, Database::Mode::ReadOnly));
        } catch (const Error&) {
            renameFolder(staged, m_folder);
            throw;
        }
        disposeOf(restored, Disposal::ForGood);
    }
    finish(installation, m_company.employer());
    if (!m_company.hasDatabase())
        m_company.openDatabase();
}

bool finishInterruptedRestore(const Installation& installation, const Alkalmazo& employer)
{
    Alkalmazo main;
    main.ev = employer.ev;
    main.dir = Installation::mainCompanyDir(employer.ev.toInt());
    for (const Alkalmazo& owner : {main, employer}) {
        const QString folder = installation.resolve(owner.dir);
        const QString staged = folder + binding + dataPart;
        const QString subfolder = QDir(folder).relativeFilePath(installation.resolve(employer.dir));
        if (!QFileInfo::exists(staged + '/' + subfolder)
            && !(isSameDir(owner.dir, employer.dir) && QFileInfo::exists(folder + binding)))
            continue;
        const CompanyLock lock(folder, Access::Exclusive);
        const auto locks = lockFurtherCompanies(folder, filesBelow(staged));
        finish(installation, owner);
        return true;
    }
    return false;
}

void writeRegistryCopy(const QString& path, const std::vector<Alkalmazo>& rows)
{
    Database copy(path, Database::Mode::Create);
    Transaction transaction(copy);
    copy.createTable(Alkalmazo::rowType().table());
    for (const Alkalmazo& row : rows)
        copy.insert(unstoredCopy(row));
    transaction.commit();
}

std::vector<Alkalmazo> readRegistryCopy(const QString& path)
{
    return Database(path, Database::Mode::ReadOnly).from<Alkalmazo>().all();
}

} // namespace zan
