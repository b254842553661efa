#pragma once

#include <functional>

namespace zan::test {

/// The posting file of a month close against writing its finished records, and the deductions' bank file of 10,000
/// analytic rows against writing its finished lines.
void measurePostingFiles(const std::function<void(const char*, double)>& print);

} // namespace zan::test
