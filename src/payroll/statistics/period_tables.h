#pragma once

#include "core/data_table.h"
#include "payroll/statistics/figures.h"

#include <array>
#include <span>
#include <vector>

// The year and the quarter of the labour statistics from 2016, added up from the figures of their months.
namespace zan::statistics {

/// A row of the annual table: earnings, headcount and statistical headcount of each month and of the year.
struct AnnualRow {
    QString sor;
    QString megnevezes;
    QString fiz_szell; ///< "F" physical, "S" white-collar, empty for a group row
    std::array<Number, 12> ber{};
    Number ossz_ber;
    std::array<Number, 12> fo{};
    Number ossz_fo; ///< the average over the months with staff
    std::array<Number, 12> sl{};
    Number ossz_sl;
    QString hfilter; ///< the row's condition over the analysis rows
};

/// The 23 rows of the annual table, every number 0.
std::vector<AnnualRow> emptyAnnualTable();

/// The annual table and the year's figures, a month at a time.
class YearSummary {
public:
    YearSummary() : m_rows(emptyAnnualTable()) {}

    /// January first; a month without payslips brings zeros.
    void addMonth(int month, const Figures& figures);
    /// Averages the headcounts over the months with staff, and the year's figures over 12.
    void finish();

    const std::vector<AnnualRow>& rows() const { return m_rows; }
    const Figures& figures() const { return m_figures; }

private:
    std::vector<AnnualRow> m_rows;
    Figures m_figures;
    int m_staffedMonths = 0;
};

/// The quarter's figures from those of its months: headcounts over 3 to whole persons, statistical headcounts over
/// 3 to three decimals, money and hours summed. The divisor is 3 however many months had payslips.
Figures quarterFigures(std::span<const Figures> months);

/// The annual table with the columns of the return's cursor, named after the months by bermezo().
DataTable toDataTable(const std::vector<AnnualRow>& rows);
/// One group of the annual table's columns for its print: "ber", "fo" or "sl" as `m1` to `m12` and `ossz`, beside
/// `sor`, `megnevezés` and `fiz_szell`. The headcounts leave out the row of those outside the staff, counted from 0.
DataTable annualPrintTable(const std::vector<AnnualRow>& rows, const QString& group, int outsideStaff);
/// Where the table from 2016 has the row of those outside the staff.
inline constexpr int outsideStaffRow = 21;
/// The columns of the annual table, in their order.
const std::vector<Field>& annualFields();

} // namespace zan::statistics
