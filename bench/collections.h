#pragma once

#include <functional>

namespace zan::test {

/// Prints the ratios of the return collections.
void measureCollections(const std::function<void(const char*, double)>& print);

} // namespace zan::test
