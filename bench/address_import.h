#pragma once

#include <functional>

namespace zan::test {

/// The e-mail import of a 10,000-line file against updating as many addresses in one transaction with a prepared
/// statement.
void measureAddressImport(const std::function<void(const char*, double)>& print);

} // namespace zan::test
