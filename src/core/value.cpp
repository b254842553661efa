/*
 * Reads, tests, orders and prints values whose type is known only at run time. The typed readers
 * all go through one template, which alone decides between the held content, the blank for null
 * and an error. The other functions test the type before they read.
 */
#include "core/value.h"

#include "core/error.h"
#include "core/format.h"
#include "core/text.h"

#include <ostream>

namespace zan {

template <typename T>
T Value::as() const
{
    if (const T* held = std::get_if<T>(&m_data))
        return *held;
    if (isNull())
        return T{};
    // In the order of the variant's alternatives, because index() picks the name.
    static const char* const typeNames[] = {"üres", "szöveg", "szám", "dátum", "logikai érték"};
    throw Error(ErrorKind::Expression,
                QString("Adattípus eltérés: %1 helyett %2 (%3)")
                    .arg(typeNames[Value(T{}).m_data.index()], typeNames[m_data.index()], formatValue(*this)));
}

QString Value::text() const
{
    return as<QString>();
}

Number Value::number() const
{
    return as<Number>();
}

Date Value::date() const
{
    return as<Date>();
}

bool Value::logical() const
{
    return as<bool>();
}

bool Value::isBlank() const
{
    // Null is none of the three types tested here; it reaches the last line, where logical() reads
    // it as false.
    if (isText())
        return zan::isBlank(text());
    if (isNumber())
        return number().isZero();
    if (isDate())
        return date().isEmpty();
    return !logical();
}

bool operator==(const Value& a, const Value& b)
{
    return a.m_data == b.m_data;
}

int compare(const Value& a, const Value& b)
{
    // Texts that differ only in case or trailing blanks give 0 here, though == tells them apart.
    if (a.isText() && b.isText())
        return compareHungarian(a.text(), b.text());
    if (a.m_data == b.m_data)
        return 0;
    // Different types compare by their place in the variant: null, text, number, date, logical.
    return a.m_data < b.m_data ? -1 : 1;
}

std::ostream& operator<<(std::ostream& stream, const Value& value)
{
    if (value.isText())
        return stream << '"' << value.text().toStdString() << '"';
    if (value.isNumber())
        return stream << value.number();
    if (value.isDate())
        return stream << value.date();
    return stream << (value.isNull() ? "null" : value.logical() ? "true" : "false");
}

} // namespace zan
