/*
 * Checks a month's attendance letters against hand-written strings, then the row table made from
 * them, the test for employment within a month, and the week arithmetic. The fixture's company
 * supplies the database behind each Calendar, while the people are built in memory and handed to
 * employeeDays directly. The expected strings follow the real weekdays of 2025, so they hold for
 * that year alone.
 */
#include "payroll/employees/attendance_sheet.h"
#include "payroll/rules/calendar.h"
#include "report/render.h"
#include "rows/bernap.h"
#include "store/database.h"
#include "support/test_company.h"

namespace zan::employees {
namespace {

class AttendanceSheet : public testing::Test {
protected:
    Zantovar employee(Date from, Date until = {}, Date absentFrom = {}, Date absentUntil = {})
    {
        Zantovar person = data.plainEmployee();
        person.zan43 = from;
        person.zan44 = until;
        person.zan65 = absentFrom;
        person.zan66 = absentUntil;
        return person;
    }
    QString letters(const Zantovar& person, int month)
    {
        const DayTable table = employeeDays(Calendar(data.db(), 2025), month, std::span(&person, 1));
        return table.persons.at(0).marks;
    }

    test::TestCompany data;
};

TEST_F(AttendanceSheet, LettersFollowTheEmploymentTheAbsenceAndTheCalendar)
{
    // May 2025: 1 May is a holiday, Friday 2 May a rest day worked off on Saturday 17 May.
    const struct {
        const char* what;
        Zantovar person;
        int month;
        // One letter a day, starting with the 1st. Both ends of a period count: someone leaving on
        // the 20th still has a workday then and K from the 21st, and an absence up to the 12th
        // gives twelve T. B, K and T also cover weekends and the holiday, while Saturday 17 May is
        // a dot.
        QString letters;
    } cases[] = {
        {"from the 10th, absent from the 26th without an end", employee({2025, 5, 10}, {}, {2025, 5, 26}), 5,
         "BBBBBBBBB"
         "SV"
         "......"
         "V"
         "....."
         "SV"
         "TTTTTT"},
        {"leaves on the 20th", employee({2020, 1, 1}, {2025, 5, 20}), 5, "ÜSSV.....SV......V..KKKKKKKKKKK"},
        {"absent up to the 12th", employee({2020, 1, 1}, {}, {2025, 4, 1}, {2025, 5, 12}), 5,
         "TTTTTTTTTTTT"
         "....."
         "V"
         "....."
         "SV"
         "....."
         "S"},
        {"a common February", employee({2020, 1, 1}), 2, "SV.....SV.....SV.....SV....."},
    };
    for (const auto& c : cases) {
        const QString got = letters(c.person, c.month);
        EXPECT_EQ(got.size(), Month(2025, c.month).days()) << c.what;
        EXPECT_EQ(got, c.letters) << c.what;
    }
}

TEST_F(AttendanceSheet, TableHasARowForEachPersonAndDayAndNoneWithoutTheMonthsCalendar)
{
    const Zantovar persons[] = {employee({2020, 1, 1}), employee({2025, 4, 10})};
    const DayTable april = employeeDays(Calendar(data.db(), 2025), 4, persons);
    const ReportTable rows = april.rows();
    // Two people times the 30 days of April, one person after the other: row 30 is the second
    // person's 1 April, a B because that employment starts on the 10th, and row 59 is the 30th.
    ASSERT_EQ(rows.size(), 60);
    const int key = rows.column("zan11"), day = rows.column("NAP2"), mark = rows.column("nap1");
    EXPECT_EQ(rows.value(30, key).text(), persons[1].zan11);
    EXPECT_EQ(rows.value(30, day).number(), 1);
    EXPECT_EQ(rows.value(30, mark).text(), "B");
    EXPECT_EQ(rows.value(59, day).number(), 30);
    // The range is cut at the month's end, so the 16th to the 30th gives 15 rows for each of the
    // two.
    EXPECT_EQ(april.rows(16, 31).size(), 30);

    data.db().eraseAll(data.db().from<Bernap>().where(&Bernap::honap, "04"));
    // Without calendar rows the people stay in the table but have no days to list.
    const DayTable none = employeeDays(Calendar(data.db(), 2025), 4, persons);
    EXPECT_EQ(none.rows().size(), 0);
    EXPECT_EQ(none.persons.size(), 2u);
}

TEST_F(AttendanceSheet, EmployedInTheMonth)
{
    const Month may(2025, 5);
    EXPECT_FALSE(isEmployedIn(employee({2020, 1, 1}, {2025, 4, 30}), may)) << "left in the month before";
    EXPECT_TRUE(isEmployedIn(employee({2025, 5, 31}), may)) << "enters on the last day";
    EXPECT_TRUE(isEmployedIn(employee({}), may)) << "no start";
    EXPECT_FALSE(isEmployedIn(employee({2025, 6, 1}), may));
    EXPECT_TRUE(isEmployedIn(employee({2020, 1, 1}, {2025, 5, 1}), may));
}

TEST(AttendanceWeeks, MondaysAndNumbers)
{
    const struct {
        // Week 1 is the one holding 1 January, however short, and weeks run from Sunday to
        // Saturday, unlike ISO weeks. The Monday of week 1 can therefore fall in December.
        int year, week;
        Date monday;
    } mondays[] = {
        {2025, 1, {2024, 12, 30}}, // 1 January a Wednesday
        {2023, 1, {2023, 1, 2}},   // 1 January a Sunday
        {2025, 11, {2025, 3, 10}},
        {2021, 2, {2021, 1, 4}}, // 8 January 2021 is a Friday
    };
    for (const auto& c : mondays)
        EXPECT_EQ(weekMonday(c.year, c.week), c.monday) << c.year << " " << c.week;

    EXPECT_EQ(weekNumber({2025, 1, 4}), 1); // Saturday
    EXPECT_EQ(weekNumber({2025, 1, 5}), 2); // Sunday begins a week
    EXPECT_EQ(weekNumber({2025, 3, 15}), 11);
    EXPECT_EQ(weekNumber({2025, 5, 1}), 18);
    // Week 1 is Saturday 1 January alone, the 2nd opens week 2, and 52 weeks later Sunday 31
    // December opens week 54.
    EXPECT_EQ(weekNumber({2028, 12, 31}), 54); // a leap year that begins on a Saturday
}

} // namespace
} // namespace zan::employees
