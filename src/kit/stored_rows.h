#pragma once

#include "expr/expression.h"
#include "kit/row_source.h"
#include "store/edit_buffer.h"

namespace zan {

/// Rows of a table of the database, as the form's edit buffer would leave them. Forms use the typed Rows<R>.
class StoredRows : public RowSource {
public:
    StoredRows(Window& window, EditBuffer& buffer, const RowType& type);

    const RowType& rowType() const { return m_type; }

    /// The user's own filter, on top of the form's. The empty expression lets every row through.
    void setCondition(const expr::Expression& condition);
    const expr::Expression& condition() const { return m_condition; }

    bool seekValue(ColumnRef column, const Value& value);
    /// Names the table explicitly, for a window that has two lists of it.
    Binding column(ColumnRef column);
    std::optional<Binding> bind(ColumnRef column) override;

    /// The rows as they are listed, with every column and without those marked for deletion.
    std::vector<std::unique_ptr<Row>> wholeRows() const;
    DataTable toDataTable() const;

protected:
    virtual Selection selection() const = 0;
    virtual bool wanted(const Row&) const { return true; }
    virtual void prepare(Row&) const {}

    void readOnlyColumns(const std::vector<ColumnRef>& columns);
    /// With the list's columns at least; the current row has them all. Item -1 is a blank row.
    const Row& rowOf(int item) const;
    Row& editCurrent();
    EditBuffer& buffer() const { return m_buffer; }

private:
    struct Item {
        std::unique_ptr<Row> loaded; ///< Null for a row that came from the buffer.
        Row* pending = nullptr;
        bool whole = true;
    };

    const Row& wholeRowOf(int item) const;
    void addPendingRows(const Selection& rows);

    int load(int currentItem) override;
    int itemCount() const override { return int(m_items.size()); }
    bool passes(int item) const override;
    void arrive(int item) override { wholeRowOf(item); }
    qint64 storedPosition(int item) const override;
    int appendItem() override;
    bool isMarked(int item) const override { return rowOf(item).deleted; }
    void mark(int item, bool deleted) override;

    EditBuffer& m_buffer;
    const RowType& m_type;
    std::vector<ColumnRef> m_listColumns;
    expr::Expression m_condition;
    expr::Variables m_outerScope;
    mutable std::vector<Item> m_items;
    RecNo m_beforeAppend = 0;
};

/// `DataForm::rows()` makes these. `rows->zan12` reads the current row, `rows.edit().zan12 = ...` changes it.
template <class R>
class Rows : public StoredRows {
public:
    using Source = std::function<Query<R>()>;

    /// The query is asked anew at every reload.
    Rows(Window& window, EditBuffer& buffer, Source query)
        : StoredRows(window, buffer, R::rowType()), m_query(std::move(query))
    {
    }

    /// For a long list: reads just these columns of the rows that are not current. Name all that the grid, the
    /// search and the filter look at.
    template <class... T>
    Rows& listing(T R::*... columns)
    {
        readOnlyColumns({columns...});
        return *this;
    }
    /// Call refilter() when what the test looks at has changed.
    Rows& filter(std::function<bool(const R&)> test) { return m_filter = std::move(test), *this; }
    /// Fills in an appended row, after the columns' defaults.
    Rows& onNew(std::function<void(R&)> fill) { return m_onNew = std::move(fill), *this; }
    Rows& following(RowSource& parent) { return follow(parent), *this; }

    /// A blank row when the list is empty. The reference holds until the next reload.
    const R& row() const { return typed(currentItem()); }
    const R* operator->() const { return &row(); }
    const R& at(int row) const { return typed(item(row)); }
    /// The current row's working copy in the edit buffer. Throws when there is no row.
    R& edit() { return static_cast<R&>(editCurrent()); }
    /// The current row as it is stored; null for a new row.
    const R* original() const
    {
        const R* before = buffer().original(row());
        return before || !row().isStored() ? before : &row();
    }

    std::vector<R> all() const
    {
        std::vector<R> rows;
        for (const auto& row : wholeRows())
            rows.push_back(std::move(static_cast<R&>(*row)));
        return rows;
    }

    bool seek(const std::function<bool(const R&)>& test)
    {
        return seekItem([&](int item) { return test(typed(item)); });
    }
    template <class T>
    bool seek(T R::*column, const std::type_identity_t<T>& value)
    {
        return seekValue(column, value);
    }

    /// A value worked out from a row, only shown.
    template <class Get>
    Binding computed(const QString& name, Get get)
    {
        Binding binding(name);
        binding.source = this;
        binding.column.type = fieldTypeOf<std::decay_t<std::invoke_result_t<Get, const R&>>>();
        binding.get = [this, get](int item) { return item < 0 ? Value() : Value(get(typed(item))); };
        return binding;
    }
    /// The same with `set(R&, value)`, which writes a changed value into the row.
    template <class Get, class Set>
    Binding computed(const QString& name, Get get, Set set)
    {
        Binding binding = computed(name, get);
        binding.set = [this, set](const Value& value) {
            set(edit(), valueAs<std::decay_t<std::invoke_result_t<Get, const R&>>>(value));
        };
        return binding;
    }

private:
    const R& typed(int item) const { return static_cast<const R&>(rowOf(item)); }

    Selection selection() const override { return m_query(); }
    bool wanted(const Row& row) const override { return !m_filter || m_filter(static_cast<const R&>(row)); }
    void prepare(Row& row) const override
    {
        if (m_onNew)
            m_onNew(static_cast<R&>(row));
    }

    Source m_query;
    std::function<bool(const R&)> m_filter;
    std::function<void(R&)> m_onNew;
};

} // namespace zan
