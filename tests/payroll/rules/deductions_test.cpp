/*
 * Checks what is held back from an employee's pay, and the lookups that fall back to older data
 * when a month has none. Kinds of deduction are dictionary entries, and the flag `kod6` on them
 * separates advances from garnishments. `letilt` works from the deduction rows, the monthly sums
 * from payslip slots and payments, and the last reported values from this year's rows first and
 * last year's after that.
 */
#include "payroll/rules/deductions.h"
#include "payroll/rules/last_reported.h"
#include "payroll/rules/payslip_slots.h"
#include "rows/adjbev.h"
#include "rows/adobev.h"
#include "support/books.h"

namespace zan::test {
namespace {

constexpr int garnishment = 2;
constexpr int advance = 3;

void addKinds(Ledger& books)
{
    books.addItem("LEV11", garnishment, "Bírósági Letiltás");
    books.addItem("LEV11", advance, "Bérelőleg levonása", [](auto& item) { item.kod6 = true; });
    books.addItem("LEV11", 92, "bérelőleg", [](auto& item) { item.kod6 = true; });
}

// `fill` runs last, so a test can override the person or the kind as well as add amounts.
void deduct(Ledger& books, int kind, const Fill<Zanlevon>& fill)
{
    books.add<Zanlevon>([&](Zanlevon& row) {
        row.zan11 = someone;
        row.lev11 = kind;
        fill(row);
    });
}

TEST(Letilt, TheFirstTakesAThirdAndAllOfThemHalf)
{
    Books books;
    addKinds(books);
    deduct(books, advance, [](auto& row) { row.lev15 = row.mar30 = 9'000; });
    deduct(books, garnishment, [](auto& row) { row.lev15 = row.mar30 = 40'000; });
    // A percentage instead of an amount. Its date of 30 April keeps it out of March but lets it
    // count in April.
    deduct(books, garnishment, [](auto& row) {
        row.lev16 = 30;
        row.lev07 = {2025, 4, 30};
    });
    // The 40,000 is cut to 33 percent of the pay. In April the second one asks for another 30
    // percent, and both together are held to half, 50,000.5, which comes out as 50,000.
    EXPECT_EQ(letilt(books.rules(), someone, 3, 100'001), 33000.33_n);
    EXPECT_EQ(letilt(books.rules(), someone, 4, 100'001), 50'000);
    EXPECT_EQ(letilt(books.rules(), someone, 4, -100), 0);
    // Without a pay there is no limit to apply, so the full 40,000 is returned. The advance of
    // 9,000 is not part of it.
    EXPECT_EQ(letilt(books.rules(), someone, 3), 40'000);
    EXPECT_THROW(letilt(books.rules(), someone, 13), Error);
}

TEST(Letilt, OneThatHasSinceEndedStaysInLastYearsFigures)
{
    Books books;
    addKinds(books.lastYear());
    // The row has an end date and an amount recorded for November. That recorded amount has to be
    // found when the previous year is asked.
    deduct(books.lastYear(), garnishment, [](auto& row) {
        row.lev17 = {2024, 11, 30};
        row.nov30 = 25'000;
    });
    EXPECT_EQ(letilt(*books.rules().previousYear(), someone, 11), 25'000);
}

TEST(Deductions, SumsOfAMonth)
{
    Books books;
    addKinds(books);
    books.addPayslip(someone, 3, [](Berlist& payslip) {
        // The amounts 1, 20 and 300 cannot be mistaken for each other in a sum: `egyeblev` returns
        // 20, so neither the garnishment nor kind 92 is in it.
        appendSlot(payslip, SlotGroup::Deductions, garnishment, 1);
        appendSlot(payslip, SlotGroup::Deductions, advance, 20);
        appendSlot(payslip, SlotGroup::Deductions, 92, 300);
    });
    books.addPayment(someone, 3, 68, 10'000, [](auto& item) {
        // Posted to April but about March. The advance is found under month 3 and not under month
        // 4, so the sums go by the subject month.
        item.ber10 = "04";
        item.ber15 = item.ber16 = item.ber20 = item.ber36 = item.ber37 = 500;
    });
    books.addPayment(someone, 3, 68, 70'000, [](auto& item) { item.ber18 = true; });
    books.addPayment(someone, 3, 50, 4'000, [](auto& item) { item.ber18 = true; });

    const Rulebook& rules = books.rules();
    EXPECT_EQ(egyeblev(rules, someone, 3), 20);
    EXPECT_EQ(egyebado(rules, someone, 3), 500);
    // 10,000 less four of the five amounts of 500, plus the 20 from the payslip slot. The payment
    // of 70,000 with `ber18` set is left out, while `napidij` takes the 4,000 that has the same
    // flag.
    EXPECT_EQ(bereloleg(rules, someone, 3), 8'020);
    EXPECT_EQ(bereloleg(rules, someone, 4), 0);
    EXPECT_EQ(napidij(rules, someone, 3), 4'000);
}

TEST(LastReported, FallsBackStepByStep)
{
    Books books;
    const auto report = [](Ledger& year, const QString& month, const QString& occupation) {
        year.add<Adjbev>([&](Adjbev& row) {
            row.zan11 = someone;
            row.adt10 = month;
            row.adj162a = occupation;
            row.adj163a = 30;
        });
    };
    report(books, "02", "1111");
    report(books, "05", "2222");
    books.addPayslip(someone, 3, [](auto& p) { p.blt53 = 4; });
    books.addPayslip(someone, 6, [](auto& p) { p.blt53 = 7; });

    // The latest report up to the given month wins, so April still sees February. Month 0 means
    // before the year began, and with no previous year the caller's default is returned.
    EXPECT_EQ(get_adj162a(books.rules(), someone, 4, "9999"), "1111");
    EXPECT_EQ(get_adj162a(books.rules(), someone, 0, "9999"), "9999");
    EXPECT_EQ(get_blt53(books.rules(), someone, 5, 8), 4);
    // No payslip exists up to February, so the hours come from the report of that month: 30 a week
    // over five days is 6 a day.
    EXPECT_EQ(get_blt53(books.rules(), someone, 2, 8), 6);
    EXPECT_EQ(get_blt53(books.rules(), someone, 0, 8), 8);
    EXPECT_EQ(allami_ado(books.rules(), someone), "N");
    // Read once for everybody, the same.
    EXPECT_EQ(LastReported(books.rules(), 4).adj162a(someone, "9999"), "1111");
    EXPECT_EQ(LastReported(books.rules(), 5).blt53(someone, 8), 4);
    EXPECT_EQ(LastReported(books.rules(), 2).blt53(someone, 8), 6);
    EXPECT_EQ(LastReported(books.rules(), 0).blt53(someone, 8), 8);

    report(books.lastYear(), "11", "3333");
    // A later row without an occupation must not hide the "3333" of November.
    report(books.lastYear(), "84", "");
    books.lastYear().addPayslip(someone, 10, [](auto& p) { p.blt53 = 5; });
    books.lastYear().add<Adobev>([](auto& row) {
        row.zan11 = someone;
        row.adt10 = "M3";
        row.adl660 = true;
    });
    EXPECT_EQ(get_adj162a(books.rules(), someone, 0, "9999"), "3333");
    // Last year's payslip comes before its report, which would have given 6.
    EXPECT_EQ(get_blt53(books.rules(), someone, 0, 8), 5);
    EXPECT_EQ(LastReported(books.rules(), 0).adj162a(someone, "9999"), "3333");
    EXPECT_EQ(LastReported(books.rules(), 0).blt53(someone, 8), 5);
    EXPECT_EQ(allami_ado(books.rules(), someone), "I");
}

} // namespace
} // namespace zan::test
