#pragma once

#include "expr/expression.h"
#include "payroll/statistics/analysis_rows.h"
#include "payroll/statistics/figures.h"

#include <vector>

namespace zan {
class Calendar;
}

// Which analysis rows stand behind a figure, and what they add up to.
namespace zan::statistics {

enum class Period { Month, Quarter };

/// The condition of a figure's box over the analysis rows: its period (the month in `m.ho`, the quarter from
/// `m.ho1` to `m.ho2`), its row and its column.
QString figureCondition(Period period, Family family, StatRow row);
/// The condition of a cell of the annual table: the row's own, narrowed to a month where the cell is one (1 to 12),
/// or not where it is 0.
QString annualCondition(const QString& hfilter, int month);

/// The rows that the condition lets through, in name order. An empty text or one that is no valid logical expression
/// over the analysis lets every row through. `outer` answers for the variables.
std::vector<const AnalysisRow*> listedRows(const Analysis& analysis, const QString& condition,
                                           const expr::Scope& outer);

/// The totals line under the list.
struct ListTotals {
    Number hours;       ///< H, the hours worked of the listed rows
    Number monthHours;  ///< 8 x D, the full-time hours of the months listed
    Number statistical; ///< H / (8 x D), three decimals
    Number headcount;   ///< the rows over the months listed, whole persons
    Number earnings;    ///< E
    Number otherIncome; ///< O
    Number bonuses;     ///< P
};
ListTotals listTotals(const std::vector<const AnalysisRow*>& rows, const Calendar& calendar);

} // namespace zan::statistics
