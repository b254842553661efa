#include "payroll.h"
#include "payroll/entry/payslip_correction.h"
#include "rows/bernap.h"

#include <functional>

namespace zan::run {
namespace {

// April 2025: 10 working days before the 15th, holidays on the 18th and 21st, 400,000 / 22 a day. Three unpaid days
// typed on the working-day page leave 309,091 of base pay and 36,364 of holiday pay; with the entry on the 15th the
// ten missing days leave 218,182.
TEST(UnpaidDays, TheEnteredDaysOutliveTheWayTheMonthIsRunAgain)
{
    using Step = std::function<void(Payroll&)>;
    const auto enteredOn = [](Date day) -> Step { return [day](Payroll& p) { p.set(&Zantovar::zan43, day); }; };
    const Step enteredOn15th = enteredOn({2025, 4, 15}), enteredOn1st = enteredOn({2025, 4, 1});
    const Step threeUnpaid = [](Payroll& p) { p.daysOff(4, &Berlist::blt27, 3); };
    const Step midMonth = [](Payroll& p) { EXPECT_EQ(p.runMidMonth(4, 4).outcome, Outcome::Stored); };
    const Step midMonthAgain = [](Payroll& p) {
        p.user.willChoose(1); // "Igen": the repeat
        EXPECT_EQ(p.runMidMonth(4, 4).outcome, Outcome::Stored);
    };
    const Step monthEnd = [](Payroll& p) { p.pay(4); };
    const Step reclassified = [](Payroll& p) { p.db().setAll(p.db().from<Berlist>(), &Berlist::blt28, false); };
    const Step reopened = [](Payroll& p) { p.set(&Bernap::hozar, false); };
    const Step deleted = [](Payroll& p) { EXPECT_FALSE(entry::deletePayslip(p.db(), p.id, {2025, 4})); };
    const auto then = [](std::vector<Step> steps) -> Step {
        return [steps](Payroll& p) {
            for (const Step& step : steps)
                step(p);
        };
    };
    const struct {
        const char* what;
        Step steps;
        Number gross;
        Number unpaid;
    } cases[] = {
        {"a mid-month payslip repeated after the entry is corrected",
         then({enteredOn15th, threeUnpaid, midMonth, enteredOn1st, midMonthAgain}), 309'091 + 36'364, 3},
        {"a mid-month payslip paid at month end after the entry is corrected",
         then({enteredOn15th, threeUnpaid, midMonth, enteredOn1st, reclassified, monthEnd}), 309'091 + 36'364, 3},
        {"days typed on a computed mid-month payslip",
         then({enteredOn15th, midMonth, threeUnpaid, enteredOn1st, midMonthAgain}), 309'091 + 36'364, 3},
        {"days typed on a mid-month payslip that the month end repeats",
         then({enteredOn15th, midMonth, threeUnpaid, reclassified, monthEnd, enteredOn1st, monthEnd}), 309'091 + 36'364,
         3},
        {"a month closed and reopened",
         then({enteredOn15th, threeUnpaid, monthEnd, [](Payroll& p) { p.close(4); }, reopened, enteredOn1st, monthEnd}),
         309'091 + 36'364, 3},
        // The typed days go with the payslip that held them.
        {"a payslip deleted and the month run again",
         then({enteredOn15th, threeUnpaid, monthEnd, deleted, enteredOn1st, monthEnd}), 400'000, 0},
        // Without an entry date the deletion leaves the cumulative row in place, emptied; the days typed on the new
        // payslip are what the month's first run takes.
        {"days typed again after a deletion that leaves the cumulative row",
         then({[](Payroll& p) { p.set(&Zantovar::zan43, Date()); }, monthEnd, deleted,
               [](Payroll& p) { EXPECT_EQ(p.totals(4).ho_09, 0); }, threeUnpaid, monthEnd}),
         309'091 + 36'364, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Payroll p;
        c.steps(p);
        EXPECT_EQ(p.payslip(4).blt14, c.gross);
        EXPECT_EQ(p.payslip(4).blt27, c.unpaid);
    }
}

} // namespace
} // namespace zan::run
