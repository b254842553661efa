#pragma once

#include "payroll/entry/item_amount.h"
#include "rows/bertel.h"

// An employee's attendance sheet of the subject month. It is stored at once, whatever becomes of the item.
namespace zan::entry {

/// Refuses an item that is not the base pay, and a closed month; otherwise gives the sheet a row for every working day
/// that lacks one.
Verdict prepareAttendance(const EntryContext& entry, const Zanber& item, Date today);
/// In date order.
Query<Bertel> attendanceOf(const EntryContext& entry);
Verdict checkShift(const Bertel& day);
/// Of the days that have hours.
WorkedTime attendedTime(const EntryContext& entry);

} // namespace zan::entry
