#include "payroll.h"
#include "payroll/rules/occasional_payments.h"
#include "payroll/rules/rulebook.h"

namespace zan::run {
namespace {

// The under-25 limit of June 2025 covers the wage that the run paid, and only what it leaves of the bonus beside it,
// whether the bonus was settled before the run or after it: 56,785 of the 100,000 is exempt, 15 % of 43,215 is due. A
// row without an amount has the year's average earnings for its limit, the same 656,785.
TEST(OccasionalItemsOfTheYoung, TakeWhatTheRunsPayslipLeavesOfTheLimit)
{
    for (const auto& [amount, settledFirst] : {std::pair(656'785, false), {656'785, true}, {0, false}, {0, true}}) {
        SCOPED_TRACE(testing::Message() << amount << (settledFirst ? ", settled before the run" : ", after the run"));
        Payroll p(2025, 600'000);
        p.employee([](Zantovar& e) { e.zan11 = "3030601"; });
        p.id = "3030601";
        p.relief(TaxAllowance::Under25, amount, [](Berado& row) { row.ado15 = Date(2028, 6, 30); });
        p.item(6, title::commissionFee, 100'000, [](Zanber& item) {
            item.ber18 = false;
            item.ber28 = 15;
        });
        if (settledFirst)
            megber(Rulebook(p.test.company()), p.user, p.id, 6);
        EXPECT_EQ(p.pay(6).blt19, 0);
        megber(Rulebook(p.test.company()), p.user, p.id, 6);
        const std::vector<Zanber> items = p.items(6);
        const auto bonus = std::ranges::find(items, title::commissionFee, &Zanber::ber27);
        ASSERT_NE(bonus, items.end());
        EXPECT_EQ(bonus->ber20, 6'482);
    }
}

} // namespace
} // namespace zan::run
