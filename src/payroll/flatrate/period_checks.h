#pragma once

#include "payroll/flatrate/parameters.h"

#include <optional>

namespace zan::flatrate {

/// What is wrong with the status periods, before the sheet is worked out, printed or exported: overlapping
/// periods, periods out of order, a period without a status. Only pairs whose first days are both given are tested.
std::optional<QString> periodFault(const SheetParameters& parameters);

} // namespace zan::flatrate
