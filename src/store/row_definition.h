/*
 * Carries the columns of a row type as constant data and, together with the struct, turns them
 * into a RowType.
 */
#pragma once

// What the generated row types are made of. Nothing else includes this.

#include "store/row.h"

#include <cstddef>
#include <span>

namespace zan {

struct ColumnDefinition {
    const char* name;
    FieldType type;
    int width;
    int decimals;
    const char* caption;
    const char* comment;
    const char* mask;
    // An empty string means no default; a null pointer is not allowed, as the first character is
    // read.
    const char* defaultValue;
    const char* rule;
    const char* message;
    int since;
    bool optional;
    RowType::Storage storage;
    std::size_t offset;
};

// Whatever is none of the four named types counts as Logical, so only bool may fall through.
template <class T>
constexpr RowType::Storage storageOf = std::is_same_v<T, QString>  ? RowType::Storage::Text
                                       : std::is_same_v<T, Number> ? RowType::Storage::Number
                                       : std::is_same_v<T, int>    ? RowType::Storage::Integer
                                       : std::is_same_v<T, Date>   ? RowType::Storage::Date
                                                                   : RowType::Storage::Logical;

RowType defineRowType(Table table, std::span<const ColumnDefinition> columns, RowType::Create, RowType::Assign);

template <class R>
RowType defineRowType(Table table, std::span<const ColumnDefinition> columns)
{
    // Neither lambda captures anything, so both convert to plain function pointers. The casts are
    // unchecked: Row::assign() compares the types beforehand.
    return defineRowType(
        std::move(table), columns, [] { return std::unique_ptr<Row>(new R); },
        [](Row& to, const Row& from) { static_cast<R&>(to) = static_cast<const R&>(from); });
}

} // namespace zan
