/*
 * Stores employees with monthly payslips and return rows, computes their sheets and checks the
 * pension lists drawn from them: working times, income with its contribution, absences and the
 * persons themselves. The fixture first sets up the base-pay title, then helpers write the
 * payslips and return rows, and listsOf turns what is stored into sheets and the sheets into
 * lists. Rows that a test relies on must therefore be in the database before listsOf runs.
 * Persons, payslips and returns are tied together by zan11, the identifier that addEmployee hands
 * back.
 */
#include "payroll/contributions/pension_lists.h"
#include "payroll/rules/month_names.h"
#include "payroll/rules/rulebook.h"
#include "rows/adjbev.h"
#include "rows/berjogcm.h"
#include "rows/berlist.h"
#include "rows/zanber.h"
#include "rows/zankodszo.h"
#include "support/test_company.h"

#include <functional>

namespace zan::contributions {
namespace {

using test::TestCompany;

/// Employees paid 300,000 a month all year, whose returns tell their working time.
class PensionListsTest : public ::testing::Test {
protected:
    // Switches jog34 off and jog22 on for title 2 before each test, so the payslips' own
    // contribution counts unless paidThrough2025 turns jog34 on again.
    PensionListsTest()
    {
        Berjogcm title = *db().from<Berjogcm>().where(&Berjogcm::jog10, 2).first();
        // The update takes the old row beside the new one, so this copy has to be made before the
        // fields change.
        const Berjogcm before = title;
        title.jog34 = false;
        title.jog22 = true;
        db().update(before, title);
    }

    Database& db() { return company.db(); }

    // The taj may be empty, as one test needs. The row returned carries the zan11 under which the
    // payslips were stored and the returns must be added.
    Zantovar addEmployee(const QString& taj)
    {
        Zantovar employee = company.plainEmployee();
        employee.zan133 = 2;
        employee.zan137 = taj;
        db().insert(employee);
        for (int month = 1; month <= 12; ++month) {
            Berlist payslip = db().newRow<Berlist>();
            payslip.blt11 = employee.zan11;
            // Both month fields get the same text. Tests that change a payslip later find it by
            // zan11 and blt00 together.
            payslip.blt00 = payslip.blt10 = monthText(month);
            payslip.blt25 = 300'000;
            // 10 % of 300,000, so the expected contributions are plain multiples of 30,000 per
            // month.
            payslip.blt192 = 30'000;
            db().insert(payslip);
        }
        return employee;
    }

    /// A return row of the month whose working time runs over the days given.
    void addReturn(const QString& id, int month, Date from, Date to, int weeklyHours, bool partTime,
                   const Number& base = 300'000)
    {
        // The partTime flag picks which group receives the hours, first day and last day, adj163
        // or adj164; the other group stays as newRow left it.
        Adjbev row = db().newRow<Adjbev>();
        row.zan11 = id;
        row.adt10 = monthText(month);
        row.adt12 = "20";
        row.adj43 = from;
        row.adj44 = to;
        (partTime ? row.adj163a : row.adj164a) = weeklyHours;
        (partTime ? row.adj163b : row.adj164b) = from;
        (partTime ? row.adj163c : row.adj164c) = to;
        // The default equals the payslip's monthly pay. A month split into two rows passes 150,000
        // for each, so that it still totals 300,000.
        row.adb071 = base;
        db().insert(row);
    }

    /// A person paid in each month of 2025 under a base-pay title that the single contribution stands for, with the
    /// month's single contribution as given.
    Zantovar paidThrough2025(const std::function<qint64(int)>& singleContribution)
    {
        // Reverses the constructor's choice for jog34 only; jog22 stays true.
        Berjogcm title = *db().from<Berjogcm>().where(&Berjogcm::jog10, 2).first();
        const Berjogcm before = title;
        title.jog34 = true;
        db().update(before, title);
        const Zantovar employee = addEmployee("123456789");
        for (int month = 1; month <= 12; ++month) {
            const Month m(2025, month);
            addReturn(employee.zan11, month, m.firstDay(), m.lastDay(), 40, false);
            // addEmployee has already stored a payslip for this month, so it is rewritten here;
            // inserting another would give the month two.
            Berlist payslip = *db().from<Berlist>()
                                   .where(&Berlist::blt11, employee.zan11)
                                   .where(&Berlist::blt00, monthText(month))
                                   .first();
            const Berlist old = payslip;
            payslip.blt192 = singleContribution(month);
            db().update(old, payslip);
        }
        return employee;
    }

    // Both steps get the same ids and variant. The sheets must be computed first, because
    // pensionLists draws on the cursor they were put into.
    PensionLists listsOf(const std::vector<QString>& ids, Variant variant = Variant::Berjar2)
    {
        const Rulebook rules(company.company());
        computeSheets(rules, sheets, {.variant = variant}, PersonKind::Employee, ids, true);
        return pensionLists(rules, PersonKind::Employee, ids, sheets, variant, {});
    }

    TestCompany company;
    // GoogleTest builds a new fixture for each test, so the cursor is shared only by repeated
    // listsOf calls within one test.
    SheetCursor sheets;
};

// Thirteen return rows, with 20 part-time hours up to March, 40 full-time hours afterwards and
// August in two halves, must shrink to two periods.
TEST_F(PensionListsTest, WorkingTimesMergeAndASplitMonthCountsOnce)
{
    const Zantovar employee = addEmployee("123456789");
    for (int month = 1; month <= 12; ++month) {
        const Month m(2025, month);
        if (month == 8) {
            // The two halves touch, the 15th and the 16th, and have the same hours, so they must
            // not break the period from April to December.
            addReturn(employee.zan11, 8, {2025, 8, 1}, {2025, 8, 15}, 40, false, 150'000);
            addReturn(employee.zan11, 8, {2025, 8, 16}, {2025, 8, 31}, 40, false, 150'000);
        } else {
            addReturn(employee.zan11, month, m.firstDay(), m.lastDay(), month <= 3 ? 20 : 40, month <= 3);
        }
    }
    const PensionLists lists = listsOf({employee.zan11});

    ASSERT_EQ(lists.mvidolap.rows.size(), 2u);
    EXPECT_EQ(lists.mvidolap.at(0, "ora").text(), "R20");
    EXPECT_EQ(lists.mvidolap.at(0, "dattol").date(), Date(2025, 1, 1));
    EXPECT_EQ(lists.mvidolap.at(0, "datig").date(), Date(2025, 3, 31));
    EXPECT_EQ(lists.mvidolap.at(1, "ora").text(), "T40");
    EXPECT_EQ(lists.mvidolap.at(1, "dattol").date(), Date(2025, 4, 1));
    EXPECT_EQ(lists.mvidolap.at(1, "datig").date(), Date(2025, 12, 31));

    ASSERT_EQ(lists.mvjovlap.rows.size(), 2u);
    // The text joins the hours code with the month in which the period begins: 1 for January here,
    // 4 for April in the next row.
    EXPECT_EQ(lists.mvjovlap.at(0, "oraho").text(), "R20 1");
    EXPECT_EQ(lists.mvjovlap.at(0, "halmjov").number(), 900'000);
    EXPECT_EQ(lists.mvjovlap.at(0, "hfizny").number(), 90'000);
    EXPECT_EQ(lists.mvjovlap.at(1, "oraho").text(), "T40 4");
    // Nine months of 300,000, August adding up from its two halves of 150,000. The contribution
    // comes from the single August payslip, so taking it for both rows would give 300,000 instead
    // of 270,000.
    EXPECT_EQ(lists.mvjovlap.at(1, "halmjov").number(), 2'700'000);
    EXPECT_EQ(lists.mvjovlap.at(1, "hfizny").number(), 270'000); // August once
    EXPECT_EQ(lists.mvjovlap.at(1, "datig").date(), Date(2025, 12, 31));
    EXPECT_EQ(lists.mvjarlap.rows.size(), 1u);
}

TEST_F(PensionListsTest, ThePensionShareOfTheSingleContributionCounts)
{
    // 18.5 % of 300,000, and of 163,860 in December
    const Zantovar employee = paidThrough2025([](int month) { return month == 12 ? 30'314 : 55'500; });
    const PensionLists lists = listsOf({employee.zan11});

    // 10 of the 18.5 points: 30,000 a month, and 16,386 of 30,314.
    ASSERT_EQ(lists.mvjovlap.rows.size(), 1u);
    // 55,500 * 10 / 18.5 is 30,000, and 30,314 * 10 / 18.5 is 16,385.9, rounded to 16,386. The
    // year comes to 346,386.
    EXPECT_EQ(lists.mvjovlap.at(0, "hfizny").number(), 11 * 30'000 + 16'386);
    // The income stays at twelve times 300,000; December's smaller contribution does not lower it.
    EXPECT_EQ(lists.mvjovlap.at(0, "halmjov").number(), 3'600'000);
}

TEST_F(PensionListsTest, APaymentItemsShareOfTheSingleContributionIsRoundedByItself)
{
    const Zantovar employee = paidThrough2025([](int month) { return month == 3 ? 55'508 : 55'500; });
    Zanber item = db().newRow<Zanber>();
    item.ber11 = employee.zan11;
    // The item falls in March, the month whose payslip contribution is 8 higher, so both roundings
    // meet in one month.
    item.ber12 = item.ber10 = "03";
    item.ber27 = 2;
    item.ber14 = 65;
    item.ber37 = 12;
    db().insert(item);

    // March: 30,004 of the payslip's 55,508 and 6 of the item's 12, where 10/18.5 of the two together would be
    // 30,011; both kinds of sheet show the same.
    for (const Variant variant : {Variant::Berjar, Variant::Berjar2}) {
        const PensionLists lists = listsOf({employee.zan11}, variant);
        ASSERT_EQ(lists.mvjovlap.rows.size(), 1u);
        // 55,508 * 10 / 18.5 is 30,004.3 and 12 * 10 / 18.5 is 6.5 less a little, so they round to
        // 30,004 and 6, or 30,010. Their sum of 55,520 would give 30,010.8. The streamed number
        // tells which variant failed.
        EXPECT_EQ(lists.mvjovlap.at(0, "hfizny").number(), 11 * 30'000 + 30'004 + 6) << int(variant);
    }
}

// An empty taj cannot tell persons apart, so two of them must still give two person rows, in the
// order of the ids.
TEST_F(PensionListsTest, PersonsWithoutATajNumberStayApart)
{
    const Zantovar first = addEmployee("");
    const Zantovar second = addEmployee("");
    // Each person has a single return row, in a different month, so two working times are expected
    // in all.
    addReturn(first.zan11, 1, {2025, 1, 1}, {2025, 1, 31}, 40, false);
    addReturn(second.zan11, 2, {2025, 2, 1}, {2025, 2, 28}, 40, false);
    const PensionLists lists = listsOf({first.zan11, second.zan11});

    ASSERT_EQ(lists.mvtorzs.rows.size(), 2u);
    EXPECT_EQ(lists.mvtorzs.at(0, "zan11").text(), first.zan11);
    EXPECT_EQ(lists.mvtorzs.at(1, "zan11").text(), second.zan11);
    EXPECT_TRUE(lists.mvtorzs.at(0, "taj").text().isEmpty());
    ASSERT_EQ(lists.mvidolap.rows.size(), 2u);
    // The key ties a working time to its person; if it were equal for both, the two histories
    // would run together.
    EXPECT_NE(lists.mvidolap.at(0, "kulcs").text(), lists.mvidolap.at(1, "kulcs").text());
}

TEST_F(PensionListsTest, AnAbsenceAcrossASplitMonthIsOnePeriod)
{
    Zankodszo reason = db().newRow<Zankodszo>();
    reason.kod1 = "ZAN67";
    // The payslips below name this reason by the same number in blt37, and the list shows it again
    // in zan67.
    reason.kod2 = 31;
    reason.kod3 = "fizetés nélküli szabadság";
    reason.kod42 = "0122";
    db().insert(reason);
    const Zantovar employee = addEmployee("123456789");
    for (int month = 1; month <= 12; ++month) {
        const Month m(2025, month);
        if (month == 8) {
            addReturn(employee.zan11, 8, {2025, 8, 1}, {2025, 8, 15}, 40, false, 150'000);
            addReturn(employee.zan11, 8, {2025, 8, 16}, {2025, 8, 31}, 40, false, 150'000);
        } else {
            addReturn(employee.zan11, month, m.firstDay(), m.lastDay(), 40, false);
        }
    }
    // The absence is stored in two pieces, one on each month's payslip. The second starts the day
    // after the first ends, which lets them join.
    for (const auto& [month, from, to] :
         {std::tuple(7, Date(2025, 7, 20), Date(2025, 7, 31)), std::tuple(8, Date(2025, 8, 1), Date(2025, 8, 10))}) {
        Berlist payslip = *db().from<Berlist>()
                               .where(&Berlist::blt11, employee.zan11)
                               .where(&Berlist::blt00, monthText(month))
                               .first();
        const Berlist before = payslip;
        payslip.blt35 = from;
        payslip.blt36 = to;
        payslip.blt37 = 31;
        db().update(before, payslip);
    }
    const PensionLists lists = listsOf({employee.zan11});

    // August's two return rows of one code give its absence once, joined to July's.
    ASSERT_EQ(lists.mvtavlap.rows.size(), 1u);
    EXPECT_EQ(lists.mvtavlap.at(0, "zan64").text(), "2025071");
    // The joined period starts with July's piece and ends with August's, which lies wholly within
    // the first of August's two return rows.
    EXPECT_EQ(lists.mvtavlap.at(0, "zan65").date(), Date(2025, 7, 20));
    EXPECT_EQ(lists.mvtavlap.at(0, "zan66").date(), Date(2025, 8, 10));
    EXPECT_EQ(lists.mvtavlap.at(0, "zan67").number(), 31);
}

} // namespace
} // namespace zan::contributions
