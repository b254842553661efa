#pragma once

#include "rows/adebev.h"
#include "rows/adjbev.h"
#include "rows/adobev.h"
#include "rows/adsbev.h"

#include <optional>

namespace zan {
class Rulebook;
}

// A sole trader's annual return: the person's monthly rows of each return table folded into one row of the month
// "84".
namespace zan::returns {

/// The annual rows; none of a table in which the person has no monthly row.
struct AnnualRows {
    std::optional<Adobev> income;
    std::optional<Adjbev> relationship;
    std::optional<Adsbev> start;
    std::optional<Adebev> earlierYears;
};

inline const QString annualMonth = QStringLiteral("84");

/// Recomputes the derived fields of the person's monthly income rows and writes the annual rows, in one
/// transaction, which joins the caller's. Running it again changes nothing.
AnnualRows bevgyujt(const Rulebook& rules, const QString& person);

} // namespace zan::returns
