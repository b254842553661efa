#include "payroll/returns/working_set.h"

namespace zan::returns {
namespace {

Value asKindOf(const Value& value, const Value& blank)
{
    if (value.isNull() || value.hasTypeOf(blank))
        return value.isNull() ? blank : value;
    if (blank.isText())
        return value.isDate() ? value.date().toString() : value.isNumber() ? value.number().toString() : QString();
    if (blank.isNumber() && value.isText())
        return Number::parse(value.text().trimmed()).value_or(Number());
    if (blank.isLogical() && value.isNumber())
        return !value.number().isZero();
    return blank;
}

} // namespace

void WorkingSet::blank(const ReturnColumns& columns)
{
    const Row& blank = columns.rowType().blank();
    for (const QString& code : columns.codes())
        m_values.insert(code, blank.get(code));
}

void WorkingSet::writeInto(ReturnRow& row) const
{
    const Row& blank = row.columns().rowType().blank();
    for (const QString& code : row.columns().codes())
        row.set(code, asKindOf(m_values.value(code), blank.get(code)));
}

QString WorkingSet::text(const QString& code) const
{
    const Value value = get(code);
    return value.isText() ? value.text() : QString();
}

Date WorkingSet::date(const QString& code) const
{
    const Value value = get(code);
    return value.isDate() ? value.date() : Date();
}

Number WorkingSet::number(const QString& code) const
{
    const Value value = get(code);
    return value.isNumber() ? value.number() : Number();
}

bool WorkingSet::add(const QString& code, const Number& amount)
{
    if (!holdsNumber(code))
        return false;
    set(code, number(code) + amount);
    return true;
}

} // namespace zan::returns
