/*
 * Looks up a table's columns by name and derives the table that a given tax year starts with.
 */
#include "store/catalogue.h"

#include <algorithm>

namespace zan {

Value Column::blank() const
{
    return blankValue(type);
}

const Column* Table::column(const QString& columnName) const
{
    const auto found = std::ranges::find_if(
        columns, [&](const Column& column) { return column.name.compare(columnName, Qt::CaseInsensitive) == 0; });
    // Points into columns, so it is void once that vector changes.
    return found == columns.end() ? nullptr : &*found;
}

Table Table::ofYear(int year) const
{
    // Filters a copy; tags and relations stay as they are.
    Table table = *this;
    std::erase_if(table.columns, [year](const Column& column) { return !column.isIn(year); });
    return table;
}

} // namespace zan
