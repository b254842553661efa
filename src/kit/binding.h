#pragma once

#include "core/error.h"
#include "store/row.h"

#include <functional>

namespace zan {

class RowSource;

/// What an input or a grid column shows and changes. Wherever one is asked for, give a column (`&Zantovar::zan116`),
/// a name for an input that keeps its own value ("txtDatum"), or what a row source makes (`rows.computed(...)`).
struct Binding {
    Binding() = default;
    Binding(const QString& name) { column.name = name; }
    Binding(const char* name) : Binding(QString::fromUtf8(name)) {}
    Binding(ColumnRef ref) : stored(ref) {}
    template <class R, class T>
    Binding(T R::*member) : stored(ColumnRef(member))
    {
    }

    /// Name, type, width, caption and mask.
    Column column;
    /// Without a source, this is looked for among the window's row sources.
    std::optional<ColumnRef> stored;
    RowSource* source = nullptr;
    /// False for a column that this year's database lacks: its input does not appear.
    bool exists = true;

    /// The value in one of the source's items; -1 stands for no row.
    std::function<Value(int item)> get;
    /// Writes into the current row. Without it the value is only shown.
    std::function<void(const Value&)> set;
    /// What storing the value just written would be refused for.
    std::function<Verdict()> check;
};

/// The type of column that holds a C++ type.
template <class T>
constexpr FieldType fieldTypeOf()
{
    if constexpr (std::is_same_v<T, bool>)
        return FieldType::Logical;
    else if constexpr (std::is_same_v<T, Date>)
        return FieldType::Date;
    else if constexpr (std::is_same_v<T, Number> || std::is_integral_v<T>)
        return FieldType::Number;
    else
        return FieldType::Text;
}

template <class T>
T valueAs(const Value& value)
{
    if constexpr (std::is_same_v<T, Value>)
        return value;
    else if constexpr (std::is_same_v<T, bool>)
        return value.logical();
    else if constexpr (std::is_same_v<T, Date>)
        return value.date();
    else if constexpr (std::is_same_v<T, Number>)
        return value.number();
    else if constexpr (std::is_integral_v<T>)
        return value.number().toInt();
    else
        return value.text();
}

/// A value that a function gives, only shown.
template <class Get>
Binding computed(const QString& name, Get get)
{
    Binding binding(name);
    binding.column.type = fieldTypeOf<std::decay_t<decltype(get())>>();
    binding.get = [get](int) { return Value(get()); };
    return binding;
}

/// The same with a function that takes a changed value, of the type that `get` gives.
template <class Get, class Set>
Binding computed(const QString& name, Get get, Set set)
{
    Binding binding = computed(name, get);
    binding.set = [set](const Value& value) { set(valueAs<std::decay_t<decltype(get())>>(value)); };
    return binding;
}

/// A variable that outlives the window's inputs, as a rule a member of the form.
template <class T>
Binding variable(const QString& name, T& variable)
{
    return computed(
        name, [&variable] { return variable; }, [&variable](T value) { variable = std::move(value); });
}

} // namespace zan
