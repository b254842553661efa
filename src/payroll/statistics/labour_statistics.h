#pragma once

#include "payroll/statistics/analysis_rows.h"
#include "payroll/statistics/drill_down.h"
#include "payroll/statistics/figures.h"
#include "payroll/statistics/month_analysis.h"
#include "payroll/statistics/period_tables.h"
#include "payroll/statistics/statistics_rows.h"

#include <functional>
#include <optional>

namespace zan {
class Rulebook;
}

namespace zan::statistics {

/// What the labour statistics window from 2016 computes while it is open: the month computed last, the quarter and
/// the year, each kept apart, and the analysis rows of every month computed so far. Nothing is stored.
class LabourStatistics {
public:
    explicit LabourStatistics(const Rulebook& rules);

    const StatisticsBook& book() const { return m_book; }
    const Analysis& analysis() const { return m_analysis; }

    /// Whether a subject month, or one of a range, has payslips.
    bool hasPayslips(int firstMonth, int lastMonth) const;
    bool hasPayslips(int month) const { return hasPayslips(month, month); }

    /// Computes the month, which becomes the current one; zeros where it has no payslips.
    const Figures& computeMonth(int month);
    int currentMonth() const { return m_month; }
    const Figures& month() const { return m_monthFigures; }

    /// Computes the quarter's months one after another, when it has payslips (the last becomes the current month),
    /// and gives zeros otherwise.
    const Figures& computeQuarter(int quarter);
    int quarter() const { return m_quarter; }
    const Figures& quarterFigures() const { return m_quarterFigures; }

    /// Computes the twelve months, once; December becomes the current month. `beforeMonth` is told each month first.
    void computeYear(const std::function<void(int month)>& beforeMonth = {});
    bool hasYear() const { return m_year.has_value(); }
    /// Empty before computeYear().
    const std::vector<AnnualRow>& annualTable() const;
    const Figures& yearFigures() const;

    /// The variables that the conditions and the layouts read: ho, ho1, ho2 and the year.
    const expr::Scope& variables() const { return m_variables; }
    std::vector<const AnalysisRow*> listed(const QString& condition) const;

    /// For the layouts: a month's figure by its name ("l01"), a period's by the name behind "o" ("ol01"), of the
    /// year or of the quarter.
    enum class PeriodSet { Quarter, Year };
    std::optional<Number> figure(const QString& name, PeriodSet period) const;

private:
    void setMonth(int month);

    StatisticsBook m_book;
    Analysis m_analysis;
    int m_month = 0;
    Figures m_monthFigures;
    int m_quarter = 0;
    Figures m_quarterFigures;
    std::optional<YearSummary> m_year;
    expr::Variables m_variables;
};

} // namespace zan::statistics
