#pragma once

#include "payroll/returns/monthly_collection.h"

namespace zan::returns {

class WorkingSet;

/// The month's amounts of the payroll, the occasional payments and the items, taken into the person's income row
/// and relationship row through the collection's working set. The items' completed contributions are stored.
void collectAmounts(const Rulebook& rules, PersonReturns& rows, CollectedPerson& person, const MonthlyCollection& how,
                    WorkingSet& set, Progress& progress);

} // namespace zan::returns
