#pragma once

#include "expr/scope.h"

namespace zan::expr {

/// The arguments of a built-in function, read by type.
struct Call {
    Arguments arguments;
    const Scope& scope;

    bool has(std::size_t index) const { return index < arguments.size(); }
    const Value& operator[](std::size_t index) const { return arguments[index]; }
    QString text(std::size_t index) const { return arguments[index].text(); }
    Number number(std::size_t index) const { return arguments[index].number(); }
    Date date(std::size_t index) const { return arguments[index].date(); }
    int integer(std::size_t index) const { return number(index).toInt(); }
};

/// A function of the language itself.
struct BuiltIn {
    const char* name;
    int fewest;
    int most;
    Value (*function)(const Call&);
    bool takesNull = false; ///< Otherwise a null argument makes the result null.
};

const BuiltIn* findBuiltIn(const QString& lowerCaseName);

QString wrongArgumentCount(const QString& function);

// The functions by subject.
std::span<const BuiltIn> textFunctions();
std::span<const BuiltIn> dateFunctions();

/// What DTOC() gives: ten characters, blanks for the empty date.
QString dateText(Date date, const Scope& scope);

/// Whether the century of a written date depends on the present year.
bool hasTwoDigitYear(const QString& date);

/// An argument that counts decimal places; throws if it is beyond all reason.
int decimalPlaces(const Value& argument);

} // namespace zan::expr
