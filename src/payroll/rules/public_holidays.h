#pragma once

#include "rows/bernap.h"

#include <vector>

namespace zan {

/// The public holidays of a year, Easter's included, in no particular order.
std::vector<Date> publicHolidays(int year);

/// The twelve unstored rows of a year's payroll calendar: weekends, public holidays and, where the decree is known,
/// the working days moved around them. Every month is open.
std::vector<Bernap> statutoryCalendar(int year);

} // namespace zan
