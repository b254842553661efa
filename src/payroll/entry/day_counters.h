#pragma once

#include "payroll/entry/entry_context.h"

// The day counters of an employee's payslip rows, and their limits.
namespace zan::entry {

using DayCounter = Number Berlist::*;

namespace Days {
inline constexpr DayCounter Unpaid = &Berlist::blt27;
inline constexpr DayCounter Holiday = &Berlist::blt31;
inline constexpr DayCounter Leave = &Berlist::blt32;
inline constexpr DayCounter Sick = &Berlist::blt33;
inline constexpr DayCounter Parental = &Berlist::blt47;
} // namespace Days

/// The employee's payslip rows in month order.
Query<Berlist> payslipsOf(const EntryContext& entry);
/// Fills in a new payslip row of the subject month, without a posting month.
void preparePayslip(const EntryContext& entry, Berlist& payslip);
/// The same for the row that the counters are typed into where the month has none, which is posted to the posting
/// month.
void prepareCountersPayslip(const EntryContext& entry, Berlist& payslip);

/// What the employee may take in the year; 0 for unpaid days.
Number yearlyQuota(const EntryContext& entry, DayCounter counter);
/// The quota less what the other months have taken; negative when it is overdrawn.
Number quotaLeft(const EntryContext& entry, DayCounter counter);
/// The working days and paid holidays of the subject month on which the employee is there.
Number daysPresent(const EntryContext& entry);

/// Refuses a number of days that cannot be typed into a counter of the subject month.
Verdict checkCounter(const EntryContext& entry, DayCounter counter, const Number& days);
/// Inside the save's transaction, before anything is written: a row that was added to type the counters into, where
/// the month had none, gives way to the row of its month that a payroll run or another user has stored meanwhile,
/// which takes the counters typed, so that the employee keeps one payslip row a month. Like any row that someone else
/// changed, that is refused once, for the user to see the row as it is now and save again.
Verdict adoptStoredPayslips(const EntryContext& entry);

} // namespace zan::entry
