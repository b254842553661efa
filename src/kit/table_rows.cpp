/*
 * Serves a table held in memory as a row source. Edits, new rows and deletion marks go straight
 * into the table and marks kept here and set the change flag, which setTable() clears. m_marks
 * runs parallel to the table's rows, so both must grow and be replaced together.
 */
#include "kit/table_rows.h"

namespace zan {

TableRows::TableRows(Window& window, DataTable table) : RowSource(window)
{
    // Filled here and not in the base constructor, because restart() calls virtual methods that
    // this class supplies.
    setTable(std::move(table));
}

void TableRows::setTable(DataTable table)
{
    m_table = std::move(table);
    m_marks.assign(m_table.rows.size(), false);
    m_changed = false;
    restart();
}

DataTable TableRows::table() const
{
    DataTable live{m_table.fields};
    for (int item = 0; item < itemCount(); ++item) {
        if (!m_marks[item])
            live.rows.push_back(m_table.rows[item]);
    }
    return live;
}

int TableRows::fieldIndex(const QString& field) const
{
    const int index = m_table.indexOf(field);
    if (index < 0)
        throw Error(QString("Belső hiba: a listának nincs %1 mezője.").arg(field));
    return index;
}

Value TableRows::get(const QString& field) const
{
    // Looked up before the row test, so a wrong name throws even on an empty list.
    const int index = fieldIndex(field);
    return hasRow() ? m_table.rows[currentItem()][index] : blankValue(m_table.fields[index].type);
}

void TableRows::set(const QString& field, const Value& value)
{
    // Writing an equal value leaves isChanged() as it was.
    if (!hasRow() || get(field) == value)
        return;
    m_table.rows[currentItem()][fieldIndex(field)] = value;
    m_changed = true;
}

Binding TableRows::column(const QString& field)
{
    // The index is fixed now, so a later setTable() must bring the same fields in the same order.
    const int index = fieldIndex(field);
    Binding binding;
    static_cast<Field&>(binding.column) = m_table.fields[index];
    binding.source = this;
    binding.get = [this, index](int item) { return item < 0 ? Value() : m_table.rows[item][index]; };
    binding.set = [this, field](const Value& value) { set(field, value); };
    return binding;
}

int TableRows::appendItem()
{
    m_table.addRow();
    m_marks.push_back(false);
    m_changed = true;
    return itemCount() - 1;
}

void TableRows::mark(int item, bool deleted)
{
    m_marks[item] = deleted;
    m_changed = true;
}

} // namespace zan
