#pragma once

#include "core/data_table.h"

namespace zan {

/// A table as every spreadsheet format sees it: the field names in row 0, and the rows below.
class Sheet {
public:
    /// The table must outlive the sheet.
    explicit Sheet(const DataTable& table) : m_table(table) {}

    int rowCount() const { return static_cast<int>(m_table.rows.size()) + 1; }
    int columnCount() const { return static_cast<int>(m_table.fields.size()); }

    /// Null for an empty cell. A number is rounded to its field, and a date too early for a serial number is a text.
    Value cell(int row, int column) const;

    int decimals(int column) const { return decimalsOf(m_table.fields[column]); }
    int longestText(int column) const;
    /// In characters: enough to show the column.
    int width(int column) const;

    static int decimalsOf(const Field& field);
    /// What a spreadsheet stores for a cell that is no text: a date is its serial number, a logical 1 or 0.
    static Number numericValue(const Value& cell);

private:
    const DataTable& m_table;
};

} // namespace zan
