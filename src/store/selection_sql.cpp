/*
 * Turns a Selection into the conditions and order of a SELECT, with the values to bind. Conditions
 * and values are gathered side by side, so the nth value belongs to the nth question mark. The
 * selection is held by reference and must outlive this object.
 */
#include "store/selection_sql.h"

namespace zan {

SelectionSql::SelectionSql(const Selection& selection)
    : m_selection(selection),
      m_table(selection.m_db->stored(selection.rowType())),
      m_where(selection.m_withDeleted ? " WHERE 1" : " WHERE deleted = 0")
{
    if (!m_table)
        return;
    if (selection.m_recno) {
        m_where += " AND recno = ?";
        m_parameters.emplace_back(*selection.m_recno);
    }
    for (const Selection::Condition& condition : selection.m_conditions)
        addCondition(condition);
}

QString SelectionSql::term(int column) const
{
    // Needs a table, so callers must look at table() first.
    if (const Column* stored = m_table->columnOf(column))
        return quoted(stored->name);
    const Value blank = m_selection.rowType().column(column).blank();
    return blank.isText() || blank.isDate() ? "''" : "(0 + 0)"; // A bare number in ORDER BY would be a position.
}

void SelectionSql::addCondition(const Selection::Condition& condition)
{
    m_where += " AND " + term(condition.column);
    m_parameters.insert(m_parameters.end(), condition.values.begin(), condition.values.end());
    switch (condition.test) {
    case Is::Equal: m_where += " = ?"; break;
    case Is::NotEqual: m_where += " <> ?"; break;
    case Is::Less: m_where += " < ?"; break;
    case Is::AtMost: m_where += " <= ?"; break;
    case Is::Greater: m_where += " > ?"; break;
    case Is::AtLeast: m_where += " >= ?"; break;
    case Is::Prefixed:
        // As a range, so that a tag serves it.
        m_where += " BETWEEN ? AND ?";
        // The upper bound follows the prefix already added above: "03" runs up to "03" with the
        // highest code point behind it, which takes in "0312" but not "04".
        m_parameters.emplace_back(condition.values.front().text() + QString::fromUcs4(U"\U0010FFFF"));
        break;
    // Three values give ", ?, ?, ?", and mid(2) cuts off the leading comma and space.
    case Is::OneOf: m_where += " IN (" + QString(", ?").repeated(std::ssize(condition.values)).mid(2) + ")"; break;
    }
}

QString SelectionSql::orderBy() const
{
    QString sql = " ORDER BY ";
    for (const Selection::Key& key : m_selection.m_order) {
        sql += term(key.column);
        sql += key.order == Order::Descending  ? " DESC, "
               : key.order == Order::Hungarian ? " COLLATE hungarian, "
                                               : ", ";
    }
    // Ends every order, rising even after a descending key, so that ties come in stored order.
    return sql + "recno";
}

void SelectionSql::select(const QString& what, const QString& rest,
                          const std::function<void(const Statement&)>& take) const
{
    if (!m_table)
        return;
    Statement statement =
        m_selection.m_db->m_connection->prepare("SELECT " + what + " FROM " + m_table->sqlName + m_where + rest);
    // Only the conditions' values are bound, so `what` and `rest` must bring no question marks of
    // their own.
    statement.bindAll(m_parameters);
    while (statement.next())
        take(statement);
}

} // namespace zan
