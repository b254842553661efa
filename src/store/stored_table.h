#pragma once

// A table of one database, matched with its row type. Private to the store.

#include "store/row.h"

namespace zan {

struct StoredTable {
    /// Takes the tags and relations from the row type of the same name, if there is one.
    explicit StoredTable(Table stored);

    /// The database's column behind a column of the row type; null where it has none.
    const Column* columnOf(int index) const
    {
        return positions[index] < 0 ? nullptr : &table.columns[positions[index]];
    }

    Table table;
    QString sqlName;
    std::vector<int> positions; ///< For each column of the row type, its place in `table`, or -1.
    std::vector<int> present;   ///< The columns of the row type that the database has.
    QString presentSql;         ///< Their names, each behind a comma.
    QString insertSql;
};

} // namespace zan
