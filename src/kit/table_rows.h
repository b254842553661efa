#pragma once

#include "core/data_table.h"
#include "kit/row_source.h"

namespace zan {

/// The rows of a table in memory: `auto& rows = make<TableRows>(table);`
class TableRows : public RowSource {
public:
    TableRows(Window& window, DataTable table);

    /// Other rows with the same fields.
    void setTable(DataTable table);
    /// In stored order, without the rows marked for deletion.
    DataTable table() const;
    bool isChanged() const { return m_changed; }

    /// Of the current row; the field's blank when there is none.
    Value get(const QString& field) const;
    void set(const QString& field, const Value& value);
    Value at(int row, const QString& field) const { return m_table.at(item(row), field); }

    Binding column(const QString& field);

private:
    int fieldIndex(const QString& field) const;

    int load(int currentItem) override { return currentItem; }
    int itemCount() const override { return int(m_table.rows.size()); }
    int appendItem() override;
    bool isMarked(int item) const override { return m_marks[item]; }
    void mark(int item, bool deleted) override;

    DataTable m_table;
    std::vector<bool> m_marks;
    bool m_changed = false;
};

/// Values of any type as rows, for lists that a computation gives: `make<ValueRows<Line>>()`.
template <class T>
class ValueRows : public RowSource {
public:
    explicit ValueRows(Window& window, std::vector<T> values = {}) : RowSource(window) { setValues(std::move(values)); }

    void setValues(std::vector<T> values)
    {
        m_values = std::move(values);
        restart();
    }
    const std::vector<T>& values() const { return m_values; }
    const T& at(int row) const { return m_values[item(row)]; }
    /// Null when the list is empty.
    const T* row() const { return hasRow() ? &m_values[currentItem()] : nullptr; }
    bool seek(const std::function<bool(const T&)>& test)
    {
        return seekItem([&](int item) { return test(m_values[item]); });
    }

    /// A member, which can be edited, or a function of the value, which is only shown.
    template <class Get>
    Binding column(const QString& name, Get get)
    {
        using Cell = std::decay_t<std::invoke_result_t<Get, const T&>>;
        Binding binding(name);
        binding.source = this;
        binding.column.type = fieldTypeOf<Cell>();
        binding.get = [this, get](int item) { return item < 0 ? Value() : Value(std::invoke(get, m_values[item])); };
        if constexpr (std::is_member_object_pointer_v<Get>)
            binding.set = [this, get](const Value& value) { m_values[currentItem()].*get = valueAs<Cell>(value); };
        return binding;
    }

private:
    int load(int currentItem) override { return currentItem; }
    int itemCount() const override { return int(m_values.size()); }

    std::vector<T> m_values;
};

} // namespace zan
