#pragma once

#include <functional>

namespace zan::test {

/// Prints the ratios and the memory of the wage posting.
void measurePosting(const std::function<void(const char*, double)>& print);

} // namespace zan::test
