#pragma once

#include <functional>

namespace zan::test {

/// The import of 10,000 persons of the older edition and of another payroll system, against reading the same files
/// and appending the rows that they make in one transaction.
void measureImports(const std::function<void(const char*, double)>& print);

} // namespace zan::test
