/*
 * Matches a table as a database has it with the row type of that name. The positions lead from a
 * row type's column index to the stored column, -1 where it is lacking, while the insert statement
 * lists the shared columns in stored order.
 */
#include "store/stored_table.h"

#include "store/connection.h"

#include <algorithm>

namespace zan {

StoredTable::StoredTable(Table stored) : table(std::move(stored)), sqlName(quoted(table.name))
{
    const RowType* type = rowTypeNamed(table.name);
    // A table without a row type keeps no positions and no insert statement.
    if (!type)
        return;

    positions.assign(type->columnCount(), -1);
    for (int position = 0; position < std::ssize(table.columns); ++position) {
        Column& column = table.columns[position];
        const int index = type->indexOf(column.name);
        if (index < 0)
            continue;
        column.since = type->column(index).since;
        column.optional = type->column(index).optional;
        positions[index] = position;
        present.push_back(index);
        presentSql += ", " + quoted(column.name);
    }
    // The deleted mark is bound first, then the values in the order of `present`: two shared
    // columns make three question marks.
    insertSql = "INSERT INTO " + sqlName + " (deleted" + presentSql + ") VALUES (?"
                + QString(", ?").repeated(std::ssize(present)) + ")";

    const auto has = [this](const QString& name) { return table.column(name) != nullptr; };
    for (const Tag& tag : type->table().tags) {
        if (std::ranges::all_of(tag.columns, has))
            table.tags.push_back(tag);
    }
    for (const Relation& relation : type->table().relations) {
        if (has(relation.column))
            table.relations.push_back(relation);
    }
}

} // namespace zan
