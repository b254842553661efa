#pragma once

#include "core/data_table.h"
#include "payroll/contributions/sheet_run.h"

namespace zan::contributions {

/// The lists of a person's insured year for the pension insurance, one table each, keyed by the person's `taj`.
/// A person without a TAJ number is keyed by his person key in `kulcs`, so that two such persons stay apart; `taj`
/// keeps the number itself, blank for them.
struct PensionLists {
    DataTable mvtorzs;  ///< The persons, one row a key.
    DataTable mvnyplap; ///< Private pension fund memberships.
    DataTable mvjarlap; ///< Employment-quality codes of the year.
    DataTable mvidolap; ///< Working-time periods, those that follow on each other merged.
    DataTable mvjovlap; ///< Earnings of each working-time period.
    DataTable mvstalap; ///< The same of START-card persons.
    DataTable mvkorlap; ///< FEOR job periods.
    DataTable mvtavlap; ///< Absences, those that follow on each other merged.
};

/// What the lists are made for. The BIKE sheet takes the four parts of the pension base from 2020, and in `berjar2`
/// ends no FEOR period before the exit date; the records file takes the base alone and the periods as returned.
enum class ListsFor { Bike, Records };

/// The lists of the persons who have a sheet, in the order given.
PensionLists pensionLists(const Rulebook& rules, PersonKind kind, const std::vector<QString>& personIds,
                          const SheetCursor& sheets, Variant variant, const FundKinds& funds,
                          ListsFor purpose = ListsFor::Bike);

} // namespace zan::contributions
