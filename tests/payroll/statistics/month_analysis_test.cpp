/*
 * Checks the figures that LabourStatistics derives from payslips, wage items and return rows, for
 * a month, a quarter and a year. Each test fills a Firm, hands its rules to a LabourStatistics,
 * computes a period, and reads the Figures or the analysis rows behind them. Computing comes
 * before listing: figureCondition and annualCondition turn a box of a table into the condition by
 * which listed() picks from the computed rows. Amounts go in whole and come out of the figures in
 * thousands, 400'000 as 400. Four tests start from March2025; the others build a Firm of their
 * own.
 */
#include "payroll/install/starting_codes.h"
#include "payroll/statistics/firm.h"
#include "payroll/statistics/labour_statistics.h"

namespace zan::statistics {
namespace {

using install::Sex;
using test::Firm;

// Title code of the items whose amounts land in premjut and the pj figures: 100'000 on Cecília
// gives pj02 = 100.
constexpr int jutalom = 15;
// Title code of the contractor's item, which adds to no figure: b08 is 1'550 without its 200'000.
constexpr int megbizasiDij = 26;

/// The firm of March 2025: two physical men and a white-collar woman in full time, a young woman in part time, and a
/// contractor, with return rows over the whole month.
struct March2025 {
    // Weekly hours must agree with daily hours: 8 a day goes with 40 in the full-time argument, 4
    // a day with 20 in the part-time one. Rows exist for month 3 alone, so a test of a longer
    // period adds the other months itself.
    March2025()
    {
        a = firm.addEmployee({.name = "Ács András", .born = {1980, 5, 1}});
        b = firm.addEmployee({.name = "Bakó Béla", .born = {1975, 6, 2}});
        c = firm.addEmployee({.name = "Cseh Cecília", .sex = Sex::Woman, .born = {1985, 7, 3}, .physical = false});
        d = firm.addEmployee(
            {.name = "Dobos Dóra", .sex = Sex::Woman, .born = {2002, 8, 4}, .physical = false, .dailyHours = 4});
        e = firm.company().addContractor("Erdős Ernő");
        for (const Zantovar* person : {&a, &b})
            employ(*person, 400'000, 40, 0);
        employ(c, 600'000, 40, 0);
        firm.item(c.zan11, 3, jutalom, 100'000, false);
        employ(d, 150'000, 0, 20, 4);
        firm.item(e.alk11, 3, megbizasiDij, 200'000, false);
    }

    // A month of employment takes two records: the payslip carries the earnings, the return row
    // the weekly hours. With the payslip alone a person is still counted, but with 0 hours. One of
    // fullWeekly and partWeekly is 0 in each call.
    void employ(const Zantovar& person, const Number& gross, int fullWeekly, int partWeekly, const Number& daily = 8)
    {
        firm.payslip(person.zan11, 3, gross, daily);
        firm.returnRow(person.zan11, 3, fullWeekly, partWeekly);
    }

    Firm firm;
    // The records that addEmployee returned, kept for their zan11 keys, by which tests post
    // further rows.
    Zantovar a, b, c, d;
    // A contractor is another record type with its key in alk11, so employ() cannot take him.
    Zanalk e;
};

struct Expected {
    const char* name;
    Number value;
};

// EXPECT lets the loop go on after a wrong figure, so one run reports them all.
void expectFigures(const Figures& figures, std::initializer_list<Expected> expected, const char* what)
{
    for (const Expected& x : expected)
        EXPECT_EQ(figures.byName(QString(x.name)), x.value) << what << ": " << x.name;
}

/// Every figure not named is 0.
void expectOnly(const Figures& figures, std::initializer_list<Expected> expected, const char* what)
{
    expectFigures(figures, expected, what);
    // Walks the full list of names, so a figure that unexpectedly gets a value fails although no
    // test mentions it.
    for (const QString& name : Figures::names()) {
        const bool named = std::ranges::any_of(expected, [&](const Expected& x) { return name == x.name; });
        if (!named) {
            EXPECT_EQ(figures.byName(name), Number()) << what << ": " << name.toStdString();
        }
    }
}

TEST(MonthAnalysis, March2025WithReturnRowsOverTheWholeMonth)
{
    March2025 march;
    LabourStatistics statistics(march.firm.rules());
    // 21 working days of 8 hours. The statistical headcounts below rest on this divisor, so a
    // wrong calendar stops the test here.
    ASSERT_EQ(monthHours(statistics.book(), 3), 168);

    const Figures& f = statistics.computeMonth(3);
    // Row 01 has the two men at 400 each, 02 Cecília at 600, 04 Dóra at 150. Row 012 is 01 + 02,
    // 800 + 600 = 1'400; row 08 is the whole staff, 1'400 + 150 = 1'550, with 2 + 1 + 20/40 = 3.5
    // statistical heads. Row 10 shows Dóra a second time for her age and is no further part of the
    // total.
    expectOnly(f,
               {
                   {"l01", 2},      {"b01", 800},    {"sl01", 2},     {"l02", 1},       {"n02", 1},  {"b02", 600},
                   {"nb02", 600},   {"sl02", 1},     {"sln02", 1},    {"pj02", 100},    {"l04", 1},  {"n04", 1},
                   {"b04", 150},    {"nb04", 150},   {"sl04", 0.5_n}, {"sln04", 0.5_n}, {"l012", 3}, {"n012", 1},
                   {"b012", 1'400}, {"nb012", 600},  {"pj012", 100},  {"l08", 4},       {"n08", 2},  {"b08", 1'550},
                   {"nb08", 750},   {"sl08", 3.5_n}, {"pj08", 100},   {"l10", 1},       {"n10", 1},  {"b10", 150},
                   {"nb10", 150},   {"sl10", 0.5_n},
               },
               "March");

    // The contractor's title is neither wage-type nor other income, so he has no row.
    ASSERT_EQ(statistics.analysis().rows().size(), 4u);
    // The list is a temporary, gone after this statement; the reference stays with the row its
    // element points to.
    const AnalysisRow& cRow = *statistics.listed(figureCondition(Period::Month, Family::n, StatRow::R02)).at(0);
    EXPECT_EQ(cRow.nev, "Cseh Cecília");
    EXPECT_EQ(cRow.szem, march.c.zan11.left(7));
    EXPECT_EQ(cRow.allpolg, "magyar");
    EXPECT_EQ(cRow.napiora, 8);
    // 2025 - 1985 = 40, although her birthday in July is still to come: the age goes by the
    // calendar year.
    EXPECT_EQ(cRow.kora1, 40);
    // The row keeps whole amounts; b02 and pj02 show the same sums in thousands.
    EXPECT_EQ(cRow.ber, 600'000);
    EXPECT_EQ(cRow.premjut, 100'000);
    EXPECT_EQ(cRow.haviora, 168);
}

TEST(MonthAnalysis, TheDrillDownListsThePersonsOfAFigureWithTheirTotals)
{
    March2025 march;
    LabourStatistics statistics(march.firm.rules());
    statistics.computeMonth(3);
    const Calendar& calendar = statistics.book().rules().calendar();

    const auto women = statistics.listed(figureCondition(Period::Month, Family::n, StatRow::R02));
    ASSERT_EQ(women.size(), 1u);
    const ListTotals totals = listTotals(women, calendar);
    EXPECT_EQ(totals.hours, 168);
    EXPECT_EQ(totals.monthHours, 168);
    EXPECT_EQ(totals.statistical, 1);
    EXPECT_EQ(totals.headcount, 1);
    EXPECT_EQ(totals.earnings, 600'000);
    EXPECT_EQ(totals.bonuses, 100'000);

    // Every headcount is the number of rows that its box lists.
    for (int r = 0; r < statRowCount; ++r) {
        const auto row = static_cast<StatRow>(r);
        // Some pairs of family and row have no figure, so hasFigure is asked before the figure is
        // read.
        for (const Family family : {Family::l, Family::n})
            if (hasFigure(family, row)) {
                EXPECT_EQ(Number(qint64(statistics.listed(figureCondition(Period::Month, family, row)).size())),
                          statistics.month()(family, row))
                    << familyName(family).toStdString() << rowCode(row).toStdString();
            }
    }
    EXPECT_EQ(statistics.listed(figureCondition(Period::Month, Family::l, StatRow::R01)).size(), 2u);

    // Nobody is in this row. With no month to divide by, the statistical headcount must come out
    // as 0 and not fail on the division.
    const ListTotals none =
        listTotals(statistics.listed(figureCondition(Period::Month, Family::l, StatRow::R05)), calendar);
    EXPECT_EQ(none.statistical, 0);
    EXPECT_EQ(none.monthHours, 0);
    EXPECT_EQ(none.headcount, 0);
    // A condition that names no known field filters nothing: it lists all four rows, not none.
    EXPECT_EQ(statistics.listed("no such field").size(), 4u);
    EXPECT_EQ(statistics.listed("").size(), 4u);
}

TEST(MonthAnalysis, TheQuarterAveragesItsThreeMonths)
{
    March2025 march;
    LabourStatistics statistics(march.firm.rules());
    const Figures& q = statistics.computeQuarter(1);
    // January and February are empty but count in the divisor. Headcounts are averaged to whole
    // persons, 2/3 and 4/3 both to 1, statistical heads to three decimals, 3.5/3 = 1.167. Earnings
    // are summed: 800 + 0 + 0.
    expectFigures(q, {{"l01", 1}, {"sl01", 0.667_n}, {"l08", 1}, {"sl08", 1.167_n}, {"b01", 800}, {"b08", 1'550}},
                  "first quarter");
    EXPECT_EQ(statistics.currentMonth(), 3);
    // The leading o asks for the figure of the period, here the average 1; without it the month's
    // own 2 comes back.
    EXPECT_EQ(statistics.figure("ol01", LabourStatistics::PeriodSet::Quarter), 1);
    EXPECT_EQ(statistics.figure("l01", LabourStatistics::PeriodSet::Quarter), 2);

    // A quarter without payslips is zeros, and leaves the month as it was.
    EXPECT_EQ(statistics.computeQuarter(2), Figures());
    EXPECT_EQ(statistics.currentMonth(), 3);
}

} // namespace
} // namespace zan::statistics

namespace zan::statistics {
namespace {

TEST(AnnualTable, SixMonthsOfTheFourPersons)
{
    March2025 march;
    Firm& firm = march.firm;
    // March is left out because the fixture has filled it; a second payslip would add to its
    // earnings.
    for (int month : {1, 2, 4, 5, 6}) {
        for (const Zantovar* person : {&march.a, &march.b, &march.c}) {
            firm.payslip(person->zan11, month, person == &march.c ? 600'000 : 400'000);
            firm.returnRow(person->zan11, month, 40, 0);
        }
        firm.payslip(march.d.zan11, month, 150'000, 4);
        firm.returnRow(march.d.zan11, month, 0, 20);
    }
    LabourStatistics statistics(firm.rules());
    int told = 0;
    // The callback gets the months 1 to 12 in order, the empty ones from July on included.
    statistics.computeYear([&](int month) { EXPECT_EQ(month, ++told); });
    EXPECT_EQ(told, 12);
    EXPECT_EQ(statistics.currentMonth(), 12);

    const std::vector<AnnualRow>& table = statistics.annualTable();
    ASSERT_EQ(table.size(), 23u);
    const AnnualRow& physical = table[1];
    EXPECT_EQ(physical.megnevezes, "  - ebből fizikai");
    EXPECT_EQ(physical.fiz_szell, "F");
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(physical.fo[m], m < 6 ? 2 : 0) << m;
    // The table's 2 fits an average over the six filled months, 12/6; ol01 below divides the same
    // 12 by twelve months and gives 1. Earnings are sums in both, 6 × 800 = 4'800.
    EXPECT_EQ(physical.ossz_fo, 2);
    EXPECT_EQ(physical.ossz_ber, 4'800);
    EXPECT_EQ(physical.ossz_sl, 2);
    // The men's rows are the differences of the two above them.
    EXPECT_EQ(table[3].ossz_fo, 2);
    // Cecília is the only white-collar person in full time, so the men's row is 1 - 1 = 0.
    EXPECT_EQ(table[6].fo[2], 0);
    EXPECT_EQ(table[5].fo[2], 1);
    EXPECT_EQ(table[7].megnevezes, "Nem teljes munkaidö legalább havi 60 órás");
    EXPECT_EQ(table[12].sl[0], 0.5_n);
    EXPECT_EQ(table[21].ossz_fo, 0);
    EXPECT_EQ(table[22].ossz_ber, 6 * 1'550);
    EXPECT_EQ(table[22].hfilter, "");
    EXPECT_EQ(statistics.figure("ol01", LabourStatistics::PeriodSet::Year), 1);
    // Six months of 3.5 over twelve: 21/12 = 1.75.
    EXPECT_EQ(statistics.figure("osl08", LabourStatistics::PeriodSet::Year), 1.75_n);
    EXPECT_EQ(statistics.figure("ob01", LabourStatistics::PeriodSet::Year), 4'800);

    // A quarter computed afterwards keeps the year's figures apart.
    statistics.computeQuarter(1);
    EXPECT_EQ(statistics.figure("ol01", LabourStatistics::PeriodSet::Quarter), 2);
    EXPECT_EQ(statistics.figure("ol01", LabourStatistics::PeriodSet::Year), 1);

    // A cell of a month lists that month's rows of the annual row; the total row lists all.
    EXPECT_EQ(statistics.listed(annualCondition(physical.hfilter, 2)).size(), 2u);
    // Month 0 stands for the whole year, 2 men × 6 months; months count from 1 here, while the
    // index of fo counts from 0.
    EXPECT_EQ(statistics.listed(annualCondition(physical.hfilter, 0)).size(), 12u);
    EXPECT_EQ(statistics.listed(annualCondition(table[22].hfilter, 3)).size(), 4u);
    EXPECT_EQ(statistics.listed(annualCondition(table[22].hfilter, 0)).size(), 24u);
}

TEST(MonthAnalysis, ItemsCountOnceAndTheOtherIncomeIsSplitOffTheEarnings)
{
    Firm firm;
    Rulebook& titles = firm.rules();
    // A tax-free title outside wages and outside 541 is other income.
    Berjogcm other = titles.titles().title(jutalom);
    // A copy of the bonus title under a new code, with the changed fields taking it out of the
    // bonuses.
    other.jog10 = 90;
    other.jog11 = "étkezési hozzájárulás";
    other.jog13 = TaxType::TaxFree;
    other.jog14 = "N";
    other.jog41 = "529";
    firm.db().insert(other);

    const Zantovar full = firm.addEmployee({.name = "Teljes Tamás", .born = {1980, 1, 1}});
    firm.payslip(full.zan11, 3, 400'000);
    // A month split by the return: the hours add both periods, the items count once.
    firm.returnRow(full.zan11, 3, 40, 0, 1, 14);
    // The two periods have 10 and 11 working days, together the full month, so sl01 is 1. Counting
    // the item once per period would make eb01 100 instead of 50.
    firm.returnRow(full.zan11, 3, 40, 0, 15, 31);
    firm.item(full.zan11, 3, 90, 50'000);

    const Zantovar part =
        firm.addEmployee({.name = "Rész Rita", .sex = Sex::Woman, .born = {1980, 1, 1}, .dailyHours = 4});
    firm.payslip(part.zan11, 3, 200'000, 4);
    firm.returnRow(part.zan11, 3, 0, 20);
    // More than her gross of 200'000, so nothing is split off: b03 stays 200 and eb03 is 0, where
    // plain subtraction would give -100.
    firm.item(part.zan11, 3, 90, 300'000);

    LabourStatistics statistics(firm.rules());
    const Figures& f = statistics.computeMonth(3);
    expectFigures(f,
                  {{"l01", 1},
                   {"sl01", 1},
                   {"eb01", 50},
                   {"b01", 350},
                   {"l03", 1},
                   {"n03", 1},
                   {"b03", 200},
                   {"eb03", 0},
                   {"nb03", 200},
                   {"enb03", 0},
                   {"b08", 550},
                   {"eb08", 50}},
                  "split");
    // The box lists Rita though its figure is 0: the condition goes by the row she belongs to, not
    // by the amount.
    EXPECT_EQ(statistics.listed(figureCondition(Period::Month, Family::eb, StatRow::R03)).size(), 1u);
}

TEST(MonthAnalysis, ACorrectionPostedLaterCountsTheReturnRowOnce)
{
    Firm firm;
    const Zantovar full = firm.addEmployee({.name = "Teljes Tamás", .born = {1980, 1, 1}});
    firm.payslip(full.zan11, 3, 400'000);
    firm.returnRow(full.zan11, 3, 40, 0);
    // The same person's March, corrected in the April posting.
    const Berlist posted = firm.payslip(full.zan11, 3, 20'000);
    // update() takes the stored record and its new state. Only the posting month changes; the
    // payslip stays one of March.
    Berlist correction = posted;
    correction.blt10 = "04";
    firm.db().update(posted, correction);

    LabourStatistics statistics(firm.rules());
    // Earnings add up, 400 + 20 = 420, but hours do not: taking the return row once per payslip
    // would give 336 hours.
    expectFigures(statistics.computeMonth(3), {{"l01", 1}, {"b01", 420}, {"sl01", 1}, {"sl08", 1}}, "correction");
    ASSERT_EQ(statistics.analysis().rows().size(), 1u);
    EXPECT_EQ(statistics.analysis().rows().front().haviora, 168);
}

TEST(MonthAnalysis, APersonWithoutBirthDateIsOfNoAgeGroup)
{
    Firm firm;
    // An older key that the field rules would refuse today.
    Zantovar noDate;
    noDate.zan11 = "1999999";
    // The birth date is missing because no field here names it. The values of the row must follow
    // the order of these fields.
    DataTable rows{.fields = {{"zan11", FieldType::Text, 11},
                              {"zan12", FieldType::Text, 40},
                              {"zan22", FieldType::Number, 2},
                              {"zan24", FieldType::Logical, 1}}};
    rows.addRow() = {noDate.zan11, "Kor Nélküli", 2, true};
    firm.db().append("zantovar", rows);
    firm.payslip(noDate.zan11, 3, 300'000);
    firm.returnRow(noDate.zan11, 3, 40, 0);
    firm.item(noDate.zan11, 3, jutalom, 10'000);

    LabourStatistics statistics(firm.rules());
    const Figures& f = statistics.computeMonth(3);
    // An age of 0 must not pass for a young person: he counts in row 01 with his bonus, but not in
    // row 10.
    expectFigures(f, {{"l01", 1}, {"pj01", 10}, {"l10", 0}, {"b10", 0}, {"pj10", 0}}, "no birth date");
    const AnalysisRow& row = statistics.analysis().rows().at(0);
    EXPECT_EQ(row.kora1, 0);
    EXPECT_EQ(row.kora31, 0);
    EXPECT_TRUE(statistics.listed(figureCondition(Period::Month, Family::l, StatRow::R10)).empty());
}

TEST(MonthAnalysis, NonStaffRowsOutsideStaffAndHours)
{
    Firm firm;
    const Zantovar worker = firm.addEmployee({.name = "Órás Ödön", .born = {1960, 2, 1}});
    firm.payslip(worker.zan11, 3, 400'000);
    firm.returnRow(worker.zan11, 3, 40, 0);
    // Base pay over 21 days of 168 hours, and 10 overtime hours.
    Zanber base = firm.item(worker.zan11, 3, install::title::basePay, 400'000);
    base.ber29 = 21;
    base.ber31 = 168;
    firm.db().save(base);
    Zanber overtime = firm.item(worker.zan11, 3, install::title::overtime, 30'000);
    overtime.ber31 = 10;
    firm.db().save(overtime);

    // A contractor paid as wages is outside the staff: an analysis row, and row 07 for his occasional items.
    Zanalk contractor = firm.company().addContractor("Külső Kálmán");
    firm.item(contractor.alk11, 3, install::title::basePay, 100'000, false);
    firm.item(contractor.alk11, 3, install::title::basePay, 20'000, true);

    LabourStatistics statistics(firm.rules());
    const Figures& f = statistics.computeMonth(3);
    // m2a is 168 + 10 = 178 hours, m2b the 10 of overtime. b08 is the payslip's 400 plus the
    // contractor's 100: the worker's own items bring hours but add nothing to his gross.
    expectFigures(
        f, {{"m2a", 178}, {"m2b", 10}, {"m2a1", 178}, {"m2a2", 0}, {"b07", 100}, {"b08", 500}, {"l10", 1}, {"l09", 0}},
        "hours");
    const auto outside = statistics.listed(figureCondition(Period::Month, Family::b, StatRow::R07));
    ASSERT_EQ(outside.size(), 1u);
    // Both items share one row, 100'000 + 20'000, while b07 takes up 100.
    EXPECT_EQ(outside[0]->ber, 120'000);
    EXPECT_TRUE(outside[0]->allpolg.isEmpty());
    // Rows 09 and 10 never list those outside the staff, on a second computation either.
    statistics.computeMonth(3);
    EXPECT_EQ(statistics.month(), f);
    EXPECT_EQ(statistics.listed(figureCondition(Period::Month, Family::l, StatRow::R10)).size(), 1u);
    // Still two rows after the second computeMonth: a computation replaces the rows of the one
    // before.
    EXPECT_EQ(statistics.analysis().rows().size(), 2u);
}

} // namespace
} // namespace zan::statistics

namespace zan::statistics {
namespace {

TEST(MonthAnalysis, WithoutTheReturnTableTheDailyHoursTellTheTimeOfTheItems)
{
    // Only a year before 2006 lacks the table, which no installation holds any more.
    Firm firm;
    firm.db().dropTable("adjbev");
    ASSERT_FALSE(firm.db().has<Adjbev>());
    const Zantovar full = firm.addEmployee({.name = "Teljes Tamás", .born = {1970, 1, 1}});
    firm.payslip(full.zan11, 3, 300'000);
    firm.item(full.zan11, 3, jutalom, 30'000);
    const Zantovar part =
        firm.addEmployee({.name = "Rész Rita", .sex = Sex::Woman, .born = {1970, 1, 1}, .dailyHours = 4});
    firm.payslip(part.zan11, 3, 100'000, 4);
    firm.item(part.zan11, 3, jutalom, 10'000);

    LabourStatistics statistics(firm.rules());
    // Heads, earnings and bonuses need no return rows, and 8 against 4 daily hours tell row 01
    // from 03. Hours come from the returns alone, so the statistical figures are 0.
    expectFigures(statistics.computeMonth(3),
                  {{"l01", 1}, {"b01", 300}, {"sl01", 0}, {"pj01", 30}, {"l03", 1}, {"pj03", 10}, {"sl08", 0}},
                  "without returns");
    EXPECT_EQ(statistics.analysis().rows().at(0).haviora, 0);
}

} // namespace
} // namespace zan::statistics
