#pragma once

#include "core/error.h"
#include "payroll/rules/calendar.h"

// The only two ways in which the marks of the payroll calendar change.
namespace zan::master {

enum class HolidaySlot { First, Second }; ///< ho_02 and ho_03.

/// Whether the slot may hold the day; 0, which clears it, always may.
Verdict checkHoliday(const Bernap& row, Month month, HolidaySlot slot, int day);
/// Moves the slot's paid holiday from `earlierDay` to `day`, either of which may be 0, and recounts the month.
void setHoliday(Bernap& row, Month month, HolidaySlot slot, int earlierDay, int day);

bool isRestDay(const Bernap& row, int day);
/// Exchanges a rest day with a working day of the same or another month. False, and no change, if they are not such.
bool moveRestDay(Bernap& source, int sourceDay, Bernap& target, int targetDay);

/// "2025. január 1.    Az év 1. napja.    Még hátra van 364 nap."
QString describeDay(Date date);

} // namespace zan::master
