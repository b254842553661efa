/*
 * Evaluates a column's rule text as an expression over the given row, keeping each parsed rule for
 * later rows, and throws a ColumnError when it does not hold.
 */
#include "store/field_rules.h"

#include "store/cell.h"
#include "store/row_scope.h"

namespace zan {

void FieldRules::enforce(const Column& column, const Row& row) const
{
    if (column.rule.isEmpty())
        return;
    expr::Expression& rule = m_parsed[column.rule];
    if (rule.isEmpty())
        rule = expr::Expression(column.rule);
    const RowScope scope(row, m_procedures);
    if (rule.holds(scope))
        return;

    QString message = column.message;
    // A message starting with '=' is itself an expression, evaluated in the rule's scope.
    if (message.startsWith('='))
        message = expr::Expression(message.mid(1)).evaluate(scope).text();
    else if (message.isEmpty())
        message = QString("Érvénytelen adat: %1 (%2.%3)").arg(column.caption, row.type().name(), column.name);
    throw ColumnError(ErrorKind::Rule, message, column.name);
}

} // namespace zan
