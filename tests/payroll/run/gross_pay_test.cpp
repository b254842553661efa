#include "payroll.h"
#include "payroll/rules/day_pay.h"
#include "payroll/rules/payslip_slots.h"
#include "payroll/rules/rulebook.h"
#include "payroll/run/run_basis.h"
#include "rows/berjogcm.h"
#include "rows/zanparm.h"

#include <algorithm>
#include <functional>

namespace zan::run {
namespace {

Slots wageItems(const Berlist& payslip)
{
    return slotsOf(payslip, SlotGroup::WageItems);
}

auto ofDays(int days)
{
    return [days](Zanber& item) { item.ber29 = days; };
}

auto postedIn(const char* month)
{
    return [month](Zanber& item) { item.ber10 = month; };
}

template <class T>
void setOnTitle(Payroll& p, int code, T Berjogcm::*column, const Value& value)
{
    p.db().setAll(p.db().from<Berjogcm>().where(&Berjogcm::jog10, code), column, value);
}

// April 2025 has 20 working days and two holidays; March has 21 and none.

TEST(AutomaticItems, BasePayHolidaysAndLeaveAddUpToTheGradePay)
{
    Payroll p(2025, 500'000);
    p.daysOff(4, &Berlist::blt32, 2);
    const Berlist payslip = p.pay(4);

    EXPECT_EQ(wageItems(payslip),
              (Slots{{title::basePay, 409'091}, {title::paidHoliday, 45'455}, {title::paidLeave, 45'454}}));
    EXPECT_EQ(workedTimeOf(payslip, 1).days, 18);
    EXPECT_EQ(payslip.blt31, 2);

    const auto items = p.items(4);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].ber13, "2501");
    EXPECT_EQ(items[2].ber13, "2501    02");
    EXPECT_EQ(items[0].ber22, 53'182);
    EXPECT_TRUE(items[0].ber17 && items[0].ber18 && items[0].ber23 && items[0].ber24);
}

TEST(AutomaticItems, TheRoundingCorrectionAimsAtWhatTheDaysWerePricedFromAndKeepsWhatPaidAbsenceAdds)
{
    struct Case {
        const char* what;
        std::function<void(Payroll&)> setUp;
        Slots items;
    };
    const auto employee = [](std::function<void(Zantovar&)> change) {
        return [change](Payroll& p) { p.employee(change); };
    };
    const auto byAverage = [](int average) {
        return [average](Zantovar& e) {
            e.zan134 = PayForm::Performance;
            e.zan111 = average;
            e.zan104 = "2025";
        };
    };
    // A grade pay of 400,000 and 2 days of leave in April: 18 days of base pay, 2 holidays, 2 days of leave.
    const Case cases[] = {
        {"average above the grade pay",
         employee(byAverage(450'000)),
         {{title::basePay, 368'182}, {title::paidHoliday, 40'909}, {title::paidLeave, 40'909}}},
        {"average below the grade pay",
         employee(byAverage(350'000)),
         {{title::basePay, 286'364}, {title::paidHoliday, 31'818}, {title::paidLeave, 31'818}}},
        {"a forint off the average",
         employee(byAverage(500'000)),
         {{title::basePay, 409'091}, {title::paidHoliday, 45'455}, {title::paidLeave, 45'454}}},
        {"a forint off a monthly grade pay",
         employee([](Zantovar& e) {
             e.zan111 = 450'000;
             e.zan104 = "2025";
         }),
         {{title::basePay, 327'273}, {title::paidHoliday, 36'364}, {title::paidLeave, 36'363}}},
        // The shift part of the absence fee, 2 days of 8 hours at 200, is paid on top of the days' share.
        {"shift part of the absence fee",
         employee([](Zantovar& e) {
             e.zan134 = PayForm::MonthlyInShifts;
             e.zan112 = 200;
         }),
         {{title::basePay, 327'273}, {title::paidHoliday, 39'564}, {title::paidLeave, 39'563}}},
        // So is the pay form's premium of 10 % on the days of paid absence.
        {"premium on paid absence",
         [](Payroll& p) {
             p.db().setAll(p.db().from<Zankodszo>().where(&Zankodszo::kod1, "ZAN134").where(&Zankodszo::kod2, 2),
                           &Zankodszo::kod41, "10");
         },
         {{title::basePay, 327'273}, {title::paidHoliday, 40'000}, {title::paidLeave, 39'999}}},
        // Holidays are no working days of his, so the leave is priced by a smaller day than his base pay.
        {"apprentice",
         employee([](Zantovar& e) { e.zan46 = install::quality::apprentice; }),
         {{title::basePay, 360'000}, {title::paidLeave, 40'000}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Payroll p(2025, 400'000);
        c.setUp(p);
        p.daysOff(4, &Berlist::blt32, 2);
        EXPECT_EQ(wageItems(p.pay(4)), c.items);
    }

    // Paid by calendar days, a member who enters after the first weekend of March misses two days that no leave pays.
    Payroll member(2025, 400'000);
    member.employee([](Zantovar& e) {
        e.zan123 = true;
        e.zan43 = Date(2025, 3, 3);
    });
    member.daysOff(3, &Berlist::blt32, 2);
    EXPECT_EQ(wageItems(member.pay(3)), (Slots{{title::basePay, 360'000}, {title::paidLeave, 26'667}}));
}

// December 2026 has 21 working days and two holidays on weekdays, the 24th and the 25th; the 26th is a Saturday.
TEST(AutomaticItems, TheTwoHolidaysOfDecember2026ArePaid)
{
    const struct {
        const char* what;
        int pay;
        int payForm;
        Slots items;
        int gross;
    } cases[] = {
        // 21 and 2 of 23 days' 400,000; the holidays take what the base pay leaves of it.
        {"by the month", 400'000, PayForm::Monthly, {{title::basePay, 365'217}, {title::paidHoliday, 34'783}}, 400'000},
        // 21 and 2 days of 8 hours at 2,000.
        {"by the hour", 2'000, PayForm::Hourly, {{title::basePay, 336'000}, {title::paidHoliday, 32'000}}, 368'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Payroll p(2026, c.pay);
        p.set(&Zantovar::zan134, c.payForm);
        const Berlist payslip = p.pay(12);
        EXPECT_EQ(wageItems(payslip), c.items);
        EXPECT_EQ(payslip.blt31, 2);
        EXPECT_EQ(workedTimeOf(payslip, 1).days, 21);
        EXPECT_EQ(payslip.blt16, c.gross);
    }
}

// Of December 2026 who works part of it: the 24th and the 25th are paid holidays of his, the 12th no working day.
TEST(AutomaticItems, PartOfDecember2026PaysTheTwoHolidays)
{
    const struct {
        const char* what;
        int pay;
        std::function<void(Payroll&)> setUp;
        Slots items;
        int workedDays;
    } cases[] = {
        // 21 and 2 days of 6 hours at 2,000.
        {"six hours by the hour",
         2'000,
         [](Payroll& p) {
             p.employee([](Zantovar& e) {
                 e.zan134 = PayForm::Hourly;
                 e.zan53 = 6;
             });
         },
         {{title::basePay, 252'000}, {title::paidHoliday, 24'000}},
         21},
        // From the 14th: 12 working days and the two holidays of 23, each share of 400,000 rounded.
        {"enters on the 14th",
         400'000,
         [](Payroll& p) { p.employee([](Zantovar& e) { e.zan43 = Date(2026, 12, 14); }); },
         {{title::basePay, 208'696}, {title::paidHoliday, 34'783}},
         12},
        // Leave from the 21st to the 31st: the 21st to 23rd and 28th to 31st, 7 days; 14, 2 and 7 of 23 days.
        {"on leave from the 21st",
         400'000,
         [](Payroll& p) { p.daysOff(12, &Berlist::blt32, 7); },
         {{title::basePay, 243'478}, {title::paidHoliday, 34'783}, {title::paidLeave, 121'739}},
         14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Payroll p(2026, c.pay);
        c.setUp(p);
        const Berlist payslip = p.pay(12);
        EXPECT_EQ(wageItems(payslip), c.items);
        EXPECT_EQ(payslip.blt31, 2);
        EXPECT_EQ(workedTimeOf(payslip, 1).days, c.workedDays);
    }
}

// Leaving on 15 December 2026, he worked the 1st to the 15th, 11 of the month's 23 days at 552,000 / 23 = 24,000;
// the 19 days of leave paid out are days of his year's leave, not of the month, however they were typed in. A member
// is paid the 15 calendar days of his employment by thirtieths.
TEST(AutomaticItems, LeavePaidOutOnLeavingTakesNothingOffTheBasePay)
{
    const struct {
        const char* what;
        bool member;
        int days;
        int basePay;
    } cases[] = {
        {"with its days", false, 19, 264'000},
        {"as an amount alone", false, 0, 264'000},
        {"of a member", true, 19, 276'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Payroll p(2026, 552'000);
        p.employee([&](Zantovar& e) {
            e.zan44 = Date(2026, 12, 15);
            if (c.member) {
                e.zan46 = install::quality::companyMember;
                e.zan123 = true;
                e.zan133 = title::memberIncome;
            }
        });
        p.item(12, title::leaveRedemption, 19 * 24'000, ofDays(c.days));
        const int basePayTitle = c.member ? title::memberIncome : title::basePay;
        const Berlist payslip = p.pay(12);
        EXPECT_EQ(wageItems(payslip), (Slots{{title::leaveRedemption, 456'000}, {basePayTitle, c.basePay}}));
        EXPECT_EQ(payslip.blt16, 456'000 + c.basePay);
    }
}

TEST(AutomaticItems, ARecordedLeaveItemReplacesTheAutomaticOne)
{
    Payroll p(2025, 420'000);
    p.daysOff(3, &Berlist::blt32, 2);
    p.item(3, title::paidLeave, 41'000, ofDays(2));
    EXPECT_EQ(wageItems(p.pay(3)), (Slots{{title::paidLeave, 41'000}, {title::basePay, 380'000}}));
}

TEST(AutomaticItems, DaysThatLoweredTheBasePayDoNotComeBackAsLeavePay)
{
    Payroll p(2025, 420'000);
    p.daysOff(3, &Berlist::blt32, 2);
    p.item(3, title::overtime, 0, ofDays(5));
    const Slots expected{{title::basePay, 280'000}, {title::paidLeave, 40'000}};
    EXPECT_EQ(wageItems(p.pay(3)), expected);

    p.db().addColumn("zanber", ColumnRef(&Zanber::ber32).declared());
    p.db().removeAll(p.db().from<Zanber>());
    p.item(3, title::commissionFee, 1'000, [](Zanber& item) {
        item.ber18 = false;
        item.ber29 = 5;
        item.ber32 = "EUR";
    });
    EXPECT_EQ(wageItems(p.pay(3)), expected);
}

TEST(AutomaticItems, AnOutworkerIsPaidByItemsAlone)
{
    Payroll p(2025, 420'000);
    p.set(&Zanparm::par_bedbes, true);
    p.set(&Zantovar::zan46, 3);
    p.daysOff(3, &Berlist::blt32, 2);
    p.item(3, title::premium, 90'000);
    EXPECT_EQ(wageItems(p.pay(3)), (Slots{{title::premium, 90'000}, {title::paidLeave, 40'000}}));
}

TEST(AutomaticItems, APerformanceWorkerWithoutGradePayEarnsTheRecordedDailyAverage)
{
    Payroll p(2025, 0);
    p.set(&Zantovar::zan134, PayForm::Performance);
    p.item(3, title::premium, 120'000, ofDays(10));
    EXPECT_EQ(p.pay(3).blt14, 21 * 12'000);
}

// Leaving on 15 December 2026 he has 11 of the month's 23 days, 10 of them recorded at 120,000: the one left is worth
// 12,000, however the leave paid out beside them was typed, as its days and its amount are none of the month's work.
TEST(AutomaticItems, LeavePaidOutStaysOutOfAPerformanceWorkersDailyAverage)
{
    for (const int days : {19, 0}) {
        SCOPED_TRACE(days);
        Payroll p(2026, 0);
        p.employee([](Zantovar& e) {
            e.zan134 = PayForm::Performance;
            e.zan44 = Date(2026, 12, 15);
        });
        p.item(12, title::premium, 120'000, ofDays(10));
        p.item(12, title::leaveRedemption, 456'000, ofDays(days));
        EXPECT_EQ(wageItems(p.pay(12)),
                  (Slots{{title::premium, 120'000}, {title::leaveRedemption, 456'000}, {title::basePay, 12'000}}));
    }
}

TEST(DayCounts, AMemberIsPaidByThirtieths)
{
    Payroll p(2025, 600'000);
    p.employee([](Zantovar& e) {
        e.zan123 = true;
        e.zan65 = Date(2025, 4, 7);
        e.zan66 = Date(2025, 4, 11);
        e.zan67 = 3;
    });
    const Berlist payslip = p.pay(4);
    EXPECT_EQ(wageItems(payslip), (Slots{{title::basePay, 500'000}}));
    EXPECT_EQ(std::tie(payslip.blt35, payslip.blt36, payslip.blt37),
              std::tuple(Date(2025, 4, 7), Date(2025, 4, 11), 3));
    EXPECT_EQ(payslip.blt42, 5);

    p.daysOff(6, &Berlist::blt32, 30); // No calendar day is left to take a proportion of.
    EXPECT_EQ(wageItems(p.pay(6)), (Slots{{title::paidLeave, 600'000}}));
}

TEST(DayCounts, AbsencesCountUnlessMoreUnpaidDaysWereEntered)
{
    Payroll p(2025, 420'000);
    p.absence(Date(2025, 3, 7), Date(2025, 3, 10), 2);
    EXPECT_EQ(p.pay(3).blt14, 380'000);
    EXPECT_EQ(p.payslip(3).blt27, 2);

    p.daysOff(3, &Berlist::blt27, 6);
    EXPECT_EQ(p.pay(3).blt14, 300'000);
}

// A repeat run over corrected data pays what a first run over that data pays; unpaid days entered by hand hold.
TEST(DayCounts, ARepeatCountsTheCorrectedDaysAfresh)
{
    using Change = std::function<void(Payroll&)>;
    const auto enteredOn = [](Date day) -> Change { return [day](Payroll& p) { p.set(&Zantovar::zan43, day); }; };
    const auto unpaid = [](int days) -> Change { return [days](Payroll& p) { p.daysOff(4, &Berlist::blt27, days); }; };
    const auto both = [](Change one, Change other) -> Change { return [one, other](Payroll& p) { one(p), other(p); }; };
    const Change absentFrom7To10March = [](Payroll& p) { p.absence(Date(2025, 3, 7), Date(2025, 3, 10), 2); };
    struct Case {
        const char* what;
        int month;
        Number monthlyPay;
        Change data, correction;
        Number firstGross, correctedGross;
    };
    // April: 10 working days before the 15th, 8 up to the 10th; holidays on the 18th and 21st, 400,000 / 22 a day.
    const Case cases[] = {
        {"entry moved to the first", 4, 400'000, enteredOn({2025, 4, 15}), enteredOn({2025, 4, 1}), 218'182, 400'000},
        {"a long absence given an end", 4, 400'000, [](Payroll& p) { p.set(&Zantovar::zan65, Date(2025, 3, 20)); },
         [](Payroll& p) { p.set(&Zantovar::zan66, Date(2025, 4, 10)); }, 0, 218'182 + 36'364},
        {"an absence taken back", 3, 420'000, absentFrom7To10March,
         [](Payroll& p) { p.db().removeAll(p.db().from<Zantavol>()); }, 380'000, 420'000},
        {"unpaid days entered after a run", 4, 400'000, {}, unpaid(3), 400'000, 309'091 + 36'364},
        {"more unpaid days entered than the entry misses", 4, 400'000, both(enteredOn({2025, 4, 15}), unpaid(12)),
         enteredOn({2025, 4, 1}), 145'455 + 36'364, 145'455 + 36'364},
        {"fewer unpaid days entered than the entry misses", 4, 400'000, both(enteredOn({2025, 4, 15}), unpaid(3)),
         enteredOn({2025, 4, 1}), 218'182, 309'091 + 36'364},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Payroll rerun(2025, c.monthlyPay);
        if (c.data)
            c.data(rerun);
        EXPECT_EQ(rerun.pay(c.month).blt14, c.firstGross);
        c.correction(rerun);
        EXPECT_EQ(rerun.pay(c.month).blt14, c.correctedGross);

        Payroll fresh(2025, c.monthlyPay);
        if (c.data)
            c.data(fresh);
        c.correction(fresh);
        EXPECT_EQ(fresh.pay(c.month).blt14, c.correctedGross);
        EXPECT_EQ(fresh.payslip(c.month).blt27, rerun.payslip(c.month).blt27);
    }
}

// Where holidays are no working days, as for the hourly-paid under tiremo and everyone under korvet, one paid by
// the hour is still paid the days he worked and, once, the holidays of his employment: 2,500 an hour, 8 hours a day.
TEST(DayCounts, AnHourlyWorkerIsPaidTheDaysHeWorkedAndEachHolidayOnce)
{
    const struct {
        const char* what;
        int payForm;
        std::function<void(Payroll&)> setUp;
        Slots items;
    } cases[] = {
        {"the whole month", PayForm::Hourly, {}, {{title::basePay, 400'000}, {title::paidHoliday, 40'000}}},
        {"in shifts by performance",
         PayForm::PerformanceInShifts,
         {},
         {{title::basePay, 400'000}, {title::paidHoliday, 40'000}}},
        {"entry on the 15th",
         PayForm::Hourly,
         [](Payroll& p) { p.set(&Zantovar::zan43, Date(2025, 4, 15)); },
         {{title::basePay, 200'000}, {title::paidHoliday, 40'000}}},
        // 11 working days missed, both holidays paid.
        {"absent from the 1st to the 15th",
         PayForm::Hourly,
         [](Payroll& p) { p.absence(Date(2025, 4, 1), Date(2025, 4, 15), 1); },
         {{title::basePay, 180'000}, {title::paidHoliday, 40'000}}},
        // 9 working days and both holidays missed.
        {"a long absence from the 16th",
         PayForm::Hourly,
         [](Payroll& p) { p.set(&Zantovar::zan65, Date(2025, 4, 16)); },
         {{title::basePay, 220'000}}},
        {"4 unpaid days typed",
         PayForm::Hourly,
         [](Payroll& p) { p.daysOff(4, &Berlist::blt27, 4); },
         {{title::basePay, 320'000}, {title::paidHoliday, 40'000}}},
    };
    for (const auto& c : cases) {
        for (bool ClientSwitches::*client :
             {static_cast<bool ClientSwitches::*>(nullptr), &ClientSwitches::tiremo, &ClientSwitches::korvet}) {
            SCOPED_TRACE(testing::Message() << c.what
                                            << (client == &ClientSwitches::tiremo   ? ", tiremo"
                                                : client == &ClientSwitches::korvet ? ", korvet"
                                                                                    : ""));
            Payroll p(2025, 2'500);
            if (client)
                p.client(client);
            p.set(&Zantovar::zan134, c.payForm);
            if (c.setUp)
                c.setUp(p);
            EXPECT_EQ(wageItems(p.pay(4)), c.items);
        }
    }
}

// An apprentice's holidays are no working days of his and are not paid apart: his monthly 100,000 pays the 20 working
// days of April 2025, 5,000 each, and he is paid those that he did not miss.
TEST(DayCounts, AnApprenticeIsPaidTheWorkingDaysHeDidNotMiss)
{
    const struct {
        const char* what;
        std::function<void(Payroll&)> setUp;
        Number basePay;
    } cases[] = {
        {"the whole month", {}, 100'000},
        {"entry on the 15th", [](Payroll& p) { p.set(&Zantovar::zan43, Date(2025, 4, 15)); }, 50'000},
        {"exit on the 15th", [](Payroll& p) { p.set(&Zantovar::zan44, Date(2025, 4, 15)); }, 55'000},
        {"absent from the 1st to the 15th", [](Payroll& p) { p.absence(Date(2025, 4, 1), Date(2025, 4, 15), 1); },
         45'000},
        // 5 working days missed; the two holidays between them were no working days.
        {"absent from the 14th to the 22nd", [](Payroll& p) { p.absence(Date(2025, 4, 14), Date(2025, 4, 22), 1); },
         75'000},
        {"a long absence from the 16th", [](Payroll& p) { p.set(&Zantovar::zan65, Date(2025, 4, 16)); }, 55'000},
        {"a long absence over the month", [](Payroll& p) { p.set(&Zantovar::zan65, Date(2025, 3, 1)); }, 0},
        {"4 unpaid days typed", [](Payroll& p) { p.daysOff(4, &Berlist::blt27, 4); }, 80'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Payroll p(2025, 100'000);
        p.set(&Zantovar::zan46, install::quality::apprentice);
        if (c.setUp)
            c.setUp(p);
        EXPECT_EQ(wageItems(p.pay(4)), (c.basePay.isZero() ? Slots{} : Slots{{title::basePay, c.basePay}}));
    }
}

TEST(DayCounts, ClientsAndApprenticesTreatHolidaysDifferently)
{
    Payroll korvet(2025, 440'000);
    korvet.client(&ClientSwitches::korvet);
    EXPECT_EQ(wageItems(korvet.pay(4)), (Slots{{title::basePay, 396'000}, {title::paidHoliday, 44'000}}));

    // A monthly worker under korvet who enters after the holidays is paid the 7 working days he worked, 22,000 each.
    Payroll korvetEntry(2025, 440'000);
    korvetEntry.client(&ClientSwitches::korvet);
    korvetEntry.set(&Zantovar::zan43, Date(2025, 4, 22));
    EXPECT_EQ(wageItems(korvetEntry.pay(4)), (Slots{{title::basePay, 154'000}}));
    korvetEntry.set(&Zantovar::zan43, Date(2025, 4, 15)); // 10 working days and both holidays
    EXPECT_EQ(wageItems(korvetEntry.pay(4)), (Slots{{title::basePay, 176'000}, {title::paidHoliday, 44'000}}));

    Payroll apprentice(2025, 100'000);
    apprentice.set(&Zantovar::zan46, install::quality::apprentice);
    const Berlist payslip = apprentice.pay(4);
    EXPECT_EQ(wageItems(payslip), (Slots{{title::basePay, 100'000}}));
    EXPECT_EQ(payslip.blt192, 10'000); // The pension contribution, not the single one.

    Payroll tiremo(2025, 2'000);
    tiremo.client(&ClientSwitches::tiremo);
    tiremo.set(&Zantovar::zan134, PayForm::Hourly);
    tiremo.daysOff(3, &Berlist::blt27, 4);
    EXPECT_EQ(workedTimeOf(tiremo.pay(3), 1).days, 17);
}

TEST(DayCounts, AThirdPaidHolidayOfAMonthIsPaidAsTheOthers)
{
    Payroll korvet(2025, 440'000); // A holiday is paid by the working days: 440,000 / 19 for each.
    korvet.client(&ClientSwitches::korvet);
    Bernap april = korvet.db().from<Bernap>().where(&Bernap::honap, "04").first().value();
    april.nap_22 = "Ü";
    april.ho_00 = 19;
    april.ho_01 = 3;
    korvet.db().save(april);
    const Berlist payslip = korvet.pay(4);
    EXPECT_EQ(payslip.blt31, 3);
    EXPECT_EQ(wageItems(payslip), (Slots{{title::basePay, 370'526}, {title::paidHoliday, 69'474}}));
}

TEST(MonthlyItems, AnItemPostedLateIsPaidOnce)
{
    Payroll p;
    p.item(3, title::bonus, 10'000, postedIn("04"));
    p.item(3, title::premium, 20'000, postedIn("05"));
    EXPECT_EQ(p.pay(3).blt14, 400'000);
    EXPECT_EQ(p.pay(4).blt14, 410'000);
    EXPECT_EQ(p.pay(5).blt14, 420'000);
}

TEST(MonthlyItems, APayslipPostedLateKeepsItsOwnItems)
{
    Payroll p;
    p.allowance(title::managerSupplement, 50'000);
    p.item(3, title::bonus, 10'000, postedIn("04"));
    p.runMidMonth(3, 4);
    EXPECT_EQ(p.payslip(3).blt16, 460'000);
    EXPECT_EQ(p.pay(4).blt16, 450'000);

    // Two months late the base pay waits for the posting month; the allowance is paid at once, and only then.
    p.runMidMonth(7, 9);
    EXPECT_EQ(p.payslip(7).blt16, 50'000);
    EXPECT_EQ(p.pay(9).blt16, 850'000);
}

TEST(MonthlyItems, TaxFreeItemsAndCostsStayOutOfTheTaxBase)
{
    Payroll p;
    p.set(&Zantovar::zan132, TaxMethod::Cumulative);
    p.item(2, title::expenseRefund, 30'000);
    p.item(2, title::commissionFee, 100'005, [](Zanber& item) { item.ber19 = TaxAllowance::IndependentActivity; });
    const Berlist payslip = p.pay(2);

    EXPECT_EQ(slotsOf(payslip, SlotGroup::TaxFree).front(), (Slot{title::expenseRefund, 30'000}));
    EXPECT_EQ(slotsOf(payslip, SlotGroup::Reliefs), (Slots{{TaxAllowance::IndependentActivity, 10'001}}));
    EXPECT_EQ(payslip.blt18, 490'004);
    EXPECT_EQ(p.totals(2).ho_11, 0);
    EXPECT_EQ(p.totals(2).ho_22, 90'004);
    EXPECT_EQ(p.pay(3).blt19, 60'000);
}

TEST(Allowances, AreProratedAndKeepTheirWorkNumber)
{
    Payroll p(2025, 300'000);
    p.allowance(title::managerSupplement, 0, 10);
    p.allowance(title::bonus, -5'000, 10);
    p.daysOff(4, &Berlist::blt27, 3);
    EXPECT_EQ(slotsOf(p.pay(4), SlotGroup::Allowances),
              (Slots{{title::managerSupplement, 25'909}, {title::bonus, -5'000}}));
    EXPECT_EQ(p.first<Zanpot>().pot16, "2501    02");

    p.pay(6);
    EXPECT_EQ(p.first<Zanpot>().pot16, "2501    02");
    p.set(&Zanpot::pot13, Date(2025, 7, 1));
    EXPECT_EQ(slotCount(p.pay(7), SlotGroup::Allowances), 0);
}

// A time-proportional allowance loses the missed days of the month, both counted alike: under korvet, by the month or
// by the hour, and for an apprentice the holidays are no working days, so that he misses working days of 20; without a
// switch the missed days and the month hold the two holidays, of 22. April 2025, a supplement of 20,000.
TEST(Allowances, ATimeProportionalOneLosesTheMissedDaysOfTheMonthCountedAlike)
{
    using SetUp = std::function<void(Payroll&)>;
    const SetUp longAbsenceFrom16th = [](Payroll& p) { p.set(&Zantovar::zan65, Date(2025, 4, 16)); };
    const SetUp longAbsenceOverTheMonth = [](Payroll& p) { p.set(&Zantovar::zan65, Date(2025, 3, 1)); };
    const SetUp entryOn22nd = [](Payroll& p) { p.set(&Zantovar::zan43, Date(2025, 4, 22)); };
    const SetUp absentFrom14thTo22nd = [](Payroll& p) { p.absence(Date(2025, 4, 14), Date(2025, 4, 22), 1); };
    const SetUp twoSickDays = [](Payroll& p) { p.daysOff(4, &Berlist::blt33, 2); };
    const struct {
        const char* what;
        bool inAbsenceFee;
        std::vector<SetUp> setUp;
        Number korvet, apprentice, noSwitch;
    } cases[] = {
        // 9 working days and both holidays missed.
        {"a long absence from the 16th", false, {longAbsenceFrom16th}, 11'000, 11'000, 10'000},
        {"a long absence over the month", false, {longAbsenceOverTheMonth}, 0, 0, 0},
        // 13 working days and both holidays before the entry.
        {"entry on the 22nd", false, {entryOn22nd}, 7'000, 7'000, 6'364},
        // 5 working days and both holidays.
        {"an absence from the 14th to the 22nd", false, {absentFrom14thTo22nd}, 15'000, 15'000, 13'636},
        // The sick days come off too: 15 of 20, or 17 of 22.
        {"entry on the 22nd and 2 sick days, in the absence fee",
         true,
         {entryOn22nd, twoSickDays},
         5'000,
         5'000,
         4'545},
        // Never more than the whole month.
        {"a long absence over the month and 2 sick days, in the absence fee",
         true,
         {longAbsenceOverTheMonth, twoSickDays},
         0,
         0,
         0},
    };
    enum Kind { Korvet, KorvetHourly, Apprentice, NoSwitch };
    for (const auto& c : cases) {
        for (const Kind kind : {Korvet, KorvetHourly, Apprentice, NoSwitch}) {
            const char* const kinds[] = {"korvet", "korvet, by the hour", "apprentice", "no switch"};
            SCOPED_TRACE(testing::Message() << c.what << ", " << kinds[kind]);
            Payroll p(2025, kind == KorvetHourly ? 2'500 : 440'000);
            if (kind == Korvet || kind == KorvetHourly)
                p.client(&ClientSwitches::korvet);
            if (kind == Apprentice)
                p.set(&Zantovar::zan46, install::quality::apprentice);
            if (kind == KorvetHourly)
                p.set(&Zantovar::zan134, PayForm::Hourly);
            setOnTitle(p, title::managerSupplement, &Berjogcm::jog17, true);
            setOnTitle(p, title::managerSupplement, &Berjogcm::jog19, c.inAbsenceFee);
            p.allowance(title::managerSupplement, 20'000);
            for (const SetUp& change : c.setUp)
                change(p);
            const Number expected[] = {c.korvet, c.korvet, c.apprentice, c.noSwitch};
            EXPECT_EQ(slotsOf(p.pay(4), SlotGroup::Allowances),
                      (expected[kind].isZero() ? Slots{} : Slots{{title::managerSupplement, expected[kind]}}));
        }
    }
}

TEST(Allowances, APercentageSupplementOfAnHourlyGradePayIsOfTheMonthsPayAtThatRate)
{
    struct Case {
        const char* what;
        int payForm;
        int gradePay;
        int hours; // zan53
        int month;
        int supplement;
    };
    // March has 21 working days and no holiday, April 20 and two holidays.
    const Case cases[] = {
        {"by the hour", PayForm::Hourly, 2'500, 8, 3, 42'000},   // 2,500 x 8 x 21
        {"with holidays", PayForm::Hourly, 2'500, 8, 4, 44'000}, // 2,500 x 8 x 22
        {"in shifts, part time", PayForm::HourlyInShifts, 2'500, 6, 3, 31'500},
        {"performance in shifts", PayForm::PerformanceInShifts, 2'000, 8, 3, 33'600},
        {"by the month", PayForm::Monthly, 420'000, 6, 3, 42'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Payroll p(2025, c.gradePay);
        p.employee([&](Zantovar& e) {
            e.zan134 = c.payForm;
            e.zan53 = c.hours;
        });
        p.allowance(title::managerSupplement, 0, 10);
        EXPECT_EQ(slotsOf(p.pay(c.month), SlotGroup::Allowances), (Slots{{title::managerSupplement, c.supplement}}));
    }

    // Without a grade pay there is no rate, whatever month the recorded items make of it.
    Payroll p(2025, 0);
    p.set(&Zantovar::zan134, PayForm::PerformanceInShifts);
    p.item(3, title::premium, 120'000, ofDays(10));
    p.allowance(title::managerSupplement, 0, 10);
    EXPECT_EQ(slotCount(p.pay(3), SlotGroup::Allowances), 0);
}

TEST(Allowances, OneTaxedAtSourceIsASingleOccasionalItem)
{
    Payroll p;
    p.allowance(title::fringeBenefit, 20'000);
    EXPECT_EQ(p.pay(3).blt16, 400'000);

    const auto occasional = p.db().from<Zanber>().where(&Zanber::ber18, false);
    Zanber benefit = occasional.first().value();
    EXPECT_FALSE(benefit.ber23);
    benefit.ber20 = 3'000; // Its tax has been computed since.
    p.db().save(benefit);
    p.pay(3);
    EXPECT_EQ(occasional.first()->ber20, 3'000);

    p.set(&Zanpot::pot12, 25'000);
    p.pay(3);
    EXPECT_EQ(occasional.sum(&Zanber::ber14), 25'000);
}

TEST(Allowances, WendrikPaysABenefitOnThePayslipAndDeductsItAgain)
{
    Payroll p;
    p.client(&ClientSwitches::wendrik);
    setOnTitle(p, title::fringeBenefit, &Berjogcm::jog11, "bérlet");
    p.db().setAll(p.db().from<Zankodszo>().where(&Zankodszo::kod3, "egyéb levonás"), &Zankodszo::kod3, "bérlet miatt");
    p.allowance(title::fringeBenefit, 20'000);

    const Berlist payslip = p.pay(3);
    EXPECT_EQ(slotsOf(payslip, SlotGroup::Allowances), (Slots{{title::fringeBenefit, 20'000}}));
    EXPECT_EQ(slotsOf(payslip, SlotGroup::Deductions), (Slots{{deduction::other, 20'000}}));
}

TEST(Allowances, FenkarPaysTheSickDaysOfASupplementAsSickLeave)
{
    Payroll p;
    p.client(&ClientSwitches::fenkar);
    setOnTitle(p, title::managerSupplement, &Berjogcm::jog17, false);
    p.allowance(title::managerSupplement, 20'000);
    p.daysOff(2, &Berlist::blt33, 2);

    const Berlist payslip = p.pay(2);
    EXPECT_EQ(slotsOf(payslip, SlotGroup::Allowances),
              (Slots{{title::managerSupplement, 18'000}, {title::sickLeave, 1'400}}));
    EXPECT_EQ(payslip.blt25, 419'400);
    EXPECT_EQ(p.items(2).back().ber14, 1'400);
    // The share is wage of the month like the rest, also in the month's totals that the returns read.
    EXPECT_EQ(p.totals(2).ho_13, 419'400);
    EXPECT_EQ(p.totals(2).ho_11, 0);
}

// 2 sick days of 20 in February: the sick pay that the clerk records for them, at 70 %, holds 2,800 of a supplement of
// 40,000 that counts into the absence fee, and nothing of one that does not. Either way the supplement and the sick
// pay come to 66,800 between them.
TEST(Allowances, FenkarPaysTheSickDaysOfASupplementOnce)
{
    const struct {
        const char* what;
        bool proportional, inAbsenceFee;
        Number sickPay;
        Slots allowances;
    } cases[] = {
        {"proportional, in the absence fee", true, true, 30'800, {{title::shiftSupplement, 36'000}}},
        {"in the absence fee", false, true, 30'800, {{title::shiftSupplement, 36'000}}},
        {"proportional, apart from the absence fee",
         true,
         false,
         28'000,
         {{title::shiftSupplement, 36'000}, {title::sickLeave, 2'800}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Payroll p;
        p.client(&ClientSwitches::fenkar);
        setOnTitle(p, title::shiftSupplement, &Berjogcm::jog17, c.proportional);
        setOnTitle(p, title::shiftSupplement, &Berjogcm::jog19, c.inAbsenceFee);
        p.allowance(title::shiftSupplement, 40'000);
        p.daysOff(2, &Berlist::blt33, 2);

        const Rulebook rules(p.test.company());
        const PayBasis basis = loadPayBasis(p.db(), p.first<Zantovar>(), 2);
        EXPECT_EQ(berkalk(rules, basis, 2, 70, rules.titles().title(title::sickLeave)), c.sickPay);

        const Berlist payslip = p.pay(2);
        EXPECT_EQ(slotsOf(payslip, SlotGroup::Allowances), c.allowances);
        EXPECT_EQ(payslip.blt16, 400'000 + 66'800 - c.sickPay);
        EXPECT_EQ(std::ranges::count(p.items(2), title::sickLeave, &Zanber::ber27), c.inAbsenceFee ? 0 : 1);
    }
}

TEST(Allowances, UntaxedIncomeIsNotedAndAOneOffIsClosed)
{
    Payroll p;
    setOnTitle(p, title::rent, &Berjogcm::jog11, "családi pótlék");
    setOnTitle(p, title::premium, &Berjogcm::jog16, "ADB71");
    setOnTitle(p, title::expenseRefund, &Berjogcm::jog16, "ADO109");
    p.allowance(title::expenseRefund, 5'000);
    p.allowance(title::rent, 6'100);
    p.allowance(title::premium, 7'000);

    EXPECT_EQ(p.pay(3).blt16, 400'000);
    EXPECT_EQ(p.totals(3).ho_08, 6'100);
    EXPECT_EQ(p.first<Beralk>().ho_08, 7'000);
    EXPECT_EQ(p.first<Zanpot>().pot13, Date(2025, 3, 31));
}

TEST(SpecialTitles, AreFoundByLowerCaseWordsAndMustBeUnique)
{
    Payroll p;
    setOnTitle(p, title::bonus, &Berjogcm::jog11, "fizetett apaszabadság");
    setOnTitle(p, title::sickLeave, &Berjogcm::jog11, "Betegszabadság");
    const SpecialTitles found = findSpecialTitles(Titles(p.db()));
    EXPECT_EQ(found.ordinary.fizszab, 1);
    EXPECT_EQ(found.ordinary.betszab, 0);
    EXPECT_EQ(found.ofPensioners.fizunnep, title::pensionerPaidHoliday);
    EXPECT_EQ(found.kerek, title::rounding);
}

} // namespace
} // namespace zan::run
