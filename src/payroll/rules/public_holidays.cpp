#include "payroll/rules/public_holidays.h"

#include "core/month.h"
#include "payroll/rules/calendar.h"

#include <algorithm>

namespace zan {

namespace {

constexpr int goodFridayFrom = 2017;

struct MovedDay {
    Date restDay;
    Date workedSaturday;
};

/// By the minister's yearly decree.
constexpr MovedDay movedDays[] = {
    {{2024, 8, 19}, {2024, 8, 3}}, {{2024, 12, 24}, {2024, 12, 7}},  {{2024, 12, 27}, {2024, 12, 14}},
    {{2025, 5, 2}, {2025, 5, 17}}, {{2025, 10, 24}, {2025, 10, 18}}, {{2025, 12, 24}, {2025, 12, 13}},
    {{2026, 1, 2}, {2026, 1, 10}}, {{2026, 8, 21}, {2026, 8, 8}},    {{2026, 12, 24}, {2026, 12, 12}},
};

/// The Sunday after the Gregorian calendar's first full moon of spring.
Date easterSunday(int year)
{
    const int cycle = year % 19;
    const int century = year / 100;
    int daysToFullMoon = (19 * cycle + 15 + century - century / 4 - (8 * century + 13) / 25) % 30;
    if (daysToFullMoon == 29 || (daysToFullMoon == 28 && cycle > 10))
        --daysToFullMoon;
    const Date fullMoon = Date(year, 3, 21) + daysToFullMoon;
    return fullMoon + (7 - fullMoon.dayOfWeek() % 7);
}

QChar markOf(Date day, const std::vector<Date>& holidays)
{
    if (std::ranges::count(movedDays, day, &MovedDay::workedSaturday))
        return DayMark::Working;
    if (std::ranges::count(movedDays, day, &MovedDay::restDay))
        return DayMark::Saturday;
    const QChar own = munkanap(day);
    return own == DayMark::Working && std::ranges::count(holidays, day) ? DayMark::Holiday : own;
}

Bernap calendarRow(Month month, const std::vector<Date>& holidays)
{
    Bernap row;
    row.honap = month.text();
    for (int day = 1; day <= month.days(); ++day) {
        const QChar mark = markOf(month.day(day), holidays);
        row.ho_00 += int(mark == DayMark::Working);
        setDayMark(row, day, mark);
    }
    countPaidHolidays(row);
    return row;
}

} // namespace

std::vector<Date> publicHolidays(int year)
{
    const Date easter = easterSunday(year);
    std::vector<Date> days = {{year, 1, 1},  {year, 3, 15},  easter + 1,    {year, 5, 1},   easter + 50,
                              {year, 8, 20}, {year, 10, 23}, {year, 11, 1}, {year, 12, 25}, {year, 12, 26}};
    if (year >= goodFridayFrom)
        days.push_back(easter - 2);
    return days;
}

std::vector<Bernap> statutoryCalendar(int year)
{
    const std::vector<Date> holidays = publicHolidays(year);
    std::vector<Bernap> rows;
    for (int month = 1; month <= 12; ++month)
        rows.push_back(calendarRow(Month(year, month), holidays));
    return rows;
}

} // namespace zan
