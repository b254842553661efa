/*
 * Checks the pay for days of absence (`berkalk`) and the absence fee itself (`tavdij`) against
 * small sets of books built in memory. The first half hands `berkalk` a hand-made `PayBasis` for
 * May, so each expected amount can be worked out from a monthly or hourly pay and a day count. The
 * second half books payslips and payments, and `tavdij` derives the fee from them and writes it
 * into the employee passed to it. That field, `zan112`, is the same one the first half fills by
 * hand as an input. The titles set up here decide through their flags which payments and
 * allowances count.
 */
#include "payroll/rules/absence_fee.h"
#include "payroll/rules/day_pay.h"
#include "support/books.h"

namespace zan::test {
namespace {

constexpr int basePay = 2;
constexpr int allowance = 3;
constexpr int shiftSupplement = 4;
constexpr int premium = 5;

// The flags matter more than the names. Base pay, allowance and shift supplement carry `jog19`;
// the premium carries none, and the tests use it as the amount that must stay out of each result.
void addTitles(Books& books)
{
    books.addTitle(basePay, "Alapbér", TaxType::Aggregated, [](auto& t) { t.jog19 = true; });
    books.addTitle(allowance, "Vezetői díj", TaxType::Aggregated, [](auto& t) {
        t.jog14 = "I";
        t.jog17 = t.jog19 = true;
    });
    books.addTitle(shiftSupplement, "Műszakpótlék", TaxType::Aggregated, [](auto& t) { t.jog19 = true; });
    books.addTitle(premium, "Prémium", TaxType::Aggregated);
}

// Only the name is set, so a test using this title lets `berkalk` choose its rule by the wording
// alone.
Berjogcm titled(const QString& name)
{
    Berjogcm title;
    title.jog11 = name;
    return title;
}

/// For May, which has 22 paid days in 2025, and 23 in 2012 and 2013; one of them is a holiday.
PayBasis basisOf(int payForm, const Number& pay)
{
    PayBasis basis{.month = 5};
    basis.employee.zan134 = payForm;
    basis.employee.zan116 = pay;
    // Eight hours a day: an hourly pay of 2,000 gives 2 x 8 x 2,000 = 32,000 for two days.
    basis.employee.zan53 = 8;
    return basis;
}

// The two trailing defaults give a plain amount that has no percentage and does not expire.
Zanpot allowanceOf(int title, const Number& amount, const Number& percent = 0, Date expiry = {})
{
    Zanpot row;
    // The fields are not in numerical order: the percentage goes to `pot14` and the expiry to
    // `pot13`. Both lists have to keep the same order.
    std::tie(row.pot11, row.pot12, row.pot14, row.pot13) = std::tie(title, amount, percent, expiry);
    return row;
}

TEST(Berkalk, TwoDaysByPayFormAndTitle)
{
    // Monthly pay is divided by the paid days (440,000 / 22 x 2 = 40,000) or, for overtime and
    // night titles and for leave in 2013, by 174 hours: 348,000 / 174 x 16 = 32,000. A fee in
    // `absenceFee` replaces hourly pay for leave in 2025, but not in 2012 and not for "Készenlét".
    // For monthly pay in shifts it is an hourly addition: 40,000 + 16 x 100 = 41,600.
    const struct {
        int year, payForm, pay, absenceFee;
        const char* title;
        int amount;
    } cases[] = {
        {2025, PayForm::Monthly, 440'000, 0, "Fizetett szabadság", 40'000},
        {2025, PayForm::Monthly, 348'000, 0, "Túlóra", 32'000},
        {2025, PayForm::Monthly, 348'000, 0, "Éjszakai pótlék", 32'000},
        {2025, PayForm::Monthly, 440'000, 21'000, "Végkielégítés", 42'000},
        {2025, PayForm::Hourly, 1'500, 2'000, "Fizetett szabadság", 32'000},
        {2025, PayForm::Hourly, 2'000, 0, "Fizetett szabadság", 32'000},
        {2025, PayForm::HourlyInShifts, 1'500, 2'000, "Készenlét", 24'000},
        {2025, PayForm::PerformanceInShifts, 1'500, 0, "Fizetett ünnep", 24'000},
        {2025, PayForm::MonthlyInShifts, 440'000, 100, "Fizetett szabadság", 41'600},
        {2013, PayForm::Monthly, 348'000, 0, "Fizetett szabadság", 32'000},
        {2013, PayForm::Monthly, 460'000, 0, "Fizetett ünnep", 40'000},
        {2012, PayForm::Hourly, 1'500, 2'000, "Fizetett szabadság", 24'000},
        {2012, PayForm::PerformanceInShifts, 460'000, 0, "Fizetett szabadság", 40'000},
    };
    for (const auto& c : cases) {
        PayBasis basis = basisOf(c.payForm, c.pay);
        basis.employee.zan112 = c.absenceFee;
        EXPECT_EQ(berkalk(Books(c.year).rules(), basis, 2, 100, titled(c.title)), c.amount)
            << c.year << " " << c.payForm << " " << c.title;
    }
}

TEST(Berkalk, WhatGoesIntoTheBase)
{
    Books books;
    addTitles(books);
    // The "15" in `kod41` raises performance pay by 15 percent, which is where the 46,000 and
    // 23,000 at the end of this test come from.
    books.addItem("ZAN134", PayForm::Performance, "teljesítménybér", [](auto& item) { item.kod41 = "15"; });
    const auto leave = [&](const PayBasis& basis) {
        return berkalk(books.rules(), basis, 2, 100, titled("Szabadság"));
    };

    PayBasis monthly = basisOf(PayForm::Monthly, 1);
    monthly.gradePay = 378'000;
    // The grade pay replaces the personal pay of 1. The percentage is taken after the fixed
    // allowance is added: 378,000 + 22,000 = 400,000, plus 10 percent is 440,000, and two of 22
    // days give 40,000. An allowance expiring on the last day of May still counts, one expiring
    // the day before does not, nor does the premium.
    monthly.allowances = {allowanceOf(allowance, 22'000), allowanceOf(allowance, 0, 10, {2025, 5, 31}),
                          allowanceOf(allowance, 50'000, 0, {2025, 5, 30}), allowanceOf(premium, 50'000)};
    EXPECT_EQ(leave(monthly), 40'000);

    PayBasis hourly = basisOf(PayForm::Hourly, 2'000);
    hourly.allowances = {allowanceOf(allowance, 22'000)};
    // The allowance is a monthly amount even beside hourly pay, so it is divided by days: 22,000 /
    // 22 x 2 = 2,000.
    EXPECT_EQ(leave(hourly), 32'000 + 2'000);

    PayBasis member = basisOf(PayForm::Monthly, 300'000);
    member.employee.zan123 = true;
    // With `zan123` set, the month is divided by 30 days instead of 22: 300,000 / 30 x 2.
    EXPECT_EQ(leave(member), 20'000);

    PayBasis performance = basisOf(PayForm::Performance, 220'000);
    performance.employee.zan111 = 440'000;
    // `zan111` is used only while `zan104` names the year of the books: 440,000 / 22 x 2 x 1.15 =
    // 46,000. With "2024" the calculation goes back to the pay of 220,000 and gives half as much.
    performance.employee.zan104 = "2025";
    EXPECT_EQ(leave(performance), 46'000);
    performance.employee.zan104 = "2024";
    EXPECT_EQ(leave(performance), 23'000);
}

TEST(Berkalk, ClientSwitches)
{
    Books books;
    addTitles(books);
    PayBasis basis = basisOf(PayForm::Monthly, 440'000);
    basis.allowances = {allowanceOf(allowance, 22'000), allowanceOf(shiftSupplement, 60'000)};
    const Berjogcm leave = titled("fizetett szabadság");

    books.company().setSwitches({.wendrik = true});
    // The base with the allowance gives 462,000 / 22 x 2 = 42,000. The shift supplement is divided
    // by the days worked, 22 less the 2 absent: 60,000 / 20 x 2 = 6,000.
    EXPECT_EQ(berkalk(books.rules(), basis, 2, 100, leave, 2), 42'000 + 6'000);
    // With all 22 days absent that divisor would be zero, so the supplement has to drop out and
    // the base alone remains.
    EXPECT_EQ(berkalk(books.rules(), basis, 22, 100, leave, 22), 462'000) << "no day worked, so no premium";
    EXPECT_EQ(berkalk(books.rules(), basis, 2, 100, titled("fizetett ünnep")), 40'000);

    books.company().setSwitches({.korvet = true});
    // This switch leaves the holiday out of the divisor: 420,000 / 21 x 2 = 40,000.
    EXPECT_EQ(berkalk(books.rules(), basisOf(PayForm::Monthly, 420'000), 2, 100, leave), 40'000);
}

void work(Ledger& books, int month, int title, int amount, int days, int hours = 0)
{
    books.addPayment(someone, month, title, amount, [&](Zanber& item) {
        item.ber29 = days;
        item.ber31 = hours;
    });
}

// The fee is earnings divided by days over six months ending with the month asked for. For March
// 2025 that is October to March, so the entries for September and April are there to show that
// neither is picked up.
TEST(Tavdij, ADailyFeeReachesIntoLastYear)
{
    Books books;
    addTitles(books);
    Zantovar employee = books.addEmployee(someone, [](auto& e) { e.zan116 = 400'000; });
    for (const int month : {1, 2, 3, 4}) {
        books.addPayslip(someone, month);
        work(books, month, basePay, 400'000, 20);
        work(books, month, premium, 90'000, 0);
    }
    ASSERT_TRUE(tavdij(books.rules(), employee, {2025, 3}));
    // Three months of 400,000 over 20 days each. The premium of 90,000 would raise this to 24,500
    // if it counted.
    EXPECT_EQ(employee.zan112, 20'000) << "without a previous year";

    Ledger& lastYear = books.lastYear();
    lastYear.addEmployee(someone, [](auto& e) { e.zan116 = 300'000; });
    for (const int month : {9, 11, 12}) {
        lastYear.addPayslip(someone, month);
        work(lastYear, month, basePay, 310'000, 20);
    }
    // October has no payslip, so its 23 days go at that year's base pay: 2,120,000 / 123.
    QStringList trace;
    ASSERT_TRUE(tavdij(books.rules(), employee, {2025, 3}, &trace));
    EXPECT_EQ(employee.zan112, 17'236);
    EXPECT_EQ(employee.zan113, "202503");
    // The first six trace lines are skipped; the last two show the substituted month and the final
    // division.
    EXPECT_EQ(trace.mid(6), QStringList({" 2024.10 hóban nem számfejtett alapbér:     300000 23 napra",
                                         "Teszt Elek részére számított távolléti díj:   2120000/123=     17236"}));

    // July to December 2024: three payslips, and 23 + 22 + 23 days without one.
    ASSERT_TRUE(tavdij(books.rules(), employee, {2024, 12}));
    // 3 x 310,000 + 3 x 300,000 = 1,830,000 over 60 + 68 = 128 days, which is 14,296.875 before
    // rounding.
    EXPECT_EQ(employee.zan112, 14'297);
    EXPECT_EQ(employee.zan113, "202412");
}

TEST(Tavdij, TheShiftSupplementCountsFromThirtyPercent)
{
    // 48 supplement hours out of 160 are exactly 30 percent and add 24,000 / 160 = 150 an hour; 47
    // hours are 29.375 percent and add nothing. Hourly pay starts from 2,000, performance pay from
    // 400,000 / 160 = 2,500, and monthly pay in shifts gets the supplement alone. A fee of 999
    // marks the cases where `tavdij` returns false.
    const struct {
        int payForm, taxMethod, baseHours, shiftHours;
        int fee;
        Number zan140;
    } cases[] = {
        {PayForm::Hourly, 6, 160, 48, 2'150, 30},
        {PayForm::Hourly, 6, 160, 47, 2'000, 29.375_n},
        {PayForm::Hourly, TaxMethod::OwnSupplementLimit, 160, 48, 2'150, 555},
        {PayForm::Hourly, 6, 0, 48, 999, 555},
        {PayForm::MonthlyInShifts, 6, 160, 48, 150, 30},
        {PayForm::MonthlyInShifts, 6, 160, 40, 0, 25},
        {PayForm::PerformanceInShifts, 6, 160, 48, 2'650, 30},
        {PayForm::PerformanceInShifts, 6, 0, 0, 999, 555},
        {PayForm::Teacher, 6, 160, 48, 999, 555},
    };
    for (const auto& c : cases) {
        Books books;
        addTitles(books);
        books.addPayslip(someone, 7);
        work(books, 7, basePay, 400'000, c.baseHours / 8, c.baseHours);
        work(books, 7, shiftSupplement, 24'000, 0, c.shiftHours);
        // January lies outside the six months that end in August. If it were counted, the base
        // hours would double and 48 hours would fall to 15 percent.
        work(books, 1, basePay, 1, 20, 160);

        Zantovar employee = basisOf(c.payForm, 2'000).employee;
        employee.zan11 = someone;
        employee.zan132 = c.taxMethod;
        // 999 and 555 are starting values that no calculation here produces, so finding them
        // afterwards shows that the field was left untouched.
        employee.zan112 = 999;
        employee.zan140 = 555;
        EXPECT_EQ(tavdij(books.rules(), employee, {2025, 8}), c.fee != 999);
        EXPECT_EQ(employee.zan112, c.fee) << c.payForm << " " << c.shiftHours;
        EXPECT_EQ(employee.zan140, c.zan140) << c.payForm << " " << c.shiftHours;
    }
}

} // namespace
} // namespace zan::test
