/*
 * Lists database rows with the unsaved state of an edit buffer laid over them. load() runs the
 * selection and adds the buffer's rows that the result lacks; rowOf() picks the version of an item
 * to show. If only some columns were read, wholeRowOf() fetches the rest on first need. Changes
 * are written to the buffer's rows, not to the loaded ones.
 */
#include "kit/stored_rows.h"

#include "kit/window.h"
#include "store/row_scope.h"

namespace zan {

StoredRows::StoredRows(Window& window, EditBuffer& buffer, const RowType& type)
    : RowSource(window), m_buffer(buffer), m_type(type), m_outerScope(window.context().clock)
{
}

void StoredRows::readOnlyColumns(const std::vector<ColumnRef>& columns)
{
    m_listColumns = columns;
}

void StoredRows::setCondition(const expr::Expression& condition)
{
    condition.holds(RowScope(m_type.blank(), m_outerScope)); // One that cannot be evaluated must not stay.
    // passes() tests rows that may hold just the listed columns, so the columns named by the
    // condition must join them before the reload. An empty list already means every column.
    for (const expr::Name& name : condition.names()) {
        if (!m_listColumns.empty() && m_type.indexOf(name.field) >= 0)
            m_listColumns.emplace_back(m_type, name.field);
    }
    m_condition = condition;
    reload();
}

bool StoredRows::seekValue(ColumnRef sought, const Value& value)
{
    const Binding binding = column(sought);
    return seekItem([&](int item) { return binding.get(item) == value; });
}

Binding StoredRows::column(ColumnRef column)
{
    Binding binding(column);
    binding.source = this;
    binding.column = m_buffer.db().column(column);
    binding.exists = m_buffer.db().has(column);
    binding.get = [this, column](int item) {
        // A listed column can be read from a partial row; any other column completes the row
        // first.
        const bool listed = std::ranges::find(m_listColumns, column) != m_listColumns.end();
        return column.get(listed ? rowOf(item) : wholeRowOf(item));
    };
    binding.set = [this, column](const Value& value) { column.set(editCurrent(), value); };
    binding.check = [this, column] { return m_buffer.db().check(rowOf(currentItem()), column); };
    return binding;
}

std::optional<Binding> StoredRows::bind(ColumnRef ref)
{
    return &ref.rowType() == &m_type ? std::optional(column(ref)) : std::nullopt;
}

std::vector<std::unique_ptr<Row>> StoredRows::wholeRows() const
{
    const Snapshot snapshot(m_buffer.db());
    std::vector<std::unique_ptr<Row>> rows;
    for (int row = 0; row < count(); ++row) {
        if (!isDeleted(row))
            rows.push_back(wholeRowOf(item(row)).clone());
    }
    return rows;
}

DataTable StoredRows::toDataTable() const
{
    DataTable table;
    std::vector<int> columns;
    for (int index = 0; index < m_type.columnCount(); ++index) {
        if (m_buffer.db().has({m_type, index})) {
            columns.push_back(index);
            table.fields.push_back(m_buffer.db().column({m_type, index}));
        }
    }
    for (const std::unique_ptr<Row>& row : wholeRows()) {
        std::vector<Value>& values = table.rows.emplace_back();
        for (const int index : columns)
            values.push_back(row->get(index));
    }
    return table;
}

const Row& StoredRows::rowOf(int item) const
{
    if (item < 0)
        return m_type.blank();
    const Item& entry = m_items[item];
    // The buffer's version wins over the loaded one, so unsaved edits count in the filter as well
    // as on screen.
    const Row* edited = entry.pending ? entry.pending : m_buffer.workingCopy(*entry.loaded);
    return edited ? *edited : *entry.loaded;
}

const Row& StoredRows::wholeRowOf(int item) const
{
    // exchange() lets the read happen once per loaded item. Items from the buffer start out as
    // whole, so their null `loaded` is not touched.
    if (item >= 0 && !std::exchange(m_items[item].whole, true))
        m_buffer.db().reload(*m_items[item].loaded);
    return rowOf(item);
}

Row& StoredRows::editCurrent()
{
    if (!hasRow())
        throw Error("Nincs kiválasztott tétel.");
    // The row is completed first, so that the working copy does not start from a partial one.
    return m_buffer.editRow(wholeRowOf(currentItem()));
}

int StoredRows::load(int currentItem)
{
    // What is needed from the current row is worked out before m_items, which may own it, is
    // cleared. A new row is found again by its address, a stored one by its recno.
    const Row* current = currentItem >= 0 ? &rowOf(currentItem) : nullptr;
    const Row* unstored = current && !current->isStored() && !current->deleted ? current : nullptr;
    // After a new row was dropped, the list goes back to where it stood.
    const RecNo recno = !current ? 0 : current->isStored() ? current->recno : m_beforeAppend;

    const Selection rows = selection();
    // Narrows a copy, because addPendingRows() needs the selection as it was.
    auto loaded = Selection(rows).only(m_listColumns).rows();
    m_buffer.reloadUnchanged(m_type);
    m_items.clear();
    for (std::unique_ptr<Row>& row : loaded)
        m_items.push_back({std::move(row), nullptr, m_listColumns.empty()});
    addPendingRows(rows);

    for (int item = 0; item < itemCount(); ++item) {
        if (unstored ? m_items[item].pending == unstored : recno != 0 && rowOf(item).recno == recno)
            return item;
    }
    return -1;
}

void StoredRows::addPendingRows(const Selection& rows)
{
    for (Row* row : m_buffer.pendingRows(m_type)) {
        const auto isSame = [row](const Item& item) { return item.loaded && item.loaded->recno == row->recno; };
        // Takes in a row whose values in the buffer match the selection although the query did not
        // return it, and lists no loaded row twice.
        if (rows.matches(*row) && std::ranges::none_of(m_items, isSame))
            m_items.push_back({nullptr, row});
    }
}

bool StoredRows::passes(int item) const
{
    const Row& row = rowOf(item);
    // A new row passes whatever the filters say, or it could vanish while it is being filled in.
    return !row.isStored() || (wanted(row) && m_condition.holds(RowScope(row, m_outerScope)));
}

qint64 StoredRows::storedPosition(int item) const
{
    const Row& row = rowOf(item);
    // In ascending order this puts new rows after the stored ones.
    return row.isStored() ? row.recno : std::numeric_limits<qint64>::max();
}

int StoredRows::appendItem()
{
    // Starting on recno 12, two appends in a row leave 12 here, because the second starts from a
    // row that is itself new. load() looks for 12 if the new row is then deleted.
    if (const Row& current = rowOf(currentItem()); current.isStored())
        m_beforeAppend = current.recno;
    Row& row = m_buffer.addRow(m_type);
    prepare(row);
    m_items.push_back({nullptr, &row});
    return itemCount() - 1;
}

void StoredRows::mark(int item, bool deleted)
{
    m_buffer.editRow(wholeRowOf(item)).deleted = deleted;
}

} // namespace zan
