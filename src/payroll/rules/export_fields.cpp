/*
 * Supplies export definitions with values from outside the person's rows: the accounting firm's
 * data, a test for a certificate worth printing, and a scope that stands in front of another one.
 * That scope, ContractorVariables, answers a handful of employee names from a contractor's record
 * and passes other names and calls on to the outer scope.
 */
#include "payroll/rules/export_fields.h"

#include "core/text.h"
#include "expr/lenient.h"
#include "store/database.h"
#include "store/row_scope.h"

namespace zan {

QString konyvelo_ceg(const std::optional<Alkalmazo>& firm)
{
    if (!firm)
        return {};
    return trim(trim(firm->fnev) == u"üres" ? firm->kapcsolat : firm->fnev);
}

Value konyvelo_ceg(const std::optional<Alkalmazo>& firm, const Value& item, const expr::Scope& outer)
{
    if (!firm)
        return QString();
    // An item that is not a text becomes null here and so ends at the tax number, like an
    // expression without a value.
    const Value value = item.isText() ? expr::valueOrNull(item.text(), RowScope(*firm, outer)) : Value();
    return value.isNull() ? Value(firm->ado) : value;
}

bool igazolk_nyom(const Database& db, const std::function<Number(const QString& column)>& amount)
{
    const Table* adobev = db.table("adobev");
    if (!adobev)
        return false;
    for (const Column& column : adobev->columns) {
        if (column.type == FieldType::Number && column.width > 2 && amount(column.name) > 0)
            return true;
    }
    return false;
}

ContractorVariables::ContractorVariables(QString alias, Current current, const expr::Scope& outer)
    : m_alias(std::move(alias).toLower()), m_current(std::move(current)), m_outer(outer)
{
}

bool ContractorVariables::showsContractor() const
{
    // Asks whether the column exists: an employee record with an empty zan12 still counts as an
    // employee's.
    return m_alias == u"zanalk" || !m_current(QStringLiteral("zan12"));
}

std::optional<Value> ContractorVariables::value(const expr::Name& name) const
{
    static const QHash<QString, QString> shown = {{"zan11", "alk11"}, {"zan12", "alk12"}, {"zan138", "alk38"}};
    const bool variable = name.alias.isEmpty() || name.isVariable();
    if (variable && (shown.contains(name.field) || name.field == u"zan22" || name.field == u"zan44")
        && showsContractor()) {
        if (name.field == u"zan22")
            return 2;
        if (name.field == u"zan44")
            return Date();
        // An export that names the person itself (the owner, a private person employer's tax identifier) hands it
        // over so.
        if (name.field == u"zan138" || name.field == u"zan11")
            if (std::optional<Value> handed = m_outer.value(name))
                return handed;
        // A column the source lacks reads as an empty text and does not fall through to the outer
        // scope.
        return m_current(shown.value(name.field)).value_or(QString());
    }
    return m_outer.value(name);
}

std::optional<Value> ContractorVariables::call(const QString& function, expr::Arguments arguments,
                                               const expr::Scope& caller) const
{
    return m_outer.call(function, arguments, caller);
}

} // namespace zan
