#pragma once

#include "core/date.h"
#include "core/number.h"

#include <QString>

#include <variant>

namespace zan {

/// A datum whose type is known only at run time: a cell, a column read by name, the result of an expression.
class Value {
public:
    /// Null: no value at all.
    Value() = default;
    Value(QString text) : m_data(std::move(text)) {}
    Value(const char* utf8) : m_data(QString::fromUtf8(utf8)) {}
    Value(Number number) : m_data(std::move(number)) {}
    Value(Date date) : m_data(date) {}

    template <std::integral Integer>
    Value(Integer number) : m_data(Number(number))
    {
    }

    // A template, so that no pointer or floating-point number turns into a logical.
    template <std::integral Bool>
    requires std::same_as<Bool, bool> Value(Bool logical) : m_data(std::in_place_type<bool>, logical) {}

    bool isNull() const { return m_data.index() == 0; }
    bool isText() const { return m_data.index() == 1; }
    bool isNumber() const { return m_data.index() == 2; }
    bool isDate() const { return m_data.index() == 3; }
    bool isLogical() const { return m_data.index() == 4; }
    bool hasTypeOf(const Value& other) const { return m_data.index() == other.m_data.index(); }

    // Null reads as the blank of any type. Asking for another type than the one held throws.
    QString text() const;
    Number number() const;
    Date date() const;
    bool logical() const;

    /// Null, a text of white space only, zero, the empty date or false.
    bool isBlank() const;

    /// The same type and exactly the same content.
    friend bool operator==(const Value& a, const Value& b);

private:
    friend int compare(const Value& a, const Value& b);

    template <typename T>
    T as() const;

    std::variant<std::monostate, QString, Number, Date, bool> m_data;
};

/// Negative, zero or positive, for sorting: null comes first and texts are in Hungarian order.
int compare(const Value& a, const Value& b);

std::ostream& operator<<(std::ostream& stream, const Value& value);

} // namespace zan
