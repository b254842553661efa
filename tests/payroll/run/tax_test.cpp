#include "payroll.h"

namespace zan::run {
namespace {

constexpr int cumulativeMethods[] = {TaxMethod::CumulativeWithCredit, TaxMethod::Cumulative,
                                     TaxMethod::CumulativeBalancing};

using Amounts = std::vector<Number>;

Amounts advances(Payroll& p, int lastMonth)
{
    Amounts found;
    for (int month = 1; month <= lastMonth; ++month)
        found.push_back(p.pay(month).blt19);
    return found;
}

void addOtherSourceIncome(Payroll& p, const char* month, const Number& amount)
{
    Beralk row;
    row.all11 = p.id;
    row.ho_00 = month;
    row.ho_09 = amount;
    p.db().insert(row);
}

// 400,000 less 230,235 of allowances leaves 169,765 a month, whose tax is 25,464.75.
TEST(CumulativeMethods, RememberTheWagesAndAllowancesOfEarlierMonths)
{
    for (int year : {2021, 2025}) {
        for (int method : cumulativeMethods) {
            SCOPED_TRACE(testing::Message() << year << ", method " << method);
            Payroll p(year);
            p.set(&Zantovar::zan132, method);
            p.relief(TaxAllowance::Family, 100'000);
            p.relief(TaxAllowance::FirstMarriage, 33'335);
            p.relief(TaxAllowance::Disability, 96'900);
            const int third = method == TaxMethod::CumulativeBalancing ? 25'465 : 25'464;
            EXPECT_EQ(advances(p, 3), (Amounts{25'465, 25'465, third}));
        }
    }
}

TEST(CumulativeMethods, DoNotTaxTheExemptMonthsAfterTheAllowanceEnds)
{
    for (int kind : {TaxAllowance::MotherOfFour, TaxAllowance::Under25, TaxAllowance::MotherUnder30}) {
        Payroll p;
        p.set(&Zantovar::zan132, TaxMethod::Cumulative);
        p.relief(kind, 0, [](Berado& row) { row.ado15 = Date(2025, 2, 28); });
        EXPECT_EQ(advances(p, 4), (Amounts{0, 0, 60'000, 60'000})) << kind;

        p.db().removeAll(p.db().from<Berado>());
        p.pay(2);
        const Berall february = p.totals(2);
        EXPECT_EQ(february.ho_24 + february.ho_29 + february.ho_30, 0) << kind;
    }
}

TEST(CumulativeMethods, BalancingSpreadsABonusOverTheMonthsLeft)
{
    Payroll p;
    p.set(&Zantovar::zan132, TaxMethod::CumulativeBalancing);
    p.item(2, title::bonus, 110'000);
    EXPECT_EQ(advances(p, 3), (Amounts{60'000, 61'500, 61'500}));
    EXPECT_EQ(p.page.number, 4);
    EXPECT_EQ(p.page.hatra, 10);
    EXPECT_EQ(p.page.osszber, 910'000);
    EXPECT_EQ(p.page.alapj, 4'910'000);
    EXPECT_EQ(p.page.evicsokk, 121'500);
}

TEST(CumulativeMethods, CountThePreviousEmployerAndTheItemsOwnAdvance)
{
    Payroll p;
    p.set(&Zantovar::zan132, TaxMethod::Cumulative);
    p.certificate([](Adolap& sheet) {
        sheet.adh011 = 1'000'000;
        sheet.adh11 = 140'000;
    });
    EXPECT_EQ(p.pay(6).blt19, 70'000);
    p.item(7, title::bonus, 1'000, [](Zanber& item) { item.ber20 = 99'000; });
    EXPECT_EQ(p.pay(7).blt19, 99'000);
}

TEST(CumulativeMethods, WithMuchIncomeElsewhereEachMonthIsTaxedByItself)
{
    Payroll p;
    p.set(&Zantovar::zan132, TaxMethod::Cumulative);
    addOtherSourceIncome(p, "01", 3'000'000);
    EXPECT_EQ(advances(p, 3), (Amounts{60'000, 60'000, 60'000}));
}

// The base is raised by 27 % of what the year brings above 2,424,000.
TEST(CumulativeMethods, In2012TheSupplementBeginsAtAYearlyIncome)
{
    Payroll p(2012, 700'000);
    p.set(&Zantovar::zan132, TaxMethod::Cumulative);
    EXPECT_EQ(advances(p, 3), (Amounts{112'000, 112'000, 128'243}));
}

// At 200,000 a month in 2011 the year's base is 3,048,000, which leaves 109,440 of the credit of 145,200.
TEST(TaxCredit, IsBalancedOverTheYearOrGrantedUntilTheLimit)
{
    Payroll p(2011, 200'000);
    p.set(&Zantovar::zan132, TaxMethod::CumulativeBalancing);
    const Berlist payslip = p.pay(1);
    EXPECT_EQ(slotsOf(payslip, SlotGroup::Reliefs), (Slots{{TaxAllowance::Employee, 9'120}}));
    EXPECT_EQ(payslip.blt19, 40'640 - 9'120);

    p.set(&Zantovar::zan132, TaxMethod::CumulativeWithCredit);
    EXPECT_EQ(advances(p, 2), (Amounts{28'540, 28'540}));
    p.item(3, title::bonus, 5'000'000);
    p.pay(3);
    EXPECT_EQ(p.totals(3).ho_15, -24'200);
}

TEST(MonthlyMethods, NonRegularPayIsTaxedInTheBandsOfTheYear)
{
    Payroll p(2008, 100'000);
    p.item(9, title::bonus, 600'000); // 500,000 of it still fits the 18 % band.
    EXPECT_EQ(p.pay(9).blt19, 18'000 + 90'000 + 36'000);
    EXPECT_EQ((Amounts{p.page.alap1, p.page.alapb, p.page.szjo0, p.page.szjo3}),
              (Amounts{1'200'000, 1'800'000, 18'000, 126'000}));
}

TEST(MonthlyMethods, APensionPushedTheWageIntoTheHigherBand)
{
    Payroll p(2008, 100'000);
    p.set(&Zantovar::zan128, 100'000);
    EXPECT_EQ(p.pay(9).blt19, 46'500 - 18'000);
    EXPECT_EQ(p.totals(9).ho_10, 100'000);
}

// 15 % of 487,330 is 73,099.5. A month of regular pay is taxed by the monthly bands, rounded; with a bonus the month
// takes a twelfth of the regular year's tax, whose fraction is dropped, and the whole tax of the bonus.
TEST(MonthlyMethods, AHalfForintOfTheRegularPayIsDroppedOnlyInAMonthWithABonus)
{
    struct Case {
        int method;
        Number bonus;
        Number advance;
    };
    const Case cases[] = {
        {TaxMethod::Monthly, 0, 73'100},
        {TaxMethod::Monthly, 100'000, 73'099 + 15'000},
        {TaxMethod::MonthlyWithCredit, 0, 73'100},
        {TaxMethod::MonthlyWithCredit, 100'000, 73'099 + 15'000},
        {TaxMethod::OwnSupplementLimit, 100'000, 88'100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << c.method << ", bonus " << c.bonus.toInt());
        Payroll p(2025, 554'000);
        p.set(&Zantovar::zan132, c.method);
        p.relief(TaxAllowance::Family, 66'670);
        if (!c.bonus.isZero())
            p.item(11, title::bonus, c.bonus);
        const Berlist payslip = p.pay(11);
        EXPECT_EQ(payslip.blt18, 487'330 + c.bonus);
        EXPECT_EQ(payslip.blt19, c.advance);
    }
}

// A pension of 100,000 a month counts into the year of a month taxed as a year, 1,200,000 for a pension of an earlier
// year, 1,000,000 for one begun in March, and its tax comes off again: of 100,000 and a bonus of 200,000 in September
// 2008 a twelfth of 558,000 and the 72,000 that the bonus adds, less 18,000; of a month without a bonus, a twelfth of
// 486,000 less a tenth of 180,000.
TEST(MonthlyMethods, APensionCountsInTheYearOfAMonthWithABonusOrOfThePensionsFirstYear)
{
    for (const int method : {TaxMethod::MonthlyWithCredit, TaxMethod::Monthly}) {
        for (const bool begunThisYear : {false, true}) {
            SCOPED_TRACE(testing::Message() << "method " << method << (begunThisYear ? ", begun in March" : ""));
            Payroll p(2008, 100'000);
            p.set(&Zantovar::zan132, method);
            p.set(&Zantovar::zan128, 100'000);
            if (begunThisYear)
                p.set(&Zantovar::zan129, Date(2008, 3, 1));
            else
                p.item(9, title::bonus, 200'000);
            const Berlist payslip = p.pay(9);
            EXPECT_EQ((Amounts{p.page.alap1, p.page.alapb, p.page.szjob}),
                      begunThisYear ? (Amounts{2'200'000, 2'200'000, 40'500})
                                    : (Amounts{2'400'000, 2'600'000, 118'500}));
            if (method == TaxMethod::Monthly) {
                EXPECT_EQ(payslip.blt19, begunThisYear ? 22'500 : 100'500);
            }
        }
    }
}

TEST(MonthlyMethods, IncomeFromAnotherSourceIsShownButNotPaid)
{
    Payroll p;
    p.set(&Zantovar::zan132, TaxMethod::MonthlyWithCredit);
    addOtherSourceIncome(p, "03", 50'000);
    const Berlist payslip = p.pay(3);
    EXPECT_EQ(payslip.blt16, 450'000);
    EXPECT_EQ(payslip.blt23, 266'000);
}

TEST(Reliefs, FundReliefsShareAYearlyLimitAndEndWithTheirRow)
{
    Payroll p;
    p.relief(TaxAllowance::MutualFund, 45'000);
    EXPECT_EQ(advances(p, 4), (Amounts{15'000, 15'000, 50'000, 60'000}));
    p.set(&Berado::ado15, Date(2025, 1, 31));
    EXPECT_EQ(p.pay(2).blt19, 60'000);
}

TEST(Reliefs, TheUnionFeeIsRelievedAndDeductedOnTheRegularPayOnly)
{
    Payroll p;
    p.relief(TaxAllowance::UnionFee, 0, [](Berado& row) { row.ado16 = 1; });
    p.deduction(deduction::unionFee, 0, 1);
    p.item(3, title::bonus, 100'000);
    const Berlist payslip = p.pay(3);
    EXPECT_EQ(payslip.blt18, 496'000);
    EXPECT_EQ(slotsOf(payslip, SlotGroup::Deductions), (Slots{{deduction::unionFee, 4'000}}));
}

TEST(Reliefs, AFamilyAllowanceHoldsOnlyWithinItsPeriod)
{
    Payroll p;
    p.relief(TaxAllowance::Family, 100'000, [](Berado& row) { row.ado15 = Date(2025, 6, 30); });
    p.relief(TaxAllowance::Family, 150'000, [](Berado& row) { row.ado05 = Date(2025, 7, 1); });
    EXPECT_EQ(p.pay(6).blt19, 45'000);
    EXPECT_EQ(p.pay(7).blt19, 37'500);
}

// The minimum wage of 2024 held from December 2023, but the allowance of 2023 stays a third of the year's first one.
TEST(Reliefs, ThePersonalAllowanceOfTheDisabledTakesTheMinimumWageOfTheYearsFirstDay)
{
    Payroll p(2023);
    p.relief(TaxAllowance::Disability, 0);
    EXPECT_EQ(p.pay(11).blt19, 48'400) << "15 % of 400,000 less 77,333";
    EXPECT_EQ(p.pay(12).blt19, 48'400);
}

TEST(Reliefs, Until2010TheFamilyAllowanceCameOffTheTax)
{
    Payroll p(2008, 100'000);
    p.relief(TaxAllowance::Family, 20'000);
    EXPECT_EQ(slotsOf(p.pay(9), SlotGroup::Reliefs), (Slots{{TaxAllowance::Family, 18'000}}));
    EXPECT_EQ(p.totals(9).ho_28, 2'000);
    EXPECT_EQ(p.page.szja, 0);
}

// The law limits both allowances of the young to the year's average earnings, 715,765 in 2026: a row without an amount
// exempts up to it, and the payslip's line shows what the allowance exempted, never more than the month's income. Of
// 1,000,000 in May, 15 % of the 284,235 above it is due.
TEST(Reliefs, TheAllowancesOfTheYoungExemptUpToTheYearsAverageEarnings)
{
    constexpr int under25 = TaxAllowance::Under25;
    constexpr int under30 = TaxAllowance::MotherUnder30;
    const struct {
        const char* what;
        int pay;
        std::vector<std::pair<int, int>> rows; ///< kind and amount, in stored order
        Slots lines;
        int tax;
    } cases[] = {
        {"under 25 without an amount", 1'000'000, {{under25, 0}}, {{under25, 715'765}}, 42'635},
        {"mother under 30 without an amount", 1'000'000, {{under30, 0}}, {{under30, 715'765}}, 42'635},
        {"under 25 without an amount, below it", 400'000, {{under25, 0}}, {{under25, 400'000}}, 0},
        {"under 25 up to 500,000, below it", 400'000, {{under25, 500'000}}, {{under25, 400'000}}, 0},
        {"mother under 30 up to 300,000", 1'000'000, {{under30, 300'000}}, {{under30, 300'000}}, 105'000},
        {"under 25 up to 900,000, above it", 1'000'000, {{under25, 900'000}}, {{under25, 715'765}}, 42'635},
        {"both, of one income", 1'000'000, {{under25, 0}, {under30, 0}}, {{under25, 715'765}, {under30, 284'235}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Payroll p(2026, c.pay);
        for (const auto& [kind, amount] : c.rows)
            p.relief(kind, amount);
        const Berlist payslip = p.pay(5);
        EXPECT_EQ(slotsOf(payslip, SlotGroup::Reliefs), c.lines);
        EXPECT_EQ(payslip.blt19, c.tax);
        const Berall totals = p.totals(5);
        EXPECT_EQ(std::pair(totals.ho_24, totals.ho_30),
                  std::pair(slotTotalOfCode(payslip, SlotGroup::Reliefs, under25),
                            slotTotalOfCode(payslip, SlotGroup::Reliefs, under30)));
    }
}

// What the regular pay cannot absorb of the reliefs comes off a bonus once, also where the method grants a credit: of
// 500,000 and a bonus of 500,000 in May 2026 the young pay 15 % of the 284,235 above the average earnings, and of
// 100,000 and 400,000 in 2025 a family allowance of 200,000 leaves 15 % of 300,000.
TEST(Reliefs, ReliefsAboveTheRegularPayComeOffTheBonusOnce)
{
    const struct {
        const char* what;
        int year, pay, bonus, kind, allowance, tax;
    } cases[] = {
        {"under 25", 2026, 500'000, 500'000, TaxAllowance::Under25, 0, 42'635},
        {"family", 2025, 100'000, 400'000, TaxAllowance::Family, 200'000, 45'000},
    };
    for (const auto& c : cases) {
        for (const int method : {TaxMethod::MonthlyWithCredit, TaxMethod::Monthly}) {
            SCOPED_TRACE(testing::Message() << c.what << ", method " << method);
            Payroll p(c.year, c.pay);
            p.set(&Zantovar::zan132, method);
            p.relief(c.kind, c.allowance);
            p.item(5, title::bonus, c.bonus);
            EXPECT_EQ(p.pay(5).blt19, c.tax);
        }
    }
}

TEST(Reliefs, TheEmployeeAllowanceOf1995IsLostWithOneHighMonth)
{
    Payroll p(1995, 50'000);
    p.set(&Zantovar::zan132, TaxMethod::MonthlyWithCredit);
    p.relief(TaxAllowance::Employee, 0);
    // 18 % of 49,250, less a quarter of the pension contribution of 4,750, less 600.
    EXPECT_EQ(advances(p, 2), (Amounts{7'077, 7'077}));
    p.item(3, title::bonus, 600'000);
    EXPECT_EQ(slotsOf(p.pay(3), SlotGroup::Reliefs).front(), (Slot{TaxAllowance::Employee, -1'200}));
}

} // namespace
} // namespace zan::run
