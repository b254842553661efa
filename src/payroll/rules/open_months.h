#pragma once

#include <QString>

namespace zan {

class Database;
class Date;

/// minfelho: the first open month after the first closed one; 1 when none is closed, 13 when none after it is open.
/// Every month before it counts as closed. It is read afresh, since any workstation may close a month.
int firstOpenMonth(const Database& db);

/// The month's own flag in the calendar, read afresh too. False for a text that is no month.
bool isMonthClosed(const Database& db, const QString& month);

/// The subject month that the program proposes at the login of the tax year `ev`: the month before today's, December
/// once the year is over, and never before January.
int proposedMonth(int ev, const Date& today);

} // namespace zan
