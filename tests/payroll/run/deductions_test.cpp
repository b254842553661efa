/*
 * Checks what a payroll run holds back from the net wage and what is then left to pay in cash or
 * by transfer. A test sets up a Payroll, usually adds deduction rows with a debt or an account
 * number filled in, runs a month and compares the payslip's slots and amounts. Some tests change
 * the data and run again on the same Payroll, so the repaid sum stored in the Zanlevon row carries
 * over and the order of the steps matters.
 */
#include "core/safe_file.h"
#include "payroll.h"
#include "payroll/rules/payslip_slots.h"

namespace zan::run {
namespace {

// The employee's net wage is 266,000 unless a test says otherwise.

Slots deducted(const Berlist& payslip)
{
    return slotsOf(payslip, SlotGroup::Deductions);
}

// Captures by copy, as the lambda is called after this function has returned. A debt of 0 sets no
// ceiling: a garnishment of 250,000 without a debt still takes 206,000.
auto owing(int debt, int repaid = 0)
{
    return [=](Zanlevon& row) {
        row.lev13 = debt;
        row.lev14 = repaid;
    };
}

void toAccount(Zanlevon& row)
{
    row.lev21 = "1177301611111018";
}

// A claim is a fixed amount or a percentage, and a negative amount pays money back. With a debt,
// at most debt less repaid is taken: 50,000 less 20,000 leaves 30,000.
struct Claim {
    int kind;
    int amount;
    int percent;
    int debt = 0;
    int repaid = 0;
};

TEST(Deductions, StayWithinTheirLimits)
{
    using namespace deduction;
    // Half the net wage is 133,000, so after a garnishment of 100,000 a child support of 40 %,
    // 106,400, is cut to 33,000. After 140,000 that half is used up: child support then takes the
    // remaining 126,000, while another percentage takes nothing. A percentage of 99 takes all that
    // is left, 260,000 after an advance of 6,000.
    const struct {
        const char* what;
        std::vector<Claim> claims;
        // The garnishment's excess comes after the advance although it was entered first, as it is
        // what remains above 200,000: 266,000 - 6,000 - 200,000 = 60,000.
        Slots expected;
    } cases[] = {
        {"a garnishment leaves 60,000", {{garnishment, 250'000, 0}}, {{garnishment, 206'000}}},
        {"so do two", {{garnishment, 0, 50}, {garnishment, 0, 50}}, {{garnishment, 133'000}, {garnishment, 73'000}}},
        {"all above 200,000 goes", {{garnishment, 10'000, 0, 900'000}}, {{garnishment, 66'000}}},
        {"but only up to the debt", {{garnishment, 10'000, 0, 30'000}}, {{garnishment, 30'000}}},
        {"the excess gets its own slot",
         {{garnishment, 0, 0, 900'000}, {advance, 6'000, 0}},
         {{advance, 6'000}, {garnishment, 60'000}}},
        {"child support fills up half",
         {{garnishment, 100'000, 0}, {childSupport, 0, 40}},
         {{garnishment, 100'000}, {childSupport, 33'000}}},
        {"beyond half it is not limited",
         {{garnishment, 140'000, 0}, {childSupport, 0, 60}},
         {{garnishment, 140'000}, {childSupport, 126'000}}},
        {"a percentage leaves half", {{advance, 100'000, 0}, {other, 0, 20}}, {{advance, 100'000}, {other, 33'000}}},
        {"or takes nothing", {{advance, 140'000, 0}, {other, 0, 20}}, {{advance, 140'000}}},
        {"a fund fee is of the gross wage", {{voluntaryPensionFund, 0, 3}}, {{voluntaryPensionFund, 12'000}}},
        {"a refund", {{other, -5'000, 0}}, {{other, -5'000}}},
        {"an overpaid debt is paid", {{advance, 10'000, 0, 50'000, 60'000}}, {}},
        {"an unknown kind", {{noItem, 1'000, 0}, {77, 1'000, 0}}, {}},
        {"the whole remainder", {{other, 0, 99}, {advance, 6'000, 0}}, {{advance, 6'000}, {other, 260'000}}},
        {"not beyond its debt", {{other, 0, 99, 50'000, 20'000}}, {{other, 30'000}}},
        {"nor once that is paid", {{other, 0, 99, 50'000, 50'000}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new Payroll for each case keeps the rows of one case out of the next.
        Payroll p;
        for (const Claim& claim : c.claims)
            p.deduction(claim.kind, claim.amount, claim.percent, owing(claim.debt, claim.repaid));
        EXPECT_EQ(deducted(p.pay(3)), c.expected);
    }
}

TEST(Deductions, ADebtIsCountedMonthByMonthAndTakenWholeInItsLastMonth)
{
    Payroll p;
    p.deduction(deduction::advance, 10'000, 0, owing(100'000));
    p.pay(2);
    // An end date within March makes it the last month, so the run takes the remaining 90,000
    // instead of the monthly 10,000.
    p.set(&Zanlevon::lev17, Date(2025, 3, 20));
    p.pay(3);
    Zanlevon row = p.first<Zanlevon>();
    EXPECT_EQ((std::vector{row.feb30, row.mar30, row.lev14}), (std::vector<Number>{10'000, 90'000, 100'000}));
    EXPECT_EQ(row.lev20, "202503");

    p.set(&Zanlevon::lev17, Date(2025, 2, 28)); // The repeat skips the row, and so gives March back.
    p.pay(3);
    row = p.first<Zanlevon>();
    EXPECT_EQ(row.mar30, 0);
    EXPECT_EQ(row.lev14, 10'000);
}

// The nine deductions of 1,000 use up the slots, leaving 266,000 - 9,000 = 257,000. Neither the
// garnishment's excess over 200,000 nor the transfer gets a slot, though both were entered first.
TEST(Deductions, AtMostNineAreTakenAndTheRestIsPaidInCash)
{
    Payroll p;
    p.deduction(deduction::bankTransfer, 0, 100, toAccount);
    p.deduction(deduction::garnishment, 0, 0, owing(900'000));
    for (int i = 0; i < 10; ++i)
        p.deduction(deduction::other, 1'000);
    EXPECT_EQ(p.pay(3).blt23, 257'000);
}

// The 200,000 on the certificate stays out of the base: 10 % of 266,000 is 26,600.
TEST(Deductions, ArePercentagesOfWhatThisEmployerPays)
{
    Payroll p;
    p.set(&Zantovar::zan43, Date(2025, 3, 3));
    p.certificate([](Adolap& sheet) {
        sheet.adu011 = 200'000;
        sheet.adu11 = 30'000;
    });
    p.deduction(deduction::childSupport, 0, 10);
    EXPECT_EQ(deducted(p.pay(3)), (Slots{{deduction::childSupport, 26'600}}));
}

// The net wage is 290,800 - 43,620 - 53,798 = 193,382, which cash rounds down by 2.
TEST(Payout, CashIsRoundedToFiveForintsAndATransferIsNot)
{
    Payroll p(2025, 290'800);
    Berlist payslip = p.pay(3);
    EXPECT_EQ(payslip.blt23, 193'380);
    EXPECT_EQ(slotsOf(payslip, SlotGroup::TaxFree), (Slots{{title::rounding, -2}}));

    p.deduction(deduction::bankTransfer, 0, 100, toAccount);
    // Entered after the transfer but taken before it: the transfer gets 193,382 - 1,000, and no
    // rounding item remains from the first run.
    p.deduction(deduction::advance, 1'000);
    payslip = p.pay(3);
    EXPECT_EQ(payslip.blt199, 192'382);
    EXPECT_EQ(slotCount(payslip, SlotGroup::TaxFree), 0);
    EXPECT_EQ((std::vector{p.page.egylev, p.page.atutalas, p.page.kifiz}), (std::vector<Number>{1'000, 192'382, 0}));
}

// The net is 266,000 - 300,000 = -34,000, so the advance is not taken and its repaid sum stays at
// 40,000.
TEST(Payout, ANegativeNetStaysVisibleAndRepaysNothing)
{
    Payroll p;
    p.item(3, title::expenseRefund, -300'000);
    p.deduction(deduction::advance, 10'000, 0, owing(100'000, 40'000));
    p.deduction(deduction::bankTransfer, 0, 100, toAccount);
    const Berlist payslip = p.pay(3);
    EXPECT_EQ(payslip.blt23, -34'000);
    EXPECT_EQ(slotCount(payslip, SlotGroup::Deductions), 0);
    EXPECT_EQ(p.first<Zanlevon>().lev14, 40'000);
}

TEST(PensionFunds, TheFeeIsAPartOfThePensionContributionAndTheTopUpIsRelieved)
{
    Payroll p(2002, 100'000);
    p.deduction(deduction::privatePensionFund, 0, 0, owing(500'000, 100'000));
    p.deduction(deduction::supplementaryPensionFund, 0, 5);
    const Berlist payslip = p.pay(9);
    EXPECT_EQ(deducted(payslip),
              (Slots{{deduction::privatePensionFund, 8'000}, {deduction::supplementaryPensionFund, 2'000}}));
    EXPECT_EQ(payslip.blt192, 1'500);
    // 2,375 is a quarter of 8,000 + 1,500, and 600 is 30 % of the 2,000 top-up.
    EXPECT_EQ(payslip.blt19, 18'000 - 2'375 - 600);
}

TEST(StudentCooperative, TheFeeIsTakenOnceAndRefundedOnLeaving)
{
    Payroll p(2025, 2'000);
    Alkalmazo employer = p.test.company().employer();
    employer.diakszov = true;
    p.test.company().setEmployer(employer);
    p.employee([](Zantovar& e) {
        e.zan46 = install::quality::studentCooperative;
        e.zan123 = true;
        e.zan133 = title::studentWork;
    });
    for (int month : {3, 4, 5})
        p.item(month, title::studentWork, 80'000, [](Zanber& item) { item.ber29 = 5; });

    const Berlist march = p.pay(3);
    EXPECT_EQ(march.blt23, 80'000 - 12'000 - 1'000);
    // The month's 21 working days less the 5 recorded with the item.
    EXPECT_EQ(march.blt27, 16);
    EXPECT_EQ(slotCount(p.pay(4), SlotGroup::Deductions), 0);
    p.set(&Zantovar::zan44, Date(2025, 5, 20));
    EXPECT_EQ(deducted(p.pay(5)), (Slots{{deduction::cooperativeFee, -1'000}}));

    p.db().removeAll(p.db().from<Zanlevon>()); // Joining and leaving in one month: a repeat refunds nothing.
    // Without the row that recorded the fee taken in March, the same May run charges it instead of
    // refunding it.
    EXPECT_EQ(deducted(p.pay(5)), (Slots{{deduction::cooperativeFee, 1'000}}));
}

// Under this switch the 60,000 is not left to the employee: all 266,000 goes, and the log shows
// both the 300,000 claimed and the 266,000 taken.
TEST(Wendrik, GarnishesWithoutLimitAndListsWhatFellShort)
{
    Payroll p;
    p.client(&ClientSwitches::wendrik);
    p.deduction(deduction::garnishment, 300'000);
    p.runOnce(3);
    EXPECT_EQ(p.payslip(3).blt23, 0);

    const QByteArray log = readFile(deviationLogPath(p.test.company(), {2025, 3}));
    EXPECT_TRUE(log.contains("Teszt Elek    "));
    EXPECT_TRUE(log.contains(":     300000 levon"));
    EXPECT_TRUE(log.endsWith(":     266000"));
}

} // namespace
} // namespace zan::run
