/*
 * Reads and changes the company rows of the registry database, each with its year and folder.
 * Opening fails unless the table is there, and upgrade brings its columns and empty values up to
 * the present row type. Folders are compared in one common form, on which the lookup by folder and
 * the search for the main company rest. When markOpened or saveChanges has committed a row,
 * keepRegistryCopy is called for it, provided that the company has a database.
 */
#include "payroll/company/registry.h"

#include "payroll/company/company_folders.h"
#include "payroll/company/employer_checks.h"
#include "payroll/company/installation.h"
#include "payroll/company/program.h"
#include "payroll/company/registry_rebuild.h"
#include "payroll/rules/vocabulary.h"

namespace zan {
namespace {

const QString yearlyReturn = "3";
const QString obligationsFromBenefits = "1";

// Outer blanks and the direction of slashes make no difference: "Data\A1 " and "Data/A1" give the
// same text. The result is for comparing only, as its letters are lowered.
QString comparableDir(const QString& dir)
{
    return QDir::cleanPath(folderNames(dir.trimmed().replace('\\', '/').split('/')).join('/')).toLower();
}

// Only a missing column or a text column that is too narrow needs work. With 40 wanted, a stored
// width of 30 is changed and one of 50 is left, so no text is cut.
bool needsChange(const Column* stored, const Column& wanted)
{
    return !stored || (wanted.type == FieldType::Text && stored->width < wanted.width);
}

// bevido and egyebkot are filled wherever they are empty, because isUpToDate takes an empty one
// for unfinished work. The other columns are filled only when they have just been added, so values
// already stored are not overwritten.
void fillNewColumns(Alkalmazo& row, const QStringList& added)
{
    const bool eva = isEvaTaxNumber(row.ado);
    if (row.bevido.isEmpty())
        row.bevido = yearlyReturn;
    if (row.egyebkot.isEmpty())
        row.egyebkot = obligationsFromBenefits;
    if (added.contains("adotipus"))
        row.adotipus = eva ? Taxation::Eva : Taxation::CorporateTax;
    if (added.contains("adotipusk"))
        row.adotipusk = row.vallkezd;
    if (added.contains("adokulcs"))
        row.adokulcs = eva ? 37 : 10;
}

} // namespace

bool isSameDir(const QString& a, const QString& b)
{
    return comparableDir(a) == comparableDir(b);
}

bool isDirBelow(const QString& dir, const QString& parentDir)
{
    // The added slash keeps "data/ab" from passing as a folder below "data/a"; nor is a folder
    // below itself.
    return comparableDir(dir).startsWith(comparableDir(parentDir) + '/');
}

bool isMainCompany(const Alkalmazo& employer)
{
    return isSameDir(employer.dir, Installation::mainCompanyDir(employer.ev.toInt()));
}

Registry::Registry(const Installation& installation) : m_installation(installation), m_db(installation.registryPath())
{
    if (!m_db.has<Alkalmazo>())
        throw Error(ErrorKind::Damaged, "Nem cégnyilvántartás: " + m_db.path());
}

void Registry::upgrade()
{
    if (isUpToDate())
        return;
    try {
        Transaction transaction(m_db);
        // Columns come before rows, so that the rows are read and saved with the new ones in
        // place.
        const QStringList added = addAndWidenColumns();
        for (Alkalmazo& row : m_db.from<Alkalmazo>().all()) {
            fillNewColumns(row, added);
            m_db.save(row);
        }
        transaction.commit();
    } catch (const Error& error) {
        // A busy database is no error here: the upgrade stays undone, and a later call finds
        // isUpToDate still false and tries again.
        if (error.kind() != ErrorKind::Busy)
            throw;
    }
}

bool Registry::isUpToDate() const
{
    // The table can be dereferenced because the constructor has refused a database without it.
    const Table& stored = *m_db.table(Alkalmazo::rowType().name());
    // The conditions mirror the work of upgrade. One that upgrade did not settle would make it
    // rewrite all rows on every call.
    return std::ranges::none_of(Alkalmazo::rowType().table().columns,
                                [&](const Column& column) { return needsChange(stored.column(column.name), column); })
           && !m_db.from<Alkalmazo>().where(&Alkalmazo::bevido, "").exists()
           && !m_db.from<Alkalmazo>().where(&Alkalmazo::egyebkot, "").exists();
}

QStringList Registry::addAndWidenColumns()
{
    const Table& wanted = Alkalmazo::rowType().table();
    QStringList added;
    for (const Column& column : wanted.columns) {
        // Looked up afresh in each round, since an earlier one may have altered the table.
        const Column* stored = m_db.table(wanted.name)->column(column.name);
        if (!stored) {
            m_db.addColumn(wanted.name, column);
            // Widened columns are not reported: their rows already have values, which
            // fillNewColumns must leave alone.
            added << column.name;
        } else if (needsChange(stored, column)) {
            m_db.changeColumn(wanted.name, column);
        }
    }
    return added;
}

std::vector<Alkalmazo> Registry::companies(int year) const
{
    return m_db.from<Alkalmazo>()
        .where(&Alkalmazo::ev, QString::number(year))
        .orderBy(&Alkalmazo::fnev, Order::Hungarian)
        .all();
}

std::vector<Alkalmazo> Registry::offered() const
{
    auto rows = m_db.from<Alkalmazo>().orderBy(&Alkalmazo::ev).orderBy(&Alkalmazo::fnev, Order::Hungarian).all();
    std::erase_if(rows, [this](const Alkalmazo& row) { return !hasFolder(row); });
    return rows;
}

std::optional<Alkalmazo> Registry::companyIn(const QString& dir) const
{
    // Goes through all rows because the match is on the common form of the folder, not on the
    // stored text. The first match wins.
    for (const Alkalmazo& row : m_db.from<Alkalmazo>().all()) {
        if (isSameDir(row.dir, dir))
            return row;
    }
    return {};
}

std::optional<Alkalmazo> Registry::mainCompany(int year) const
{
    return companyIn(Installation::mainCompanyDir(year));
}

bool Registry::hasFolder(const Alkalmazo& employer) const
{
    return !employer.dir.trimmed().isEmpty() && QFileInfo(m_installation.resolve(employer.dir)).isDir();
}

bool Registry::hasDatabase(const Alkalmazo& employer) const
{
    return QFileInfo(m_installation.companyDatabasePath(employer.dir)).isFile();
}

void Registry::markOpened(Alkalmazo& employer)
{
    Transaction transaction(m_db);
    // Clears the mark on the year's other rows in the same transaction, so one row per year
    // carries it and other years keep theirs.
    m_db.setAll(m_db.from<Alkalmazo>().where(&Alkalmazo::ev, employer.ev).where(&Alkalmazo::utolso, true),
                &Alkalmazo::utolso, false);
    // Reads the row again before saving, so that the caller's older copy does not overwrite what
    // others have stored since.
    m_db.reload(employer);
    employer.utolso = true;
    employer.prverzio = programVersion();
    m_db.save(employer);
    transaction.commit();
    if (hasDatabase(employer))
        keepRegistryCopy(m_installation, employer);
}

// Merges one user's edits into the row as it is stored now. Only columns that differ between
// `before` and `after` are written, so changes that others made elsewhere in the row survive.
void Registry::saveChanges(const Alkalmazo& before, const Alkalmazo& after)
{
    Transaction transaction(m_db);
    Alkalmazo stored = before;
    if (!m_db.reload(stored) || stored.deleted)
        throw Error(ErrorKind::Conflict, "A céget közben valaki törölte.");
    for (const int column : before.differences(after)) {
        // With "A" before and "B" after, a stored "A" or "B" passes, but "C" is a conflict. The
        // throw comes before the commit, so none of the edits is kept.
        if (stored.get(column) != before.get(column) && stored.get(column) != after.get(column))
            throw Error(ErrorKind::Conflict,
                        "Közben valaki más is módosította: " + stored.type().column(column).caption);
        stored.set(column, after.get(column));
    }
    m_db.save(stored);
    transaction.commit();
    if (hasDatabase(stored))
        keepRegistryCopy(m_installation, stored);
}

void Registry::setAbevDirEverywhere(const QString& folder)
{
    m_db.setAll(m_db.from<Alkalmazo>().where(&Alkalmazo::abev_dir, Is::NotEqual, folder), &Alkalmazo::abev_dir, folder);
}

void Registry::fillEmptyFolders(int year, QString Alkalmazo::*column, const QString& folder)
{
    // Only rows of the year whose chosen column is still empty are set; folders already given
    // stay.
    m_db.setAll(m_db.from<Alkalmazo>().where(&Alkalmazo::ev, QString::number(year)).where(column, QString()), column,
                folder);
}

std::vector<int> yearsOf(const std::vector<Alkalmazo>& companies)
{
    std::set<int> years;
    for (const Alkalmazo& company : companies)
        years.insert(company.ev.toInt());
    // The set drops duplicates and sorts upwards, and reading it backwards puts the newest first:
    // 2024, 2025, 2024 gives 2025, 2024.
    return {years.rbegin(), years.rend()};
}

bool hasSeveralCompanies(const std::vector<Alkalmazo>& companies)
{
    // More rows than distinct years means that some year has at least two: three rows over two
    // years give true, two rows over two years false.
    return companies.size() > yearsOf(companies).size();
}

} // namespace zan
