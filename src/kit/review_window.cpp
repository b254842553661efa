/*
 * Shows a table in a dialog and hands back its rows with the edits and strikes made there.
 * review() moves the table into a TableRows, binds an input to each column and waits in exec().
 * The caller's callbacks reach the edited row through CurrentRow, which forwards to that same
 * TableRows. Once exec() returns, the rows are gathered in the order they came in.
 */
#include "kit/review_window.h"

#include "kit/racs.h"
#include "kit/table_rows.h"
#include "kit/window.h"

namespace zan {
namespace {

class CurrentRow final : public ReviewRow {
public:
    explicit CurrentRow(TableRows& rows) : m_rows(rows) {}
    Value get(const QString& field) const override { return m_rows.get(field); }
    void set(const QString& field, const Value& value) override { m_rows.set(field, value); }

private:
    TableRows& m_rows;
};

} // namespace

int Reviewed::keptCount() const
{
    return static_cast<int>(std::ranges::count(struck, false));
}

Reviewed review(const WindowContext& context, const QString& name, const QString& title, DataTable table,
                const std::vector<ReviewColumn>& columns, bool strikes)
{
    // The position of each row, so that the order of the headings does not lose it.
    table.fields.push_back({"_item", FieldType::Number, 8});
    for (std::size_t row = 0; row < table.rows.size(); ++row)
        table.rows[row].push_back(Value(static_cast<qint64>(row)));

    Window dialog(context, name, title);
    QFont font("Arial", 8);
    dialog.setFont(font);
    auto& rows = dialog.make<TableRows>(std::move(table));
    CurrentRow current(rows);
    Racs& grid = dialog.racs(name, rows);
    for (const ReviewColumn& column : columns) {
        Input& input = dialog.field(rows.column(column.field)).label(column.heading);
        if (!column.mask.isEmpty())
            input.mask(column.mask);
        if (column.wide)
            input.wide();
        // The check gets what the current row holds. `rows` and `current` are captured by
        // reference and live until review() returns; the column's own parts are copied.
        if (column.check)
            input.ungated().check([&current, &rows, field = column.field, check = column.check] {
                return check(rows.get(field), current);
            });
        else
            input.readOnly();
        if (column.changed)
            input.onChange([&current, changed = column.changed] { changed(current); });
        grid.addColumn(input);
    }
    grid.fixedOrder().keepsColumns();
    if (strikes)
        grid.deleting();
    dialog.body().fill(grid);
    dialog.body().buttons(dialog.okButton({}, "Kész").key(QKeySequence(Qt::CTRL | Qt::Key_End)));
    dialog.setPreferredSize(1040, 480);
    dialog.exec();

    // table() leaves out struck rows, so just its fields are used. With three items and the second
    // struck it gives two rows, while the result needs three, with struck = {false, true, false}
    // and a keptCount() of 2.
    Reviewed reviewed{rows.table(), {}};
    reviewed.table.rows.clear();
    std::vector<std::pair<qint64, std::pair<std::vector<Value>, bool>>> shown;
    for (int row = 0; row < rows.count(); ++row) {
        std::vector<Value> values;
        for (const Field& field : reviewed.table.fields)
            values.push_back(rows.at(row, field.name));
        shown.push_back({rows.at(row, "_item").number().toInt64(), {std::move(values), rows.isDeleted(row)}});
    }
    // Sorts on the position alone; values and marks travel along.
    std::ranges::sort(shown, {}, &decltype(shown)::value_type::first);
    for (auto& [item, row] : shown) {
        // `_item` was added last, so it is the last value here.
        row.first.pop_back();
        reviewed.table.rows.push_back(std::move(row.first));
        reviewed.struck.push_back(row.second);
    }
    reviewed.table.fields.pop_back();
    return reviewed;
}

} // namespace zan
