#pragma once

// Single values on their way between a row and a column. Private to the store.

#include "core/error.h"
#include "store/row.h"

namespace zan {

template <class T>
const T& cellOf(const Row& row, const RowType::Member& member)
{
    return *reinterpret_cast<const T*>(reinterpret_cast<const char*>(&row) + member.offset);
}

template <class T>
T& cellOf(Row& row, const RowType::Member& member)
{
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(&row) + member.offset);
}

/// Calls `visit` with the row's member in its own C++ type.
template <class AnyRow, class Visitor>
auto visitCell(AnyRow& row, const RowType::Member& member, Visitor visit)
{
    switch (member.storage) {
    case RowType::Storage::Text: return visit(cellOf<QString>(row, member));
    case RowType::Storage::Number: return visit(cellOf<Number>(row, member));
    case RowType::Storage::Integer: return visit(cellOf<int>(row, member));
    case RowType::Storage::Date: return visit(cellOf<Date>(row, member));
    case RowType::Storage::Logical: break;
    }
    return visit(cellOf<bool>(row, member));
}

/// A value that a column does not take; the user can mend it.
class ColumnError : public Error {
public:
    ColumnError(ErrorKind kind, QString message, QString column,
                std::source_location location = std::source_location::current())
        : Error(kind, std::move(message), location), m_column(std::move(column))
    {
    }

    Refusal refusal() const { return {message(), m_column}; }

private:
    QString m_column;
};

/// The value as a column of another type would hold it; blank where it means nothing there.
Value converted(const Value& value, FieldType type);
/// The same for a value that must mean there what it means where it comes from: an empty value, anything into a text,
/// a number or a date written as a dBase file writes it ("150000", "150000.00", "20250201"), a logical's letter.
/// Throws a ColumnError that names the value and the column for any other.
Value wholeConverted(const Value& value, const Column& column, const QString& table);

/// The value as the column stores it: rounded, or without trailing blanks. Throws a ColumnError when it is too wide.
Value storable(const Value& value, const Column& column, const QString& table);
/// The same for a number or a text held in a row, brought into that form in the row itself: no conversion is needed
/// where the column keeps the row type's own kind.
Number storable(Number& number, const Column& column, const QString& table);
QString storable(QString& text, const Column& column, const QString& table);

} // namespace zan
