#pragma once

#include <functional>

namespace zan::test {

/// Over 10,000 sample persons with March computed: the employees' transfers to the bank with the title box on and
/// their group transfer file, and the insurance-fee list, each against reading the rows that it uses.
void measureTransfers(const std::function<void(const char*, double)>& print);

} // namespace zan::test
