#include "entry_fixture.h"
#include "payroll/entry/absences.h"
#include "payroll/entry/day_counters.h"
#include "payroll/rules/calendar.h"
#include "payroll/rules/persons.h"

namespace zan::entry {
namespace {

using namespace test;

struct Periods : EntryFixture, testing::Test {
    template <class Period>
    Period& add(int from, int to)
    {
        Period& period = buffer.add<Period>();
        preparePeriod(ofEmployee(), period);
        period.zan65 = {2025, 2, from};
        period.zan66 = {2025, 2, to};
        return period;
    }

    template <class Period>
    QString store(Period& period)
    {
        const QString refusal = save([&](FollowUp& followUp) { return checkPeriods(ofEmployee(), period, followUp); });
        data.db().reload(employee);
        return refusal;
    }
};

TEST_F(Periods, OnlyAStoredFirstRowBecomesTheLongAbsence)
{
    ASSERT_EQ(store(add<Zanszab>(3, 4)), "");
    Zantavol& absence = add<Zantavol>(4, 6);
    EXPECT_EQ(store(absence), "Erre az időszakra már van szabadság felvéve!");
    EXPECT_TRUE(buffer.pendingRows(Zantovar::rowType()).empty());

    absence.zan65 = {2025, 2, 5};
    EXPECT_EQ(store(absence), "");
    EXPECT_EQ(std::pair(employee.zan65, employee.zan66), std::pair(Date(2025, 2, 5), Date(2025, 2, 6)));
    EXPECT_EQ(absence.zan64, "2025021");
    EXPECT_EQ(store(add<Zantavol>(6, 7)), "Erre az időszakra már van távollét felvéve!");
}

TEST_F(Periods, AFirstRowInTheMonthOfTheLongAbsenceTakesAFreeNumber)
{
    Zantavol& first = add<Zantavol>(3, 3);
    ASSERT_EQ(store(first), "");
    Zantavol& second = add<Zantavol>(5, 5);
    ASSERT_EQ(store(second), "");
    Zantavol& third = add<Zantavol>(7, 7);
    third.zan64 = "2025029";
    ASSERT_EQ(store(third), "");
    EXPECT_TRUE(checkRoomForAbsence(ofEmployee()));
    EXPECT_EQ(store(first), "Több távollét a hónapban nem vehető fel!");

    buffer.remove(third);
    EXPECT_EQ(store(first), "");
    EXPECT_EQ(first.zan64, "2025023");
}

TEST_F(Periods, ARowKeptForItsNoteBlocksNothing)
{
    Zantavol& absence = add<Zantavol>(3, 5);
    Zanszab& leave = add<Zanszab>(10, 11);
    absence.zan139 = leave.zan139 = "tévedés";
    EXPECT_TRUE(takeFirstDay(ofEmployee(), absence, ""));
    EXPECT_TRUE(takeFirstDay(ofEmployee(), leave, ""));
    ASSERT_EQ(store(absence), "");
    EXPECT_EQ(std::tuple(absence.isStored(), absence.zan66, absence.zan67), std::tuple(true, Date(), 0));

    EXPECT_EQ(daysPresent(ofEmployee()), 20);
    EXPECT_EQ(store(add<Zantavol>(3, 4)), "");
    EXPECT_EQ(store(add<Zanszab>(10, 11)), "");
    EXPECT_EQ(daysPresent(ofEmployee()), 18);
}

TEST_F(Periods, OnlyTheFirstLeaveFillsThePayslip)
{
    ASSERT_EQ(store(add<Zanszab>(6, 11)), "");
    ASSERT_EQ(store(add<Zanszab>(20, 21)), "");
    EXPECT_EQ(findPayslip(data.db(), employee.zan11, 2)->blt32, 4);
    EXPECT_EQ(store(add<Zanszab>(11, 12)), "Erre az időszakra már van szabadság felvéve!");
}

TEST(LeaveDays, AreWorkingDaysWithinTheBoundsOfTheMonth)
{
    // February 2025 has 20 working days and no holiday; the 6th is a Thursday. A day past the 28th is one of March.
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> leaves;
        int quota;
        Date entered;
        QString refusal;
        int days;
        int holiday = 0;
    } cases[] = {
        {"Thursday to Tuesday", {{6, 11}}, 25, {2023, 1, 1}, "", 4},
        {"to the end of the month", {{6, 28}}, 25, {2023, 1, 1}, "", 17},
        {"a weekend alone", {{8, 9}}, 25, {2023, 1, 1}, "", 0},
        {"two at once", {{3, 4}, {6, 11}}, 25, {2023, 1, 1}, "", 6},
        {"over a holiday of the calendar", {{6, 11}}, 25, {2023, 1, 1}, "", 3, 10},
        {"on into March", {{24, 35}}, 25, {2023, 1, 1}, "", 5},
        {"more than the quota", {{3, 28}}, 15, {2023, 1, 1}, "Értéke  0 és 15 között lehet !", 0},
        {"before the entry", {{3, 21}}, 25, {2025, 2, 17}, "Értéke  0 és 10 között lehet !", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EntryFixture f;
        f.employee.zan126 = c.quota;
        f.employee.zan124 = 0;
        f.employee.zan43 = c.entered;
        if (c.holiday) {
            Bernap february = f.rules.calendar().month(2);
            setDayMark(february, c.holiday, DayMark::Holiday);
            countPaidHolidays(february);
            f.data.db().save(february);
            f.rules.refresh();
        }
        Zanszab* last = nullptr;
        for (const auto& [from, to] : c.leaves) {
            last = &f.buffer.add<Zanszab>();
            preparePeriod(f.ofEmployee(), *last);
            last->zan65 = {2025, 2, from};
            last->zan66 = Date(2025, 2, 1) + (to - 1);
        }
        EXPECT_EQ(f.save([&](FollowUp& followUp) { return checkPeriods(f.ofEmployee(), *last, followUp); }), c.refusal);
        if (!c.refusal.isEmpty()) {
            ASSERT_EQ(f.user.messages.size(), 1u);
            EXPECT_EQ(f.user.messages[0].icon, Icon::Information) << "as the save tells an overlap";
        }
        const std::optional<Berlist> payslip = findPayslip(f.data.db(), f.employee.zan11, 2);
        EXPECT_EQ(payslip ? payslip->blt32 : Number(), c.days);
    }
}

TEST_F(Periods, DaysMustLieInTheMonthAndInOrder)
{
    Zanszab& leave = add<Zanszab>(10, 12);
    for (const char* day : {"00", "29"})
        EXPECT_FALSE(takeFirstDay(ofEmployee(), leave, day));
    for (const char* day : {"", "09", "29"})
        EXPECT_FALSE(takeLastDay(ofEmployee(), leave, day));
    EXPECT_TRUE(takeFirstDay(ofEmployee(), leave, "13"));
    EXPECT_EQ(store(leave), "Hibás az időszak megadása!");
}

TEST_F(Periods, AnAbsenceGoesOntoThePayslipAndComesOffIt)
{
    addPayslip("02");
    Zantavol& absence = add<Zantavol>(3, 5);
    absence.zan67 = 2;
    user.willAnswer(Answer::Yes);
    offerForPayslip(ofEmployee(), absence);
    EXPECT_EQ(user.lastText(), "A(z) 02. havi bérjegyzék enélkül lett számfejtve,\nutólag bejegyezzük ?");
    EXPECT_EQ(ofEmployee().payslip()->blt36, Date(2025, 2, 5));

    takeFirstDay(ofEmployee(), absence, "");
    EXPECT_TRUE(absence.deleted);
    EXPECT_EQ(ofEmployee().payslip()->blt37, 0);
}

TEST(DayCounters, HaveTheirBounds)
{
    EntryFixture f(2025, 4);
    f.employee.zan126 = 20;
    f.employee.zan124 = 0;
    f.employee.zan127 = 15;
    f.addPayslip("01", 18, 18);
    const auto refusal = [&](DayCounter counter, int days) {
        return textOf(checkCounter(f.ofEmployee(), counter, days));
    };
    EXPECT_EQ(refusal(Days::Unpaid, 20), "");
    EXPECT_EQ(refusal(Days::Unpaid, 21), "Értéke 0 és 20 között lehet !");
    EXPECT_EQ(refusal(Days::Holiday, 3), "Értéke 0 és  2 között lehet !");
    EXPECT_EQ(refusal(Days::Leave, 3), "Értéke  0 és  2 között lehet !");
    EXPECT_EQ(refusal(Days::Sick, 0), "") << "an overdrawn quota";
    f.employee.zan43 = {2025, 4, 30};
    EXPECT_EQ(refusal(Days::Leave, 2), "Értéke  0 és  1 között lehet !");

    // 1 May, 9 June, 20 August, 23 October, and the two days of Christmas.
    EXPECT_EQ(yearlyQuota(f.ofEmployee(), Days::Holiday), 6);
    f.employee.zan44 = {2025, 6, 9};
    EXPECT_EQ(yearlyQuota(f.ofEmployee(), Days::Holiday), 2);
}

} // namespace
} // namespace zan::entry
