#pragma once

#include "core/data_table.h"
#include "core/error.h"

#include <QStringList>

#include <variant>

// The insurance-fee list: the fees that the members of an insurance association pay by payroll deductions, one row per
// member in `dijfiz`, and the file that the association takes.
namespace zan {
class Rulebook;
class Database;
} // namespace zan

namespace zan::transfers {

struct FeeListRun {
    int rows = 0;
    /// The members whose employer's supplement would have been cleared, but whose month is closed.
    QStringList supplementsLeft;
};

/// Empties `dijfiz` and fills it for the month, in one transaction: a row per employee with a payslip of the month
/// who pays a fee of a fee column's code, and one for each on a long absence of the whole month; clears the
/// employer's supplement `blt191` of a member who pays no fee of the `fiz09` kind. A fee wider than its column is
/// refused, naming the person and the column, and nothing is changed.
std::variant<Refusal, FeeListRun> dijfiz(const Rulebook& rules, int month);

/// The rows of `dijfiz` in the order of their key, each with its own employee's name and identifier.
DataTable feeListTable(const Database& db);

/// The rows of `dijfiz` in key order, each column at its full width, code page 1250, CR LF; empty when there are
/// none.
void writeFeeList(const Database& db, const QString& path);

} // namespace zan::transfers
