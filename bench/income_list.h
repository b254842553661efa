#pragma once

namespace zan::test {

/// The income list of 1,000 employees over a year, against reading their payslips and monthly rows alone.
double incomeListVsRead();

} // namespace zan::test
