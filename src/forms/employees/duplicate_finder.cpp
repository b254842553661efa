/*
 * Looks up the rows sharing a number and shows them in a modal read-only grid, or gives a notice
 * and an empty string when there are none.
 */
#include "forms/employees/duplicate_finder.h"

#include "kit/table_rows.h"
#include "payroll/employees/employee_list.h"

namespace zan::employees {

QString DuplicateFinder::run(const DataForm& form) const
{
    DataTable found = rowsSharing(form.db(), number, order, columns);
    if (found.rows.empty()) {
        form.prompter().notice(noneText);
        return {};
    }
    Window dialog(form.context(), name, title);
    dialog.setPreferredSize(760, 360);
    auto& rows = dialog.make<TableRows>(std::move(found));
    Racs& grid = dialog.racs("duplicates", rows).readOnly().onChoose([&dialog] { dialog.accept(); });
    for (const ColumnRef column : columns) {
        const Column& shown = form.db().column(column);
        grid.addColumn(dialog.field(rows.column(shown.name)).label(shown.caption).mask(shown.mask));
    }
    dialog.body().fill(grid).buttons(dialog.okButton());
    dialog.exec();
    // Read whatever way the window was closed, so `columns` must not be empty and must begin with
    // the identifier.
    return rows.get(columns.front().name()).text();
}

} // namespace zan::employees
