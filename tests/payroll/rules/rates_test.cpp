/*
 * Pins the payroll rules to worked amounts: parameters, tax bands, contributions, tax credit,
 * allowances, other obligations, currency and lookup tables. Most tests set just the rates they
 * need on a Zanparm and call a rule directly; where a rule also depends on the year or on stored
 * rows, a Books supplies them. Many cases sit on both sides of a month, year or limit at which the
 * result changes, so shifting a boundary by one step makes a case fail.
 */
#include "core/cash_denominations.h"
#include "payroll/rules/contributions.h"
#include "payroll/rules/currency.h"
#include "payroll/rules/lookup_arrays.h"
#include "payroll/rules/other_obligations.h"
#include "payroll/rules/tax_allowances.h"
#include "payroll/rules/tax_credit.h"
#include "rows/arfolyam.h"
#include "support/books.h"

namespace zan::test {
namespace {

TEST(Parameters, TheRowInForceOnTheFirstOfTheMonth)
{
    Books books;
    books.change<Zanparm>([](auto& par) { par.par_modat = {2025, 2, 1}; });
    EXPECT_NE(books.rules().parm_tolt(1), nullptr) << "a single row stands for the whole year";
    EXPECT_EQ(books.rules().parm_tolt(0), nullptr);

    // With a second row the dates start to count. January precedes both rows and gets none, June 1
    // still falls under the February row, and the row of June 2 first applies in July.
    books.add<Zanparm>([](auto& par) {
        par.par_modat = {2025, 6, 2};
        par.par_minber = 250'000;
    });
    EXPECT_EQ(books.rules().parm_tolt(1), nullptr);
    EXPECT_THROW(books.rules().parameters(1), Error);
    EXPECT_EQ(books.rules().parameters(6).par_minber, 200'000);
    EXPECT_EQ(books.rules().parameters(7).par_minber, 250'000);
}

TEST(TaxBands, LoseNoForintAtEitherEnd)
{
    Books books;
    // The last limit does not cap the tax: 21,700,000 gives 306,000 + 36 % of 20,000,000 =
    // 7,506,000.
    books.setBands({{1'700'000, 18}, {9'999'999, 36}});
    const TaxBands& bands = books.rules().taxBands();
    const std::pair<Number, int> yearly[] = {{-5, 0},
                                             {25, 5}, // 4.5
                                             {1'700'000, 306'000},
                                             {1'700'002, 306'001},
                                             {21'700'000, 7'506'000}};
    for (const auto& [base, tax] : yearly)
        EXPECT_EQ(bands.szja_ev(base), tax) << base;
    EXPECT_EQ(bands.szja_ho(100'025), 18'005);
    // Twelve times 200,000 is 2,400,000, taxed at 306,000 + 36 % of 700,000 = 558,000, and a
    // twelfth of that is 46,500.
    EXPECT_EQ(bands.szja_ho(200'000), 46'500);
    EXPECT_THROW(TaxBands(std::vector<Adotabla>()).szja_ho(1), Error);
}

TEST(Contributions, HalvesRoundAwayFromZero)
{
    Zanparm par;
    par.par_tbjar = 17.5_n;
    par.par_eujar = 8.5_n;
    par.par_etjar = 4;
    par.par_mpjar = 1.5_n;
    // 17.5 % of 163,860 is 28,675.5; the negative amount must mirror it, so that a reversal
    // cancels the original charge exactly.
    EXPECT_EQ(tbjar(par, 163'860, true), 28'676);
    EXPECT_EQ(tbjar(par, -163'860, true), -28'676);
    EXPECT_EQ(tbjar(par, 163'860, false), 0);
    // The exact amount is 3,001.5, or 3 % of the base; with the first flag false the rate is 4 %,
    // exactly 4,002.
    EXPECT_EQ(eugyjar(par, 100'050, true, true), 3'002);
    EXPECT_EQ(eugyjar(par, 100'050, false, true), 4'002);
}

TEST(Contributions, TwoRatesInLate2009)
{
    Zanparm par;
    par.par_minber = 71'500;
    par.par_mszor = 2;
    par.par_majar = 1;
    par.par_majark = 3;
    par.par_mvjar = 1.5_n;
    par.par_vajar = 2.5_n;
    par.par_vajark = 4;
    // The lower rate applies up to twice the minimum wage, 143,000, and the higher one to the
    // remaining 57,000: 1 % gives 1,430 and 3 % gives 1,710.
    EXPECT_EQ(majar(par, 200'000, true, {2009, 7}), 1'430 + 1'710);
    // Months on either side of the two-rate period, and an empty month, use the lower rate on the
    // whole base.
    for (const Month month : {Month(2009, 6), Month(2010, 1), Month()})
        EXPECT_EQ(majar(par, 200'000, true, month), 2'000);

    Books books(2009);
    Zantovar person;
    person.zan12 = "Kiss Anna";
    EXPECT_EQ(vajar(books.rules(), par, person, 200'000, true), 0);
    person.zan123 = true;
    // The same split at 143,000, with 2.5 % and 4 %; without zan123 set, the result above is 0.
    EXPECT_EQ(vajar(books.rules(), par, person, 200'000, true, {2009, 12}), 3'575 + 2'280);

    Books before(2004);
    EXPECT_EQ(vajar(before.rules(), par, person, 200'000, false), 5'000);
    EXPECT_EQ(vajar(before.rules(), par, person, 200'000, true), 0);
}

TEST(Contributions, LumpSumsGoByThirtieths)
{
    Zanparm par;
    par.par_euhoz = 1'950;
    par.par_tb2 = 4'500;
    EXPECT_EQ(eujar(par, 2008, 8, 31, {0, 0}), 1'950);
    // One day left of 31 costs a thirtieth of the sum, 1,950 / 30 = 65, and not a thirty-first.
    EXPECT_EQ(eujar(par, 2008, 8, 31, {30, 1}), 65);
    EXPECT_EQ(eujar(par, 2008, 8, 28, {28, 28}), 0);
    // The third argument scales the sum in steps: 5.5 gives three quarters, and 2 gives half in
    // 2005 but the full sum in 2004.
    EXPECT_EQ(eujar(par, 2008, 5.5_n, 30, {0, 0}), 1462.5_n);
    EXPECT_EQ(eujar(par, 2005, 2, 30, {0, 0}), 975);
    EXPECT_EQ(eujar(par, 2004, 2, 30, {0, 0}), 1'950);
    // 4,500 / 30 = 150 a day, and 3,150 is 21 such days.
    EXPECT_EQ(euszjar(par, 31, {Date(2008, 1, 10), Date(2008, 1, 1)}), 3'150);
}

TEST(Contributions, PublicBurdenOfThreeDays)
{
    Zanparm par;
    par.par_kozte = 30;
    par.par_minber = 232'000;
    // The rule changes within a year, so neighbouring months are paired. In April 2010 the burden
    // is 30 % of 20,000 = 6,000, and in August it is half that; from June to July 2022 it doubles
    // from 3,000 to 6,000 a day.
    const struct {
        Month month;
        const char* kind;
        int burden;
    } cases[] = {
        {{2010, 3}, "06", 0},      {{2010, 4}, "06", 6'000}, {{2010, 7}, "99", 6'000},  {{2010, 8}, "06", 3'000},
        {{2021, 3}, "07", 12'000}, {{2022, 6}, "07", 9'000}, {{2022, 7}, "07", 18'000}, {{2023, 1}, "07", 21'000},
        {{2023, 1}, "03", 3'600},  {{2023, 1}, "99", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ma_kozteher(par, c.month.year(), 20'000, c.month.day(1), c.month.day(3), c.kind), c.burden)
            << c.month;
    }
}

TEST(TaxCredit, LimitsOfEachYear)
{
    // In 2003 the limits equal the tops of the first two bands set below. In 2010 they equal
    // 2,510,000 and 1,000,000 raised by the 27 % of par_tb1; in 2011 only the additional limit
    // still matches that.
    const struct {
        int year, withdrawal, additional;
    } cases[] = {{2003, 1'500'000, 900'000},   {2004, 1'350'000, 810'000}, {2005, 1'350'000, 600'000},
                 {2007, 1'500'000, 1'000'000}, {2008, 1'250'000, 750'000}, {2010, 3'187'700, 1'270'000},
                 {2011, 2'750'000, 1'270'000}};
    Zanparm par;
    par.par_tb1 = 27;
    for (const auto& c : cases) {
        Books books(c.year);
        books.setBands({{900'000, 18}, {1'500'000, 26}, {9'999'999, 38}});
        EXPECT_EQ(adojov_hatar(books.rules(), par), c.withdrawal) << c.year;
        EXPECT_EQ(adojov_hatar(books.rules(), par, CreditLimit::Additional), c.additional) << c.year;
    }
}

TEST(TaxCredit, GrantedBelowTheLimitAndTakenBackAbove)
{
    Zanparm par;
    par.par_minber = 65'500;
    par.par_adojov = par.par_jovisz = par.par_adojo2 = 18;
    par.par_maxjov = 9'000;
    par.par_maxjo2 = 2'340;
    par.par_tbdat = par.par_tbdat2 = 12;

    Books books(2007); // The limits are 1,500,000 and 1,000,000.
    const Rulebook& rules = books.rules();
    EXPECT_EQ(adojov_2000(rules, par, 3, 480'000, 40'000, 0), 7'200);
    // 18 % of 90,000 is capped at 9,000 and the additional part at 2,340. The month's 90,000
    // exceeds a twelfth of 1,000,000 by 6,667, and 18 % of that is the 1,200 taken off.
    EXPECT_EQ(adojov_2000(rules, par, 3, 1'500'000, 90'000, 0), 9'000 + 2'340 - 1'200);
    EXPECT_EQ(adojov_2000(rules, par, 11, 1'520'000, 150'000, 90'000), 9'000 - 3'600);
    // 18 % of the 600,000 above the limit is 108,000, far more than this month's 9,000, but no
    // more than the 90,000 already granted can be taken back.
    EXPECT_EQ(adojov_2000(rules, par, 11, 2'100'000, 200'000, 90'000), -90'000);
    // This overload settles a whole year: twelve times each monthly maximum, less 18 % of the
    // 100,000 above the lower limit.
    EXPECT_EQ(adojov_2000(rules, par, 1'100'000), 108'000 + 28'080 - 18'000);

    // Ends the first period in August, so from September the 9,000 credit stops and only the
    // additional 2,340 is granted.
    par.par_tbdat = 8;
    Books twoPeriods(2002);
    twoPeriods.setBands({{1'200'000, 20}, {9'999'999, 40}});
    EXPECT_EQ(adojov_2000(twoPeriods.rules(), par, 8, 900'000, 80'000, 0), 9'000);
    EXPECT_EQ(adojov_2000(twoPeriods.rules(), par, 9, 900'000, 80'000, 0), 2'340);

    Books older(2001);
    older.setBands({{1'200'000, 20}, {9'999'999, 40}});
    // September is past par_tbdat, so nothing new is granted and 18 % of the 50,000 above
    // 1,200,000 is taken back; the next case stops at the 50,000 granted before.
    EXPECT_EQ(adojov_2000(older.rules(), par, 9, 1'250'000, 80'000, 50'000), -9'000);
    EXPECT_EQ(adojov_2000(older.rules(), par, 9, 1'800'000, 80'000, 50'000), -50'000);
}

TEST(TaxCredit, SupplementOfTheTaxBase)
{
    Zanparm par;
    par.par_tb1 = 27;
    par.par_kifad = 16;
    // In 2011 the whole base grows by 27 %. In 2012 only the part above 202,000 does: 27 % of
    // 100,000 adds 27,000. With a yearBase of 2,172,000 the month brings the year to 2,474,000, so
    // just the 50,000 above 2,424,000 is raised, adding 13,500.
    const struct {
        int year;
        SupplementTerms terms;
        int base;
    } cases[] = {
        {2009, {}, 302'000},
        {2011, {.method = 4}, 383'540},
        {2012, {}, 329'000},
        {2012, {.method = 6, .limit = 0}, 329'000},
        {2012, {.method = 7, .limit = 102'000}, 356'000},
        {2012, {.method = 4}, 302'000},
        {2012, {.method = 4, .monthTax = 49'921}, 312'010},
        {2012, {.method = 4, .yearBase = 2'172'000}, 315'500},
        {2012, {.method = 4, .yearBase = 2'424'001}, 383'540},
        {2013, {}, 302'000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(szuper_brutto(par, c.year, 302'000, c.terms), c.base) << c.year << " " << c.terms.method;
}

TEST(TaxAllowances, ValidThroughTheMonthOfExpiry)
{
    Books books;
    Zanparm par;
    par.par_atlber = 656'785;
    // -1 means no allowance, which keeps it apart from an amount of 0.
    EXPECT_EQ(am25limit(books.db, par, someone, {2025, 3}), -1);
    books.add<Berado>([](auto& row) {
        row.zan11 = someone;
        row.ado12 = TaxAllowance::Under25;
        row.ado15 = {2025, 3, 31};
    });
    EXPECT_EQ(am25limit(books.db, par, someone, {2025, 3}), 656'785)
        << "without an amount, the year's average earnings";
    EXPECT_EQ(am25limit(books.db, par, someone, {2025, 4}), -1);
    // Updates every Berado row, so it has to run before the second allowance is added.
    books.db.setAll(books.db.from<Berado>(), &Berado::ado13, 300'000);
    EXPECT_EQ(am25limit(books.db, par, someone, {2025, 3}), 300'000);
    books.add<Berado>([](auto& row) {
        row.zan11 = someone;
        row.ado12 = TaxAllowance::MotherOfFour;
        // Expiry in mid-month still leaves the whole of March covered.
        row.ado15 = {2025, 3, 15};
    });
    EXPECT_TRUE(gy4anya(books.db, someone, {2025, 3}));
    EXPECT_FALSE(gy4anya(books.db, someone, {2025, 4}));
    EXPECT_FALSE(anya30kedv(books.db, someone, {2025, 3}));
    EXPECT_TRUE(gy4kedv_jogcim("ADB181"));
    EXPECT_FALSE(gy4kedv_jogcim("ADB71"));
    EXPECT_FALSE(gy4kedv_jogcim(" "));

    Alkalmazo employer;
    EXPECT_FALSE(jarkedv(employer, "21", {2020, 6}));
    employer.teszor = 3;
    EXPECT_TRUE(jarkedv(employer, "21", {2020, 6}));
    EXPECT_FALSE(jarkedv(employer, "21", {2020, 7}));
    EXPECT_FALSE(jarkedv(employer, "41", {2020, 3}));
}

TEST(OtherObligations, VouchersAndOneSumAmounts)
{
    Zanparm par;
    par.par_kifad = 15;
    par.par_tb1 = 13;
    par.par_eho2 = 25;
    par.par_majar = 3;
    // Kind E is taxed on 1.18 times the amount: 118,000 at 15 % is 17,700 and at 13 % is 15,340.
    // An unknown kind yields zeros, and egy03_valid then returns a value.
    const std::tuple<const char*, int, int> cases[] = {{"B", 15'000, 13'000}, {"E", 17'700, 15'340}, {"X", 0, 0}};
    for (const auto& [kind, tax, socialTax] : cases) {
        Beregyeb voucher;
        voucher.egy03 = kind;
        voucher.egy04 = 100'000;
        egy04_valid(voucher, par);
        EXPECT_EQ(voucher.egy05, tax);
        EXPECT_EQ(voucher.egy06, socialTax);
        EXPECT_EQ(egy03_valid(voucher).has_value(), tax == 0);
    }

    Bernap month;
    month.ho_04 = 1'000'000;
    month.ho_05 = 200'000;
    month.ho_06 = 400'000;
    month.ho_07 = 2'500;
    // Results are in rounded thousands: 1,000,000 + 2,500 gives 1,003, and a quarter of it,
    // 250,625, gives 251.
    EXPECT_EQ(cegauto(month, par), 1'003);
    EXPECT_EQ(cegauto(month, par, "par_majar"), 8);
    EXPECT_EQ(cegauto(month, par, "par_eho2"), 251);
    // The named rate selects the base: 13 % of ho_05, 25 % of ho_06, or 3 % of both together,
    // 18,000.
    EXPECT_EQ(termhoz(month, par, "par_tb1"), 26);
    EXPECT_EQ(termhoz(month, par, "par_eho2"), 100);
    EXPECT_EQ(termhoz(month, par, "par_majar"), 18);
    EXPECT_EQ(term_kot(month, "ho_05 + ho_07", expr::Variables()), 203);
    // A field that does not exist yields 0 instead of an error.
    EXPECT_EQ(term_kot(month, "ho_99", expr::Variables()), 0);
}

TEST(Currency, CashRoundingAndRates)
{
    // Cash goes to the nearest multiple of 5, with halves moving up: 12.5 becomes 15, while 17.49
    // stays at 15.
    const std::pair<Number, int> cash[] = {{12, 10}, {12.5_n, 15}, {17.49_n, 15}, {17.5_n, 20}, {-13, -15}, {-12, -10}};
    for (const auto& [amount, paid] : cash)
        EXPECT_EQ(kerekit(amount), paid) << amount;

    Books books;
    // Must run before createTable, since it checks the fallback rate of 1 when the table does not
    // exist.
    EXPECT_EQ(devarfo(books.db, "EUR"), 1) << "without the table";
    books.db.createTable(Arfolyam::rowType().table());
    // June is stored before March, so the lookup must go by date and not by insertion order: May
    // 15 finds the March rate, 400.25 + 3.
    for (const int month : {6, 3}) {
        books.add<Arfolyam>([&](auto& row) {
            row.devizanem = "EUR";
            row.arfo_datum = {2025, month, 1};
            row.arfolyam = 400.25_n + month;
        });
    }
    EXPECT_EQ(devarfo(books.db, "EUR", Date(2025, 5, 15)), 403.25_n);
    // No rate is dated on or before this day, so the fallback of 1 applies again.
    EXPECT_EQ(devarfo(books.db, "EUR", Date(2025, 2, 15)), 1);
    EXPECT_EQ(devarfo(books.db, "EUR"), 406.25_n);
}

TEST(LookupArrays, EmployerTaxRatesAndPositions)
{
    EXPECT_EQ(gakulcs(6, 2022), 15);
    // A rate outside its years reads as 0, as does index 0, so callers get a number rather than an
    // error.
    EXPECT_EQ(gakulcs(6, 2021), 0);
    EXPECT_EQ(gakulcs(2, 2019), 37);
    EXPECT_EQ(gakulcs(2, 2020), 0);
    EXPECT_EQ(gakulcs(0, 2020), 0);
    // The income tax fell to 15 % in 2016; the small business tax stayed at 16 % for one more year.
    EXPECT_EQ(gakulcs(5, 2016), 15);
    EXPECT_EQ(gakulcs(5, 2015), 16);
    EXPECT_EQ(gakulcs(3, 2016), 16);
    EXPECT_EQ(gakulcs(1, 2016), 10);
    ASSERT_EQ(gaTeszor().size(), 56u);
    // Index 31 counts from zero, so this is the 32nd of the 56 entries; an insertion or removal
    // before it would shift the code.
    EXPECT_EQ(gaTeszor()[31].code, "476203");
}

} // namespace
} // namespace zan::test
