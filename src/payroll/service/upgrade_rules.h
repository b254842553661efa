#pragma once

#include "payroll/service/upgrade.h"

namespace zan::service {

/// A table whose columns the structure check has settled. A rule runs only where its table or column is listed.
struct CheckedTable {
    QString name;
    QStringList columns = {};        ///< In name order.
    QStringList renewedColumns = {}; ///< Those that this run added or gave another type.
};

/// Brings the data up to what the tax year expects: the rules of each column and table in turn, then the closing
/// rules of the employees and of the year, then the tax bands.
void applyUpgradeRules(const Upgrade& upgrade, Date today, const std::vector<CheckedTable>& tables);

/// The same for every table and column that the database has.
void applyUpgradeRules(const Upgrade& upgrade, Date today);

/// The comment that a listed column is to get: that of its list, unless a rule fixes another.
QString upgradedComment(const QString& table, const Column& listed);

} // namespace zan::service
