/*
 * Checks that Number computes with exact fractions, rounds halves away from zero and goes beyond
 * 64 bits without loss. The later cases cover its texts: what a person types, what a dBase file
 * holds and what is written out.
 */
#include "core/number.h"

#include "core/error.h"

#include <gtest/gtest.h>

#include <limits>

namespace zan {
namespace {

// A double or a bool would bring in an inexact or unintended value, so the compiler must refuse
// both; fractions are written with the _n suffix.
static_assert(!std::is_constructible_v<Number, double> && !std::is_constructible_v<Number, bool>);

Number parsed(const QString& text)
{
    // An unreadable text makes value() throw, which fails the calling test.
    return Number::parse(text).value();
}

TEST(Number, PercentagesAndThirdsAreExact)
{
    // The exact result before rounding is 28 675.5, so the slightest loss downwards would give 28
    // 675.
    EXPECT_EQ(round(163'860 * 17.5_n / 100), 28'676);
    EXPECT_EQ(0.1_n + 0.2_n, 0.3_n);
    EXPECT_EQ(Number(100'000) / 3 * 3, 100'000);
    EXPECT_EQ(Number(1) / -4, -0.25_n);
    EXPECT_LT(Number(1) / 3, 0.333'334_n);
    EXPECT_THROW(Number(1) / 0, Error);
}

TEST(Number, RoundsHalvesAwayFromZero)
{
    // Negative decimals round to the left of the point: 1250 with -2 becomes 1300, and 499 with -3
    // becomes 0.
    const struct {
        Number value;
        int decimals;
        Number rounded;
    } cases[] = {
        {2.5_n, 0, 3},    {-2.5_n, 0, -3},    {2.499_n, 0, 2}, {-0.4_n, 0, 0}, {1.005_n, 2, 1.01_n},
        {1250, -2, 1300}, {-1249, -2, -1200}, {499, -3, 0},    {-7, 2, -7},    {0, 3, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(round(c.value, c.decimals), c.rounded) << c.value;
}

TEST(Number, WholePartsAndRemainders)
{
    EXPECT_EQ(trunc(-2.7_n), -2);
    EXPECT_EQ(floor(-2.1_n), -3);
    EXPECT_EQ(ceil(2.1_n), 3);
    EXPECT_EQ(ceil(Number(-2)), -2);
    // The remainder takes the sign of the divisor: -7 lies 3 above -10, the next lower multiple of
    // 5.
    EXPECT_EQ(mod(-7, 5), 3);
    EXPECT_EQ(mod(7.5_n, 2), 1.5_n);
    EXPECT_THROW(Number(3'000'000'000).toInt(), Error);
}

TEST(Number, OutgrowsTheMachineWordAndComesBack)
{
    const Number highest = std::numeric_limits<qint64>::max();
    const Number lowest = std::numeric_limits<qint64>::min();
    EXPECT_EQ((highest + 1).toString(), "9223372036854775808");
    // The lowest 64-bit value has no positive counterpart in the word, so negating or dividing it
    // by -1 must move to the larger form.
    EXPECT_EQ(-lowest, highest + 1);
    EXPECT_EQ(-(highest + 1), lowest);
    EXPECT_EQ(lowest / -1, highest + 1);
    EXPECT_EQ(highest * highest / highest, highest);
    EXPECT_EQ(round(-highest * 10 - 0.5_n).toString(), "-92233720368547758071");
    EXPECT_FALSE((highest + 1).toScaled(0));
    EXPECT_EQ(round(highest + 1, 2), highest + 1);
    // Whole numbers scaled up to the edge of the word and beyond it.
    EXPECT_EQ(highest.toScaled(0), std::numeric_limits<qint64>::max());
    // Ten times this value ends in 5800 and still fits under the limit ending in 5807.
    EXPECT_EQ(Number(-922'337'203'685'477'580).toScaled(1), -9'223'372'036'854'775'800);
    EXPECT_EQ(Number(5).toScaled(18), 5'000'000'000'000'000'000);
    // 10 with 18 decimals needs 10^19, which is past the limit of about 9.22 * 10^18, so there is
    // no value.
    EXPECT_FALSE(Number(10).toScaled(18));
    EXPECT_FALSE(Number(92'233'720'368'547'759).toScaled(2));
    EXPECT_EQ(Number(3).toScaled(20), std::nullopt);

    Number harmonic;
    // The sum gathers fractions with ever larger denominators; taking away all but the first must
    // leave exactly 1.
    for (int i = 1; i <= 100; ++i)
        harmonic += Number(1) / i;
    EXPECT_EQ(harmonic.toString(12), "5.187377517640");
    Number copy = harmonic;
    for (int i = 2; i <= 100; ++i)
        copy -= Number(1) / i;
    EXPECT_EQ(copy, 1);
    EXPECT_GT(harmonic, 5);
}

TEST(Number, ReadsAndWritesText)
{
    EXPECT_EQ(parsed(" -1\u00a0234 567,50 "), -1'234'567.5_n);
    EXPECT_EQ(parsed(".5"), 0.5_n);
    EXPECT_EQ(parsed("0123456789012345678901.25").toString(), "123456789012345678901.25");
    for (const QString bad : {"", "-", ",", "1.2.3", "12a", "1e5", "1,2 3"})
        EXPECT_FALSE(Number::parse(bad)) << bad.toStdString();
    EXPECT_EQ(Number::parseLeading(u" 12 3. hó"), 12);
    EXPECT_EQ(Number::parseLeading(u"hó"), 0);

    // As a dBase file writes a number, and nothing else: not grouped, not with a comma or an exponent.
    const struct {
        const char* text;
        int decimals;
        std::optional<Number> read;
    } written[] = {
        {"    150000", 0, 150'000},
        {"150000.00", 0, 150'000},
        {"-1500.25 ", 2, -1500.25_n},
        {"", 0, 0},
        {"+.5", 0, 0.5_n},
        {"0.125", 0, 0.125_n},
        {"150.000", 3, 150},
        {"150 000", 0, {}},
        {"150.000", 0, {}},
        {"1.500", 2, {}},
        {"1,5e5", 0, {}},
        {"150000,50", 2, {}},
        {"abc", 0, {}},
        {"- 5", 0, {}},
        {".", 0, {}},
        {"1.2.3", 3, {}},
    };
    for (const auto& c : written)
        EXPECT_EQ(Number::parseWritten(QString(c.text), c.decimals), c.read) << c.text << " " << c.decimals;

    EXPECT_EQ((-0.05_n).toString(), "-0.05");
    // A value that rounds to zero loses its minus sign.
    EXPECT_EQ((-0.004_n).toString(2), "0.00");
    EXPECT_EQ(Number::scaled(1750, 2), 17.5_n);
    EXPECT_EQ((-17.555_n).toScaled(2), -1756);
}

} // namespace
} // namespace zan
