#pragma once

namespace zan::test {

/// The wage cards of 1,000 employees over a year, against reading their payslips and payment items alone.
double wageCardVsRead();

} // namespace zan::test
