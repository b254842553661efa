/*
 * Shows a database row as a list of fields, or a table in memory as a grid, in a window that runs
 * until the user closes it. Both use EditWindow, which has a close button and no way to cancel. In
 * editRecord the fields write into the caller's row while the window is open. The table functions
 * go through runTableWindow, where the grid works on a TableRows and the result is copied back
 * after closing. showTable and chooseFromTable hand over a copy, so the caller's table is not
 * touched.
 */
#include "kit/edit_windows.h"

#include "kit/racs.h"
#include "kit/table_rows.h"

#include <QApplication>
#include <QScrollArea>

namespace zan {
namespace {

/// Edits go straight into the caller's data, so closing keeps what is being typed.
class EditWindow : public Window {
public:
    EditWindow(const WindowContext& context, const QString& name, const QString& title) : Window(context, name, title)
    {
        body().buttons(button("cmdExit", "Bezár", [this] { dismiss(); }).icon("window-close"));
    }

protected:
    // What is still being typed is committed first, and the outcome decides whether the window may
    // close.
    bool mayClose() override { return commitTyping(); }
    bool beginEditing() override { return true; }
};

// The functions hold db and row by reference, so both must outlive the window that uses the
// binding. The column is captured by value, because the caller's ColumnRef lives for one turn of
// its loop only.
Binding bindingOf(const Database& db, Row& row, ColumnRef column)
{
    Binding binding;
    binding.column = db.column(column);
    binding.column.caption += QString(" (%1)").arg(column.name());
    binding.get = [&row, column](int) { return column.get(row); };
    binding.set = [&row, column](const Value& value) { column.set(row, value); };
    binding.check = [&db, &row, column] { return db.check(row, column); };
    return binding;
}

bool runTableWindow(const WindowContext& context, const QString& title, DataTable& table, bool editable,
                    int* current = nullptr)
{
    EditWindow window(context, "tabla", title);
    window.setPreferredSize(820, 460);
    auto& rows = window.make<TableRows>(table);
    Racs& grid = window.racs("racs", rows);
    for (const Field& field : table.fields)
        grid.addColumn(window.field(rows.column(field.name)).ungated());
    if (editable)
        grid.adding("Dupla kattintás: új sor").deleting();
    else
        grid.readOnly();
    window.body().fill(grid);
    window.exec();
    if (current)
        *current = rows.currentItem();
    // The table is replaced even if nothing was edited; only the return value tells whether there
    // was a change.
    table = rows.table();
    return rows.isChanged();
}

} // namespace

bool editRecord(const WindowContext& context, const Database& db, const QString& title, Row& row,
                const std::function<bool(ColumnRef)>& editable)
{
    // The fields change the row itself, so the comparison at the end needs this copy. A value
    // changed and then changed back counts as no change.
    const std::unique_ptr<Row> before = row.clone();
    EditWindow window(context, "rekord", title);
    window.setPreferredSize(620, 540);
    auto* scroller = new QScrollArea;
    scroller->setWidgetResizable(true);
    scroller->setFocusPolicy(Qt::NoFocus);
    Panel& fields = window.make<Panel>(new QWidget, 8);
    scroller->setWidget(fields.widget());
    window.body().fill(scroller);
    for (int index = 0; index < row.type().columnCount(); ++index) {
        const ColumnRef column(row.type(), index);
        if (!db.has(column))
            continue;
        Input& input = window.field(bindingOf(db, row, column));
        input.onEnter([scroller, &input] { scroller->ensureWidgetVisible(input.widget()); });
        // An empty function tests as false, so without `editable` the first half is true and the
        // function is not called.
        fields.row(!editable || editable(column) ? input : input.readOnly());
    }
    window.exec();
    return !sameValues(row, *before);
}

void showTable(const WindowContext& context, const QString& title, const DataTable& table)
{
    DataTable shown = table;
    runTableWindow(context, title, shown, false);
}

int chooseFromTable(const WindowContext& context, const QString& title, const DataTable& table)
{
    DataTable shown = table;
    int current = -1;
    runTableWindow(context, title, shown, false, &current);
    return current;
}

bool editTable(const WindowContext& context, const QString& title, DataTable& table)
{
    return runTableWindow(context, title, table, true);
}

} // namespace zan
