/*
 * Checks the settlement of fees, dividends, rents and similar items paid outside the monthly
 * payslip. Each test fills a small set of books, enters items, settles a month and compares the
 * amounts written to the items and to the month's totals. Settlement runs twice inside the helper,
 * so a result that builds on its own earlier output is caught everywhere the helper is used. Many
 * rules look back at other months, at the payslip or at earlier items of the same month, so the
 * order of the entries and of the settled months is part of a test. Rates and limits come from the
 * fixture's parameters, which a test changes before it settles.
 */
#include "payroll/rules/occasional_payments.h"
#include "payroll/rules/persons.h"
#include "rows/berado.h"
#include "rows/beralk.h"
#include "rows/berall.h"
#include "rows/zanatut.h"
#include "rows/zanlevon.h"
#include "support/books.h"
#include "support/scripted_prompter.h"

namespace zan::test {
namespace {

// Codes of the titles. The first two are added by the constructor; a test that needs the third
// adds it with the tax type it is about.
constexpr int fee = 2;
constexpr int dividend = 3;
constexpr int other = 4;

/// Books with an insured fee and a dividend among the titles.
struct Payments : Books {
    explicit Payments(int year) : Books(year)
    {
        addTitle(fee, "Megbízási díj", TaxType::Aggregated, [&](Berjogcm& t) {
            t.jog16 = "ADB181";
            t.jog21 = t.jog22 = true;
            // Up to 2020 the fee bears the separate contributions, stored in ber15 and ber16; from
            // 2021 it bears the single one, stored in ber37. The flags are therefore set in
            // opposition.
            t.jog34 = year >= 2021;
            t.jog31 = t.jog32 = t.jog52 = t.jog62 = !t.jog34;
        });
        addTitle(dividend, "Osztalék", TaxType::Dividend, [](auto& t) { t.jog30 = true; });
    }

    // Without a rate the advance follows the tax bands. The fill runs last and may override what
    // was set before it; by default it is empty and must not be called.
    void pay(int month, int title, const Number& gross, const Number& rate = 0, const Fill<Zanber>& fill = {})
    {
        addPayment(id, month, title, gross, [&](Zanber& item) {
            item.ber28 = rate;
            if (fill)
                fill(item);
        });
    }

    /// Settles the month twice, since a repeated print must change nothing.
    Number settle(int month)
    {
        const Number base = megber(rules(), user, id, month);
        // Both tables are copied after the first run, so the comparison shows whether the second
        // run changed a row, even one of another month.
        const DataTable firstItems = db.read("zanber");
        const DataTable firstTotals = db.read("beralk");
        EXPECT_EQ(megber(rules(), user, id, month), base);
        EXPECT_EQ(db.read("zanber").rows, firstItems.rows);
        EXPECT_EQ(db.read("beralk").rows, firstTotals.rows);

        // The settlement writes to the tables, not to objects held here, so the items and the
        // totals are read again.
        items = itemsOf(db, id, month);
        // The row is chosen by its month alone, so a set of books should have the totals of one
        // person. value() fails if the settlement wrote no row.
        totals = db.from<Beralk>().where(&Beralk::ho_00, Month(0, month).text()).first().value();
        return base;
    }

    // Stands for the payee both in pay and in settle, so a test about another person has to set it
    // before the first payment.
    QString id = someone;
    ScriptedPrompter user;
    // These hold the month settled last; what is needed from them must be checked before the next
    // call of settle.
    std::vector<Zanber> items;
    Beralk totals;
};

TEST(Megber, AContractorsFee)
{
    Payments books(2025);
    books.addContractor(someone);
    // Costs of 10 % leave 180,000, the base of the advance of 15 % (27,000), of the single
    // contribution of 18.5 % (33,300) and of the employer's 13 % (23,400).
    books.pay(3, fee, 200'000, 15, [](auto& item) { item.ber19 = TaxAllowance::IndependentActivity; });
    // The limit is 30 % of 200,000, that is 60,000 for 30 days and 62,000 for 31. Below it the
    // item is not insured: ber17 is set and ber37 stays zero, but the advance is still due.
    books.pay(3, fee, 61'999, 15); // A forint below 30 % of the minimum wage for 31 days.
    // An item with ber21 is left out: its 5,000 appears neither in the base of 241,999 nor in the
    // gross total of 261,999.
    books.pay(3, fee, 5'000, 15, [](auto& item) { item.ber21 = true; });

    EXPECT_EQ(books.settle(3), 241'999);
    EXPECT_EQ(books.items[0].ber37, 33'300);
    EXPECT_EQ(books.items[0].ber15, 0);
    EXPECT_EQ(books.items[0].ber20, 27'000);
    EXPECT_EQ(books.items[0].ber22, 23'400);
    EXPECT_EQ(books.items[1].ber37, 0);
    EXPECT_EQ(books.items[1].ber20, 9'300);
    EXPECT_TRUE(books.items[1].ber17);
    EXPECT_FALSE(books.items[2].ber17);

    EXPECT_EQ(books.totals.ho_11, 61'999);
    EXPECT_EQ(books.totals.ho_22, 180'000);
    EXPECT_EQ(books.totals.ho_23, 36'300);
    EXPECT_EQ(books.totals.ho_24, 241'999);
    EXPECT_EQ(books.totals.ho_25, 180'000);
    EXPECT_EQ(books.totals.ho_28, 261'999);
}

TEST(Megber, AnIntellectualIncomeCountsOnceInTheAggregatedTaxBase)
{
    for (const int year : {2009, 2025}) {
        SCOPED_TRACE(year);
        Payments books(year);
        books.addContractor(someone);
        books.pay(3, fee, 100'000, 15, [](auto& item) { item.ber19 = TaxAllowance::IntellectualActivity; });
        books.settle(3);
        EXPECT_EQ(books.totals.ho_24, 90'000) << "the income after the costs of 10 %";
        // ho_22 is where the independent activity of the test above went; income found here too
        // would be counted twice.
        EXPECT_EQ(books.totals.ho_22, 0);
    }
}

TEST(Megber, AContractorsPensionContributionOfAMillionIsStored)
{
    Payments books(2019);
    books.addContractor(someone);
    books.pay(3, fee, 10'000'000, 15);
    books.settle(3);
    // The amount has seven digits, and items are read back from the table, so a field too narrow
    // for it would show.
    EXPECT_EQ(books.items[0].ber15, 1'000'000) << "10 % of the fee";
}

TEST(Megber, AnEmployeesItemKeepsItsAdvanceAndTheHandEntries)
{
    Payments books(2015);
    books.addEmployee(someone);
    // A row of totals that exists already is updated, not replaced: three of the sevens survive
    // and make 21, while ho_14 is computed anew and becomes zero.
    books.add<Beralk>([](auto& row) {
        row.all11 = someone;
        row.ho_00 = "03";
        row.ho_09 = row.ho_10 = row.ho_12 = row.ho_14 = 7;
    });
    // For an employee an advance that is already in the item is kept, although 15 % would be
    // another amount.
    books.pay(3, fee, 100'000, 15, [](auto& item) { item.ber20 = 12'345; });
    // Contributions of 10,000 and 8,500 leave 81,500 of the gross, so the stored 99,000 is cut to
    // that.
    books.pay(3, fee, 100'000, 15, [](auto& item) { item.ber20 = 99'000; });
    books.pay(3, fee, 100'000);

    books.settle(3);
    EXPECT_EQ(books.items[0].ber15, 10'000);
    EXPECT_EQ(books.items[0].ber16, 8'500);
    EXPECT_EQ(books.items[0].ber20, 12'345);
    EXPECT_EQ(books.items[0].ber22, 13'000);
    EXPECT_EQ(books.items[1].ber20, 81'500) << "no more than what is left of the gross";
    EXPECT_EQ(books.items[2].ber20, 0) << "no rate, and the income stays in the lowest band";
    EXPECT_EQ(books.totals.ho_09 + books.totals.ho_10 + books.totals.ho_12, 21);
    EXPECT_EQ(books.totals.ho_14, 0);
}

TEST(Megber, AnItemWithoutARateGoesByTheBands)
{
    Payments employee(2008);
    employee.setBands({{1'700'000, 18}, {9'999'999, 36}});
    // Twelve times 140,000 is 1,680,000, which leaves 20,000 up to the end of the first band. An
    // item of 20,000 just reaches it and bears no advance; one of 20,002 goes over it and is
    // charged.
    employee.addEmployee(someone, [](auto& e) { e.zan116 = 140'000; });
    employee.pay(1, fee, 20'000);
    employee.pay(1, fee, 20'002);
    employee.settle(1);
    EXPECT_EQ(employee.items[0].ber20, 0);
    EXPECT_EQ(employee.items[1].ber20, 7'200);

    Payments contractor(2008);
    contractor.setBands({{1'700'000, 18}, {9'999'999, 36}});
    contractor.change<Zanparm>([](auto& par) { par.par_kifad = 36; });
    contractor.change<Berjogcm>([](auto& title) { title.jog14 = "I"; });
    contractor.addContractor(someone);
    contractor.pay(1, fee, 1'000'000);
    contractor.pay(2, fee, 1'000'000);
    // January has to be settled first, because February deducts the advance stored for it.
    contractor.settle(1);
    EXPECT_EQ(contractor.items[0].ber20, 180'000);
    contractor.settle(2);
    // The two fees add up to 2,000,000: 18 % of 1,700,000 is 306,000 and 36 % of the other 300,000
    // is 108,000, together 414,000. January's 180,000 comes off.
    EXPECT_EQ(contractor.items[0].ber20, 414'000 - 180'000);
}

TEST(Megber, TwoDividendsOfAMonthShareTheYearlyCeiling)
{
    Payments books(2025); // 24 January minimum wages are 4,800,000.
    books.add<Zanparm>([](auto& par) {
        par.par_modat = {2025, 2, 1};
        // The higher wage from February must not raise the ceiling, which stays at 24 times the
        // January one.
        par.par_minber = 300'000;
        par.par_oszta = 15;
        par.par_tb1 = 13;
    });
    books.addEmployee(someone);
    books.add<Berall>([](auto& row) {
        row.all11 = someone;
        row.ho_00 = "05";
        // The payslip has already used 800,000 of the ceiling, so 4,000,000 is left for the
        // dividends.
        row.ho_26 = 800'000;
    });
    books.pay(5, dividend, 3'000'000);
    books.pay(5, dividend, 3'000'000);
    books.pay(6, dividend, 3'000'000);

    books.settle(5);
    EXPECT_EQ(books.items[0].ber16, 390'000);
    // The first dividend takes 3,000,000 of what is left and bears 13 % on all of it; the second
    // has 1,000,000 left, hence 130,000. The tax of 15 % knows no ceiling and is due on the whole
    // amount.
    EXPECT_EQ(books.items[1].ber16, 130'000);
    EXPECT_EQ(books.items[1].ber20, 450'000);
    EXPECT_EQ(books.totals.ho_19, 6'000'000);
    EXPECT_EQ(books.totals.ho_26, 4'000'000);
    books.settle(6);
    // May has used up the ceiling, so this result depends on May's totals being stored before.
    EXPECT_EQ(books.items[0].ber16, 0);
}

TEST(Megber, TheSpecialHealthContributionStopsAt450000)
{
    Payments books(2018);
    books.addContractor(someone);
    // The contribution of 14 % on this dividend, 70,000, lowers what is left in May, although
    // September is later and has not been settled.
    books.pay(9, dividend, 500'000);
    books.pay(5, dividend, 2'000'000);
    books.pay(5, dividend, 2'000'000);
    books.settle(5);
    EXPECT_EQ(books.items[0].ber16, 280'000);
    EXPECT_EQ(books.items[1].ber16, 450'000 - 70'000 - 280'000);

    Payments rent(2012);
    rent.change<Zanparm>([](auto& par) { par.par_tb1 = 0; });
    rent.addContractor(someone);
    rent.addTitle(other, "Bérleti díj", TaxType::Aggregated, [](auto& t) { t.jog30 = true; });
    for (const int month : {1, 2, 2})
        rent.pay(month, other, 1'200'000, 16);
    rent.settle(1);
    rent.settle(2);
    EXPECT_EQ(rent.items[0].ber16, 168'000);
    // Two contributions of 168,000, one from January and one from the item before, leave 114,000
    // of the yearly 450,000.
    EXPECT_EQ(rent.items[1].ber16, 450'000 - 2 * 168'000);
    EXPECT_EQ(rent.totals.ho_27, 2'400'000);
}

TEST(Megber, ThePensionCeilingCountsTheMonthsEarlierItems)
{
    Payments books(2011);
    books.change<Zanparm>([](auto& par) {
        // A daily ceiling of 10,000 over the 31 insured days gives 310,000. The first item takes
        // 200,000 of it and the second the remaining 110,000.
        par.par_maxber = 10'000;
        par.par_nyug2 = 8;
    });
    // Insured for 31 days, and a member of a private fund.
    books.addEmployee(someone, [](auto& e) { e.zan43 = {2011, 12, 1}; });
    books.addItem("LEV11", 2, "Magánnyugdíjpénztári tagdíj");
    books.add<Zanatut>([](auto& payee) {
        payee.atu11 = "1001";
        payee.atu12 = "Pénztár";
    });
    // The membership comes from three rows together: the deduction names item 2, whose text is
    // that of a private fund, and payee 1001.
    books.add<Zanlevon>([](auto& row) {
        row.zan11 = someone;
        row.lev11 = 2;
        row.lev19 = "1001";
    });
    books.pay(12, fee, 200'000, 16);
    books.pay(12, fee, 200'000, 16);

    books.settle(12);
    EXPECT_EQ(books.totals.ho_25, 310'000);
    // Of the 10 % on 110,000, 8 % goes to the fund and 2 % stays in ber15. Ignoring the first item
    // would give 16,000 and 4,000.
    EXPECT_EQ(books.items[1].ber35, 8'800);
    EXPECT_EQ(books.items[1].ber15, 2'200);
    // The advance is not limited by the ceiling: 200,000 with 13 % added is 226,000, and 16 % of
    // that is 36,160.
    EXPECT_EQ(books.items[1].ber20, 36'160) << "on the base with its supplement of 13 %";
}

TEST(Megber, ThePensionReliefSurvivesASecondRun)
{
    Payments books(2002);
    books.change<Zanparm>([](auto& par) { par.par_nyad1 = 25; });
    books.addContractor(someone);
    books.pay(4, fee, 100'000, 40);
    books.pay(4, fee, 59'999, 40); // Not insured, so no pension contribution and no relief.
    books.settle(4);
    // From the 40,000 at the rate of 40 % a relief of 2,500 is taken, 25 % of a pension
    // contribution of 10,000. A second run that started from the reduced advance would take it off
    // again and arrive at 35,000.
    EXPECT_EQ(books.items[0].ber20, 37'500);
    EXPECT_EQ(books.items[0].ber22, 13'000);
    EXPECT_EQ(books.items[1].ber15, 0);
    EXPECT_EQ(books.items[1].ber22, 0);
    EXPECT_EQ(books.totals.ho_20, 2'500);
}

TEST(Megber, UntilJune2020TheSingleContributionsTitleBearsTheSeparateOnes)
{
    Payments books(2020);
    // The title has jog34 for the whole year, and the parameters bring a single rate only with the
    // row of July. Until then the item must fall back on the separate contributions.
    books.change<Zanparm>([](auto& par) { par.par_tbjar = 0; });
    books.add<Zanparm>([](auto& par) {
        par.par_modat = {2020, 7, 1};
        par.par_tbjar = 18.5_n;
    });
    books.addTitle(other, "Tiszteletdíj", TaxType::Aggregated, [](auto& t) { t.jog34 = true; });
    books.addContractor(someone);
    books.pay(6, other, 100'000, 15);
    books.pay(7, other, 100'000, 15);

    books.settle(6);
    EXPECT_EQ(books.items[0].ber15, 10'000);
    EXPECT_EQ(books.items[0].ber16, 8'500);
    EXPECT_EQ(books.items[0].ber37, 0);
    books.settle(7);
    EXPECT_EQ(books.items[0].ber15 + books.items[0].ber16, 0);
    // The burden is 18.5 % of 100,000 in both months; what changes is the column in which it is
    // stored.
    EXPECT_EQ(books.items[0].ber37, 18'500);
}

TEST(Megber, TheCumulativeMethodOf2012GrossesUpWhatPassesTheYearlyLimit)
{
    Payments books(2012);
    books.setBands({{9'999'999, 16}});
    books.change<Zanparm>([](auto& par) { par.par_tb1 = 27; });
    books.addContractor(someone, [](auto& c) { c.alk32 = TaxMethod::Cumulative; });
    books.pay(1, fee, 2'000'000, 16);
    // Unlike the employee's item above, the stored 160,000 is replaced here, as the cumulative
    // method computes the advance itself.
    books.pay(2, fee, 1'000'000, 16, [](auto& item) { item.ber20 = 160'000; });

    books.settle(1);
    EXPECT_EQ(books.items[0].ber20, 320'000);
    books.settle(2);
    // The year's 3,000,000 passes the limit by 576,000, and 27 % of that is 155,520, added to the
    // fee of 1,000,000. The advance is 16 % of this sum, 184,883.2 before rounding.
    EXPECT_EQ(books.totals.ho_24, 1'155'520) << "27 % more on the 576,000 above the limit";
    EXPECT_EQ(books.items[0].ber20, 184'883);
}

TEST(Megber, APensionAndTheTaxCreditReduceAContractorsAdvance)
{
    Payments pensioner(2009);
    pensioner.setBands({{9'999'999, 18}});
    pensioner.addContractor(someone, [](auto& c) { c.alk23 = 50'000; });
    pensioner.pay(3, fee, 100'000);
    pensioner.settle(3);
    // Three pensions of 50,000 make 150,000, whose tax at 18 % is 27,000; three twelfths of it is
    // 6,750.
    EXPECT_EQ(pensioner.items[0].ber20, 18'000 - 6'750) << "three twelfths of the tax of three pensions";
    EXPECT_EQ(pensioner.totals.ho_10, 50'000);

    Payments credited(2008);
    credited.setBands({{9'999'999, 18}});
    credited.change<Zanparm>([](auto& par) {
        // 18 % of the first fee would be a credit of 18,000, but par_maxjov limits it to 11,340
        // for the month, not for the item.
        par.par_kifad = par.par_adojov = 18;
        par.par_maxjov = 11'340;
    });
    credited.change<Berjogcm>([](auto& title) { title.jog14 = "I"; });
    credited.addContractor(someone, [](auto& c) { c.alk32 = TaxMethod::CumulativeWithCredit; });
    credited.pay(1, fee, 100'000);
    credited.pay(1, fee, 50'000);
    credited.settle(1);
    EXPECT_EQ(credited.items[0].ber20, 18'000 - 11'340);
    EXPECT_EQ(credited.items[1].ber20, 9'000) << "the month's credit is used up";
    EXPECT_EQ(credited.totals.ho_15, 11'340);
}

TEST(Megber, RentTaxedApartBearsTheHealthContributionAboveAMillion)
{
    Payments books(2010);
    books.change<Zanparm>([](auto& par) { par.par_ingat = 25; });
    books.addContractor(someone);
    books.addTitle(other, "Bérleti díj", TaxType::RealEstate);
    // Exactly a million is still free of the health contribution, so all of the next rent lies
    // above it: 14 % of 200,000 is 28,000.
    books.pay(1, other, 1'000'000);
    books.pay(2, other, 200'000);

    books.settle(1);
    EXPECT_EQ(books.items[0].ber20, 250'000);
    EXPECT_EQ(books.items[0].ber16, 0);
    books.settle(2);
    EXPECT_EQ(books.items[0].ber16, 28'000);
}

TEST(Megber, ExemptPersons)
{
    Payments mother(2020);
    mother.addEmployee(someone);
    mother.add<Berado>([](auto& row) {
        row.zan11 = someone;
        row.ado12 = TaxAllowance::MotherOfFour;
    });
    // The advance entered beforehand would be kept for an ordinary employee; the exemption has to
    // clear it.
    mother.pay(1, fee, 100'000, 15, [](auto& item) { item.ber20 = 15'000; });
    EXPECT_EQ(megb_szja(mother.rules(), mother.db.from<Zanparm>().all()[0], 1, itemsOf(mother.db, someone, 1)[0]), 0);
    mother.settle(1);
    EXPECT_EQ(mother.items[0].ber20, 0);
    EXPECT_EQ(mother.totals.ho_29, 100'000);

    Payments young(2022);
    // This person was born on 30 June 1997 and turns 25 at the end of June 2022.
    young.id = "1970630";
    young.addContractor(young.id);
    // The allowance covers titles by their jog16, so the fee has to be given one that is included.
    young.change<Berjogcm>([](auto& title) { title.jog16 = "ADH011"; });
    for (const int month : {6, 7})
        young.pay(month, fee, 100'000, 15, [](auto& item) { item.ber19 = TaxAllowance::Under25; });
    young.settle(6);
    EXPECT_EQ(young.items[0].ber20, 0) << "the month of the 25th birthday is the allowance's last";
    EXPECT_EQ(young.totals.ho_08, 100'000);
    young.settle(7);
    EXPECT_EQ(young.items[0].ber20, 15'000);
    // Without a limit of his own, the year's average earnings of 500,000 limit what his marked items exempt.
    young.pay(5, fee, 600'000, 15, [](auto& item) { item.ber19 = TaxAllowance::Under25; });
    young.settle(5);
    EXPECT_EQ(std::tuple(young.items[0].ber20, young.totals.ho_08), std::tuple(15'000, 500'000));

    // A monthly limit of his own now replaces the average earnings, and it applies to the items
    // below although they carry no mark. The first keeps 40,000 taxable, 6,000 at 15 %.
    young.change<Zanalk>([](auto& contractor) { contractor.alk31 = 60'000; });
    young.pay(4, fee, 100'000, 15);
    young.pay(4, fee, 50'000, 15);
    young.settle(4);
    EXPECT_EQ(young.items[0].ber20, 6'000);
    EXPECT_EQ(young.items[1].ber20, 7'500) << "the first item used up the month's limit";
    EXPECT_EQ(young.totals.ho_20, 0);
    young.addTitle(other, "Bérleti díj", TaxType::Aggregated);
    young.pay(3, other, 100'000, 15);
    young.settle(3);
    EXPECT_EQ(young.items[0].ber20, 15'000) << "no income of a title outside the allowance's return fields";
}

// The monthly limits of the allowances of the young hold for all of the month's income: the payslip's first, then the
// items in their order. The law limits both to the year's average earnings, 656,785 in 2025: a row without an amount
// exempts up to it, and one with more than it no further.
TEST(Megber, TheLimitsOfTheYoungAreSharedWithTheMonthsPayslipAndItsOtherItems)
{
    // In the first row the wage leaves 56,785 of the limit to the fee, and 15 % of the other
    // 43,215 is 6,482. With two fees the first takes 400,000, so 143,215 of the second is taxed,
    // which makes 21,482.
    const struct {
        const char* what;
        int kind, limit;
        // The stored exemption can exceed the wage, as in the first row. The limit is used up by
        // the wage itself: counting 656,785 would leave nothing for the fee and tax it at 15,000.
        int wage, exemptOfWage; ///< as the payroll stores them
        std::vector<int> items, taxes;
    } cases[] = {
        {"under 25, beside a wage", TaxAllowance::Under25, 656'785, 600'000, 656'785, {100'000}, {6'482}},
        {"under 25, two fees", TaxAllowance::Under25, 656'785, 0, 0, {400'000, 400'000}, {0, 21'482}},
        {"under 25, wage above it", TaxAllowance::Under25, 656'785, 700'000, 656'785, {100'000}, {15'000}},
        {"mother under 30, beside a wage", TaxAllowance::MotherUnder30, 300'000, 250'000, 300'000, {100'000}, {7'500}},
        {"under 25 without an amount", TaxAllowance::Under25, 0, 600'000, 600'000, {100'000}, {6'482}},
        {"under 25 without an amount, two fees", TaxAllowance::Under25, 0, 0, 0, {400'000, 400'000}, {0, 21'482}},
        {"under 25 above the average", TaxAllowance::Under25, 900'000, 0, 0, {800'000}, {21'482}},
        {"mother under 30 without an amount", TaxAllowance::MotherUnder30, 0, 600'000, 600'000, {100'000}, {6'482}},
        {"mother under 30 above the average", TaxAllowance::MotherUnder30, 900'000, 0, 0, {800'000}, {21'482}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Payments young(2025);
        young.change<Zanparm>([](auto& par) { par.par_atlber = 656'785; });
        // Born in June 2003, she is 22 in the month settled, so the same person fits both
        // allowances.
        young.id = "2030615";
        young.addEmployee(young.id);
        young.add<Berado>([&](auto& row) {
            row.zan11 = young.id;
            row.ado12 = c.kind;
            row.ado13 = c.limit;
            row.ado15 = {2028, 6, 30};
        });
        young.add<Berall>([&](auto& row) {
            row.all11 = young.id;
            row.ho_00 = "06";
            row.ho_13 = c.wage;
            (c.kind == TaxAllowance::Under25 ? row.ho_24 : row.ho_30) = c.exemptOfWage;
        });
        // The mark of the young stands for an intellectual activity too, whose costs the bonus here has not.
        const int mark = c.kind == TaxAllowance::MotherUnder30 ? c.kind : TaxAllowance::None;
        for (const int gross : c.items)
            young.pay(6, fee, gross, 15, [&](auto& item) { item.ber19 = mark; });
        young.settle(6);
        std::vector<int> taxes;
        for (const Zanber& item : young.items)
            taxes.push_back(item.ber20.toInt());
        EXPECT_EQ(taxes, c.taxes);
    }
}

TEST(Megber, TheUnder25ExemptionHoldsThroughTheBirthdayMonthWhateverItsDay)
{
    // The allowance goes by whole months: a birthday on 1 June still exempts all of June, and one
    // on 31 December leaves nothing for the January after it.
    const struct {
        const char* id;
        int month;
        int tax;
    } cases[] = {
        {"3000601", 6, 0}, // 25 on the 1st of June
        {"3000601", 7, 15'000},
        {"3001231", 12, 0},     // on the last day of the year
        {"1991231", 1, 15'000}, // 25 on 31 December of the year before
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << ' ' << c.month);
        Payments young(2025);
        young.id = c.id;
        young.addContractor(young.id);
        young.change<Berjogcm>([](auto& title) { title.jog16 = "ADH011"; });
        young.pay(c.month, fee, 100'000, 15, [](auto& item) { item.ber19 = TaxAllowance::Under25; });
        young.settle(c.month);
        EXPECT_EQ(young.items[0].ber20, c.tax);
    }
}

TEST(Megber, AMotherUnder30IsExemptWithinHerAllowance)
{
    // The marked items are 100,000 and 50,000. A limit of 120,000 leaves 30,000 of the second
    // taxable, 4,500 at 15 %; one of 60,000 leaves 40,000 of the first and the whole second, 6,000
    // and 7,500.
    const struct {
        int limit, average;
        std::vector<int> taxes;
        int exempt;
    } cases[] = {
        {0, 500'000, {0, 0}, 150'000},
        {0, 120'000, {0, 4'500}, 120'000}, // without an amount, up to the year's average earnings
        {60'000, 500'000, {6'000, 7'500}, 60'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.limit << ' ' << c.average);
        Payments mother(2023);
        mother.change<Zanparm>([&](auto& par) { par.par_atlber = c.average; });
        mother.id = "2950315";
        mother.addEmployee(mother.id);
        mother.add<Berado>([&](auto& row) {
            row.zan11 = mother.id;
            row.ado12 = TaxAllowance::MotherUnder30;
            row.ado13 = c.limit;
            row.ado15 = {2025, 3, 31};
        });
        const auto marked = [](Zanber& item) { item.ber19 = TaxAllowance::MotherUnder30; };
        mother.pay(3, fee, 100'000, 15, marked);
        mother.pay(3, fee, 50'000, 15, marked);
        mother.pay(3, fee, 20'000, 15);
        const Rulebook& rules = mother.rules();
        const std::vector<Zanber> items = itemsOf(mother.db, mother.id, 3);
        // The estimate looks at the mark and not at the limit: it is zero in the third case too,
        // where the settlement then finds 6,000.
        EXPECT_EQ(megb_szja(rules, rules.parameters(3), 3, items[0]), 0);
        EXPECT_EQ(megb_szja(rules, rules.parameters(3), 3, items[2]), 3'000) << "an item without the mark is taxed";

        mother.settle(3);
        EXPECT_EQ((std::vector{mother.items[0].ber20, mother.items[1].ber20, mother.items[2].ber20}),
                  (std::vector<Number>{c.taxes[0], c.taxes[1], 3'000}));
        EXPECT_EQ(mother.totals.ho_08, c.exempt);
        EXPECT_EQ(mother.totals.ho_11, 20'000) << "the marked items are no taxable income";
        EXPECT_EQ(mother.totals.ho_23, c.taxes[0] + c.taxes[1] + 3'000);
    }

    Payments before(2022);
    before.addEmployee(someone);
    before.add<Berado>([](auto& row) {
        row.zan11 = someone;
        row.ado12 = TaxAllowance::MotherUnder30;
    });
    before.pay(3, fee, 100'000, 15, [](Zanber& item) { item.ber19 = TaxAllowance::MotherUnder30; });
    before.settle(3);
    EXPECT_EQ(before.items[0].ber20, 15'000) << "the allowance began in 2023";
}

TEST(Megber, SeparatelyTaxedTypes)
{
    // The estimate is what megb_szja gives for the item as entered. It can differ from the settled
    // tax: for the dividend it is 15 % of the full 100,000, while the settlement first takes off
    // the free part of 30,000 from jog44 and taxes 70,000. For Ekho it is zero.
    const struct {
        int type;
        int treatment;
        int tax, pension, health, employer, estimate;
    } cases[] = {
        {TaxType::TaxFree, TaxAllowance::None, 0, 0, 0, 0, 0},
        {TaxType::Securities, TaxAllowance::None, 15'000, 0, 0, 13'000, 15'000},
        {TaxType::Securities, TaxAllowance::TaxFree, 0, 0, 0, 0, 0},
        {TaxType::Dividend, TaxAllowance::TaxFreePart, 10'500, 0, 0, 9'100, 15'000},
        {TaxType::FringeBenefit, TaxAllowance::None, 0, 0, 0, 0, 0},
        {TaxType::TransportPerDiem, TaxAllowance::None, 17'850, 0, 0, 13'000, 17'850},
        {TaxType::Ekho, TaxAllowance::None, 9'500, 3'900, 1'600, 19'500, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Payments books(2019);
        // This rate is what the employer bears on Ekho, 19,500 on 100,000. The payee's three
        // parts, 9.5 %, 3.9 % and 1.6 %, add up to 15 %.
        books.change<Zanparm>([](auto& par) { par.par_kozte = 19.5_n; });
        books.addContractor(someone);
        books.addTitle(other, "Egyéb", c.type, [](auto& t) {
            t.jog22 = true;
            t.jog43 = 50;
            t.jog44 = 30'000;
        });
        books.pay(1, other, 100'000, 0, [&](auto& item) { item.ber19 = c.treatment; });
        const Rulebook& rules = books.rules();
        EXPECT_EQ(megb_szja(rules, rules.parameters(1), 1, itemsOf(books.db, someone, 1)[0]), c.estimate);

        books.settle(1);
        EXPECT_EQ(books.items[0].ber20, c.tax);
        EXPECT_EQ(books.items[0].ber15, c.pension);
        EXPECT_EQ(books.items[0].ber16, c.health);
        EXPECT_EQ(books.items[0].ber22, c.employer);
    }
}

TEST(Megber, SpecialTaxAndGarnishmentShareAColumn)
{
    Payments marked(2009);
    marked.addContractor(someone, [](auto& c) { c.alk36 = true; });
    marked.pay(1, fee, 100'000, 18);
    marked.settle(1);
    // The special tax is 4 % of the fee. It goes to the same column as the garnishment below, so
    // ber36 does not tell by itself which of the two it holds.
    EXPECT_EQ(marked.items[0].ber36, 4'000);

    Payments garnished(2022);
    garnished.company().setSwitches({.salmuz = true});
    garnished.addEmployee(someone);
    garnished.addItem("LEV11", 2, "Letiltás");
    garnished.add<Zanlevon>([](auto& row) {
        row.zan11 = someone;
        row.lev11 = 2;
        // Although 50 is entered, 33 % is withheld; half of the 66,500 would be 33,250. The net is
        // what remains of 100,000 after 15,000 of tax and 18,500 of contribution.
        row.lev16 = 50;
    });
    garnished.pay(1, fee, 100'000, 15);
    garnished.settle(1);
    EXPECT_EQ(garnished.items[0].ber36, 21'945); // 33 % of 66,500
}

TEST(Megber, WithoutParametersItSaysSoAndWritesNothing)
{
    Payments books(2025);
    books.db.eraseAll(books.db.from<Zanparm>());
    books.pay(3, fee, 100'000, 15);
    // The helper settle cannot be used here, as it reads a row of totals that must not come into
    // being. A base of zero alone could also mean a month without items, so the message is checked
    // as well.
    EXPECT_EQ(megber(books.rules(), books.user, someone, 3), 0);
    EXPECT_EQ(books.user.lastText(), "1. havi paraméter betöltési hiba,\nszámfejtés nem végezhető!");
    EXPECT_FALSE(books.db.from<Beralk>().exists());
}

} // namespace
} // namespace zan::test
