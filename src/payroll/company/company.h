#pragma once

#include "payroll/rules/company_year.h"
#include "rows/alkalmazo.h"
#include "store/company_lock.h"
#include "store/database.h"

namespace zan {

class Installation;

/// One employer's tax year, open: its database under the company lock, and its row of the registry.
class Company : public CompanyYear {
public:
    /// Throws when the database is missing or damaged, or the lock is not to be had. Whatever opens a company other
    /// than the one at work opens it with openCompanyBeside().
    Company(const Installation& installation, Alkalmazo employer, Access access = Access::Shared);

    /// For a restore into a company whose database is missing or cannot be opened: its registry row under the
    /// exclusive lock, and its database only if that opens and is sound. Throws a Busy error when someone has the
    /// company open.
    static std::unique_ptr<Company> forRepair(const Installation& installation, Alkalmazo employer);

    /// The database's file name in a company's folder.
    static QString databaseName();
    /// The registry's `dir` of the same company in another year: only its `data\<year>` part differs. Empty for a
    /// folder without such a part.
    static QString dirOfYear(const QString& dir, int year);

    /// Throws when the company has been taken for a repair and its database is not open.
    Database& db() override { return database(); }
    const Database& db() const override { return database(); }
    bool hasDatabase() const { return m_db != nullptr; }
    /// After a restore has put a database in place.
    void openDatabase();
    CompanyLock& lock() { return m_lock; }

    const Installation& installation() const override { return m_installation; }
    /// The absolute path of the company's data folder.
    const QString& folder() const override { return m_folder; }
    /// The tax year.
    int ev() const override { return m_ev; }

    const Alkalmazo& employer() const override { return m_employer; }
    /// Takes over an edited registry row of this same company.
    void setEmployer(Alkalmazo employer) { m_employer = std::move(employer); }

    const ClientSwitches& switches() const override { return m_switches; }
    void setSwitches(const ClientSwitches& switches) { m_switches = switches; }

    /// The same company's database of the year before, read-only and without a lock; null when there is none. A
    /// restore that was cut short there is finished first.
    std::unique_ptr<Database> openPreviousYear() const override;
    std::optional<Alkalmazo> mainCompanyOfYear() const override;

private:
    struct Unopened {};
    Company(const Installation& installation, Alkalmazo employer, Unopened);
    Database& database() const;

    const Installation& m_installation;
    Alkalmazo m_employer;
    int m_ev;
    QString m_folder;
    ClientSwitches m_switches;
    CompanyLock m_lock;
    std::unique_ptr<Database> m_db;
};

/// The one way to open a company beside the one at work: another year of it, another firm, a folder that the user has
/// chosen. A restore that was cut short there is finished first, and the row is then the registry's.
std::unique_ptr<Company> openCompanyBeside(const Installation& installation, const Alkalmazo& employer,
                                           Access access = Access::Shared);
/// The same for a folder that holds a company's database. Its row is the registry's, or else one made from the
/// folder's path.
std::unique_ptr<Company> openCompanyFolder(const Installation& installation, const QString& folder,
                                           Access access = Access::Shared);
/// Only the database of a company beside the one at work, for reading, without a lock: once a restore that was cut
/// short there is finished. Null when the company has no database.
std::unique_ptr<Database> openDatabaseBeside(const Installation& installation, const Alkalmazo& employer);

} // namespace zan
