/*
 * Runs the flat-rate sheet computation, feltoltes, on a 2025 year and compares amounts by row
 * label and month. The fixture holds the inputs as members: two sheets, the parameters, days
 * outside the employment and today's date. A test changes them, enters revenue, calls compute and
 * hands the result to expect. The second sheet takes the part of a month after a change of status.
 * The expected sums are cumulative: income is 60 % of revenue, the exempt amount is used up first,
 * and contributions are settled by quarter against the bases charged before.
 */
#include "payroll/flatrate/computation.h"
#include "payroll/rules/rulebook.h"
#include "support/flat_rate_year.h"
#include "support/test_company.h"

namespace zan::flatrate {
namespace {

using namespace row;

/// A month's amount of a row, or the row's total for month 0.
struct Expected {
    QStringView label;
    int month;
    qint64 amount;
};

/// The sheets of the examples (flatRateYear2025()), with the owner employed all year.
class SheetComputationTest : public ::testing::Test {
protected:
    SheetComputationTest()
    {
        // Both sheets need their rows before revenue can write to the first one.
        first.rows = newRows();
        second.rows = newRows();
    }

    // Months are given from 1 and stored from index 0. Without a list the whole year gets the same
    // revenue.
    void revenue(qint64 each, Sheet& sheet, std::initializer_list<int> months = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})
    {
        for (const int month : months)
            sheet.rows[0].months[month - 1] = each;
    }

    SheetResult compute()
    {
        // Built anew for the call, so that parameter rows a test has just stored in the database
        // are read.
        const Rulebook rules(data.company());
        return feltoltes({first, second, p, rules, missing, today});
    }

    static void expect(const SheetResult& result, std::initializer_list<Expected> expected)
    {
        for (const Expected& e : expected) {
            const int at = result.first.find(e.label);
            // An unknown label ends this helper before the index is used, but the calling test
            // goes on.
            ASSERT_GE(at, 0) << e.label.toString().toStdString();
            const Number actual = e.month ? result.first.rows[at].months[e.month - 1] : result.first.rows[at].osszes;
            EXPECT_EQ(actual, Number(e.amount)) << e.label.toString().toStdString() << " month " << e.month;
        }
    }

    static Date day(int month, int dayOfMonth) { return {2025, month, dayOfMonth}; }

    test::TestCompany data{2025};
    SheetParameters p = test::flatRateYear2025();
    Sheet first;
    Sheet second;
    // January is at index 0.
    std::array<int, 12> missing{};
    // Lies after the end of 2025, so the whole year counts as begun unless a test moves the date
    // back.
    Date today{2026, 1, 15};
};

// Income is 600,000 a month. The exempt 1,744,800 covers two months and 544,800 of March, leaving
// 55,200, taxed at 15 % = 8,280. The first quarter still pays contribution on the minimum, 3 x
// 290,800 x 18.5 % = 161,394. That charged base is deducted later: 55,200 + 1,800,000 - 872,400 =
// 982,800 for June. In September nothing is left to deduct, so the full 1,800,000 counts. The
// social tax reaches that point a quarter later, as its second quarter was still charged on the
// minimum.
TEST_F(SheetComputationTest, MainJobAllYearUsesTheExemptAmountFirstAndChargesWhatLiesAboveIt)
{
    revenue(1'000'000, first);
    expect(compute(), {
                          {adomentes, 1, 600'000},
                          {adomentes, 2, 600'000},
                          {adomentes, 3, 544'800},
                          {szamitottSzja, 3, 8'280},
                          {mentesitettJarulekalap, 3, 55'200},
                          {mentesitettJarulekalap, 6, 982'800},
                          {mentesitettJarulekalap, 9, 1'800'000},
                          {mentesitettJarulekalap, 12, 1'800'000},
                          {fizetendoJarulek, 3, 161'394},
                          {fizetendoJarulek, 6, 181'818},
                          {fizetendoJarulek, 9, 333'000},
                          {fizetendoJarulek, 12, 333'000},
                          {tenylegesSzocho, 1, 42'530}, // 327,150 x 13 % = 42,529.5
                          {fizetendoSzocho, 3, 127'590},
                          {fizetendoSzocho, 6, 127'590},
                          {fizetendoSzocho, 9, 219'999},
                          {fizetendoSzocho, 12, 234'000},
                          {fizetendoSzja, 3, 8'280},
                          {fizetendoSzja, 6, 270'000},
                          {fizetendoSzja, 9, 270'000},
                          {fizetendoSzja, 12, 270'000},
                          {fizetendoSzja, 0, 818'280},
                          {fizetendoJarulek, 0, 1'009'212},
                          {fizetendoSzocho, 0, 709'179},
                      });
}

// A pensioner from 1 May has no minimum bases, so the second quarter pays for April alone: 53,798
// and 42,530. Income tax goes on: six months of 300,000 pass the exempt 1,744,800 by 55,200 in
// June, which gives 8,280.
TEST_F(SheetComputationTest, AQuarterWithOneMonthInAJobPaysForThatMonth)
{
    p.periods[0] = {Nyugdijas, day(5, 1), {}};
    revenue(500'000, first);
    const SheetResult result = compute();
    for (int month = 1; month <= 12; ++month) {
        expect(result, {{minimumJarulekalap, month, month <= 4 ? 290'800 : 0},
                        {minimumSzochoAlap, month, month <= 4 ? 327'150 : 0}});
    }
    expect(result, {
                       {fizetendoJarulek, 3, 161'394},
                       {fizetendoJarulek, 6, 53'798},
                       {fizetendoJarulek, 9, 0},
                       {fizetendoJarulek, 12, 0},
                       {fizetendoSzocho, 3, 127'590},
                       {fizetendoSzocho, 6, 42'530},
                       {fizetendoSzja, 3, 0},
                       {fizetendoSzja, 6, 8'280},
                       {fizetendoSzja, 9, 135'000},
                       {fizetendoSzja, 12, 135'000},
                       {fizetendoSzja, 0, 278'280},
                   });
}

// The first quarter's income above the exempt amount is 3 x 681,600 - 1,744,800 = 300,000, or
// 100,000 a month. January, in the main job, is lifted to 290,800, so 490,800 is really charged.
// The next quarter deducts that and not the 300,000: 300,000 + 2,044,800 - 490,800 = 1,854,000, or
// 618,000 a month. The social tax does the same with its own charged bases, 327,150 + 200,000.
TEST_F(SheetComputationTest, TheBasesReallyChargedInAQuarterAreNotChargedAgainInTheNext)
{
    p.periods[0] = {Foallas, {}, day(1, 31)};
    p.periods[1] = {Mellekallas, day(2, 1), {}};
    revenue(1'136'000, first);
    expect(compute(), {
                          {elmeletiJarulekalap, 1, 100'000},  {tenylegesJarulekalap, 1, 290'800},
                          {tenylegesJarulekalap, 2, 100'000}, {tenylegesJarulekalap, 3, 100'000},
                          {tenylegesJarulek, 1, 53'798},      {tenylegesJarulek, 2, 18'500},
                          {tenylegesJarulek, 3, 18'500},      {fizetendoJarulek, 3, 90'798},
                          {tenylegesSzocho, 1, 42'530},       {tenylegesSzocho, 2, 13'000},
                          {fizetendoSzocho, 3, 68'530},       {mentesitettJarulekalap, 6, 1'854'000},
                          {tenylegesJarulek, 4, 114'330},     {tenylegesJarulek, 6, 114'330},
                          {fizetendoJarulek, 6, 342'990},     {mentesitettSzochoAlap, 6, 1'817'650},
                          {elmeletiSzochoAlap, 5, 605'883},   {tenylegesSzocho, 5, 78'765},
                          {fizetendoSzocho, 6, 236'295},      {fizetendoSzja, 3, 45'000},
                          {fizetendoSzja, 6, 306'720},
                      });
}

// With no exempt amount the tax is 900,000 x 15 % = 135,000. The under-25 allowance takes 94,866
// and the family allowance the remaining 40,134, so 99,000 - 40,134 = 58,866 can go against the
// contribution. January takes only 54,000 of it, 18 % of its 300,000 base, which leaves 1,500 of
// 55,500 to pay. The 4,866 left over isn't carried into February.
TEST_F(SheetComputationTest, TheFamilyAllowanceThatTheTaxLeavesGoesAgainstTheContribution)
{
    p.par_minber6 = 0;
    p.ak25.on = true;
    p.csk.on = true;
    p.par_gyer = 3;
    p.par_gyk = 99'000;
    p.csjk.on = true;
    revenue(1'500'000, first, {1});
    expect(compute(), {
                          {szamitottSzja, 1, 135'000},
                          {fiatal25, 1, 94'866},
                          {csaladi, 1, 40'134},
                          {csaladiAlap, 1, 660'000},
                          {csaladiJarulekra, 1, 58'866},
                          {elmeletiJarulekalap, 2, 300'000},
                          {tenylegesJarulekalap, 3, 300'000},
                          {tenylegesJarulek, 1, 55'500},
                          {csaladiJarulekAlap, 1, 300'000},
                          {csaladiJarulekAlap, 2, 0},
                          {csaladiJarulekAlap, 3, 0},
                          {csaladiJarulek, 1, 54'000},
                          {csaladiJarulek, 2, 0},
                          {csokkentettJarulek, 1, 1'500},
                          {csokkentettJarulek, 2, 55'500},
                          {csokkentettJarulek, 3, 55'500},
                          {fizetendoJarulek, 3, 112'500},
                          {tenylegesSzocho, 2, 42'530},
                          {fizetendoSzocho, 3, 127'590},
                          {fizetendoSzja, 3, 0},
                      });
}

// Eleven days of March's 31 count, both ends included: 290,800 x 11 / 31 = 103,187. The second
// period has no dates and brings no minimum base to February or April.
TEST_F(SheetComputationTest, APeriodInsideAMonthCountsItsOwnDaysOfMinimumBase)
{
    p.periods[0] = {Foallas, day(3, 10), day(3, 20)};
    p.periods[1] = {Mellekallas, {}, {}};
    revenue(500'000, first);
    expect(compute(), {{minimumJarulekalap, 3, 103'187},
                       {minimumSzochoAlap, 3, 116'085},
                       {minimumJarulekalap, 2, 0},
                       {minimumJarulekalap, 4, 0}});
}

// The fourth value of the period marks the qualification and raises the full month's minimum from
// 290,800 to 348,800, as April shows. Days are counted with both ends, so 15 to 31 March makes 17.
TEST_F(SheetComputationTest, MinimumBasesFollowThePeriodsTheQualificationAndTheDaysInTheJob)
{
    // From 15 March in a job that needs a qualification; January and February before it.
    p.periods[0] = {Foallas, day(3, 15), {}, true};
    p.periods[1] = {Mellekallas, {}, {}};
    missing[5] = 10; // June: ten days outside the employment
    revenue(500'000, first);
    expect(compute(), {{minimumJarulekalap, 2, 0},
                       {minimumJarulekalap, 3, 191'277}, // 348,800 x 17 / 31
                       {minimumSzochoAlap, 3, 215'187},  // 392,400 x 17 / 31
                       {minimumJarulekalap, 4, 348'800},
                       {minimumJarulekalap, 6, 232'533}}); // 348,800 x 20 / 30
}

// January uses 600,000 of the exempt million and February the last 400,000, so neither part of
// March gets any. The first sheet also carries the second's figures in its payable tax and totals:
// 90,000 + 27,000 for March and 30,000 for February.
TEST_F(SheetComputationTest, TheSecondPartOfASplitMonthTakesTheExemptAmountAfterTheFirst)
{
    p.periods[0] = {Foallas, {}, day(3, 14)};
    p.periods[1] = {Mellekallas, day(3, 15), {}};
    p.par_minber6 = 1'000'000;
    revenue(1'000'000, first, {1, 2, 3});
    // Holds March's revenue from the 15th on; the first sheet's March amount is that of the days
    // before.
    revenue(300'000, second, {3});
    const SheetResult result = compute();
    expect(result, {{adomentes, 3, 0},
                    {szamitottSzja, 3, 90'000},
                    {fizetendoSzja, 3, 90'000 + 27'000 + 30'000},
                    {jovedelem, 0, 3 * 600'000 + 180'000}});
    const auto secondAmount = [&](QStringView label) { return result.second.amount(label, 3); };
    EXPECT_EQ(secondAmount(koltseg), 120'000);
    EXPECT_EQ(secondAmount(jovedelem), 180'000);
    EXPECT_EQ(secondAmount(adomentes), 0);
    EXPECT_EQ(secondAmount(szamitottSzja), 27'000);
    // No contribution is shown on the second sheet, only the income side and its tax.
    EXPECT_EQ(secondAmount(tenylegesJarulek), 0);
}

// The order is under 25, mother under 30, personal, first-married. In January the first two use up
// the 135,000. In February the mother's allowance has ended, so the 40,134 left after the first
// goes on to the personal 14,540 and the first-married 5,000, and 20,594 remains.
TEST_F(SheetComputationTest, EachTaxAllowanceTakesWhatTheOnesBeforeItLeft)
{
    p.par_minber6 = 0;
    p.ak25.on = true;
    p.anya30.on = true;
    p.szk = {true, day(2, 1), {}};
    p.ehk.on = true;
    revenue(1'500'000, first, {1, 2});
    // January: 135,000 tax; under 25 94,866; mother under 30 takes the rest of the tax.
    // February: the same, the disability allowance comes too late for a tax that is used up.
    p.anya30.to = day(1, 31);
    expect(compute(), {{fiatal25, 1, 94'866},
                       {anya30, 1, 40'134},
                       {szemelyi, 1, 0},
                       {anya30, 2, 0},
                       {szemelyi, 2, 14'540},
                       {elsoHazas, 2, 5'000},
                       {csokkentettSzja, 2, 135'000 - 94'866 - 14'540 - 5'000},
                       {csokkentettSzja, 1, 0}});
}

// January's allowance is worked out on its minimum base, 327,150 x 13 % = 42,530, and February's
// on 100,000, which gives 13,000. An average over the quarter would give other monthly figures.
TEST_F(SheetComputationTest, TheSocialTaxAllowanceIsMeasuredOnEachMonthsOwnBase)
{
    p.periods[0] = {Foallas, {}, day(1, 31)};
    p.periods[1] = {Mellekallas, day(2, 1), {}};
    p.szocak.on = true;
    revenue(1'136'000, first, {1, 2, 3});
    // Bases 327,150 / 100,000 / 100,000; each under twice the minimum wage, so each month's tax is fully allowed.
    expect(compute(), {{szochoKedvezmenyAlap, 1, 327'150},
                       {szochoKedvezmeny, 1, 42'530},
                       {szochoKedvezmenyAlap, 2, 100'000},
                       {szochoKedvezmeny, 2, 13'000},
                       {csokkentettSzocho, 3, 0},
                       {fizetendoSzocho, 3, 0}});
}

// With today on 10 May, June still gets its costs and minimum base, but no contribution or payable
// tax, and July gets nothing. The total of the first sheet takes in the second's 100,000 x 40 % =
// 40,000 for June.
TEST_F(SheetComputationTest, NothingIsWorkedOutForMonthsThatHaveNotBegun)
{
    today = day(5, 10);
    p.periods[0] = {Foallas, {}, day(6, 14)};
    p.periods[1] = {Mellekallas, day(6, 15), {}};
    revenue(1'000'000, first);
    revenue(100'000, second, {6});
    const SheetResult result = compute();
    expect(result, {{fizetendoSzja, 3, 8'280},
                    {koltseg, 5, 400'000},
                    {koltseg, 6, 400'000},
                    {minimumJarulekalap, 6, 135'707}, // 14 of 30 days
                    {fizetendoSzja, 6, 0},
                    {tenylegesJarulek, 6, 0},
                    {koltseg, 7, 0},
                    {koltseg, 0, 6 * 400'000 + 40'000}});
    EXPECT_EQ(result.second.amount(koltseg, 6), 40'000);
}

TEST_F(SheetComputationTest, ALaterValidityPeriodOfTheParametersReplacesTheTypedValues)
{
    Zanparm later = Rulebook(data.company()).parameterRows().front();
    // A record number of 0 makes this a new row beside the first, instead of overwriting it.
    later.recno = 0;
    later.par_modat = day(7, 1);
    later.par_minber = 300'000;
    later.par_tbjar = 20;
    data.db().save(later);
    p.par_minber = 280'000; // typed on the sheet
    // Income of 60,000 a month stays below the exempt amount all year, so the minimum base is what
    // gets charged: 280,000 in June, 300,000 from July, and 300,000 x 20 % = 60,000 of
    // contribution.
    revenue(100'000, first);
    expect(compute(),
           {{minimumJarulekalap, 6, 280'000}, {minimumJarulekalap, 7, 300'000}, {tenylegesJarulek, 7, 60'000}});
}

// The only parameter row is moved to 1 March, so January has none and the run stops at month 1.
// Costs and totals stay 0, and the rows stay visible.
TEST_F(SheetComputationTest, AMonthWithoutParametersStopsTheRunAndLeavesTheTotals)
{
    Rulebook rules(data.company());
    Zanparm moved = rules.parameterRows().front();
    moved.par_modat = day(3, 1);
    // Keeps its record number, so the stored row is replaced and nothing is valid before March.
    data.db().save(moved);
    Zanparm later = moved;
    later.recno = 0;
    later.par_modat = day(7, 1);
    data.db().save(later);
    revenue(1'000'000, first);
    const SheetResult result = compute();
    ASSERT_TRUE(result.failure);
    EXPECT_EQ(*result.failure, parameterFailure(1, "feltöltés nem végezhető!"));
    expect(result, {{koltseg, 1, 0}, {koltseg, 0, 0}});
    EXPECT_TRUE(std::ranges::all_of(result.visible, std::identity()));
}

// The first-married allowance is switched on and has amounts, so its row shows; the under-25 row
// has none and is hidden.
TEST_F(SheetComputationTest, ShowsAllowanceRowsOnlyWithAmountsAndAPensionerOnlyTheTax)
{
    p.ehk.on = true;
    revenue(1'000'000, first);
    SheetResult result = compute();
    ASSERT_EQ(result.visible.size(), 37u);
    EXPECT_TRUE(result.visible[result.first.find(elsoHazas)]);
    EXPECT_FALSE(result.visible[result.first.find(fiatal25)]);
    EXPECT_TRUE(result.visible[result.first.find(fizetendoSzocho)]);

    // Without dates the status holds for the whole year, so the contribution and social tax rows
    // go.
    p.periods[0] = {Nyugdijas};
    result = compute();
    EXPECT_TRUE(result.visible[result.first.find(fizetendoSzja)]);
    EXPECT_TRUE(result.visible[result.first.find(elsoHazas)]);
    EXPECT_FALSE(result.visible[result.first.find(gongyolitett)]);
    // Rows 1 to 6, the first-married allowance, the tax left after it and the tax payable.
    EXPECT_EQ(std::ranges::count(result.visible, true), 9);
}

TEST_F(SheetComputationTest, GivesANewSheetItsRowsAndAnOlderOneTheRowItLacks)
{
    first.rows.clear();
    second.rows.clear();
    // The empty list of months means that nothing is written. The sheet has no rows here, and even
    // one month would reach into an empty vector.
    revenue(0, first, {});
    SheetResult result = compute();
    ASSERT_EQ(result.first.rows.size(), 37u);
    EXPECT_TRUE(result.second.rows.empty());

    first.rows = newRows();
    // Makes an older sheet of it by taking out one row; the computation has to put it back right
    // after tenylegesJarulek.
    first.rows.erase(first.rows.begin() + first.find(csaladiJarulekAlap));
    first.rows[0].months[0] = 1'000'000;
    // A stale amount in a computed row must not survive. January's income of 600,000 lies within
    // the exempt amount, so the tax is 0.
    first.rows[5].months[0] = 999; // recomputed
    result = compute();
    ASSERT_EQ(result.first.rows.size(), 37u);
    for (std::size_t i = 0; i < 37; ++i)
        EXPECT_EQ(result.first.rows[i].megnev, newRows()[i].megnev);
    EXPECT_EQ(result.first.find(csaladiJarulekAlap), result.first.find(tenylegesJarulek) + 1);
    // The restored row pushes the later ones down by one, and the bold marking has to end up on
    // the payable row.
    EXPECT_EQ(result.first.rows[26].megnev, fizetendoJarulek.toString());
    EXPECT_TRUE(result.first.rows[26].bold);
    EXPECT_FALSE(result.first.rows[23].bold);
    EXPECT_EQ(result.first.amount(szamitottSzja, 1), 0);
}

} // namespace
} // namespace zan::flatrate
