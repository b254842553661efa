#pragma once

#include <functional>

namespace zan::test {

/// The monthly attendance sheet of 1,000 persons against drawing its bare texts, and the day table of 10,000 persons
/// against reading them and the month's calendar row.
void measureAttendance(const std::function<void(const char*, double)>& print);

} // namespace zan::test
