/*
 * Checks the monthly and yearly labour statistics for 2015 against a small staff whose figures can
 * be added up by hand. March2015 stores the rows, a rulebook is then read from them, and
 * LabourStatistics10 computes from that rulebook. A test that changes the rows does so before it
 * asks for the rules.
 */
#include "payroll/install/starting_codes.h"
#include "payroll/statistics/firm.h"
#include "payroll/statistics/statistics_before_2016.h"

namespace zan::statistics {
namespace {

using install::Sex;
using test::Firm;

struct Expected {
    const char* name;
    Number value;
};

// Compares just the figures listed, so one that is not named may hold anything without failing the
// test.
void expectFigures(const Figures10& figures, std::initializer_list<Expected> expected, const char* what)
{
    for (const Expected& x : expected)
        EXPECT_EQ(figures.byName(QString(x.name)), x.value) << what << ": " << x.name;
}

/// March 2015: a full-time physical man with a payroll item booked on 542, a part-time woman without gross pay, and a
/// physical pensioner since the middle of the month.
struct March2015 {
    March2015()
    {
        Berjogcm booked = firm.rules().titles().title(install::title::basePay);
        // Makes a new payroll title from the base pay title by changing its key to 90, the number
        // used for the man's item below.
        booked.jog10 = 90;
        booked.jog11 = "cafeteria";
        booked.jog41 = "542";
        firm.db().insert(booked);

        man = firm.addEmployee({.name = "Teljes Tamás", .born = {1970, 1, 1}});
        firm.payslip(man.zan11, 3, 300'000);
        firm.returnRow(man.zan11, 3, 40, 0);
        firm.item(man.zan11, 3, 90, 20'000);

        woman = firm.addEmployee(
            {.name = "Rész Rita", .sex = Sex::Woman, .born = {1980, 1, 1}, .physical = false, .dailyHours = 4});
        // The payslip is already stored when it comes back, so the amount added afterwards has to
        // be saved again.
        Berlist noGross = firm.payslip(woman.zan11, 3, 0, 4);
        noGross.blt23 = 12'000;
        firm.db().save(noGross);
        firm.returnRow(woman.zan11, 3, 0, 20);

        // Built by hand, because addEmployee inserts the row at once and has no place for the
        // pension fields.
        Zantovar p = firm.company().plainEmployee("Nyugdíjas Nándor");
        p.zan11 = firm.company().people().person(Sex::Man, {1952, 3, 1}).id;
        p.zan24 = true;
        p.zan125 = true;
        p.zan129 = {2015, 3, 15};
        firm.db().insert(p);
        pensioner = p;
        for (int month : {3, 4}) {
            firm.payslip(pensioner.zan11, month, 200'000);
            firm.returnRow(pensioner.zan11, month, 40, 0);
        }
    }

    Firm firm{2015};
    Zantovar man, woman, pensioner;
};

TEST(StatisticsBefore2016, March2015)
{
    March2015 march;
    LabourStatistics10 statistics(march.firm.rules());
    ASSERT_TRUE(statistics.chooseMonth(3));
    expectFigures(statistics.figures(),
                  {{"l01", 2},
                   {"n01", 0},
                   {"b01", 480},
                   {"sl01", 2},
                   {"l04", 1},
                   {"n04", 1},
                   {"b04", 12},
                   {"nb04", 12},
                   {"sl04", 0.5_n},
                   {"l05", 0},
                   {"l08", 3},
                   {"b08", 492},
                   {"sl08", 2.5_n}},
                  "March");

    ASSERT_TRUE(statistics.chooseMonth(4));
    expectFigures(statistics.figures(), {{"l01", 0}, {"l05", 1}, {"b05", 200}}, "April");

    // A month without payslips keeps the figures.
    const Figures10 april = statistics.figures();
    EXPECT_FALSE(statistics.chooseMonth(5));
    EXPECT_EQ(statistics.figures(), april);
}

TEST(StatisticsBefore2016, ANonWagePayrollItemComesOffOnceWhateverItsReturnRows)
{
    March2015 march;
    // A second return row for the same man and month, over the days 20 to 31. If the item were
    // taken off once for each row, b01 would be 460.
    march.firm.returnRow(march.man.zan11, 3, 40, 0, 20, 31);
    LabourStatistics10 statistics(march.firm.rules());
    statistics.chooseMonth(3);
    expectFigures(statistics.figures(), {{"b01", 480}}, "two return rows");
}

TEST(StatisticsBefore2016, WithoutTheReturnTableTheDailyHoursTellTheTimeAndNoStatisticalHeadcount)
{
    March2015 march;
    // With no return rows to read, the woman is known as part-time by the 4 hours on her payslip,
    // while the sl figures stay 0.
    march.firm.db().dropTable("adjbev");
    LabourStatistics10 statistics(march.firm.rules());
    statistics.chooseMonth(3);
    expectFigures(statistics.figures(), {{"l01", 2}, {"b01", 480}, {"sl01", 0}, {"l04", 1}, {"sl08", 0}}, "no returns");
}

TEST(StatisticsBefore2016, TheYearAveragesOverTheMonthsWithStaff)
{
    March2015 march;
    LabourStatistics10 statistics(march.firm.rules());
    statistics.computeYear();
    EXPECT_EQ(statistics.currentMonth(), 12);
    const auto& table = statistics.annualTable();
    ASSERT_EQ(table.size(), 8u);
    EXPECT_EQ(table[0].ber[2], 480);
    EXPECT_EQ(table[0].ossz_fo, 1); // 2 in March, 0 in April, over the two months with staff
    // The pensioner line has 0 in March and 1 in April, averaged over the same two months.
    EXPECT_EQ(table[4].ossz_fo, 0.5_n);
    EXPECT_EQ(table[7].ossz_ber, 492 + 200);
    EXPECT_EQ(table[1].megnevezes, "  foglalkoztatott ");
}

} // namespace
} // namespace zan::statistics
