/*
 * Checks calendar arithmetic, the empty date, the reading of typed dates and the stepping of
 * months. Qt's QDate serves as the measure for ordinary days; the edge cases are written out one
 * by one.
 */
#include "core/month.h"

#include <QDate>
#include <gtest/gtest.h>

namespace zan {
namespace {

TEST(Date, AgreesWithQtOnEveryDayOfThreeCenturies)
{
    // The span holds 1900, which is no leap year, and 2000, which is one. ASSERT stops at the
    // first day that differs.
    for (QDate day(1890, 1, 1); day.year() < 2110; day = day.addDays(1)) {
        const Date date(day.year(), day.month(), day.day());
        ASSERT_EQ(date.toQDate(), day);
        ASSERT_EQ(QDate(date.year(), date.month(), date.day()), day);
        ASSERT_EQ(date.dayOfWeek(), day.dayOfWeek());
    }
}

TEST(Date, TheEmptyDateIsEarliestAndStaysEmpty)
{
    EXPECT_LT(Date(), Date(1, 1, 1));
    // A day that does not exist gives the empty date, as does a step past the end of 9999 below.
    EXPECT_EQ(Date(2025, 2, 29), Date());
    EXPECT_EQ(Date() + 2'460'000, Date());
    EXPECT_EQ(Date().addMonths(1), Date());
    EXPECT_EQ(Date(9999, 12, 31) + 1, Date());
    EXPECT_EQ(Date(2025, 1, 1) - Date(), 0);
    EXPECT_EQ(Date::fromIso(Date().toIso()), Date());
}

TEST(Date, ATwoDigitYearFallsIntoTheLastHundredYears)
{
    // The second argument is the latest year that two digits can mean: with 2024, "24" is 2024 but
    // "25" is 1925.
    EXPECT_EQ(Date::parse(u"24.05.01", 2024), Date(2024, 5, 1));
    EXPECT_EQ(Date::parse(u"25.05.01", 2024), Date(1925, 5, 1));
    EXPECT_EQ(Date::parse(u"250501", 2025), Date(2025, 5, 1));
    EXPECT_EQ(Date::parse(u"2031. 5. 1.", 2025), Date(2031, 5, 1));
    // A blank form reads as the empty date, while the bad texts below give no value at all.
    EXPECT_EQ(Date::parse(u"    .  .  ", 2025), Date());
    for (const QString bad : {"2025.02.29", "2025.13.01", "202.01.01", "2025.01", "ma", "2025.1.1.1"})
        EXPECT_FALSE(Date::parse(bad, 2025)) << bad.toStdString();
}

TEST(Month, CarriesOverTheTurnOfTheYear)
{
    EXPECT_EQ(Month(2025, 1).previous(), Month(2024, 12));
    EXPECT_EQ(Month(2023, 12).next().next().lastDay(), Date(2024, 2, 29));
    EXPECT_EQ(Month::of(Date(2020, 7, 31)).toDigits(), "202007");
    // A day missing from the target month moves back to its last day.
    EXPECT_EQ(Date(2025, 1, 31).addMonths(1), Date(2025, 2, 28));
}

} // namespace
} // namespace zan
