#pragma once

#include <functional>

namespace zan::test {

/// The contribution sheets of 10,000 employees over a computed year, against reading the rows that they are computed
/// from, and the memory of holding them all.
void measureContributionSheets(const std::function<void(const char*, double)>& print);

} // namespace zan::test
