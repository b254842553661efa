/*
 * Answers a name from the row first and asks the outer scope otherwise, so a column hides an outer
 * name spelt the same.
 */
#include "store/row_scope.h"

namespace zan {

std::optional<Value> RowScope::value(const expr::Name& name) const
{
    const RowType& type = m_row.type();
    const int index = name.alias.isEmpty() || name.alias == type.name() ? type.indexOf(name.field) : -1;
    return index >= 0 ? m_row.get(index) : m_outer.value(name);
}

std::optional<Value> RowScope::call(const QString& function, expr::Arguments arguments, const expr::Scope& caller) const
{
    return m_outer.call(function, arguments, caller);
}

} // namespace zan
