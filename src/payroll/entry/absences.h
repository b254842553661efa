#pragma once

#include "payroll/entry/entry_context.h"
#include "rows/zanszab.h"
#include "rows/zantavol.h"

// An employee's absences and leave periods. `Period` is Zantavol or Zanszab, whose dates and notes are alike.
namespace zan::entry {

/// In sequence order.
Query<Zantavol> absencesOfMonth(const EntryContext& entry);
/// Those that start in the subject month, by their start.
Query<Zanszab> leavesOfMonth(const EntryContext& entry);

/// Refuses when the month has no sequence digit left.
Verdict checkRoomForAbsence(const EntryContext& entry);
/// A new absence shows the next sequence digit of the month until it is saved; the save takes the digit again inside
/// its transaction, where another user's rows of the month are seen.
void preparePeriod(const EntryContext& entry, Zantavol& absence);
void preparePeriod(const EntryContext& entry, Zanszab& leave);
int sequenceOf(const Zantavol& absence);

/// Takes the day of the subject month on which the period starts; false for a day that there is not. An empty text
/// clears the period, and deletes the row unless it has a note.
template <class Period>
bool takeFirstDay(const EntryContext& entry, Period& period, const QString& day);
/// False also for a day before the start, and for an empty text after a start.
template <class Period>
bool takeLastDay(const EntryContext& entry, Period& period, const QString& day);

/// Offers to note the absence on a payslip of the month that has none.
void offerForPayslip(const EntryContext& entry, const Zantavol& absence);

// The checks before the current row of the buffer, and the others that were changed with it, are stored.

Verdict checkPeriods(const EntryContext& entry, Zantavol& current, FollowUp& followUp);
Verdict checkPeriods(const EntryContext& entry, Zanszab& current, FollowUp& followUp);

} // namespace zan::entry
