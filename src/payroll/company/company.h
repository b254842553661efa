#pragma once

#include "payroll/company/company_database.h"
#include "rows/alkalmazo.h"
#include "store/company_lock.h"

namespace zan {

class Installation;

/// Rules of single client firms, each recognised by the beginning of its tax number.
struct ClientSwitches {
    bool wendrik = false;
    bool korvet = false;
    bool salmuz = false;
    bool tiremo = false;
    bool fenkar = false;
};

/// One employer's tax year, open: its database under the company lock, and its row of the registry.
class Company {
public:
    /// Throws when the database is missing or damaged, or the lock is not to be had.
    Company(const Installation& installation, Alkalmazo employer, Access access = Access::Shared);

    /// The database's file name in a company's folder.
    static QString databaseName();
    /// The registry's `dir` of the same company in another year: only its `data\<year>` part differs. Empty for a
    /// folder without such a part.
    static QString dirOfYear(const QString& dir, int year);

    Database& db() { return m_db; }
    const Database& db() const { return m_db; }
    CompanyLock& lock() { return m_lock; }

    const Installation& installation() const { return m_installation; }
    /// The absolute path of the company's data folder.
    const QString& folder() const { return m_folder; }
    /// The tax year.
    int ev() const { return m_ev; }

    const Alkalmazo& employer() const { return m_employer; }
    /// Takes over an edited registry row of this same company.
    void setEmployer(Alkalmazo employer) { m_employer = std::move(employer); }

    const ClientSwitches& switches() const { return m_switches; }
    void setSwitches(const ClientSwitches& switches) { m_switches = switches; }

    /// The same company's database of the year before, read-only; null when there is none.
    std::unique_ptr<Database> openPreviousYear() const;

private:
    const Installation& m_installation;
    Alkalmazo m_employer;
    int m_ev;
    QString m_folder;
    ClientSwitches m_switches;
    CompanyLock m_lock;
    CompanyDatabase m_db;
};

} // namespace zan
