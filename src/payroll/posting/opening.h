#pragma once

#include "core/error.h"
#include "payroll/posting/context.h"

namespace zan {
class Database;
class Rulebook;
} // namespace zan

// What the posting needs before it opens, and the range it opens on.
namespace zan::posting {

/// Whether the database's key of the employees' return rows knows every column that tells a split apart: the
/// pensioner status where the table has it, and the start of the period where that is a date. An older key wants the
/// full database service first.
Verdict returnKeyIsCurrent(const Database& db);

/// The month after the first closed one that is open again, or the first open one; December when none is left.
int defaultPostingMonth(const Database& db);

/// Whether there is anything to collect from the range's first month on: a payslip that belongs to the range or is
/// posted in its first month, or a payment item outside the monthly payroll, of a person whom the filters count
/// (`counts` null: everybody still on the books, and every payee).
bool hasPayrollOrItems(const Database& db, Range range, const std::function<bool(const QString&)>& counts = {});
/// The question about the first payment item of a one-month range that its list has not processed yet; empty when
/// every item was listed.
QString unlistedItemQuestion(const Rulebook& rules, Range range, const std::function<bool(const QString&)>& counts);

/// Whether the form asks about the expected wage raise: in 2012 and 2013, for an employer that pays no
/// small-business tax.
bool asksExpectedRaise(const Rulebook& rules);
/// The stored answer; none before the first closed month.
std::optional<bool> expectedRaise(const Rulebook& rules);
void setExpectedRaise(Database& db, bool done);

} // namespace zan::posting
