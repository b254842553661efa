/*
 * Checks the wage calculator in both directions: grossToNet derives tax, allowances, contributions
 * and the employer's cost from a gross amount, and netToGross searches for the gross that yields a
 * given net. A WageLaw holds the year's rates and tax bands, and WageTerms the worker's allowances
 * and title. Most cases use made-up rates that stay the same across years, so a difference between
 * years comes from the rules; two tests take the rates from a company's database instead. The
 * family allowance and the table of gross amounts are checked at the end.
 */
#include "payroll/master/wage_calculator.h"
#include "payroll/rules/titles.h"
#include "support/test_company.h"

namespace zan::master {
namespace {

// A band covers the incomes from one amount to another at a single rate. taxBelow can stay 0 for
// lawOf, whose one band starts at 1 and has nothing beneath it.
Adotabla band(int from, int to, int rate, int taxBelow = 0)
{
    Adotabla row;
    row.tbl11 = from;
    row.tbl12 = to;
    row.tbl13 = rate;
    row.tbl14 = taxBelow;
    return row;
}

/// A flat tax and the same made-up rates in every year, so that only the rules differ.
WageLaw lawOf(int ev, int taxRate = 15)
{
    // The parameters are dated 1 January, so a year whose rules change midway is calculated by its
    // first half unless a test moves par_modat. The two minimum wages start out equal and are set
    // apart only where the difference matters.
    WageLaw law;
    law.ev = ev;
    law.bands = TaxBands(std::vector{band(1, 9'999'999, taxRate)});
    Zanparm& par = law.par;
    par.par_modat = Date(ev, 1, 1);
    par.par_minber = 266'800;
    law.firstDayMinimumWage = par.par_minber;
    par.par_atlber = 576'601;
    par.par_maxber = 21'700;
    par.par_nyug1 = 10;
    par.par_eujar = 8.5_n;
    par.par_tbjar = 18.5_n;
    par.par_tb1 = 27;
    par.par_szjar = 1.5_n;
    par.par_tb2 = 11'300;
    par.par_eho4 = 14;
    return law;
}

// Pointers to members let a case name just the switches it turns on; the others keep their
// defaults.
WageTerms with(std::initializer_list<bool WageTerms::*> switches, const Number& familyAllowance = 0)
{
    WageTerms terms;
    for (const auto on : switches)
        terms.*on = true;
    terms.par_gyk = familyAllowance;
    return terms;
}

// Builds the terms of a payment under a title. The name is a parameter because it takes part in
// the calculation, as the member cases show, and is not merely a label.
WageTerms under(const QString& name, std::initializer_list<bool Berjogcm::*> flags, bool yearly = false)
{
    WageTerms terms;
    terms.yearly = yearly;
    terms.title.jog10 = 2;
    terms.title.jog11 = name;
    for (const auto flag : flags)
        terms.title.*flag = true;
    return terms;
}

using T = WageTerms;
using J = Berjogcm;

TEST(WageCalculator, OnlyTheFirstAllowanceThatTheYearKnowsCounts)
{
    const struct {
        const char* what;
        int ev;
        WageTerms terms;
        int gross, allowance, contribution, net;
    } cases[] = {
        {"none", 2024, {}, 300'000, 0, 55'500, 199'500},
        {"mother of four", 2024, with({&T::par_netak}), 300'000, 45'000, 55'500, 244'500},
        {"family", 2024, with({&T::par_csk}, 99'000), 300'000, 99'000, 55'500, 244'500},
        {"off the contribution", 2024, with({&T::par_csk, &T::par_csjk}, 99'000), 300'000, 99'000, 1'500, 298'500},
        {"marriage first", 2024, with({&T::par_csk, &T::par_ehk, &T::par_netak}), 300'000, 5'000, 55'500, 204'500},
        {"marriage, yearly", 2024, with({&T::yearly, &T::par_ehk}), 3'600'000, 60'000, 666'000, 2'454'000},
        {"individual, on 88,933", 2024, with({&T::par_szk}), 300'000, 13'340, 55'500, 212'840},
        {"under 25, capped", 2024, with({&T::par_25ak}), 700'000, 86'490, 129'500, 551'990},
        {"mother under 30, too early", 2022, with({&T::par_30anya}), 300'000, 0, 55'500, 199'500},
        {"separate contributions", 2020, with({&T::par_szk}), 300'000, 0, 0, 199'500},
        {"nothing in 2013", 2013, with({&T::par_csk, &T::par_ehk}, 99'000), 300'000, 0, 0, 199'500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Wage wage = grossToNet(lawOf(c.ev), c.terms, c.gross);
        EXPECT_EQ(wage.adojov, c.allowance);
        EXPECT_EQ(wage.mvjar, c.contribution);
        EXPECT_EQ(wage.netto, c.net);
        // Each net amount is also searched backwards and has to be met exactly, allowances
        // included.
        EXPECT_EQ(netToGross(lawOf(c.ev), c.terms, c.net)->netto, c.net);
    }
}

TEST(WageCalculator, ThePersonalAllowanceTakesTheMinimumWageOfTheYearsFirstDay)
{
    // A third of 232,000 is 77,333, and 15 % of that is 11,600. Using the 266,800 in the parameter
    // row would give 13,340 instead.
    WageLaw law = lawOf(2023); // The row of December 2023 holds the minimum wage of 2024.
    law.firstDayMinimumWage = 232'000;
    const Wage wage = grossToNet(law, with({&T::par_szk}), 300'000);
    EXPECT_EQ(wage.adojov, 11'600) << "15 % of 77,333";
    EXPECT_EQ(wage.netto, 211'100);
}

// What the family allowance leaves of the tax comes off the health contributions but the labour-market share, and
// then off the pension, as the payroll's relief does before the single contribution.
TEST(WageCalculator, BeforeTheSingleContributionTheFamilyReliefComesOffHealthAndPension)
{
    // par_mpjar is the labour-market share within the 8.5 % health rate, not an addition to it: of
    // 25,500 in all, 4,500 belongs to it and is never relieved here.
    WageLaw law = lawOf(2018);
    law.par.par_mpjar = 1.5_n;
    const WageTerms terms = with({&T::par_csk, &T::par_csjk}, 99'000);
    const Wage wage = grossToNet(law, terms, 300'000);
    EXPECT_EQ(std::tuple(wage.szja, wage.adober), std::tuple(45'000, 0));
    // The 54,000 first takes the 21,000 of health contribution that can be relieved, then the
    // whole pension of 30,000. The last 3,000 has nothing left to reduce and is not paid out.
    EXPECT_EQ(std::tuple(wage.eugy, wage.nyug, wage.mvjar), std::tuple(4'500, 0, 0)) << "54,000 left of 99,000";
    EXPECT_EQ(wage.netto, 295'500);
    EXPECT_EQ(netToGross(law, terms, 295'500)->netto, 295'500);

    // At 100,000 the relief far exceeds everything due, yet the 1,500 labour-market share remains.
    const Wage small = grossToNet(law, terms, 100'000);
    EXPECT_EQ(std::tuple(small.eugy, small.nyug, small.netto), std::tuple(1'500, 0, 98'500));
}

TEST(WageCalculator, TheTitleAndTheYearDecideTheContributionsAndCharges)
{
    // The flags shared by the first two cases, which thus differ only in the title's name.
    const auto all = {&J::jog31, &J::jog32, &J::jog22, &J::jog25};
    const struct {
        const char* what;
        int ev;
        WageTerms terms;
        int gross, base, pension, health, socialTax, training;
    } cases[] = {
        {"member", 2015, under("tagi jövedelem", all), 300'000, 300'000, 30'000, 38'250, 91'125, 5'063},
        {"a capital T is no member", 2015, under("Tagi", all), 300'000, 300'000, 30'000, 25'500, 81'000, 4'500},
        {"separately taxed", 2015, under("osztalék", {&J::jog30}), 300'000, 300'000, 0, 42'000, 0, 0},
        {"sideline", 2015, under("kieg.", {&J::jog24}), 300'000, 300'000, 0, 0, 11'300, 0},
        {"sideline, yearly", 2015, under("kieg.", {&J::jog24}, true), 3'600'000, 3'600'000, 0, 0, 135'600, 0},
        {"charges on the gross", 2011, {}, 300'000, 381'000, 30'000, 25'500, 81'000, 4'500},
        {"supplement above 202,000", 2012, {}, 300'000, 326'460, 30'000, 25'500, 81'000, 4'500},
        {"above 2,424,000", 2012, with({&T::yearly}), 3'600'000, 3'917'520, 360'000, 306'000, 972'000, 54'000},
        {"ceiling of 366 days", 2012, with({&T::yearly}), 9'000'000, 10'775'520, 794'220, 765'000, 2'430'000, 135'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Wage wage = grossToNet(lawOf(c.ev), c.terms, c.gross);
        EXPECT_EQ((std::array{wage.adoalap, wage.nyug, wage.eugy, wage.szocado, wage.szakkephj}),
                  (std::array<Number, 5>{c.base, c.pension, c.health, c.socialTax, c.training}));
        // The employer's cost is the gross plus the social tax and training charge; pension and
        // health are the worker's and stay out of it.
        EXPECT_EQ(wage.osszberktg, c.gross + c.socialTax + c.training);

        // The gross found is fed back in, not compared with the case's own gross. What has to hold
        // is that it gives the same net and that the cost returned with it belongs to that gross.
        const Wage found = *netToGross(lawOf(c.ev), c.terms, wage.netto);
        const Wage again = grossToNet(lawOf(c.ev), c.terms, found.brutto);
        EXPECT_EQ(again.netto, wage.netto);
        EXPECT_EQ(again.osszberktg, found.osszberktg);
    }
}

TEST(WageCalculator, ChargesWhatThePayrollChargesInTheMonthOfTheParameters)
{
    // The single contribution of 18.5 % stood in for the pension, health and labour market contributions in July 2020.
    test::TestCompany data(2020);
    const std::vector<Zanparm> rows = data.db().from<Zanparm>().all();
    // The cases index the parameter rows directly, 0 for January and 1 for July, so the test stops
    // here if there are not exactly two.
    ASSERT_EQ(rows.size(), 2u);
    const Titles titles(data.db());
    const struct {
        const char* what;
        int row;
        int title;
        // Pension and health make 30,000 + 25,500 = 55,500, the same as 18.5 % of 300,000. The net
        // is therefore equal in both halves of the year, and only the split shows which rule was
        // applied.
        int pension, health, single;
    } cases[] = {
        {"January, the base pay", 0, 2, 30'000, 25'500, 0},
        {"January, no title", 0, 1, 30'000, 25'500, 0},
        {"July, the base pay", 1, 2, 0, 0, 55'500},
        {"July, no title", 1, 1, 0, 0, 55'500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WageLaw law;
        law.ev = 2020;
        law.par = rows[c.row];
        law.bands = TaxBands(data.db());
        WageTerms terms;
        terms.title = titles.title(c.title);
        const Wage wage = grossToNet(law, terms, 300'000);
        EXPECT_EQ((std::array{wage.nyug, wage.eugy, wage.mvjar, wage.adober, wage.netto}),
                  (std::array<Number, 5>{c.pension, c.health, c.single, 45'000, 199'500}));
        // The net is the same for all four cases, and so must be the gross found, whichever
        // contributions apply.
        EXPECT_EQ(netToGross(law, terms, 199'500)->brutto, 300'000);
    }
}

TEST(WageCalculator, ChargesTheEmployerAtTheRatesOfTheMonthOfTheParameters)
{
    // The social contribution tax fell from 19.5 to 17.5 % in July 2019 and to 15.5 % in July 2020.
    const struct {
        int ev, row;
        int pension, health, single, socialTax;
    } cases[] = {
        {2019, 0, 30'000, 25'500, 0, 58'500},
        {2019, 1, 30'000, 25'500, 0, 52'500},
        {2020, 1, 0, 0, 55'500, 46'500},
        {2021, 0, 0, 0, 55'500, 46'500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ev << ' ' << c.row);
        // Each case opens a company of its own year, since the parameter rows, tax bands and
        // titles are all read from that database.
        test::TestCompany data(c.ev);
        const std::vector<Zanparm> rows = data.db().from<Zanparm>().all();
        ASSERT_LT(c.row, int(rows.size()));
        WageLaw law;
        law.ev = c.ev;
        law.par = rows[c.row];
        law.bands = TaxBands(data.db());
        WageTerms terms;
        terms.title = Titles(data.db()).title(2);
        const Wage wage = grossToNet(law, terms, 300'000);
        EXPECT_EQ((std::array{wage.nyug, wage.eugy, wage.mvjar, wage.netto, wage.szocado, wage.szakkephj}),
                  (std::array<Number, 6>{c.pension, c.health, c.single, 199'500, c.socialTax, 4'500}));
        EXPECT_EQ(wage.osszberktg, 300'000 + c.socialTax + 4'500);
    }
}

TEST(WageCalculator, TaxCreditsOfTheEarlyYears)
{
    const struct {
        int ev;
        bool yearly;
        int gross, tax, credit, secondCredit;
    } cases[] = {
        {1994, false, 40'000, 7'200, 0, 0},
        {1995, false, 40'000, 8'000, 600, 1'000},
        {1995, true, 480'000, 96'000, 7'200, 12'000},
        {1995, true, 504'000, 100'800, 0, 12'600},
        {1996, true, 480'000, 96'000, 22'000, 0},
        {1997, true, 600'000, 120'000, 43'200, 0},
        {1998, false, 100'000, 20'000, 9'000, 2'500},
        {1998, false, 101'000, 20'200, 0, 2'525},
        {2002, false, 110'000, 22'000, 740, 2'750},     // the second credit's months: 1,240 less 5 % of 10,000
        {2002, true, 600'000, 120'000, 75'720, 15'000}, // eight months of 9,000 and three of 1,240
        {2005, false, 110'000, 22'000, 8'500, 640},
        {2005, true, 612'000, 122'400, 72'000, 2'160},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ev << ' ' << c.gross);
        // The flat 20 % makes the tax easy to tell from the credits, which are reported separately
        // and not deducted from szja.
        WageLaw law = lawOf(c.ev, 20);
        law.hasCreditMonths = c.ev >= 2002;
        law.jovhatar = 1'200'000;
        law.jovhatar2 = 1'200'000;
        law.par.par_nyad1 = 25;
        law.par.par_adojov = 18;
        law.par.par_maxjov = 9'000;
        law.par.par_jovisz = 5;
        law.par.par_adojo2 = 6;
        law.par.par_maxjo2 = 1'240;
        law.par.par_tbdat = 8;
        law.par.par_tbdat2 = 3;
        WageTerms terms;
        terms.yearly = c.yearly;
        // September lies past the eight months of par_tbdat, so the monthly case of 2002 falls
        // under the second credit's amount.
        terms.monthOfToday = 9;
        const Wage wage = grossToNet(law, terms, c.gross);
        EXPECT_EQ((std::array{wage.szja, wage.adojov, wage.nyadokedv}),
                  (std::array<Number, 3>{c.tax, c.credit, c.secondCredit}));
    }
}

// The minimum base is twice the minimum wage, 138,000. The worker pays on the actual 50,000, and
// the employer takes over the rest on 88,000: 9.5 % is 8,360 for pension and 6 % is 5,280 for
// health.
TEST(WageCalculator, TheEmployerTakesOverWhatIsDueUpToTheMinimumBase)
{
    WageLaw law = lawOf(2008);
    law.par.par_minber = 69'000;
    law.par.par_nyug1 = 9.5_n;
    law.par.par_eujar = 6;
    WageTerms terms;
    terms.baseDeclared = false;
    const Wage wage = grossToNet(law, terms, 50'000);
    EXPECT_EQ((std::array{wage.minjaralap, wage.atvnyug, wage.atveugy, wage.nyug, wage.eugy}),
              (std::array<Number, 5>{138'000, 8'360, 5'280, 4'750, 3'000}));
    // Only the date of the parameters moves to February 2011 while ev stays 2008, so it is this
    // date that ends the takeover.
    law.par.par_modat = Date(2011, 2, 1);
    EXPECT_EQ(grossToNet(law, terms, 50'000).atvnyug, 0);
}

TEST(WageCalculator, TheSearchAlwaysEnds)
{
    EXPECT_EQ(netToGross(lawOf(2024), {}, 199'500)->brutto, 300'000);
    EXPECT_EQ(netToGross(lawOf(2024), {}, 0)->osszberktg, 0);
    // A twelfth of a million has no finite decimal form, so a search that settled for a rounded
    // amount would miss this equality.
    EXPECT_EQ(netToGross(lawOf(2024), {}, Number(1'000'000) / 12)->netto, Number(1'000'000) / 12);
    // A tax of 90 % and a contribution of 18.5 % exceed the gross together, so no gross gives a
    // positive net; the search has to give up with an empty result instead of running on.
    EXPECT_FALSE(netToGross(lawOf(2024, 90), {}, 199'500));
}

TEST(WageCalculator, FamilyAllowanceByDependants)
{
    struct Case {
        int ev;
        int dependants;
        int allowance;
    };
    // The amount per dependant depends on their number: in 2024 and 2025 it is 10,000 for one,
    // 20,000 each for two and 33,000 each from three. The figures for 2026 are twice as high.
    const Case cases[] = {
        {2024, 0, 0}, {2024, 1, 10'000}, {2024, 2, 40'000}, {2025, 3, 99'000},  {2025, 5, 165'000},
        {2026, 0, 0}, {2026, 1, 20'000}, {2026, 2, 80'000}, {2026, 3, 198'000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(familyAllowance(c.ev, c.dependants), c.allowance) << c.ev << " " << c.dependants;
    // The raise goes by the date given, not the year alone: on 31 May 2025 there is none, and a
    // day later 10,000 becomes 15,000.
    EXPECT_FALSE(raisedFamilyAllowance(2025, 10'000, Date(2025, 5, 31)));
    EXPECT_EQ(raisedFamilyAllowance(2025, 10'000, Date(2025, 6, 1)), Number(15'000));
}

TEST(WageCalculator, TheTableWidensOnlyTheColumnsThatNeedIt)
{
    // Both limits are included: 100,000 to 300,000 in steps of 50,000 makes five rows.
    EXPECT_EQ(grossPayTable(lawOf(2024), {}, {100'000, 300'000, 50'000}).rows.size(), 5u);
    const DataTable table = grossPayTable(lawOf(2024), with({&T::yearly}), {5'000'000, 6'500'000, 1'000'000});
    // Rows count from 0, so row 1 is the gross of 6,000,000, and 18.5 % of it is 1,110,000. Its
    // seven digits are what the width of mvjar has to hold.
    EXPECT_EQ(table.at(1, "mvjar").number(), 1'110'000);
    QStringList columns;
    // Joining each name with its width lets one comparison cover the columns, their order and
    // their widths.
    for (const Field& field : table.fields)
        columns << field.name + QString::number(field.width);
    EXPECT_EQ(columns.join(' '), "brutto8 szja7 adojov6 adober7 eugy6 nyug6 nyadokedv5 mvjar7 netto8 adoalap8 szocado8 "
                                 "szakkephj6 osszberktg8");
}

} // namespace
} // namespace zan::master
