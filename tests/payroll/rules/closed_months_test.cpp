/*
 * Checks that the database refuses to write monthly rows into a month that has been closed,
 * whichever call does the writing. The fixture supplies a company, one employee and helpers that
 * add an item, close or reopen a month, and tell the expected refusal from other errors. What
 * counts is the month a row is posted to, not the month it is about; a row without a posting month
 * is judged by its own month, and totals follow the payslip or item behind them. The last test is
 * separate and covers the month offered for processing.
 */
#include "payroll/rules/open_months.h"
#include "rows/beralk.h"
#include "rows/berall.h"
#include "rows/berlist.h"
#include "rows/bernap.h"
#include "rows/zanber.h"
#include "rows/zantavol.h"
#include "support/test_company.h"

namespace zan::test {
namespace {

struct ClosedMonths : testing::Test {
    // `posted` goes to `ber10` and decides whether the write is allowed; `subject` goes to `ber12`
    // and may be a closed month. The row is returned after the insert because `stored` looks it up
    // by its `recno`.
    Zanber addItem(const QString& posted, const QString& subject)
    {
        Zanber item = db.newRow<Zanber>();
        item.ber11 = employee.zan11;
        item.ber10 = posted;
        item.ber12 = subject;
        item.ber14 = 100'000;
        db.insert(item);
        return item;
    }
    void setClosed(const QString& month, bool closed)
    {
        db.setAll(db.from<Bernap>().where(&Bernap::honap, month), &Bernap::hozar, closed);
    }
    Zanber stored(const Zanber& item) { return db.from<Zanber>().whereRecno(item.recno).first().value(); }

    // True only for an error with both the right kind and the right text. A write that goes
    // through, or fails with another `Error`, gives false, so a test cannot pass on an unrelated
    // failure.
    static bool isRefused(const std::function<void()>& write)
    {
        try {
            write();
        } catch (const Error& error) {
            return error.kind() == ErrorKind::Refused && error.message() == closedMonthText;
        }
        return false;
    }

    // The order of these three fields matters: `db` and `employee` are initialised from `test`, so
    // it has to be declared first.
    TestCompany test;
    Database& db = test.db();
    Zantovar employee = test.addEmployee();
};

TEST_F(ClosedMonths, NothingWritesMonthlyDataIntoAClosedMonth)
{
    const Zanber closedItem = addItem("02", "02");
    const Zanber openItem = addItem("03", "02"); // a closed subject month posted to an open one
    setClosed("02", true);

    Zanber changed = closedItem;
    changed.ber14 = 1;
    EXPECT_TRUE(isRefused([&] { db.save(changed); }));
    EXPECT_TRUE(isRefused([&] { db.remove(changed); }));
    EXPECT_TRUE(isRefused([&] { addItem("02", "02"); }));
    // One row in a closed month is enough to refuse a write to the whole set, and the open row
    // must stay as it was too. The comparisons with `stored` below check that nothing was half
    // done.
    EXPECT_TRUE(isRefused([&] { db.setAll(db.from<Zanber>(), &Zanber::ber14, 5); }));
    EXPECT_TRUE(isRefused([&] { db.removeAll(db.from<Zanber>().where(&Zanber::ber11, employee.zan11)); }));
    EXPECT_TRUE(isRefused([&] { db.eraseAll(db.from<Zanber>()); }));
    // The stored row is in an open month; it is the new value that would carry it into the closed
    // one.
    Zanber moved = openItem;
    moved.ber10 = "02";
    EXPECT_TRUE(isRefused([&] { db.save(moved); }));
    EXPECT_TRUE(sameValues(stored(closedItem), closedItem));
    EXPECT_TRUE(sameValues(stored(openItem), openItem));

    // Without a posting month a row belongs to its own month.
    Berlist payslip = db.newRow<Berlist>();
    payslip.blt11 = employee.zan11;
    payslip.blt00 = "02";
    EXPECT_TRUE(isRefused([&] { db.insert(payslip); }));
    Zantavol absence = db.newRow<Zantavol>();
    absence.zan11 = employee.zan11;
    // The key holds the year, the month and a number, so this absence belongs to February.
    absence.zan64 = "2025022";
    EXPECT_TRUE(isRefused([&] { db.insert(absence); }));

    // The counterpart to the refusals: the item is about closed February but posted to March, so
    // it can still be changed.
    Zanber posted = openItem;
    posted.ber14 = 2;
    db.save(posted);
    EXPECT_EQ(stored(openItem).ber14, 2);
}

TEST_F(ClosedMonths, ATotalsRowBelongsToTheMonthItsPayslipIsPostedTo)
{
    // Both totals rows go in before the month is closed, since afterwards the insert would be
    // refused. While nothing is posted elsewhere they count as February rows.
    Berall closedTotals = db.newRow<Berall>();
    closedTotals.all11 = employee.zan11;
    closedTotals.ho_00 = "02";
    db.insert(closedTotals);
    Beralk occasional = db.newRow<Beralk>();
    occasional.all11 = employee.zan11;
    occasional.ho_00 = "02";
    db.insert(occasional);
    setClosed("02", true);

    closedTotals.ho_13 = 1;
    EXPECT_TRUE(isRefused([&] { db.save(closedTotals); }));
    occasional.ho_13 = 1;
    EXPECT_TRUE(isRefused([&] { db.save(occasional); }));
    EXPECT_TRUE(isRefused([&] { db.removeAll(db.from<Beralk>()); }));

    // The run of the closed subject month posted to an open one writes its totals.
    Berlist payslip = db.newRow<Berlist>();
    payslip.blt11 = employee.zan11;
    payslip.blt00 = "02";
    payslip.blt10 = "03";
    db.insert(payslip);
    // The same save that was refused above now succeeds, because the payslip for February is
    // posted to March. For `Beralk` it is saved after an item posted to March exists.
    db.save(closedTotals);
    EXPECT_EQ(db.from<Berall>().first()->ho_13, 1);
    addItem("03", "02");
    db.save(occasional);
    EXPECT_EQ(db.from<Beralk>().first()->ho_13, 1);
}

TEST_F(ClosedMonths, AMonthReopenedInTheSameTransactionTakesWritesAgain)
{
    Zanber item = addItem("04", "04");
    // Closing and reopening happen before the commit, so the check has to see the transaction's
    // own changes. The refused save in between must leave the transaction usable.
    Transaction transaction(db);
    setClosed("04", true);
    item.ber14 = 1;
    EXPECT_TRUE(isRefused([&] { db.save(item); }));
    setClosed("04", false);
    db.save(item);
    transaction.commit();
    EXPECT_EQ(stored(item).ber14, 1);
}

TEST_F(ClosedMonths, MaintenanceReachesEveryMonth)
{
    const Zanber item = addItem("02", "02");
    setClosed("02", true);
    {
        // The check is off for as long as this object lives. It needs a name and a block of its
        // own: a temporary would be gone before `setAll` runs, and without the block the last line
        // would not be refused.
        const UncheckedWrites upgrade(db);
        db.setAll(db.from<Zanber>(), &Zanber::ber13, "2502");
    }
    EXPECT_EQ(stored(item).ber13, "2502");
    EXPECT_TRUE(isRefused([&] { db.setAll(db.from<Zanber>(), &Zanber::ber13, "2503"); }));
}

TEST(ProposedMonth, IsLastMonthOfTheYearInProcess)
{
    // The proposal is the month before today's, held within the year in process: January has no
    // earlier month and stays 1, a finished year gives 12 and a year still to come gives 1.
    const struct {
        int ev;
        Date today;
        int month;
    } cases[] = {
        {2026, {2026, 3, 15}, 2},  {2026, {2026, 1, 5}, 1},    {2026, {2026, 12, 30}, 11},
        {2026, {2027, 1, 5}, 12},  {2025, {2026, 12, 30}, 12}, // the year is over
        {2027, {2026, 12, 30}, 1}, {2028, {2026, 6, 1}, 1},    // nor has it begun
    };
    for (const auto& c : cases)
        EXPECT_EQ(proposedMonth(c.ev, c.today), c.month) << c.ev << ' ' << c.today.toString().toStdString();
}

} // namespace
} // namespace zan::test
