#include "payroll.h"
#include "payroll/rules/payslip_slots.h"
#include "rows/berjogcm.h"

#include <functional>

namespace zan::run {
namespace {

using Change = std::function<void(Payroll&)>;

Slots wageItems(const Berlist& payslip)
{
    return slotsOf(payslip, SlotGroup::WageItems);
}

Slots allowances(const Berlist& payslip)
{
    return slotsOf(payslip, SlotGroup::Allowances);
}

Change employee(const std::function<void(Zantovar&)>& change)
{
    return [change](Payroll& p) { p.employee(change); };
}

// January 2024 has 22 working days and New Year's Day; March 2025 21 and no holiday; April 2025 20 and two holidays,
// on the 18th and the 21st.
TEST(ClerksCases, ARepeatAfterACorrectionPaysWhatAFirstRunWould)
{
    struct Case {
        const char* what;
        int year, month;
        Number monthlyPay;
        Change data, correction;
        Number firstGross, correctedGross;
    };
    const Case cases[] = {
        // 11 working days up to the exit; 14 and both holidays up to the 22nd.
        {"exit moved past the holidays", 2025, 4, 400'000, employee([](Zantovar& e) { e.zan44 = Date(2025, 4, 15); }),
         employee([](Zantovar& e) { e.zan44 = Date(2025, 4, 22); }), 200'000, 254'545 + 36'364},
        {"exit taken back", 2025, 4, 400'000, employee([](Zantovar& e) { e.zan44 = Date(2025, 4, 15); }),
         employee([](Zantovar& e) { e.zan44 = Date(); }), 200'000, 400'000},
        // New Year's Day, missed before the entry, is a paid holiday once the entry is on the first.
        {"entry moved onto the holiday", 2024, 1, 460'000, employee([](Zantovar& e) { e.zan43 = Date(2024, 1, 2); }),
         employee([](Zantovar& e) { e.zan43 = Date(2024, 1, 1); }), 440'000, 460'000},
        {"unpaid days typed and taken back", 2025, 4, 400'000, [](Payroll& p) { p.daysOff(4, &Berlist::blt27, 3); },
         [](Payroll& p) { p.daysOff(4, &Berlist::blt27, 0); }, 309'091 + 36'364, 400'000},
        // Typed above the absence's 2 days after a run, the entry outlives the absence.
        {"an entry above the count outlives the absence", 2025, 3, 420'000,
         [](Payroll& p) { p.absence(Date(2025, 3, 7), Date(2025, 3, 10), 1); },
         [](Payroll& p) {
             p.daysOff(3, &Berlist::blt27, 3);
             p.db().removeAll(p.db().from<Zantavol>());
         },
         380'000, 360'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Payroll p(c.year, c.monthlyPay);
        c.data(p);
        EXPECT_EQ(p.pay(c.month).blt14, c.firstGross);
        c.correction(p);
        EXPECT_EQ(p.pay(c.month).blt14, c.correctedGross);
    }
}

// A grade pay of 400,000, and 2 days of leave.
TEST(ClerksCases, APerformanceWorkersDaysArePricedByHisAverage)
{
    struct Case {
        const char* what;
        int year, month;
        const char* averageYear;
        Change more;
        Slots items;
    };
    const Case cases[] = {
        // Last year's average still holds in January; 450,000 / 23 a day, and the forint short goes into the leave.
        {"last year's average in January",
         2024,
         1,
         "2023",
         {},
         {{title::basePay, 391'304}, {title::paidHoliday, 19'565}, {title::paidLeave, 39'131}}},
        // A recorded sick-leave item leaves each item as priced.
        {"sick leave recorded",
         2025,
         4,
         "2025",
         [](Payroll& p) { p.item(4, title::sickLeave, 31'500, [](Zanber& item) { item.ber29 = 2; }); },
         {{title::sickLeave, 31'500},
          {title::basePay, 327'273},
          {title::paidHoliday, 40'909},
          {title::paidLeave, 40'909}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Payroll p(c.year, 400'000);
        p.employee([&](Zantovar& e) {
            e.zan134 = PayForm::Performance;
            e.zan111 = 450'000;
            e.zan104 = c.averageYear;
        });
        if (c.more)
            c.more(p);
        p.daysOff(c.month, &Berlist::blt32, 2);
        EXPECT_EQ(wageItems(p.pay(c.month)), c.items);
    }
}

// Paid by the hour at 2,500 under tiremo, where holidays are no working days.
TEST(ClerksCases, AnHourlyWorkerUnderTiremoIsPaidTheHolidaysOfHisEmployment)
{
    struct Case {
        const char* what;
        int year, month, hours;
        Date exit;
        Slots items;
    };
    const Case cases[] = {
        {"one holiday, part time", 2024, 1, 6, {}, {{title::basePay, 330'000}, {title::paidHoliday, 15'000}}},
        {"exit after the holidays",
         2025,
         4,
         8,
         Date(2025, 4, 22),
         {{title::basePay, 280'000}, {title::paidHoliday, 40'000}}},
        {"exit before the holidays", 2025, 4, 8, Date(2025, 4, 15), {{title::basePay, 220'000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Payroll p(c.year, 2'500);
        p.client(&ClientSwitches::tiremo);
        p.employee([&](Zantovar& e) {
            e.zan134 = PayForm::Hourly;
            e.zan53 = c.hours;
            e.zan44 = c.exit;
        });
        EXPECT_EQ(wageItems(p.pay(c.month)), c.items);
    }
}

// A shift supplement of 10 % counts into the pay of leave and holidays, and comes off for the days of leave. The
// hourly worker's month at 2,500 is the monthly worker's 440,000 in April; under tiremo his month has no holidays.
TEST(ClerksCases, AnHourlyWorkersPercentageSupplementCountsIntoHisLeaveAsAMonthlyWorkersDoes)
{
    struct Case {
        const char* what;
        int payForm;
        Number gradePay;
        bool tiremo;
        Number supplement;
    };
    const Case cases[] = {
        {"by the month", PayForm::Monthly, 440'000, false, 40'000},
        {"by the hour", PayForm::Hourly, 2'500, false, 40'000},
        {"by the hour under tiremo", PayForm::Hourly, 2'500, true, 36'000},
    };
    const Slots items{{title::basePay, 360'000}, {title::paidHoliday, 44'000}, {title::paidLeave, 44'000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Payroll p(2025, c.gradePay);
        if (c.tiremo)
            p.client(&ClientSwitches::tiremo);
        p.set(&Zantovar::zan134, c.payForm);
        p.allowance(title::shiftSupplement, 0, 10);
        p.daysOff(4, &Berlist::blt32, 2);
        const Berlist payslip = p.pay(4);
        EXPECT_EQ(wageItems(payslip), items);
        EXPECT_EQ(allowances(payslip), (Slots{{title::shiftSupplement, c.supplement}}));
    }

    // Part time in shifts in March, 315,000 a month: the leave is 2 x 6 x 2,500 and two twenty-firsts of the 31,500
    // supplement, which loses as much.
    Payroll p(2025, 2'500);
    p.employee([](Zantovar& e) {
        e.zan134 = PayForm::HourlyInShifts;
        e.zan53 = 6;
    });
    p.allowance(title::shiftSupplement, 0, 10);
    p.daysOff(3, &Berlist::blt32, 2);
    const Berlist payslip = p.pay(3);
    EXPECT_EQ(wageItems(payslip), (Slots{{title::basePay, 285'000}, {title::paidLeave, 33'000}}));
    EXPECT_EQ(allowances(payslip), (Slots{{title::shiftSupplement, 28'500}}));
}

// 2 sick days of 20 in February 2025, sick leave at 70 %.
TEST(ClerksCases, FenkarCountsTheSickDaysOfEverySupplementIntoTheMonthsWage)
{
    Payroll p;
    p.client(&ClientSwitches::fenkar);
    p.allowance(title::managerSupplement, 20'000);
    p.allowance(title::languageSupplement, 10'000);
    p.daysOff(2, &Berlist::blt33, 2);
    const Berlist payslip = p.pay(2);
    EXPECT_EQ(allowances(payslip), (Slots{{title::managerSupplement, 18'000},
                                          {title::sickLeave, 1'400},
                                          {title::languageSupplement, 9'000},
                                          {title::sickLeave, 700}}));
    EXPECT_EQ(p.items(2).back().ber14, 2'100);
    for (const Number& total : {payslip.blt16, payslip.blt25, p.totals(2).ho_13})
        EXPECT_EQ(total, 429'100);
}

// Rows made by hand for two months before a raise from April: March is paid January's grade pay.
TEST(ClerksCases, TheGradePayBeforeARaiseIsTakenPastSeveralEmptyRows)
{
    Payroll p;
    p.pay(1);
    p.set(&Zantovar::zan116, 450'000);
    p.set(&Zantovar::zan115, Date(2025, 4, 1));
    for (const char* month : {"02", "03"}) {
        Berall empty;
        empty.all11 = p.id;
        empty.ho_00 = month;
        p.db().insert(empty);
    }
    EXPECT_EQ(p.pay(3).blt14, 400'000);
    EXPECT_TRUE(p.user.choices.empty());
}

} // namespace
} // namespace zan::run
