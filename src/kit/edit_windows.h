#pragma once

#include "kit/window.h"
#include "store/database.h"

namespace zan {

/// Shows every column of a row, one under the other, and lets the user change those that `editable` allows (all,
/// without it). True if the row has changed; nothing is stored.
bool editRecord(const WindowContext& context, const Database& db, const QString& title, Row& row,
                const std::function<bool(ColumnRef)>& editable = {});

/// Shows a table in memory in a grid.
void showTable(const WindowContext& context, const QString& title, const DataTable& table);
/// The same, for choosing a row: the index of the row current when the window closes, -1 for none.
int chooseFromTable(const WindowContext& context, const QString& title, const DataTable& table);
/// The same, with cells that can be changed and rows that can be added and deleted. True if the table has changed.
bool editTable(const WindowContext& context, const QString& title, DataTable& table);

} // namespace zan
