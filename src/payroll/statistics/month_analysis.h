#pragma once

#include "payroll/statistics/analysis_rows.h"
#include "payroll/statistics/figures.h"
#include "payroll/statistics/statistics_rows.h"

// The labour statistics of one month from 2016: the month's analysis rows and its figures.
namespace zan::statistics {

/// The working time of a row of the analysis by its daily hours: the three groups of the return, or none.
enum class WorkingTime { None, Full, Part, Under60 };
WorkingTime workingTimeOf(const AnalysisRow& row);
/// Whether a row of the analysis counts in a row of the return; row 08 takes every row of the month.
bool countsIn(const AnalysisRow& row, StatRow r);

/// Adds the month's rows to the analysis where their keys are absent, writes the income columns of its employee rows
/// again, and computes the month's figures. A month without payslips gives zeros and adds no row.
Figures computeMonth(const StatisticsBook& book, const MonthRows& rows, Analysis& analysis);

/// 8 times the working days and paid holidays of the month's calendar row; 0 without one.
Number monthHours(const StatisticsBook& book, int month);

} // namespace zan::statistics
