/*
 * Folds a person's monthly return rows into one annual row for each table with bevgyujt, and
 * checks both the returned rows and what the database then holds. Trader writes the months of any
 * row type, fold() runs the summary, and annual() reads back the rows stored under annualMonth. A
 * part of AnnualRows stays empty when the person has no months of that table, so the tests assert
 * its presence before reading it.
 */
#include "payroll/returns/annual_summary.h"
#include "payroll/rules/rulebook.h"
#include "store/database.h"
#include "support/test_company.h"

namespace zan::returns {
namespace {

const QString trader = "18001011238";

struct Trader {
    // The row type has to be named at the call, since it cannot be deduced from a lambda passed as
    // a std::function.
    template <class R>
    void month(int number, const std::function<void(R&)>& fill)
    {
        R row = db().newRow<R>();
        row.zan11 = trader;
        // Months are stored as two-digit text, so 3 becomes "03", which the last test looks up
        // directly.
        row.adt10 = Month(2025, number).text();
        fill(row);
        db().insert(row);
    }
    AnnualRows fold()
    {
        const Rulebook rules(company.company());
        return bevgyujt(rules, trader);
    }
    // Selects by the annual month alone and not by person, which suffices while the company holds
    // the rows of one trader.
    template <class R>
    std::vector<R> annual()
    {
        return db().from<R>().where(&R::adt10, annualMonth).withDeleted().all();
    }
    Database& db() { return company.db(); }

    test::TestCompany company{2025};
};

TEST(AnnualSummary, HoursOfTwoPartsOfTheYearAndTheStartCardsFirstPart)
{
    Trader t;
    for (int m = 1; m <= 12; ++m) {
        const Month month(2025, m);
        t.month<Adjbev>(m, [&](Adjbev& r) {
            r.adj43 = month.firstDay();
            r.adj44 = month.lastDay();
            // Both branches are fields of r, so the reference writes into the chosen one: adj164a
            // up to June, adj163a from July.
            Number& hours = m <= 6 ? r.adj164a : r.adj163a;
            hours = m <= 6 ? 40 : 20;
            (m <= 6 ? r.adj164b : r.adj163b) = month.firstDay();
            (m <= 6 ? r.adj164c : r.adj163c) = month.lastDay();
            r.adj16 = 100'000;
            r.adj162a = m <= 3 ? "2511" : "1234";
            r.adj162b = month.firstDay();
            r.adj162c = month.lastDay();
        });
        if (m <= 8)
            t.month<Adsbev>(m, [](Adsbev& r) { r.adj24 = 10'000; });
    }
    const AnnualRows rows = t.fold();
    ASSERT_TRUE(rows.relationship);
    const Adjbev& r = *rows.relationship;
    // Hours are carried over and not summed: six months of 40 remain 40, and their dates run from
    // the earliest first day to the latest last day.
    EXPECT_EQ(r.adj164a, 40);
    EXPECT_EQ(r.adj164b, Date(2025, 1, 1));
    EXPECT_EQ(r.adj164c, Date(2025, 6, 30));
    EXPECT_EQ(r.adj163a, 20);
    EXPECT_EQ(r.adj163b, Date(2025, 7, 1));
    EXPECT_EQ(r.adj163c, Date(2025, 12, 31));
    EXPECT_EQ(r.adj43, Date(2025, 1, 1));
    EXPECT_EQ(r.adj44, Date(2025, 12, 31));
    EXPECT_EQ(r.adj162a, "1234"); // the smallest code, with its own first and last day
    EXPECT_EQ(r.adj162b, Date(2025, 4, 1));
    EXPECT_EQ(r.adj162c, Date(2025, 12, 31));
    // The monthly 100'000 is split by the start card: the eight months that have an Adsbev row
    // give 800'000, the other four 400'000.
    EXPECT_EQ(r.adj238, 800'000);
    EXPECT_EQ(r.adj240, 400'000);
    ASSERT_TRUE(rows.start);
    // Eight cards of 10'000 are summed into adj239, while adj24, where the months carry the
    // amount, is zero in the annual row.
    EXPECT_EQ(rows.start->adj239, 80'000);
    EXPECT_EQ(rows.start->adj24, 0);
    EXPECT_FALSE(rows.income);
    EXPECT_FALSE(rows.earlierYears);

    // Again: the same rows, none more.
    const std::vector<Adjbev> first = t.annual<Adjbev>();
    t.fold();
    const std::vector<Adjbev> second = t.annual<Adjbev>();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_TRUE(sameValues(first.at(0), second.at(0)));
    // An equal record number shows that the second fold wrote over the first row instead of
    // replacing it with a new one.
    EXPECT_EQ(first.at(0).recno, second.at(0).recno);
    EXPECT_EQ(t.annual<Adsbev>().size(), 1u);
}

TEST(AnnualSummary, AbsencesInOrderAndTheFundOfTheMonthsThatHadOne)
{
    Trader t;
    // October is inserted first on purpose of the check: the annual slots must not follow the
    // order of insertion.
    t.month<Adjbev>(10, [](Adjbev& r) {
        r.adj165a = "71";
        r.adj165b = {2025, 10, 1};
        r.adj165c = {2025, 10, 5};
        r.adj167a = "0101";
        r.adj167b = {2025, 10, 1};
        r.adj167c = {2025, 10, 31};
    });
    t.month<Adjbev>(3, [](Adjbev& r) {
        r.adj165a = "10";
        r.adj165b = {2025, 3, 10};
        r.adj165c = {2025, 3, 12};
        r.adj527a = "11"; // a further absence of the month
        r.adj527b = {2025, 3, 20};
        r.adj527c = {2025, 3, 21};
    });
    t.month<Adjbev>(6, [](Adjbev& r) {
        r.adj165a = "12";
        r.adj165b = {2025, 6, 2};
        r.adj165c = {2025, 6, 3};
        r.adj206a = "99"; // a start without an end is none
        r.adj206b = {2025, 6, 9};
    });
    // fold() returns a temporary, so the row is taken by value; value() throws if there is no
    // relationship.
    const Adjbev r = t.fold().relationship.value();
    EXPECT_EQ(r.adj165a, "10");
    EXPECT_EQ(r.adj206a, "11");
    // The further absence of March, read from adj527, comes ahead of June's. Four absences have
    // both dates, so the fifth slot, adj209, stays empty.
    EXPECT_EQ(r.adj206b, Date(2025, 3, 20));
    EXPECT_EQ(r.adj207a, "12");
    EXPECT_EQ(r.adj208a, "71");
    EXPECT_EQ(r.adj208c, Date(2025, 10, 5));
    EXPECT_EQ(r.adj209a, "");
    EXPECT_EQ(r.adj209b, Date());
    EXPECT_EQ(r.adj167a, "0101");
    EXPECT_EQ(r.adj167b, Date(2025, 10, 1));
    EXPECT_EQ(r.adj167c, Date(2025, 10, 31));
}

TEST(AnnualSummary, IncomeSumsWithLargestCodesAndEarlierYearsItems)
{
    Trader t;
    for (int m = 1; m <= 12; ++m) {
        t.month<Adobev>(m, [&](Adobev& r) {
            r.adh011 = 100'000;
            r.adb181 = 5'000;
            r.adm181 = 2'000;
            r.adt46 = m == 5 ? 7 : 2;
            r.adk181 = m == 2 ? 3 : 1;
        });
        t.month<Adebev>(m, [&](Adebev& r) {
            // April's item alone belongs to 2024, so earlierYears holds its 1'000 and not the
            // 12'000 of all months.
            r.adt43 = m == 4 ? Date(2024, 12, 1) : Date(2025, m, 1);
            r.adj16 = 1'000;
        });
    }
    // A deleted annual row of the person is recalled and filled.
    Adobev old = t.db().newRow<Adobev>();
    old.zan11 = trader;
    old.adt10 = annualMonth;
    // A leftover figure that must vanish: were it added, the sum would be 1'200'001.
    old.adh011 = 1;
    t.db().insert(old);
    t.db().remove(old);

    const AnnualRows rows = t.fold();
    ASSERT_TRUE(rows.income);
    EXPECT_EQ(rows.income->adh011, 1'200'000);
    // Each month gives 5'000 less 2'000, and twelve times 3'000 is 36'000.
    EXPECT_EQ(rows.income->ado181, 36'000);
    EXPECT_EQ(rows.income->ado31, 1'200'000 + 36'000);
    // The largest value wins and not the last: 7 stands in May, with 2 in the months after it.
    EXPECT_EQ(rows.income->adt46, 7);
    EXPECT_EQ(rows.income->adk181, 3);
    const std::vector<Adobev> annual = t.annual<Adobev>();
    ASSERT_EQ(annual.size(), 1u);
    EXPECT_EQ(annual[0].recno, old.recno);
    EXPECT_FALSE(annual[0].deleted);
    const Adobev march = t.db().from<Adobev>().where(&Adobev::adt10, "03").first().value();
    // The fold also writes the difference of 5'000 and 2'000 into the monthly row itself.
    EXPECT_EQ(march.ado181, 3'000);
    ASSERT_TRUE(rows.earlierYears);
    EXPECT_EQ(rows.earlierYears->adj16, 1'000);
}

} // namespace
} // namespace zan::returns
