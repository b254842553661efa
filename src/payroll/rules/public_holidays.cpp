#include "payroll/rules/public_holidays.h"

#include "core/month.h"
#include "payroll/rules/calendar.h"

#include <algorithm>

namespace zan {

namespace {

constexpr int goodFridayFrom = 2017;
constexpr int christmasEveFrom = 2026;

struct MovedDay {
    Date restDay;
    Date workedSaturday;
};

/// By the minister's yearly decree, as it finally stood: the weekday is a rest day and the Saturday a working day.
// clang-format off
constexpr MovedDay movedDays[] = {
    // 7/2010. (XII. 14.) NGM
    {{2011, 3, 14}, {2011, 3, 19}},
    {{2011, 10, 31}, {2011, 11, 5}},
    // 39/2011. (X. 14.) NGM
    {{2012, 3, 16}, {2012, 3, 24}},
    {{2012, 4, 30}, {2012, 4, 21}},
    {{2012, 10, 22}, {2012, 10, 27}},
    {{2012, 11, 2}, {2012, 11, 10}},
    {{2012, 12, 24}, {2012, 12, 15}},
    // 28/2012. (IX. 4.) NGM
    {{2012, 12, 31}, {2012, 12, 1}},
    {{2013, 8, 19}, {2013, 8, 24}},
    {{2013, 12, 24}, {2013, 12, 7}},
    {{2013, 12, 27}, {2013, 12, 21}},
    // 33/2013. (VIII. 30.) NGM
    {{2014, 5, 2}, {2014, 5, 10}},
    {{2014, 10, 24}, {2014, 10, 18}},
    {{2014, 12, 24}, {2014, 12, 13}},
    // 28/2014. (IX. 24.) NGM
    {{2015, 1, 2}, {2015, 1, 10}},
    {{2015, 8, 21}, {2015, 8, 8}},
    {{2015, 12, 24}, {2015, 12, 12}},
    // 18/2015. (VI. 29.) NGM
    {{2016, 3, 14}, {2016, 3, 5}},
    {{2016, 10, 31}, {2016, 10, 15}},
    // 2017: none.
    // 9/2017. (V. 19.) NGM
    {{2018, 3, 16}, {2018, 3, 10}},
    {{2018, 4, 30}, {2018, 4, 21}},
    {{2018, 10, 22}, {2018, 10, 13}},
    {{2018, 11, 2}, {2018, 11, 10}},
    {{2018, 12, 24}, {2018, 12, 1}},
    {{2018, 12, 31}, {2018, 12, 15}},
    // 6/2018. (VIII. 23.) PM
    {{2019, 8, 19}, {2019, 8, 10}},
    {{2019, 12, 24}, {2019, 12, 7}},
    {{2019, 12, 27}, {2019, 12, 14}},
    // 7/2019. (VI. 25.) PM
    {{2020, 8, 21}, {2020, 8, 29}},
    {{2020, 12, 24}, {2020, 12, 12}},
    // 14/2020. (V. 13.) ITM
    {{2021, 12, 24}, {2021, 12, 11}},
    // 23/2021. (VI. 1.) ITM
    {{2022, 3, 14}, {2022, 3, 26}},
    {{2022, 10, 31}, {2022, 10, 15}},
    // 2023: none.
    // 15/2023. (VII. 13.) GFM
    {{2024, 8, 19}, {2024, 8, 3}},
    {{2024, 12, 24}, {2024, 12, 7}},
    {{2024, 12, 27}, {2024, 12, 14}},
    // 11/2024. (IV. 8.) NGM
    {{2025, 5, 2}, {2025, 5, 17}},
    {{2025, 10, 24}, {2025, 10, 18}},
    {{2025, 12, 24}, {2025, 12, 13}},
    // 10/2025. (IV. 30.) NGM, less its pair of 24 and 12 December, repealed when 24 December became a public holiday
    {{2026, 1, 2}, {2026, 1, 10}},
    {{2026, 8, 21}, {2026, 8, 8}},
};
// clang-format on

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
    if (year >= christmasEveFrom)
        days.push_back({year, 12, 24});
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
