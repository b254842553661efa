/*
 * Pays whole months and compares the payslips with figures exact to the forint. Each row of the
 * case table gives a month, a pay and a function that prepares the employee; the first test builds
 * a new Payroll from the row, lets that function change it, pays the month and then reads the
 * payslip. The second test puts awkward amounts through a range of taxing methods in fourteen
 * years, keeping one Payroll for all the methods of a year.
 */
#include "payroll.h"

namespace zan::run {
namespace {

void asItIs(Payroll&) {}

// The days are booked in April, so a row that uses this must pay April; the sick-leave and bonus
// helpers are tied to March in the same way.
void withLeave(Payroll& p)
{
    p.daysOff(4, &Berlist::blt32, 2);
}

// March 2025 has 21 working days, 11 of them from the 17th on, so 420,000 / 21 * 11 gives the
// gross of 220,000.
void entersOn17th(Payroll& p)
{
    p.employee([](Zantovar& e) { e.zan43 = Date(2025, 3, 17); });
}

void leavesOn14th(Payroll& p)
{
    p.employee([](Zantovar& e) { e.zan44 = Date(2025, 3, 14); });
}

// The row's pay becomes an hourly rate: 168 hours at 2,000 give the gross of 336,000, and the
// 352,000 set below does not enter it.
void byTheHour(Payroll& p)
{
    p.set(&Zantovar::zan134, PayForm::Hourly);
    p.set(&Zantovar::zan63, 352'000);
}

// The five days are entered both as a day count and on the item. Sixteen worked days at 20,000
// make 320,000, and the item adds 70 % of five days, 70,000, for a gross of 390,000.
void sickForAWeek(Payroll& p)
{
    p.daysOff(3, &Berlist::blt33, 5);
    p.item(3, title::sickLeave, 70'000, [](Zanber& item) { item.ber29 = 5; });
}

void withBonus(Payroll& p)
{
    p.item(3, title::bonus, 100'000);
}

void commutes(Payroll& p)
{
    p.allowance(title::travelAllowance, 12'340);
}

// Kind and amount are template arguments so that each instance is a plain function that fits
// Case::prepare, which cannot hold a capturing lambda. What a family allowance is worth beyond the
// tax lowers the contributions: 15 % of 660,000 is 99,000, of which 60,000 clears the tax and
// 39,000 takes the contributions from 74,000 to 35,000.
template <int kind, int amount>
void claims(Payroll& p)
{
    p.relief(kind, amount, [](Berado& row) { row.ado14 = true; });
}

// The exemption already clears the tax, so the 30,000 that the family allowance is worth comes
// wholly off the contributions: 74,000 becomes 44,000.
void motherOfFour(Payroll& p)
{
    claims<TaxAllowance::MotherOfFour, 0>(p);
    claims<TaxAllowance::Family, 200'000>(p);
}

void newlywedAndDisabled(Payroll& p)
{
    p.relief(TaxAllowance::FirstMarriage, 33'335);
    p.relief(TaxAllowance::Disability, 0);
}

// Contributions follow the 290,800 and not the pay: 18.5 % of it is 53,798. The net loses only
// 18.5 % of the 100,000 paid, so in this row gross less tax less contributions is not the net.
void member(Payroll& p)
{
    p.employee([](Zantovar& e) {
        e.zan46 = install::quality::companyMember;
        e.zan63 = 290'800;
        e.zan123 = true;
        e.zan133 = title::memberIncome;
    });
}

void pensioner(Payroll& p)
{
    p.set(&Zantovar::zan125, true);
    p.set(&Zantovar::zan133, title::pensionerBasePay);
}

void pensionerOnBasePay(Payroll& p)
{
    p.set(&Zantovar::zan125, true);
}

// The 33 % is taken of what tax and contributions leave: 87,780 of 266,000, so 178,220 is paid
// out.
void garnished(Payroll& p)
{
    p.deduction(deduction::garnishment, 0, 33);
}

void withoutTitle(Payroll& p)
{
    p.set(&Zantovar::zan133, 0);
}

template <int method>
void taxedBy(Payroll& p)
{
    p.set(&Zantovar::zan132, method);
}

struct Case {
    const char* what;
    Month month;
    int pay;
    void (*prepare)(Payroll&);
    int gross;
    int tax;
    int contributions;
    int net;
    int employer;
};

constexpr auto withCredit = taxedBy<TaxMethod::MonthlyWithCredit>;
constexpr auto twoChildren = claims<TaxAllowance::Family, 133'340>;
constexpr auto threeChildren = claims<TaxAllowance::Family, 660'000>;
constexpr auto under25 = claims<TaxAllowance::Under25, 656'785>;
constexpr auto under25WithoutAmount = claims<TaxAllowance::Under25, 0>;
constexpr auto motherUnder30 = claims<TaxAllowance::MotherUnder30, 0>;

// clang-format off
const Case cases[] = {
    // what                   month       pay      preparation          gross    tax     contrib. net      employer
    {"minimum wage of 2026",  {2026, 1},  322'800, asItIs,              322'800, 48'420, 59'718,  214'662, 41'964},
    {"minimum wage",          {2025, 3},  290'800, asItIs,              290'800, 43'620, 53'798,  193'382, 37'804},
    {"guaranteed minimum",    {2025, 3},  348'800, asItIs,              348'800, 52'320, 64'528,  231'952, 45'344},
    {"leave at Easter",       {2025, 4},  500'000, withLeave,           500'000, 75'000, 92'500,  332'500, 65'000},
    {"11 of 21 days",         {2025, 3},  420'000, entersOn17th,        220'000, 33'000, 40'700,  146'300, 28'600},
    {"10 of 21 days",         {2025, 3},  420'000, leavesOn14th,        200'000, 30'000, 37'000,  133'000, 26'000},
    {"168 hours",             {2025, 3},  2'000,   byTheHour,           336'000, 50'400, 62'160,  223'440, 43'680},
    {"sick leave at 70 %",    {2025, 3},  420'000, sickForAWeek,        390'000, 58'500, 72'150,  259'350, 50'700},
    {"bonus",                 {2025, 3},  400'000, withBonus,           500'000, 75'000, 92'500,  332'500, 65'000},
    {"tax-free allowance",    {2025, 3},  400'000, commutes,            400'000, 60'000, 74'000,  278'340, 52'000},
    {"two children",          {2025, 3},  400'000, twoChildren,         400'000, 39'999, 74'000,  286'001, 52'000},
    {"three children",        {2025, 3},  400'000, threeChildren,       400'000, 0,      35'000,  365'000, 52'000},
    {"under 25, over limit",  {2025, 3},  700'000, under25,             700'000, 6'482,  129'500, 564'018, 91'000},
    {"under 25, no amount",   {2025, 3},  400'000, under25WithoutAmount,400'000, 0,      74'000,  326'000, 52'000},
    {"under 25 above average",{2026, 5},  1000000, under25WithoutAmount,1000000, 42'635, 185'000, 772'365, 130'000},
    {"mother under 30",       {2025, 3},  400'000, motherUnder30,       400'000, 0,      74'000,  326'000, 52'000},
    {"mother of four",        {2025, 3},  400'000, motherOfFour,        400'000, 0,      44'000,  356'000, 52'000},
    {"newlywed, disabled",    {2025, 3},  400'000, newlywedAndDisabled, 400'000, 40'460, 74'000,  285'540, 52'000},
    {"member below minimum",  {2025, 3},  100'000, member,              100'000, 15'000, 53'798,  66'500,  42'530},
    {"pensioner",             {2025, 4},  400'000, pensioner,           400'000, 60'000, 0,       340'000, 0},
    {"pensioner on base pay", {2026, 11}, 380'000, pensionerOnBasePay,  380'000, 57'000, 0,       323'000, 0},
    {"a third garnished",     {2025, 3},  400'000, garnished,           400'000, 60'000, 74'000,  178'220, 52'000},
    {"no base-pay title",     {2025, 3},  400'000, withoutTitle,        400'000, 60'000, 74'000,  266'000, 52'000},
    {"flat rate",             {2025, 3},  400'000, taxedBy<7>,          400'000, 60'000, 74'000,  266'000, 52'000},
    {"no advance",            {2025, 3},  400'000, taxedBy<8>,          400'000, 0,      74'000,  326'000, 52'000},
    {"single contribution",   {2020, 9},  300'000, asItIs,              300'000, 45'000, 55'500,  199'500, 46'500},
    {"before it began",       {2020, 2},  300'000, asItIs,              300'000, 45'000, 55'500,  199'500, 52'500},
    {"half a forint",         {2019, 9},  163'860, asItIs,              163'860, 24'579, 30'314,  108'967, 28'676},
    {"three children",        {2015, 9},  300'000, threeChildren,       300'000, 0,      4'500,   295'500, 81'000},
    {"base raised over 202k", {2012, 9},  300'000, asItIs,              300'000, 52'234, 55'500,  192'266, 81'000},
    {"base raised by 27 %",   {2011, 9},  100'000, withCredit,          100'000, 8'220,  17'500,  74'280,  27'000},
    {"tax credit",            {2008, 9},  100'000, withCredit,          100'000, 6'660,  17'000,  76'340,  29'000},
    {"special tax 16,210",    {2008, 9},  1000000, asItIs,              1000000, 334500, 170'000, 479'290, 290'000},
    {"pension relief",        {1999, 9},  100'000, withCredit,          100'000, 4'285,  17'000,  78'715,  29'000},
};
// clang-format on

TEST(WholePayslips, MatchToTheForint)
{
    for (const Case& c : cases) {
        // Two rows are named "three children", so the month is needed to tell which one failed.
        SCOPED_TRACE(testing::Message() << c.month << ' ' << c.what);
        Payroll p(c.month.year(), c.pay);
        c.prepare(p);
        const Berlist payslip = p.pay(c.month.number());

        // blt21 contains the deductions too. Unless they come off first, the garnished row would
        // show its 87,780 among the contributions, 161,780 instead of 74,000.
        const Number withheld = payslip.blt21 - slotTotal(payslip, SlotGroup::Deductions);
        EXPECT_EQ(payslip.blt16, c.gross);
        EXPECT_EQ(payslip.blt19, c.tax);
        EXPECT_EQ(withheld - payslip.blt19 - payslip.blt186, c.contributions);
        EXPECT_EQ(netPay(payslip), c.net);
        EXPECT_EQ(payslip.blt26, c.employer);
    }
}

// The figures of these years are in the table above; here every rule of each year meets the others.
TEST(WholePayslips, AddUpUnderEveryMethodInEveryEra)
{
    for (int year : {1990, 1992, 1994, 1995, 1996, 1997, 1999, 2001, 2003, 2005, 2007, 2010, 2012, 2020}) {
        Payroll p(year, 123'457);
        p.set(&Zantovar::zan128, 30'001);
        p.allowance(title::shiftSupplement, 1, 7.77_n);
        for (int kind : {2, 3, 6, 7, 11})
            p.relief(kind, 1'001, [](Berado& row) { row.ado16 = 1.3_n; });
        for (int kind : {deduction::unionFee, deduction::privatePensionFund, deduction::supplementaryPensionFund})
            p.deduction(kind, 0, 1.3_n);

        // The method's number doubles as the month it is paid in, so the constants must stay
        // within 1 to 12. Months paid under earlier methods remain in the same year, so a later
        // method runs on wages that were taxed by other rules.
        for (int method = TaxMethod::MonthlyWithCredit; method <= TaxMethod::OwnSupplementLimit; ++method) {
            SCOPED_TRACE(testing::Message() << year << ", method " << method);
            p.set(&Zantovar::zan132, method);
            p.item(method, title::bonus, 400'003);
            p.pay(method);
        }
    }
}

} // namespace
} // namespace zan::run
