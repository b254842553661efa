/*
 * Implements the date functions of the expression language and the table that offers them. Only
 * what depends on the present asks for the clock of the scope, so the rest also works in a scope
 * without one. An empty date stands for a result that cannot be given, such as an unreadable text
 * or a month step out of range.
 */
#include "core/clock.h"
#include "core/error.h"
#include "core/format.h"
#include "core/text.h"
#include "expr/built_ins.h"

namespace zan::expr {
namespace {

const Clock& clockOf(const Call& call)
{
    if (!call.scope.clock())
        throw Error(ErrorKind::Expression, "A rendszerdátum itt nem használható");
    return *call.scope.clock();
}

Value makeDate(const Call& call)
{
    if (!call.has(0))
        return clockOf(call).today();
    // The table can only say 0 to 3 arguments, so one or two are refused here: DATE(2024, 5) has
    // no third and throws.
    if (!call.has(2))
        throw Error(ErrorKind::Expression, wrongArgumentCount("date"));
    return Date(call.integer(0), call.integer(1), call.integer(2));
}

Value textToDate(const Call& call)
{
    const QString text = call.text(0).remove(u'^');
    // The present year is asked for only if the century depends on it, so a date with a full year
    // needs no clock. Text that does not parse becomes the empty date.
    return (hasTwoDigitYear(text) ? Date::parse(text, clockOf(call).today().year()) : Date::parse(text, 0))
        .value_or(Date());
}

int dayOfWeekFromSunday(Date date)
{
    // Turns a dayOfWeek() of 7 into 1, 1 into 2 and 6 into 7; 0 is left for the empty date.
    return date.isEmpty() ? 0 : date.dayOfWeek() % 7 + 1;
}

/// Weeks begin on Sunday, and the first is the one that holds 1 January.
int weekOfYear(Date date)
{
    if (date.isEmpty())
        return 0;
    const Date newYear(date.year(), 1, 1);
    // The days before 1 January in its week are added first. 2024 began on a Monday, day 2: for 6
    // January (5 + 2 - 1) / 7 + 1 is 1, for 7 January (6 + 2 - 1) / 7 + 1 is 2.
    return (date - newYear + dayOfWeekFromSunday(newYear) - 1) / 7 + 1;
}

Value goMonth(const Call& call)
{
    constexpr int monthsOfAllYears = 9999 * 12;
    // The limit, 119988 months either way, is tested on the Number, so integer() only converts
    // what is within it.
    return abs(call.number(1)) > monthsOfAllYears ? Date() : call.date(0).addMonths(call.integer(1));
}

// clang-format off
constexpr BuiltIn functions[] = {
    {"date",    0, 3, makeDate},
    {"time",    0, 0, [](const Call& c) -> Value { return clockOf(c).now().toString("HH:mm:ss"); }},
    {"ctod",    1, 1, textToDate},
    {"dtoc",    1, 1, [](const Call& c) -> Value { return dateText(c.date(0), c.scope); }},
    {"dtos",    1, 1, [](const Call& c) -> Value { return padRight(c.date(0).toDigits(), 8); }},
    {"year",    1, 1, [](const Call& c) -> Value { return c.date(0).year(); }},
    {"quarter", 1, 1, [](const Call& c) -> Value { return (c.date(0).month() + 2) / 3; }},
    {"month",   1, 1, [](const Call& c) -> Value { return c.date(0).month(); }},
    {"day",     1, 1, [](const Call& c) -> Value { return c.date(0).day(); }},
    {"week",    1, 1, [](const Call& c) -> Value { return weekOfYear(c.date(0)); }},
    {"dow",     1, 1, [](const Call& c) -> Value { return dayOfWeekFromSunday(c.date(0)); }},
    {"cmonth",  1, 1, [](const Call& c) -> Value { return monthName(c.date(0).month()); }},
    {"cdow",    1, 1, [](const Call& c) -> Value { return dayName(c.date(0).dayOfWeek()); }},
    {"gomonth", 2, 2, goMonth},
};
// clang-format on

} // namespace

std::span<const BuiltIn> dateFunctions()
{
    return functions;
}

QString dateText(Date date, const Scope& scope)
{
    // Padding makes the width the same for every date, so the empty one still takes up ten
    // characters.
    return padRight(date.toString().replace(u'.', scope.dateSeparator()), 10);
}

bool hasTwoDigitYear(const QString& date)
{
    // Parses with two reference years a century apart: only a year that had to be completed gives
    // different dates. Text that does not parse gives nothing both times, so the answer is false.
    return Date::parse(date, 2000) != Date::parse(date, 2100);
}

} // namespace zan::expr
