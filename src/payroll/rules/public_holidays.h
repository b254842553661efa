#pragma once

#include "rows/bernap.h"

#include <vector>

namespace zan {

/// The twelve unstored rows of a year's payroll calendar: weekends, public holidays and, where the decree is known,
/// the working days moved around them. Every month is open.
std::vector<Bernap> statutoryCalendar(int year);

/// The holidays on working days that their month's row has no room for. That calendar marks them as rest days.
std::vector<Date> surplusHolidays(int year);

} // namespace zan
