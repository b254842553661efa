/*
 * Gives the writers one view of a table's cells, so that rounding, blank cells and early dates are
 * settled in one place. Column widths are measured on the same cell values, hence a field's name
 * and the dates turned into text count too.
 */
#include "files/sheet.h"

#include "core/text.h"

#include <algorithm>

namespace zan {

Value Sheet::cell(int row, int column) const
{
    if (row == 0)
        return m_table.fields[column].name;

    // Spreadsheets believe in 29 February 1900, so their count is right only after it.
    constexpr Date firstCountedDay(1900, 3, 1);
    const Value& value = m_table.rows[row - 1][column];
    // Comes before the blank test, so that a zero stays a number whatever isBlank() says of it.
    if (value.isNumber())
        return round(value.number(), decimals(column));
    if (value.isBlank() && !value.isLogical())
        return {};
    if (value.isDate() && value.date() < firstCountedDay)
        return value.date().toString();
    return value.isText() ? trimRight(value.text()) : value;
}

int Sheet::longestText(int column) const
{
    qsizetype longest = 0;
    for (int row = 0; row < rowCount(); ++row) {
        if (const Value value = cell(row, column); value.isText())
            longest = std::max(longest, value.text().size());
    }
    return static_cast<int>(longest);
}

int Sheet::width(int column) const
{
    constexpr int dateWidth = 10;
    constexpr int widest = 70;
    const Field& field = m_table.fields[column];
    const bool isText = field.type == FieldType::Text || field.type == FieldType::Memo;
    // A number field 8 wide under a name of 5 characters gets max(5, 8, 10) + 2 = 12.
    return std::min(std::max(longestText(column), isText ? 0 : std::max(field.width, dateWidth)) + 2, widest);
}

int Sheet::decimalsOf(const Field& field)
{
    constexpr int currencyDecimals = 4;
    return field.type == FieldType::Currency ? currencyDecimals : field.decimals;
}

Number Sheet::numericValue(const Value& cell)
{
    // 1 March 1900 gives 61, the number that spreadsheets have for it.
    if (cell.isDate())
        return cell.date() - Date(1899, 12, 30);
    if (cell.isLogical())
        return cell.logical() ? 1 : 0;
    return cell.number();
}

} // namespace zan
