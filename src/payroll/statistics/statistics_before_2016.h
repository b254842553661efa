#pragma once

#include "core/data_table.h"
#include "payroll/statistics/period_tables.h"
#include "payroll/statistics/statistics_rows.h"

#include <array>
#include <optional>

// The labour statistics of the tax years before 2016: eight rows of headcount, statistical headcount and earnings.
namespace zan::statistics {

/// The figures of a month. Rows 01 to 08 stand at 0 to 7; row 07 has earnings only.
struct Figures10 {
    std::array<Number, 8> l{};  ///< headcount
    std::array<Number, 8> n{};  ///< of which women
    std::array<Number, 8> b{};  ///< earnings, thousand forint
    std::array<Number, 8> nb{}; ///< of which women
    std::array<Number, 8> sl{}; ///< average statistical headcount

    bool operator==(const Figures10&) const = default;
    /// By the name of its box: "l01", "nb07", "sl08". Nothing for a name that the return has not got.
    std::optional<Number> byName(QStringView name) const;
    static const QStringList& names();
};

/// The month's figures from its payslips, items and return rows.
Figures10 computeMonth10(const StatisticsBook& book, const MonthRows& rows);

/// The eight rows, every number 0.
std::vector<AnnualRow> emptyAnnualTable10();
/// Writes the month's figures into the month's columns; returns whether the month had staff.
bool addMonth10(std::vector<AnnualRow>& table, int month, const Figures10& figures);
/// Turns the sums of the headcounts into averages over the months with staff.
void finishYear10(std::vector<AnnualRow>& table, int staffedMonths);

/// What the window before 2016 keeps while it is open.
class LabourStatistics10 {
public:
    explicit LabourStatistics10(const Rulebook& rules) : m_book(rules) {}

    const StatisticsBook& book() const { return m_book; }
    bool hasPayslips(int month) const;
    /// Computes a month with payslips and returns true. A month without leaves the figures as they were.
    bool chooseMonth(int month);
    int currentMonth() const { return m_month; }
    const Figures10& figures() const { return m_figures; }

    /// Computes the twelve months once; December becomes the current month.
    void computeYear(const std::function<void(int month)>& beforeMonth = {});
    const std::vector<AnnualRow>& annualTable() const { return m_annual; }

private:
    StatisticsBook m_book;
    int m_month = 0;
    Figures10 m_figures;
    std::vector<AnnualRow> m_annual;
};

} // namespace zan::statistics
