/*
 * Values live in one vector indexed by the number that ReturnColumns gives a code, so tables
 * sharing a column name share its slot. blank() resets the slots of one table's columns, set() and
 * add() change single ones, and writeInto() copies them to a row, converting where the kinds
 * differ.
 */
#include "payroll/returns/working_set.h"

namespace zan::returns {
namespace {

Value asKindOf(const Value& value, const Value& blank)
{
    if (value.isNull() || value.hasTypeOf(blank))
        return value.isNull() ? blank : value;
    // A logical value has no text form here and becomes an empty text.
    if (blank.isText())
        return value.isDate() ? value.date().toString() : value.isNumber() ? value.number().toString() : QString();
    if (blank.isNumber() && value.isText())
        return Number::parse(value.text().trimmed()).value_or(Number());
    if (blank.isLogical() && value.isNumber())
        return !value.number().isZero();
    // Pairs without a conversion, such as a text for a date column, end as the column's blank.
    return blank;
}

} // namespace

Value& WorkingSet::at(int id)
{
    // A code can be numbered beyond the vector's present size, so it grows first; that growth
    // invalidates references returned earlier.
    if (id >= static_cast<int>(m_values.size()))
        m_values.resize(ReturnColumns::codeCount());
    return m_values[id];
}

Value WorkingSet::get(const QString& code) const
{
    const int id = ReturnColumns::codeId(code);
    return id < static_cast<int>(m_values.size()) ? m_values[id] : Value();
}

void WorkingSet::set(const QString& code, const Value& value)
{
    at(ReturnColumns::codeId(code)) = value;
}

void WorkingSet::blank(const ReturnColumns& columns)
{
    for (std::size_t i = 0; i < columns.ids().size(); ++i)
        at(columns.ids()[i]) = columns.blanks()[i];
}

void WorkingSet::writeInto(ReturnRow& row) const
{
    const ReturnColumns& columns = row.columns();
    for (std::size_t i = 0; i < columns.ids().size(); ++i) {
        const int id = columns.ids()[i];
        const Value& blank = columns.blanks()[i];
        // Reading never grows the vector: a code beyond its end counts as blank.
        const Value& value = id < static_cast<int>(m_values.size()) ? m_values[id] : blank;
        if (value.hasTypeOf(blank))
            row.row().set(columns.indices()[i], value);
        else
            row.row().set(columns.indices()[i], asKindOf(value, blank));
    }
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
    // A null or text slot stays as it is, so adding never creates a value.
    if (!holdsNumber(code))
        return false;
    set(code, number(code) + amount);
    return true;
}

} // namespace zan::returns
