#pragma once

#include "rows/alkalmazo.h"
#include "store/database.h"

namespace zan {

class Installation;

/// Whether two values of `dir` name one folder, whatever their letter case and slashes.
bool isSameDir(const QString& a, const QString& b);
/// Whether the folder lies strictly inside the other one.
bool isDirBelow(const QString& dir, const QString& parentDir);
/// The installation's own firm, whose folder is the year's folder itself.
bool isMainCompany(const Alkalmazo& employer);

/// The employer registry `alkalmazo`: one row for each company and tax year, shared by all workstations.
class Registry {
public:
    /// Throws when the file is missing or damaged.
    explicit Registry(const Installation& installation);

    const Installation& installation() const { return m_installation; }
    Database& db() { return m_db; }
    const Database& db() const { return m_db; }

    /// Brings an older registry up to date. While someone else is writing to it, that waits for a later login.
    void upgrade();

    /// The year's companies in name order, whether or not their data are there.
    std::vector<Alkalmazo> companies(int year) const;
    /// What the login offers: the companies whose folder exists, by year and then by name.
    std::vector<Alkalmazo> offered() const;
    std::optional<Alkalmazo> companyIn(const QString& dir) const;
    std::optional<Alkalmazo> mainCompany(int year) const;

    bool hasFolder(const Alkalmazo& employer) const;
    bool hasDatabase(const Alkalmazo& employer) const;

    /// Makes the company the last used one of its year, and stamps it with the program's version.
    void markOpened(Alkalmazo& employer);
    /// Stores what was edited between the two, beside whatever others have changed in the row. Throws a Conflict when
    /// someone has given one of the same columns another value.
    void saveChanges(const Alkalmazo& before, const Alkalmazo& after);
    /// Gives every company of every year this folder of the tax authority's program.
    void setAbevDirEverywhere(const QString& folder);
    /// Gives the year's companies that have none this folder of an outside program (`abev_dir`, `nyenyi_dir`).
    void fillEmptyFolders(int year, QString Alkalmazo::*column, const QString& folder);

private:
    bool isUpToDate() const;
    QStringList addAndWidenColumns();

    const Installation& m_installation;
    Database m_db;
};

/// The distinct years of these companies, newest first.
std::vector<int> yearsOf(const std::vector<Alkalmazo>& companies);
/// `glTöbbcéges`: some year has more than one of these companies.
bool hasSeveralCompanies(const std::vector<Alkalmazo>& companies);

} // namespace zan
