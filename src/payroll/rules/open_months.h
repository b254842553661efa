#pragma once

#include <QString>

namespace zan {

class Database;
class Date;
class Row;

inline const QString closedMonthText = QStringLiteral("Lezárt hónapban adat nem módosítható !");

/// minfelho: the first open month after the first closed one; 1 when none is closed, 13 when none after it is open.
/// Every month before it counts as closed. It is read afresh, since any workstation may close a month.
int firstOpenMonth(const Database& db);

/// The month's own flag in the calendar, read afresh too. False for a text that is no month.
bool isMonthClosed(const Database& db, const QString& month);

/// The subject month that the program proposes at the login of the tax year `ev`: the month before today's, December
/// once the year is over, and January in January and in a year opened before it has begun.
int proposedMonth(int ev, const Date& today);

/// The month that a row of monthly data (items, payslips, absences, leave, attendance) belongs to: its posting month
/// where it has one, else its own. Empty for a row of any other kind. The monthly totals follow the items and payslips
/// that they sum, which a closed subject month may have posted to an open one.
QString monthOfRow(const Row& row);
/// Whether the row belongs to a month that is closed in the calendar.
bool isInClosedMonth(const Database& db, const Row& row);

/// Whether a person's monthly totals (`berall`, `beralk`) belong to a closed month: to the latest month that the
/// payslips and items they sum are posted to, so that the run of a closed subject month posted to an open one may
/// write them.
bool areTotalsInClosedMonth(const Database& db, const QString& personId, const QString& month);

/// Makes the database refuse, with closedMonthText, every write of monthly data that belongs to a closed month, as the
/// row was or as it is to be. The open company's database has it, whatever writes there.
void guardClosedMonths(Database& db);

} // namespace zan
