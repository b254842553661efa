#pragma once

#include "payroll/flatrate/parameters.h"

namespace zan::test {

/// The sheet of the examples: 2025, minimum wage 290,800, cost ratio 40 %, rates 15 / 18.5 / 13, "Főállás" all year
/// without dates, no qualification, average earnings typed as 632,440 and the exempt amount of six minimum wages.
flatrate::SheetParameters flatRateYear2025();

} // namespace zan::test
