#pragma once

#include <functional>

namespace zan::test {

/// The labour statistics' figures: the annual table against reading its rows, and a figure's list against evaluating
/// its condition on every analysis row.
void measureStatistics(const std::function<void(const char*, double)>& print);

} // namespace zan::test
