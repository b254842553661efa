#pragma once

#include "core/data_table.h"

namespace zan {

/// Reads a table that people keep by hand: UTF-8 lines of cells parted by `|`, the first line naming the columns.
/// Blank lines and lines that begin with `#` are passed over. Blanks around a cell count only inside double quotes,
/// and empty cells at the end of a line may be left out. Every field is a text, as wide as its longest value.
DataTable readTextTable(const QString& path);

} // namespace zan
