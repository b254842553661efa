#pragma once

#include <functional>

namespace zan::test {

/// The whole process's peak over a company of 10,000 persons with March paid, as it goes through the wage posting of
/// the month with its return rows, the month close with its posting file, the month's transfers and the wage cards,
/// each from its own window.
void measureSecondHalf(const std::function<void(const char*, double)>& print);

} // namespace zan::test
