#pragma once

#include <functional>

namespace zan::test {

/// The own lists' figures: the data view of a two-table list against reading both tables, and its export.
void measureOwnLists(const std::function<void(const char*, double)>& print);

} // namespace zan::test
