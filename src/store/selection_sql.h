#pragma once

// A selection in SQL. Private to the store.

#include "store/connection.h"
#include "store/stored_table.h"

namespace zan {

class SelectionSql {
public:
    explicit SelectionSql(const Selection& selection);

    /// Null when the database lacks the table; there is nothing to run then.
    const StoredTable* table() const { return m_table; }

    /// The column's name, or its blank where the database lacks it.
    QString term(int column) const;

    const QString& where() const { return m_where; }
    const std::vector<Value>& parameters() const { return m_parameters; }
    QString orderBy() const;

    /// Calls `take` for each row of "SELECT what FROM ... WHERE ... rest".
    void select(const QString& what, const QString& rest, const std::function<void(const Statement&)>& take) const;

private:
    void addCondition(const Selection::Condition& condition);

    const Selection& m_selection;
    const StoredTable* m_table;
    QString m_where;
    std::vector<Value> m_parameters;
};

} // namespace zan
