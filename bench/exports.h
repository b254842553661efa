#pragma once

#include <functional>

namespace zan::test {

/// The export writers' figures: each is printed as a name and a value.
void measureExports(const std::function<void(const char*, double)>& print);

} // namespace zan::test
