#pragma once

#include "payroll/company/registry.h"
#include "store/company_lock.h"

#include <list>

namespace zan {

class Company;

/// Where a company's flat-rate sheets lie: `export`, and below it the company's own subfolder of the year; the
/// company's own folder for a company kept outside the year's folder.
QString exportFolderOf(const Installation& installation, const Alkalmazo& employer);

/// The hidden folders inside a company's own folder in which a restore gathers what it puts in place.
QStringList restoreFolderNames();

/// The files in a folder and in those below it, relative to it. Hidden ones are left out.
QStringList filesBelow(const QString& folder, const QStringList& masks = {});

/// Locks, for as long as the list lives, the subfolders in which these relative paths have a company's database.
/// Throws a Busy error when someone has one of them open.
std::list<CompanyLock> lockFurtherCompanies(const QString& folder, const QStringList& files);

/// Makes the replacing of many files and registry rows all or nothing. They are gathered in a hidden folder of the
/// company, and one rename makes that folder binding. From then on a restore that is cut short is finished by whoever
/// opens one of its companies next.
class StagedRestore {
public:
    /// The caller holds the company exclusively.
    explicit StagedRestore(Company& company);
    /// Drops what has not been committed.
    ~StagedRestore();

    /// What is put into these goes to the company's folder and to its export folder.
    QString dataFolder() const;
    QString exportFolder() const;

    /// Each row replaces the registry's row of its folder, or is added. Throws a Busy error, with nothing changed,
    /// when someone has one of the further companies open.
    void commit(const std::vector<Alkalmazo>& rows);

private:
    Company& m_company;
    QString m_folder;
};

/// Finishes a binding restore that covers this company; false if there is none.
bool finishInterruptedRestore(const Installation& installation, const Alkalmazo& employer);

/// A database that holds nothing but these rows of the registry.
void writeRegistryCopy(const QString& path, const std::vector<Alkalmazo>& rows);
std::vector<Alkalmazo> readRegistryCopy(const QString& path);

} // namespace zan
