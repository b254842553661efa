#pragma once

#include "payroll/master/push.h"

// The mechanism that all the pushes share.
namespace zan::master {

enum class Outcome { Updated, Inserted, Missing, UpdateFailed, InsertFailed };

/// One target company, while it is being written and afterwards.
struct Visit {
    QString dir;
    /// Set it to InsertFailed before inserting, so that an error is told as the right kind.
    Outcome outcome = Outcome::UpdateFailed;
    QString detail = {};

    bool failed() const { return outcome == Outcome::UpdateFailed || outcome == Outcome::InsertFailed; }
};
using Visits = std::vector<Visit>;
using Write = std::function<Outcome(Database& target, Visit& visit)>;

/// Writes one company in a transaction, which a failure rolls back, and tells the outcome in a notice.
Visit visitCompany(const Installation& installation, const Alkalmazo& employer, Access access, Prompter& prompter,
                   const Write& write);
/// The same for every other company of the year that has a database, in the registry's order.
Visits visitOtherCompanies(const Company& company, Access access, Prompter& prompter, const Write& write);

int countOf(const Visits& visits, std::initializer_list<Outcome> outcomes);
QString countLine(const QString& label, int count);
PushSummary writeSummary(const Company& company, const QString& fileName, const QString& header,
                         const QStringList& folders, const QStringList& counts);

/// Copies the columns that the source's database has, but for memos and those to keep.
void copyColumns(const Database& sourceDb, const Row& source, Row& target,
                 const std::function<bool(ColumnRef)>& keep = {});

} // namespace zan::master
