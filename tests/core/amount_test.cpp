/*
 * Checks how amounts are put into words in three languages and how they are broken down into notes
 * and coins. The cash tests feed cimletez one amount at a time and read back the piles and their
 * total.
 */
#include "core/amount_in_words.h"
#include "core/cash_denominations.h"
#include "core/error.h"

#include <gtest/gtest.h>

#include <map>

namespace zan {
namespace {

TEST(AmountInWords, InThreeLanguages)
{
    // The Hungarian hyphen comes only above two thousand: 1512 is one word, 193 382 is split after
    // the thousands. Fractions are told in hundredths, so -0.001 becomes a plain "nulla" without a
    // minus. The blank after "német " does no harm.
    const struct {
        Number amount;
        const char* language;
        const char* words;
    } cases[] = {
        {0, "", "nulla"},
        {-5, "", "mínusz öt"},
        {10, "", "tíz"},
        {20, "", "húsz"},
        {221, "", "kettőszázhuszonegy"},
        {1'512, "", "egyezerötszáztizenkettő"},
        {2'000, "", "kettőezer"},
        {193'382, "", "egyszázkilencvenháromezer-háromszáznyolcvankettő"},
        {3'000'030, "", "hárommillió-harminc"},
        {2'000'000'000, "", "kettőmilliárd"},
        {2'000.05_n, "", "kettőezer egész öt század"},
        {-0.001_n, "", "nulla"},
        {0, "angol", "null"},
        {-2'115'040, "angol", "minus two million one hundred and fifteen thousand forty"},
        {21'000.5_n, "angol", "twenty-one thousand whole fifty hundredth"},
        {1'101, "német", "eintausendeinhunderteins"},
        {2'037'000, "német", "zwei Millionen siebenunddreißigtausend"},
        {1'000'000, "német ", "eine Million"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(valintxt(c.amount, c.language), c.words);
    EXPECT_THROW(valintxt(1'000'000'000'000), Error);
}

TEST(CashDenominations, BreaksEachAmountDownByItself)
{
    CashDenominations cash;
    for (const Number& amount : {15'000_n, 5'000_n, 1'234.9_n, 0_n, -700_n, 45_n})
        cash.cimletez(amount);

    // 15 000 gives 10 000 + 5 000, the next amount another 5 000, 1 234.9 is paid as 1 235 and 45
    // as 20 + 20 + 5; zero and -700 add nothing. Broken down as one sum, 21 280 would take two
    // notes of 10 000 instead.
    std::map<int, qint64> counts;
    for (const auto& pile : cash.piles()) {
        if (pile.count != 0)
            counts[pile.denomination] = pile.count;
    }
    EXPECT_EQ(counts, (std::map<int, qint64>{{10'000, 1}, {5'000, 2}, {1'000, 1}, {200, 1}, {20, 3}, {10, 1}, {5, 2}}));
    EXPECT_EQ(cash.total(), 21'280);
}

TEST(CashDenominations, PayWhatIsRoundedToFiveForints)
{
    // The nearest multiple of five is paid, and the middle goes up: 1 232.5 becomes 1 235. An
    // amount of 2 rounds to nothing, and a negative one pays nothing.
    const struct {
        Number amount;
        int paid;
    } cases[] = {{1'231, 1'230}, {1'232, 1'230},     {1'233, 1'235}, {1'234, 1'235}, {1'237, 1'235},
                 {1'238, 1'240}, {1'232.5_n, 1'235}, {2, 0},         {-3, 0}};
    for (const auto& c : cases) {
        CashDenominations cash;
        cash.cimletez(c.amount);
        EXPECT_EQ(cash.total(), c.paid) << c.amount;
    }
}

} // namespace
} // namespace zan
