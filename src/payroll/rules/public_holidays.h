#pragma once

#include "rows/bernap.h"

#include <vector>

namespace zan {

/// The twelve unstored rows of a year's payroll calendar: weekends, public holidays and, where the decree is known,
/// the working days moved around them. Every month is open.
std::vector<Bernap> statutoryCalendar(int year);

} // namespace zan
