#pragma once

#include "core/error.h"
#include "core/month.h"
#include "rows/berlist.h"
#include "store/query.h"

#include <QSet>

namespace zan::entry {

QSet<QString> employeesWithPayslip(const Database& db, Month month);
Query<Berlist> payslipOf(const Database& db, const QString& zan11, Month month);

/// A payslip can be posted only to an open month of the calendar.
Verdict checkPostingMonth(const Database& db, const QString& blt10);
/// Refuses a payslip of a closed month: its posting month, or its own while it has none.
Verdict checkNotFrozen(const Database& db, const Berlist& payslip);

/// The name of a contribution that stands in a deduction slot, as it does on old payslips; empty for any other code.
QString contributionSlotName(int code);

/// Deletes a payslip and takes back what its computation wrote beside it: the cumulative row, the month's deductions
/// and the automatic items. All or nothing.
[[nodiscard]] Verdict deletePayslip(Database& db, const QString& zan11, Month month);

} // namespace zan::entry
