/*
 * Checks the date rules that payroll figures rest on: counting working days and paid holidays,
 * finding the days missing from a month, overlapping periods, leave quotas, and the bounds of
 * insured periods. Most tests use the calendar stored in the books for 2025 and give employees
 * only the few dates a rule looks at. An empty date stands for an open bound, and much of what is
 * tested is how such bounds behave. The counts build on each other: missing days are given as paid
 * days and calendar days, so a holiday that falls in a gap shows up in the first figure.
 */
#include "payroll/rules/insured_periods.h"
#include "payroll/rules/leave_quota.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/periods.h"
#include "payroll/rules/public_holidays.h"
#include "rows/zantavol.h"
#include "support/books.h"

namespace zan::test {
namespace {

// May 2025 begins on a Thursday, which is a holiday, and has 21 working days.
Date may(int day)
{
    return {2025, 5, day};
}

TEST(Calendar, CountsWorkingDays)
{
    Books books;
    const Calendar& calendar = books.rules().calendar();
    // Day numbers outside the month are cut to it, so 0 to 40 means the whole of May, while a
    // reversed range counts nothing.
    EXPECT_EQ(munka_napok(calendar.month(5), 0, 40), 21);
    EXPECT_EQ(munka_napok(calendar.month(5), 20, 10), 0);
    // From Thursday to Monday only Friday and Monday are working days; counting paid holidays adds
    // the 1st. An open end gives 0 and does not run to the end of the year.
    EXPECT_EQ(munka_napok(calendar, may(1), may(5)), 2);
    EXPECT_EQ(munka_napok(calendar, may(1), may(5), PaidHolidays::Counted), 3);
    EXPECT_EQ(munka_napok(calendar, may(1), {}, PaidHolidays::Counted), 0);

    EXPECT_EQ(calendar.milyen_nap(may(1)), DayMark::Holiday);
    // Dates outside the year of the books go by weekday: 1 May 2026 is a Friday and comes out as a
    // working day although it is a holiday.
    EXPECT_EQ(calendar.milyen_nap({2026, 5, 1}), DayMark::Working);
    EXPECT_EQ(calendar.milyen_nap({2026, 1, 11}), DayMark::Sunday);

    // Without its stored row a month cannot be counted, and the calendar throws instead of
    // returning an empty month.
    books.db.eraseAll(books.db.from<Bernap>());
    EXPECT_THROW(books.rules().calendar().month(5), Error);
}

TEST(Calendar, MissingDaysAndPaidHolidays)
{
    // `missing` packs its numbers into two columns each: paid days, then calendar days. Entering
    // on the 11th leaves out 1 to 10 May, which is six working days and the holiday, so " 710 0"
    // reads 7, 10 and 0. `holidays` counts the paid holidays that fall while the employee is
    // there.
    const struct {
        const char* what;
        Date entry, exit, absentFrom, absentTo;
        const char* missing;
        int holidays;
    } cases[] = {
        {"the whole month at work", may(1), may(31), {}, {}, " 0 0 0", 1},
        {"enters on the 11th", may(11), {}, {}, {}, " 710 0", 0},
        {"leaves on the 28th", {}, may(28), {}, {}, " 2 3 0", 1},
        {"left before", {}, {2025, 4, 30}, {}, {}, "2231 0", 0},
        {"enters later", {2025, 6, 1}, {}, {}, {}, "2231 0", 0},
        {"back from a long absence", {}, {}, {2024, 1, 1}, may(1), " 1 1 0", 0},
        {"an open long absence", {}, {}, may(26), {}, " 5 6 0", 1},
    };
    Books books;
    const Calendar& calendar = books.rules().calendar();
    for (const auto& c : cases) {
        Zantovar employee;
        std::tie(employee.zan43, employee.zan44, employee.zan65, employee.zan66) =
            std::tie(c.entry, c.exit, c.absentFrom, c.absentTo);
        EXPECT_EQ(hiany_nap(calendar, employee, 5).toText(), c.missing) << c.what;
        EXPECT_EQ(unnep_nap(calendar, employee, 5), c.holidays) << c.what;
    }
}

TEST(Calendar, AllThreePaidHolidaysOfMarch2027CountForWhoIsAtWork)
{
    Books books(2027);
    // The stored calendar is replaced by the statutory one, so the test rests on the generated
    // holidays. They must be in place before `calendar()` is called below.
    books.db.eraseAll(books.db.from<Bernap>());
    for (Bernap& month : statutoryCalendar(2027))
        books.db.insert(month);
    const Calendar& calendar = books.rules().calendar();
    const auto from = [](int day) {
        Zantovar employee;
        employee.zan43 = Date(2027, 3, day);
        return employee;
    };
    EXPECT_EQ(unnep_nap(calendar, from(1), 3), 3);
    // Someone entering on the 27th has missed the holidays of the 15th and the 26th; only Easter
    // Monday, the 29th, is left.
    EXPECT_EQ(unnep_nap(calendar, from(27), 3), 1);
    EXPECT_EQ(hiany_nap(calendar, from(27), 3).toText(), "2026 0") << "18 working days and 2 holidays";
}

TEST(Calendar, ADayInTwoAbsencesIsMissingOnce)
{
    const auto absence = [](const QString& key, Date from, Date to) {
        Zantavol row;
        std::tie(row.zan64, row.zan65, row.zan66) = std::tie(key, from, to);
        return row;
    };
    // 5 to 10 May are six calendar days with five working days, the shared 7th counted once. The
    // open absence from the 30th adds two days, one of them working, which makes 6 and 8. The open
    // row keyed to April does not spill into May, and the row without dates adds nothing.
    const Zantavol absences[] = {absence("2025041", {2025, 4, 20}, {}), absence("2025051", may(5), may(7)),
                                 absence("2025052", may(7), may(10)), absence("2025053", may(30), {}),
                                 absence("2025054", {}, {})};
    EXPECT_EQ(hiany_nap(Books().rules().calendar(), Zantovar(), 5, absences), (MissingDays{6, 8}));
}

TEST(Periods, OverlapIncludesTheBounds)
{
    // Both bounds belong to a period, so touching on the 10th is one day. -1 stands for an overlap
    // that has no day count: both periods are open at the end, or one has no bounds at all.
    const struct {
        Date from1, to1, from2, to2;
        int days;
    } cases[] = {
        {may(1), may(10), may(10), may(20), 1}, {may(1), may(9), may(10), may(20), 0},
        {may(1), may(31), may(10), may(12), 3}, {may(5), {}, may(1), may(31), 27},
        {may(21), {}, may(1), may(20), 0},      {{}, may(3), may(1), may(31), 3},
        {may(1), {}, may(9), {}, -1},           {{}, {}, may(1), may(2), -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ido_atfedes(c.from1, c.to1, c.from2, c.to2, 1), c.days) << c.from1 << c.to1;
        // Swapping the two periods must not change the result.
        EXPECT_EQ(ido_atfedes(c.from2, c.to2, c.from1, c.to1, 1), c.days) << c.from1 << c.to1;
        // Without the last argument the answer is only yes or no, and -1 counts as yes.
        EXPECT_EQ(ido_atfedes(c.from1, c.to1, c.from2, c.to2), c.days != 0) << c.from1 << c.to1;
    }
    // Months given as text compare the same way, with six blanks as the open end: a period
    // starting in April misses one ending in March, one starting in March meets it.
    EXPECT_FALSE(ido_atfedes("202504", "      ", "202501", "202503"));
    EXPECT_TRUE(ido_atfedes("202503", "      ", "202501", "202503"));
}

TEST(MonthNames, ColumnsAndHeadings)
{
    // Column names put the second argument in two places, so a 5 is padded with a blank. `hava`
    // cuts or fills the name to the requested width, and month 0 gives blanks.
    EXPECT_EQ(bermezo(12, "30"), "Dec30");
    EXPECT_EQ(bermezo(5, 5), "May 5");
    EXPECT_EQ(hava(5), "Május ");
    EXPECT_EQ(hava(4, 3), "Ápr");
    EXPECT_EQ(hava(0, 7), "       ");
    // Caught by hand because the message is checked as well as the type; reaching the line after
    // the call is itself a failure.
    try {
        bermezo(13);
        ADD_FAILURE();
    } catch (const Error& error) {
        EXPECT_EQ(error.message(), "Belső hiba: hibás 'bermezo' hivás -> 13");
    }
}

TEST(LeaveQuota, ByAgeAndPartOfTheYear)
{
    // The ages are the edges of the steps: 25 and 27 share a quota and 28 starts the next one.
    // From 45 on it stays at 30.
    const std::pair<int, int> daysByAge[] = {{24, 20}, {25, 21}, {27, 21}, {28, 22}, {30, 22}, {31, 23},
                                             {33, 24}, {36, 25}, {44, 29}, {45, 30}, {70, 30}};
    for (const auto& [age, days] : daysByAge)
        EXPECT_EQ(fizszab_nap(1980 + age, someone, {2000, 1, 1}, {}), days) << age;
    // Entering on 1 July leaves 184 of 365 days: 23 x 184 / 365 = 11.6, rounded to 12.
    EXPECT_EQ(fizszab_nap(2011, someone, {2011, 7, 1}, {}), 12);
    EXPECT_EQ(fizszab_nap(2012, someone, {2000, 1, 1}, {2012, 7, 1}), 12); // 23 x 183 / 366 = 11.5
    EXPECT_EQ(fizszab_nap(2025, someone, {}, {}, LeaveQuota::BaseOnly), 20);

    Books books;
    books.addItem("ZAN46", 2, "tanuló", [](auto& item) { item.kod42 = "  46"; });
    EXPECT_EQ(betszab_nap(books.rules().dictionaries(), 2025, {}, {}, 2), 10);
    // The exit falls in the following year, so for 2025 only the entry on 1 October shortens the
    // quota.
    EXPECT_EQ(betszab_nap(books.rules().dictionaries(), 2025, {2025, 10, 1}, {2026, 3, 1}, 1), 4);
}

TEST(InsuredPeriods, NoPeriodBeginsBeforeTheEntryOrTheReturn)
{
    Zantovar entrant;
    entrant.zan43 = {2025, 3, 1};
    // A start before the entry is moved to it, a later one is kept, and in a later year the entry
    // has no effect. A blank day gives an empty result.
    EXPECT_EQ(bizkezd(2025, entrant, "01", "01", "1"), "0301");
    EXPECT_EQ(bizkezd(2025, entrant, "04", "01", "1"), "0401");
    EXPECT_EQ(bizkezd(2026, entrant, "01", "01", "1"), "0101");
    EXPECT_EQ(bizkezd(2025, entrant, "01", "  ", "1"), "");

    Zantovar returned;
    returned.zan65 = {2024, 6, 1};
    returned.zan66 = {2025, 4, 10};
    // The period resumes on the day after the absence ends, 11 April. With "2" as the last
    // argument the absence is ignored.
    EXPECT_EQ(bizkezd(2025, returned, "02", "15", "1"), "0411");
    EXPECT_EQ(bizkezd(2025, returned, "02", "15", "2"), "0215");

    Zantovar leaver;
    leaver.zan44 = {2025, 9, 12};
    leaver.zan129 = {2025, 6, 10};
    // June is cut to the day before `zan129`, while an end in July is not affected by it. The exit
    // date is itself still insured, so the year ends on 12 September.
    EXPECT_EQ(bizvege(2025, leaver, "0630"), "0609");
    EXPECT_EQ(bizvege(2025, leaver, "0731"), "0731");
    EXPECT_EQ(bizvege(2025, leaver, "1231"), "0912");
}

TEST(InsuredPeriods, ReasonOfAnInterruption)
{
    Books books;
    books.addItem("ZAN67", 2, "táppénz");
    books.addItem("ZAN67", 3, "gyes");
    books.addItem("ZAN39", 2, "felmondás");
    const Zantovar employee = books.addEmployee(someone, [](auto& e) {
        e.zan43 = {2025, 3, 1};
        e.zan44 = {2025, 10, 15};
        e.zan45 = 2;
        e.zan65 = {2025, 6, 5};
        e.zan66 = {2025, 7, 5};
        e.zan67 = 3;
    });
    const Rulebook& rules = books.rules();
    // The order of the reasons matters: time before the entry wins over the code passed in, which
    // is why code 2 gives its own text only from March on.
    EXPECT_EQ(tavoka(rules, employee, 2, "01", "01"), "belépés előtti idő");
    EXPECT_EQ(tavoka(rules, employee, 2, "01", "03"), "táppénz");
    // With code 0 the reason comes from the employee's long absence. It ended on 5 July but still
    // explains the 20th, since it reaches into that month.
    EXPECT_EQ(tavoka(rules, employee, 0, "20", "07"), "gyes");
    EXPECT_EQ(tavoka(rules, employee, 0, "01", "09"), "még nem számfejtett hónap");
    // The 16th is the first day after the exit, so the reason for leaving is given; a blank day
    // gives no reason at all.
    EXPECT_EQ(tavoka(rules, employee, 0, "16", "10"), "felmondás");
    EXPECT_EQ(tavoka(rules, employee, 2, "", "10"), "");
}

} // namespace
} // namespace zan::test
