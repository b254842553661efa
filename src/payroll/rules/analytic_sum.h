#pragma once

#include "core/data_table.h"
#include "expr/expression.h"

namespace zan {

/// Sums `amount` over the wage posting's analytic rows (`analfil`) of the summary row (`fokfil`) that goes to a row of
/// the return, from the first month to the last. 0 when no summary row goes there.
Number analossz(const DataTable& fokfil, const DataTable& analfil, const expr::Expression& amount, int returnRow,
                int firstMonth, int lastMonth, const expr::Scope& outer);

} // namespace zan
