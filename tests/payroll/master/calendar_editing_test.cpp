/*
 * Checks a month with more paid holidays than the two cells its row has for them: the marks and
 * counts must cover all three, and clearing one must move the others up.
 */
#include "payroll/master/calendar_editing.h"
#include "payroll/rules/public_holidays.h"

#include <gtest/gtest.h>

namespace zan::test {
namespace {

using namespace master;

// Joins the marks of the given days in the order they are listed.
QString marks(const Bernap& row, std::initializer_list<int> days)
{
    QString found;
    for (const int day : days)
        found += dayMark(row, day);
    return found;
}

// March 2027 has three paid holidays on weekdays: the 15th, Good Friday the 26th and Easter Monday the 29th.
TEST(CalendarEditing, AMonthCountsEveryPaidHolidayItMarks)
{
    const Month month(2027, 3);
    Bernap march = statutoryCalendar(2027).at(2);
    EXPECT_EQ(marks(march, {15, 26, 29}), "ÜÜÜ");
    // March 2027 has 23 weekdays, and three holidays leave 20. The cells hold the 15th and 26th;
    // the 29th shows only in the marks.
    EXPECT_EQ((std::array<Number, 4>{march.ho_00, march.ho_01, march.ho_02, march.ho_03}),
              (std::array<Number, 4>{20, 3, 15, 26}));
    EXPECT_EQ(paidHolidays(march), (std::vector{15, 26, 29}));

    // The new day 0 clears the holiday, so the 15th is worked again.
    setHoliday(march, month, HolidaySlot::First, 15, 0);
    EXPECT_EQ(marks(march, {15, 26, 29}), ".ÜÜ");
    EXPECT_EQ((std::array<Number, 4>{march.ho_00, march.ho_01, march.ho_02, march.ho_03}),
              (std::array<Number, 4>{21, 2, 26, 29}))
        << "the holiday that had no cell takes the freed one";

    EXPECT_EQ(checkHoliday(march, month, HolidaySlot::First, 29).value().text, "Ez a nap már fizetett ünnep!");
}

} // namespace
} // namespace zan::test
