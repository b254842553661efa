/*
 * Tests pending payroll items from the entry of days, hours, title and treatment through to
 * saving. Table cases set employee fields, add an item to the buffer with addItem, and compare the
 * refusal, the amount in ber14 and the payslip counters. Saves go through saveItem, which runs
 * checkItem first and stores the buffer only if nothing is refused. Prompter answers are queued
 * before the call that asks for them, and the last question asked shows how far a save got. The
 * final test reads a contractor's payment list instead.
 */
#include "entry_fixture.h"
#include "payroll/entry/item_amount.h"
#include "payroll/entry/item_fields.h"
#include "payroll/entry/item_save.h"
#include "payroll/entry/person_payments.h"
#include "rows/beralk.h"
#include "support/month_end.h"

namespace zan::entry {
namespace {

using namespace test;
namespace title = install::title;

// Runs checkItem under the context given in entry, but the store that follows uses the fixture's
// employee context, also for a contractor's item. An empty string means stored. A late check left
// in followUp runs inside the buffer's save, and its refusal comes back the same way.
QString saveItem(EntryFixture& f, const EntryContext& entry, Zanber& item)
{
    return f.save([&](FollowUp& followUp) { return checkItem(entry, item, followUp); });
}

// Entering on 30 June still lists the employee, entering on 1 July doesn't. An absence hides him
// only if it takes up the month: one from 2 June leaves him 1 June, and one with zan66 on 30 June
// still lists him, so that end day isn't counted as away.
TEST(EntryList, HoldsThoseAtWorkInTheMonth)
{
    const Month june(2025, 6);
    const struct {
        const char* what;
        std::function<void(Zantovar&)> change;
        bool listed;
    } cases[] = {
        {"enters on the last day",
         [](Zantovar& e) {
             e.zan43 = {2025, 6, 30};
         },
         true},
        {"enters later",
         [](Zantovar& e) {
             e.zan43 = {2025, 7, 1};
         },
         false},
        {"leaves in the month",
         [](Zantovar& e) {
             e.zan44 = {2025, 6, 15};
         },
         true},
        {"left before",
         [](Zantovar& e) {
             e.zan44 = {2025, 5, 15};
         },
         false},
        {"away all month",
         [](Zantovar& e) {
             e.zan65 = {2025, 6, 1}, e.zan66 = {2025, 7, 3};
         },
         false},
        {"away without an end",
         [](Zantovar& e) {
             e.zan65 = {2025, 1, 1};
         },
         false},
        {"away to the last day",
         [](Zantovar& e) {
             e.zan65 = {2025, 1, 1}, e.zan66 = {2025, 6, 30};
         },
         true},
        {"away from the second",
         [](Zantovar& e) {
             e.zan65 = {2025, 6, 2};
         },
         true},
        {"no tax method", [](Zantovar& e) { e.zan132 = 1; }, false},
        {"no quality", [](Zantovar& e) { e.zan46 = 1; }, true},
        {"neither quality nor title", [](Zantovar& e) { e.zan46 = e.zan133 = 1; }, false},
    };
    TestCompany data;
    for (const auto& c : cases) {
        // Starting from a new employee keeps one case's dates from carrying over into the next.
        Zantovar employee = data.plainEmployee();
        c.change(employee);
        EXPECT_EQ(isListed(employee, june), c.listed) << c.what;
    }
}

// Days are paid as a share of the month's payable days. In February 348,000 / 20 = 17,400 a day,
// so three sick days at 70 % give 36,540 and 25 occasional days give 435,000. April divides by 20
// + 2 = 22, so 20 days give 316,364. The month's 20 working days limit the monthly base pay but
// not the occasional one.
TEST(ItemAmount, FollowsFromDays)
{
    // February has 20 working days; April has 20 and two paid holidays.
    const struct {
        int month, title;
        bool monthly;
        int days, percent, amount;
        // Cases without a text expect acceptance, since textOf gives an empty string when there is
        // no refusal.
        const char* refusal = "";
    } cases[] = {
        {2, title::basePay, true, 20, 100, 348'000},
        {4, title::basePay, true, 20, 100, 316'364},
        {2, title::sickLeave, true, 3, 70, 36'540},
        {2, title::basePay, false, 25, 100, 435'000},
        {2, title::basePay, true, 21, 100, 0, "A tárgyhóban max. 20 munkanap van!"},
        {4, title::paidHoliday, true, 3, 100, 0, "A tárgyhóban max.  2 fizetett ünnepnap van!"},
        {2, title::leaveRedemption, false, 23, 100, 0, "szabadságmegváltás max.  22 napra adható!"},
        {2, title::bonus, false, 366, 100, 0, "Legfeljebb 365 napra adható !"},
    };
    EntryFixture f;
    // This field and the next add up to the 22 days that leave redemption is held to, so 23 is the
    // first number refused.
    f.employee.zan126 = 20;
    f.employee.zan124 = 2;
    for (const auto& c : cases) {
        // addItem stamps the item with months.ho, so the month has to be chosen before the item is
        // added.
        f.months.choose(c.month);
        Zanber& item = f.addItem(f.employee.zan11, c.title, c.monthly, c.days);
        EXPECT_EQ(textOf(ber29valid(f.ofEmployee(), item, c.percent)), c.refusal);
        // A refused number of days leaves the amount at 0.
        EXPECT_EQ(item.ber14, c.amount);
        // An occasional item paid by the days is not copied into the next month for that.
        EXPECT_EQ(item.ber23, c.amount != 0 && c.monthly);
    }
}

// Monthly pay is turned into an hourly rate first. In 2025 that is 2,000, so 10 hours at 150 %
// give 30,000; 2012 divides by the month's own hours, 168,000 / 168 = 1,000, which gives 15,000.
// Hourly pay takes zan116 as the rate: 1,999 x 150 % = 2,998.5, rounded to 2,999.
TEST(ItemAmount, FollowsFromHoursByThePayForm)
{
    const struct {
        int year, payForm, dailyHours, pay, hours, amount;
        const char* refusal = "";
    } cases[] = {
        {2025, PayForm::Monthly, 8, 348'000, 10, 30'000},
        {2012, PayForm::Monthly, 8, 168'000, 10, 15'000}, // 21 days of 8 hours
        {2025, PayForm::Hourly, 8, 1'999, 1, 2'999},
        {2025, PayForm::Teacher, 20, 0, 86, 387'000},
        {2025, PayForm::Teacher, 20, 0, 87, 0, "A tárgyhóban max.  86 órára számfejthető kifizetés!"},
        {2025, PayForm::Monthly, 8, 348'000, 321, 0, "A tárgyhóban max. 320 órára számfejthető kifizetés!"},
        {2025, PayForm::Monthly, 0, 348'000, 1, 0, "Adathiány miatt (napi munkaidö v. alapbér) nem számfejthetö !"},
    };
    for (const auto& c : cases) {
        // The year is fixed when the fixture is built, so a case needs a fixture of its own. The
        // month stays at the default, February.
        EntryFixture f(c.year);
        f.employee.zan134 = c.payForm;
        f.employee.zan53 = c.dailyHours;
        f.employee.zan116 = c.pay;
        // Set for all cases, but only the teacher's amount rests on it: 86 x 3,000 x 150 % =
        // 387,000, with zan116 at 0.
        f.employee.zan55 = 3'000;
        Zanber& item = f.addItem(f.employee.zan11, title::overtime, true);
        item.ber31 = c.hours;
        // The refused hours are one above the limit, 87 against 86 and 321 against 320. A daily
        // working time of 0 is refused even for a single hour.
        EXPECT_EQ(textOf(moravalid(f.ofEmployee(), item, 150)), c.refusal);
        EXPECT_EQ(item.ber14, c.amount);
    }
}

// The advance in ber20 follows the amount at 15 %: 100,000 gives 15,000 when the title is chosen,
// and ten hours of overtime make the amount 10 x 2,000 x 150 % = 30,000 and the advance 4,500.
TEST(ItemAmount, TakesTheTaxAdvanceAlong)
{
    EntryFixture f;
    Zanber& item = f.addItem(f.employee.zan11, title::overtime, false);
    item.ber14 = 100'000;
    titleChosen(f.ofEmployee(), item);
    EXPECT_EQ(item.ber20, 15'000);
    item.ber31 = 10;
    moravalid(f.ofEmployee(), item, 150);
    EXPECT_EQ(item.ber20, 4'500);

    item.ber20 = 1'234; // typed by hand, and the amount stays
    // Works out the same 30,000 again. Only a changed amount may replace the advance, or the
    // clerk's own figure would be lost.
    moravalid(f.ofEmployee(), item, 150);
    EXPECT_EQ(item.ber20, 1'234);
}

TEST(ItemFields, OfferWhatSuitsTheTitle)
{
    EntryFixture f;
    // Asks for the numbers 1 to 15 in rising order, so the result can be compared with a sorted
    // list. A call adds another pending item, which this test never saves.
    const auto treatments = [&](int title, bool monthly) {
        std::vector<int> offered;
        const Zanber& item = f.addItem(f.employee.zan11, title, monthly);
        for (int treatment = 1; treatment <= 15; ++treatment) {
            if (offersTreatment(f.ofEmployee(), item, treatment))
                offered.push_back(treatment);
        }
        return offered;
    };
    EXPECT_EQ(treatments(title::bonus, true), (std::vector{1, 5, 10}));
    // An occasional bonus has treatment 13 where the monthly one has 10. Treatment 10 isn't bound
    // to monthly items in general, since the occasional fringe benefit offers it too.
    EXPECT_EQ(treatments(title::bonus, false), (std::vector{1, 5, 13}));
    EXPECT_EQ(treatments(title::travelAllowance, true), (std::vector{10}));
    EXPECT_EQ(treatments(title::fringeBenefit, false), (std::vector{1, 10, 14}));

    Zanber& fee = f.addItem(f.contractor.alk11, title::commissionFee, false);
    fee.ber14 = 100'000;
    fee.ber19 = TaxAllowance::IndependentActivity;
    // The 20 % comes off before the tax: 100,000 x 80 % x 15 % = 12,000. It has to be set before
    // treatmentChosen, which works out ber20.
    f.contractor.alk30 = 20;
    treatmentChosen(f.ofContractor(), fee);
    EXPECT_EQ(fee.ber20, 12'000);
    EXPECT_TRUE(offersTitle(f.ofContractor(), fee, title::dividend));
    // The titles offered depend on the person as well as the item: with this value the same item
    // loses the dividend.
    f.contractor.alk28 = "60";
    EXPECT_FALSE(offersTitle(f.ofContractor(), fee, title::dividend));
    EXPECT_TRUE(offersTitle(f.ofContractor(), fee, title::simplifiedEmployment));
}

// offerMove acts on the clerk's choice. Choice 3 adds a balancing copy and leaves the original
// alone; choice 2 turns the item itself into a monthly one and resets its tax fields.
TEST(ItemMove, BalancesOrTurnsAnOccasionalPayment)
{
    EntryFixture f;
    Zanber& item = f.addItem(f.employee.zan11, title::bonus, false, 3);
    item.ber14 = 50'000;
    item.ber19 = TaxAllowance::IndependentActivity;
    item.ber30 = 20;
    item.ber20 = 6'000;
    item.ber23 = true;
    // save gives a refusal, so false means stored.
    ASSERT_FALSE(f.buffer.save());

    f.user.willChoose(3);
    offerMove(f.ofEmployee(), item);
    // The copy follows the original in the list. Its -50,000 cancels the 50,000; the three days
    // are kept and the 6,000 advance is dropped.
    const Zanber copy = f.ofEmployee().items().at(1);
    EXPECT_EQ(std::tuple(copy.ber14, copy.ber18, copy.ber20, copy.ber29), std::tuple(-50'000, true, 0, 3));
    EXPECT_FALSE(f.buffer.isChanged(item));

    f.user.willChoose(2);
    offerMove(f.ofEmployee(), item);
    EXPECT_EQ(std::tuple(item.ber18, item.ber20, item.ber30, item.ber19, item.ber23), std::tuple(true, 0, 0, 1, false));

    // Changes the stored rows behind the buffer's back, so the item no longer matches its row and
    // the next move can't be written. The item then keeps the monthly state it already had.
    f.data.db().setAll(f.data.db().from<Zanber>(), &Zanber::ber14, 1);
    f.user.willChoose(2);
    offerMove(f.ofEmployee(), item);
    EXPECT_EQ(f.user.lastText(), "Sikertelen módosítás!");
    EXPECT_TRUE(item.ber18);
}

// The year's leave is 20 + 0 days and January took 18, so 2 are left and 3 are refused. A refusal
// must not leave a payslip behind.
TEST(ItemSave, HoldsLeaveAndHolidaysToWhatIsLeft)
{
    EntryFixture f(2025, 5);
    f.employee.zan126 = 20;
    f.employee.zan124 = 0;
    f.addPayslip("01", 18);
    Zanber& leave = f.addItem(f.employee.zan11, title::paidLeave, true, 3);
    EXPECT_EQ(saveItem(f, f.ofEmployee(), leave), "Ebben a hónapban legfeljebb   2 napra adható fizetett szabadság!");
    EXPECT_FALSE(f.ofEmployee().payslip());

    leave.ber29 = 2;
    // Yes lets the save enter the days on the payslip.
    f.user.willAnswer(Answer::Yes);
    EXPECT_EQ(saveItem(f, f.ofEmployee(), leave), "");
    EXPECT_EQ(f.user.lastText(), "Menthető a fizetett szabadságra  2 nap?");
    // This save made the payslip, as the fixture had only added January's. Besides the 2 days of
    // leave it carries a 1 in blt31, and blt10 is still empty.
    const Berlist payslip = f.ofEmployee().payslip().value();
    EXPECT_EQ(std::tuple(payslip.blt32, payslip.blt31, payslip.blt10), std::tuple(2, 1, ""));

    // 21 working days, less the leave and 17 days of base pay.
    f.addItem(f.employee.zan11, title::basePay, true, 17);
    // The base pay just added is only pending, yet it counts: 21 - 2 - 17 = 2.
    Zanber& sick = f.addItem(f.employee.zan11, title::sickLeave, true, 3);
    EXPECT_EQ(saveItem(f, f.ofEmployee(), sick), "Ebben a hónapban legfeljebb   2 napra adható betegszabadság!");
    sick.ber29 = 2;
    f.user.willAnswer(Answer::No);
    EXPECT_EQ(saveItem(f, f.ofEmployee(), sick), "");
    // Answering No turns down the counting, not the item: the save succeeded, and blt33 stays 0.
    EXPECT_EQ(f.ofEmployee().payslip()->blt33, 0);

    EXPECT_EQ(saveItem(f, f.ofEmployee(), f.addItem(f.employee.zan11, title::paidHoliday, true, 2)),
              "Ebben a hónapban legfeljebb 1 fizetett ünnepnap van!");
}

// The limit is the smaller of what the year has left and what the month has room for, less the
// days already saved. The quota case gives 15 - 4 - 3 = 8, the month case 21 - 3 - 15 = 3. With 20
// days of base pay the sum would be -2, and the limit is given as 0.
TEST(ItemSave, HoldsTheMonthsDaysOfATitleToTheQuotaAndTheMonth)
{
    // May has 21 working days and May Day. The year gives 22 days of leave and 15 of sick leave; January took some.
    // A first item of the title is saved, base pay may be recorded after it, and then a second item is saved, or
    // the first one is changed.
    const struct {
        const char* what;
        // The two Before columns go on January's payslip; the other numbers are days in May. A
        // basePay of 0 adds no such item.
        int title, leaveBefore, sickBefore, first, basePay, second;
        // When true, the second number replaces the first item's days, which must not count
        // against themselves: 15 - 4 leaves 11, so 11 pass and 12 are refused.
        bool edits;
        const char* message;
        // The counter on May's payslip at the end: the first item's days after a refusal, the sum
        // after a further item (3 + 8 = 11), and just the new days after an edit.
        int counter;
    } cases[] = {
        {"sick leave beyond the quota", title::sickLeave, 0, 4, 3, 0, 9, false,
         "Ebben a hónapban legfeljebb   8 napra adható betegszabadság!", 3},
        {"sick leave to the quota", title::sickLeave, 0, 4, 3, 0, 8, false, "Menthető a betegszabadságra 11 nap?", 11},
        {"sick leave beyond the month", title::sickLeave, 0, 0, 3, 15, 4, false,
         "Ebben a hónapban legfeljebb   3 napra adható betegszabadság!", 3},
        {"sick leave to the month", title::sickLeave, 0, 0, 3, 15, 3, false, "Menthető a betegszabadságra  6 nap?", 6},
        {"a month without room", title::sickLeave, 0, 0, 3, 20, 1, false,
         "Ebben a hónapban legfeljebb   0 napra adható betegszabadság!", 3},
        {"leave beyond the quota", title::paidLeave, 18, 0, 2, 0, 3, false,
         "Ebben a hónapban legfeljebb   2 napra adható fizetett szabadság!", 2},
        {"leave to the quota", title::paidLeave, 18, 0, 2, 0, 2, false, "Menthető a fizetett szabadságra  4 nap?", 4},
        {"leave beyond the month", title::paidLeave, 0, 0, 2, 18, 2, false,
         "Ebben a hónapban legfeljebb   1 napra adható fizetett szabadság!", 2},
        {"sick leave changed", title::sickLeave, 0, 4, 3, 0, 4, true, "Menthető a betegszabadságra  4 nap?", 4},
        {"sick leave changed to the quota", title::sickLeave, 0, 4, 3, 0, 11, true,
         "Menthető a betegszabadságra 11 nap?", 11},
        {"sick leave changed beyond the quota", title::sickLeave, 0, 4, 3, 0, 12, true,
         "Ebben a hónapban legfeljebb  11 napra adható betegszabadság!", 3},
        {"a second holiday", title::paidHoliday, 0, 0, 1, 0, 1, false,
         "Ebben a hónapban legfeljebb 1 fizetett ünnepnap van!", 1},
    };
    for (const auto& c : cases) {
        EntryFixture f(2025, 5);
        f.employee.zan126 = 20;
        f.employee.zan124 = 2;
        f.employee.zan127 = 15;
        f.addPayslip("01", c.leaveBefore, c.sickBefore);
        Zanber& first = f.addItem(f.employee.zan11, c.title, true, c.first);
        f.user.willAnswer(Answer::Yes);
        ASSERT_EQ(saveItem(f, f.ofEmployee(), first), "") << c.what;
        if (c.basePay > 0)
            f.addItem(f.employee.zan11, title::basePay, true, c.basePay);
        // With edits set, both references name the same row, so the assignment below changes the
        // saved item and adds none.
        Zanber& second = c.edits ? first : f.addItem(f.employee.zan11, c.title, true);
        second.ber29 = c.second;
        f.user.willAnswer(Answer::Yes);
        const QString refusal = saveItem(f, f.ofEmployee(), second);
        // A stored item gives no refusal, so the text to compare is then the question put to the
        // clerk.
        EXPECT_EQ(refusal.isEmpty() ? f.user.lastText() : refusal, c.message) << c.what;
        const Berlist payslip = f.ofEmployee().payslip().value();
        // Picks the payslip field that the title is counted in, so one assertion serves the three
        // titles.
        const DayCounter counter = c.title == title::sickLeave   ? Days::Sick
                                   : c.title == title::paidLeave ? Days::Leave
                                                                 : Days::Holiday;
        EXPECT_EQ(payslip.*counter, c.counter) << c.what;
        // After a refusal the second item or the edit is still pending; it is dropped here.
        f.buffer.discard();
    }
}

// Days in the run's own untouched items don't block later ones. If they did, the 21 paid working
// days would leave no room for the three sick days.
TEST(ItemSave, LeavesTheDaysOfTheRunsItemsToWhatIsRecordedAfterIt)
{
    EntryFixture f(2025, 5);
    f.employee.zan127 = 15;
    f.addPayslip("01", 0, 10);
    runMonth(f.data.company(), 5);
    // The run paid the 21 working days and May Day; the certificate comes after it.
    Zanber& sick = f.addItem(f.employee.zan11, title::sickLeave, true, 3);
    f.user.willAnswer(Answer::Yes);
    EXPECT_EQ(saveItem(f, f.ofEmployee(), sick), "");
    EXPECT_EQ(f.ofEmployee().payslip()->blt33, 3);

    // Five days of the year's fifteen are left, and the three saved take two of them.
    EXPECT_EQ(saveItem(f, f.ofEmployee(), f.addItem(f.employee.zan11, title::sickLeave, true, 6)),
              "Ebben a hónapban legfeljebb   2 napra adható betegszabadság!");
    // The base pay that the clerk cuts to 17 days is his: 22 days less the holiday and those 17 leave 4, of which the
    // three saved take three.
    f.buffer.discard();
    // Loads the run's stored base pay into the buffer, so the edit below is a pending change to
    // that row. The refused six days are discarded first, so that they don't stay behind as
    // another item of the month.
    Zanber& basePay = *f.buffer
                           .rows(f.data.db()
                                     .from<Zanber>()
                                     .where(&Zanber::ber11, f.employee.zan11)
                                     .where(&Zanber::ber27, title::basePay))
                           .at(0);
    ASSERT_TRUE(basePay.ber24);
    // Changing the days is enough to make them count as the clerk's, even before they are stored.
    // The month's 1 day is now less than the 2 left of the quota, so it sets the limit.
    basePay.ber29 = 17;
    EXPECT_EQ(saveItem(f, f.ofEmployee(), f.addItem(f.employee.zan11, title::sickLeave, true, 5)),
              "Ebben a hónapban legfeljebb   1 napra adható betegszabadság!");
}

// Saving a stored item again must replace its days in the counter, not add to them. Counted
// against itself, the holiday would come to 1 + 1 = 2 in a month that has one, and the leave to 4
// days.
TEST(ItemSave, KeepsTheDaysOfTheRunsItemSavedAsItStands)
{
    // The run paid May Day and two days of leave as its own items; the clerk opens one and saves it unchanged.
    const struct {
        int title;
        DayCounter counter;
        const char* question;
    } cases[] = {
        {title::paidHoliday, Days::Holiday, "Menthető a fizetett ünnepre 1 nap?"},
        {title::paidLeave, Days::Leave, "Menthető a fizetett szabadságra  2 nap?"},
    };
    for (const auto& c : cases) {
        EntryFixture f(2025, 5);
        // The leave is on May's payslip before the run, which makes the two-day leave item that is
        // looked up below.
        f.addPayslip("05", 2);
        runMonth(f.data.company(), 5);
        const std::vector<Zanber*> items = f.buffer.rows(
            f.data.db().from<Zanber>().where(&Zanber::ber11, f.employee.zan11).where(&Zanber::ber27, c.title));
        ASSERT_EQ(items.size(), 1u);
        ASSERT_TRUE(items[0]->ber24);
        f.user.willAnswer(Answer::Yes);
        EXPECT_EQ(saveItem(f, f.ofEmployee(), *items[0]), "");
        EXPECT_EQ(f.user.lastText(), c.question);
        EXPECT_EQ(f.ofEmployee().payslip().value().*c.counter, items[0]->ber29);
    }
}

// ber24 survives a save without changes and is cleared once a value differs from the stored one.
TEST(ItemSave, MakesAChangedAutomaticItemManual)
{
    EntryFixture f;
    Zanber& item = f.addItem(f.employee.zan11, title::basePay, true);
    item.ber24 = true;
    // Stored directly first, so that the save below finds nothing changed.
    ASSERT_FALSE(f.buffer.save());
    EXPECT_EQ(saveItem(f, f.ofEmployee(), item), "");
    EXPECT_TRUE(item.ber24);
    item.ber14 = 1;
    EXPECT_EQ(saveItem(f, f.ofEmployee(), item), "");
    // Read from the database, because the cleared flag has to reach the stored row and not just
    // the buffer.
    EXPECT_FALSE(f.data.db().from<Zanber>().first()->ber24);
}

// The limits depend on year and kind. In 2021, 16 days exceed the month's 15, while 20 pass in
// 2020. For kind 03, 171 + 10 = 181 breaks the year's 180, yet 215 + 10 passes for 01. Pay is held
// to a daily amount: 64,000 over 2 days is exactly 32,000 and passes, one forint more doesn't.
TEST(ItemSave, KeepsTheLimitsOfSimplifiedEmployment)
{
    const struct {
        int year;
        const char* kind;
        int daysBefore, from, days, amount;
        const char* refusal;
    } cases[] = {
        {2021, "01", 0, 1, 16, 1, "megengedett havi 15 napot,\ncsökkentse"},
        {2020, "01", 0, 1, 20, 1, ""},
        {2024, "03", 171, 1, 10, 1, "éves 180 napot"},
        {2024, "01", 215, 1, 10, 1, ""},
        {2024, "07", 0, 1, 2, 64'001, "azaz 32000 forintot!"},
        {2024, "07", 0, 1, 2, 64'000, ""},
        {2024, "01", 0, 31, 2, 1, "Az időszak kezdete és vége hónapja különbözik!"},
        {2024, "01", 0, 5, -1, 1, "Hibás az időszak megadása!"},
    };
    for (const auto& c : cases) {
        EntryFixture f(c.year, 5);
        f.contractor.alk28 = "60";
        f.contractor.alk46 = c.kind;
        // ber12 puts the earlier days in January, so they add to the year's days but not to May's.
        f.addItem(f.contractor.alk11, title::simplifiedEmployment, false, c.daysBefore).ber12 = "01";
        Zanber& item = f.addItem(f.contractor.alk11, title::simplifiedEmployment, false, c.days);
        item.ber14 = c.amount;
        item.ber43 = {c.year, 5, c.from};
        // Both ends count, so the end lies days - 1 after the beginning. Two days from 31 May end
        // on 1 June, in another month; -1 days from 5 May end on 3 May, before the beginning.
        item.ber44 = item.ber43 + (c.days - 1);
        const QString refusal = saveItem(f, f.ofContractor(), item);
        // The table holds only a telling part of the message, hence contains. An empty entry
        // demands that the item was stored.
        EXPECT_TRUE(*c.refusal ? refusal.contains(c.refusal) : refusal.isEmpty()) << refusal.toStdString();
    }
}

// The item's period comes first, then a row with the earlier months, here January's base of 1,000
// and its 150 from the Beralk row.
TEST(PersonPayments, ChargeEachPeriodByItsOwnKindAndEndWithTheEarlierMonths)
{
    EntryFixture f(2022, 6);
    Beralk january;
    january.all11 = f.contractor.alk11;
    january.ho_00 = "01";
    january.ho_23 = 150;
    january.ho_24 = 1'000;
    f.data.db().insert(january);
    Zanber& item = f.addItem(f.contractor.alk11, title::simplifiedEmployment, false, 3);
    item.ber14 = 30'000;
    item.ber43 = {2022, 6, 3};
    item.ber44 = {2022, 6, 5};
    item.ber46 = "06";
    ASSERT_FALSE(f.buffer.save());
    // Emptied so that the 3,000 charge has to come from the kind kept in the item's own ber46.
    f.contractor.alk46 = "";

    const DataTable rows = listPayments(f.ofContractor(), item).rows;
    ASSERT_EQ(rows.rows.size(), 2u);
    EXPECT_EQ(rows.at(0, "kozteher"), Value(3'000));
    EXPECT_EQ(rows.at(1, "osszjalap"), Value(1'000));
    EXPECT_EQ(rows.at(1, "osszja"), Value(150));
}

} // namespace
} // namespace zan::entry
