/*
 * Holds the general functions of the expression language and finds any built-in by name. A table
 * row gives the name, the fewest and most arguments, the code and whether it accepts null.
 * Functions without that flag rely on the evaluator to answer null before they are called. EMPTY,
 * ISNULL, NVL and EVL carry it and treat null themselves: EMPTY says false for null, while EVL
 * replaces it.
 */
#include "expr/built_ins.h"

#include "core/error.h"
#include "expr/operators.h"

#include <algorithm>

namespace zan::expr {
namespace {

constexpr int many = 255;

// The first argument is the one sought and the rest are the list. The search stops at the first
// item that order() finds equal.
Value inList(const Call& call)
{
    return std::ranges::any_of(call.arguments.subspan(1), [&](const Value& item) { return order(call[0], item) == 0; });
}

// Strictly before, as the range algorithms behind MIN and MAX require; among equals they return
// the leftmost argument.
bool isBefore(const Value& a, const Value& b)
{
    return order(a, b) < 0;
}

// clang-format off
constexpr BuiltIn general[] = {
    {"empty",   1, 1,    [](const Call& c) -> Value { return !c[0].isNull() && c[0].isBlank(); }, true},
    {"isnull",  1, 1,    [](const Call& c) -> Value { return c[0].isNull(); }, true},
    {"nvl",     2, 2,    [](const Call& c) -> Value { return c[0].isNull() ? c[1] : c[0]; }, true},
    {"evl",     2, 2,    [](const Call& c) -> Value { return c[0].isBlank() ? c[1] : c[0]; }, true},
    {"between", 3, 3,    [](const Call& c) -> Value { return order(c[0], c[1]) >= 0 && order(c[0], c[2]) <= 0; }},
    {"inlist",  2, many, inList},
    {"min",     2, many, [](const Call& c) -> Value { return std::ranges::min(c.arguments, isBefore); }},
    {"max",     2, many, [](const Call& c) -> Value { return std::ranges::max(c.arguments, isBefore); }},

    {"abs",     1, 1,    [](const Call& c) -> Value { return abs(c.number(0)); }},
    {"sign",    1, 1,    [](const Call& c) -> Value { return c.number(0).sign(); }},
    {"int",     1, 1,    [](const Call& c) -> Value { return trunc(c.number(0)); }},
    {"floor",   1, 1,    [](const Call& c) -> Value { return floor(c.number(0)); }},
    {"ceiling", 1, 1,    [](const Call& c) -> Value { return ceil(c.number(0)); }},
    {"mod",     2, 2,    [](const Call& c) -> Value { return mod(c.number(0), c.number(1)); }},
    {"round",   1, 2,    [](const Call& c) -> Value { return round(c.number(0), c.has(1) ? decimalPlaces(c[1]) : 0); }},
};
// clang-format on

} // namespace

// The comparison is exact, so the name must come in small letters, as the lexer gives it. The
// tables are searched in turn and the first match wins. The pointer leads into a table, not into
// the temporary list of spans; nullptr means that no table has the name.
const BuiltIn* findBuiltIn(const QString& lowerCaseName)
{
    for (const auto subject : {std::span<const BuiltIn>(general), textFunctions(), dateFunctions()}) {
        for (const BuiltIn& builtIn : subject) {
            if (lowerCaseName == QLatin1String(builtIn.name))
                return &builtIn;
        }
    }
    return nullptr;
}

QString wrongArgumentCount(const QString& function)
{
    return function.toUpper() + "() paramétereinek száma hibás";
}

int decimalPlaces(const Value& argument)
{
    constexpr int mostDecimals = 18;
    // Checked before toInt(), so a huge number gives this message and never reaches the
    // conversion. Negative counts down to -18 pass as well.
    if (abs(argument.number()) > mostDecimals)
        throw Error(ErrorKind::Expression, "Túl sok tizedesjegy: " + argument.number().toString());
    return argument.number().toInt();
}

} // namespace zan::expr
