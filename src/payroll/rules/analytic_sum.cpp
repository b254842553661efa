/*
 * Sums an expression over the rows of analfil that belong to one row of fokfil and fall within a
 * range of months, both ends included. The link is the position of the fokfil row, which is looked
 * up first.
 */
#include "payroll/rules/analytic_sum.h"

namespace zan {
namespace {

/// Record numbers and months are kept as texts.
Number numberIn(const Value& value)
{
    return value.isText() ? Number::parseLeading(value.text()) : value.number();
}

/// Counted from 1; 0 when there is none.
std::size_t summaryRowOf(const DataTable& fokfil, int returnRow)
{
    // The first match wins if a number occurs twice.
    for (std::size_t row = 0; row < fokfil.rows.size(); ++row) {
        if (numberIn(fokfil.at(row, "bevsor")) == returnRow)
            return row + 1;
    }
    return 0;
}

} // namespace

Number analossz(const DataTable& fokfil, const DataTable& analfil, const expr::Expression& amount, int returnRow,
                int firstMonth, int lastMonth, const expr::Scope& outer)
{
    const std::size_t summaryRow = summaryRowOf(fokfil, returnRow);
    Number sum;
    // Without a summary row the loop does not run and the sum is 0.
    for (std::size_t row = 0; summaryRow != 0 && row < analfil.rows.size(); ++row) {
        const Number month = numberIn(analfil.at(row, "honap"));
        // jogrek holds the row's place, not its bevsor: if return row 40 is third in fokfil,
        // jogrek must be 3.
        if (numberIn(analfil.at(row, "jogrek")) != summaryRow || month < firstMonth || month > lastMonth)
            continue;
        expr::Variables scope(&outer);
        // The expression may name a column bare or behind "analfil.", so both are set afresh for
        // each row.
        for (const Field& field : analfil.fields)
            scope.set(field.name, analfil.at(row, field.name))
                .set("analfil." + field.name, analfil.at(row, field.name));
        sum += amount.evaluate(scope).number();
    }
    return sum;
}

} // namespace zan
