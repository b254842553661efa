/*
 * Opens one employer's tax year: the usual way, for a repair that may find no usable database, or
 * beside the company at work. Members are built in their declared order, so the folder comes from
 * the row, the lock is taken on that folder, and only then is the database opened. The functions
 * that open a company beside another first finish a restore that was cut short there, and read the
 * registry row again if one was.
 */
#include "payroll/company/company.h"

#include "payroll/company/installation.h"
#include "payroll/company/other_years.h"
#include "payroll/company/registry.h"
#include "payroll/company/staged_restore.h"
#include "payroll/rules/open_months.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace zan {
namespace {

// Only the four digits are matched, the rest being lookaround, so the match itself is the year. It
// must be a whole step right after a `data` step: `data\2023\firm` gives 2023, while `mydata\2023`
// and `data\20231` give nothing.
const QRegularExpression& yearFolder()
{
    static const QRegularExpression pattern(R"((?<=^data[\\/]|[\\/]data[\\/])\d{4}(?=$|[\\/]))",
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

/// The row after a restore that was cut short there has been finished.
Alkalmazo settled(const Installation& installation, const Alkalmazo& employer)
{
    if (!finishInterruptedRestore(installation, employer))
        return employer;
    // The restore may have changed the row, so the caller's copy is used only if the registry has
    // none for this folder.
    return Registry(installation).companyIn(employer.dir).value_or(employer);
}

} // namespace

Company::Company(const Installation& installation, Alkalmazo employer, Access access)
    : m_installation(installation),
      m_employer(std::move(employer)),
      m_ev(m_employer.ev.toInt()),
      m_folder(installation.resolve(m_employer.dir)),
      m_lock(m_folder, access),
      m_db(std::make_unique<Database>(installation.companyDatabasePath(m_employer.dir)))
{
    guardClosedMonths(*m_db);
}

// Leaves `m_db` null, so database() throws until openDatabase() has run.
Company::Company(const Installation& installation, Alkalmazo employer, Unopened)
    : m_installation(installation),
      m_employer(std::move(employer)),
      m_ev(m_employer.ev.toInt()),
      m_folder(installation.resolve(m_employer.dir)),
      m_lock(m_folder, Access::Exclusive)
{
}

std::unique_ptr<Company> Company::forRepair(const Installation& installation, Alkalmazo employer)
{
    // std::make_unique cannot reach the private constructor.
    std::unique_ptr<Company> company(new Company(installation, std::move(employer), Unopened()));
    try {
        company->openDatabase();
        // Nothing is written into a damaged file: the restore puts another one in its place.
        if (!company->m_db->problems().isEmpty())
            company->m_db.reset();
    } catch (const Error& error) {
        // Any other error leaves the function, and the company's destruction then gives up the
        // lock.
        if (error.kind() != ErrorKind::Damaged && error.kind() != ErrorKind::FileMissing)
            throw;
        // The error may have come after the database was opened, from the check for example, so a
        // half-usable one is dropped here.
        company->m_db.reset();
    }
    return company;
}

void Company::openDatabase()
{
    m_db = std::make_unique<Database>(m_installation.companyDatabasePath(m_employer.dir));
    guardClosedMonths(*m_db);
}

Database& Company::database() const
{
    if (!m_db)
        throw Error(ErrorKind::FileMissing,
                    "A cég adatbázisa nem nyitható meg: " + m_installation.companyDatabasePath(m_employer.dir));
    return *m_db;
}

QString Company::databaseName()
{
    return "zantovar.db";
}

QString Company::dirOfYear(const QString& dir, int year)
{
    QString moved = dir.trimmed();
    const QRegularExpressionMatch match = yearFolder().match(moved);
    // With 2024, `data\2023\firm` becomes `data\2024\firm`; exactly four characters are replaced
    // because the pattern matches exactly four.
    return match.hasMatch() ? moved.replace(match.capturedStart(), 4, QString::number(year)) : QString();
}

std::unique_ptr<Database> Company::openPreviousYear() const
{
    Alkalmazo previous = m_employer;
    previous.ev = QString::number(m_ev - 1);
    previous.dir = dirInYear(*this, m_ev - 1);
    return openDatabaseBeside(m_installation, previous);
}

std::optional<Alkalmazo> Company::mainCompanyOfYear() const
{
    return Registry(m_installation).mainCompany(m_ev);
}

std::unique_ptr<Company> openCompanyBeside(const Installation& installation, const Alkalmazo& employer, Access access)
{
    return std::make_unique<Company>(installation, settled(installation, employer), access);
}

std::unique_ptr<Database> openDatabaseBeside(const Installation& installation, const Alkalmazo& employer)
{
    if (employer.dir.trimmed().isEmpty())
        return nullptr;
    // Runs before the file is looked for, so that the test below sees the folder as the restore
    // leaves it. Only `dir` is used here, so the returned row is not needed.
    settled(installation, employer);
    const QString path = installation.companyDatabasePath(employer.dir);
    if (!QFileInfo::exists(path))
        return nullptr;
    return std::make_unique<Database>(path, Database::Mode::ReadOnly);
}

std::unique_ptr<Company> openCompanyFolder(const Installation& installation, const QString& folder, Access access)
{
    const QString dir = installation.toStored(folder);
    if (std::optional<Alkalmazo> registered = Registry(installation).companyIn(dir))
        return openCompanyBeside(installation, *registered, access);
    Alkalmazo unregistered;
    unregistered.dir = dir;
    // Without a `data\<year>` part this stays empty, and the company's year is then 0.
    unregistered.ev = yearFolder().match(dir).captured();
    return openCompanyBeside(installation, unregistered, access);
}

} // namespace zan
