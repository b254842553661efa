/*
 * Collects one month's return data for a person of a test company through abevgyujt and checks the
 * rows this leaves in the database. Posting keeps the company, the employee and a fixed clock
 * together; the employee's tests go in through collect and out through rows, while the
 * contractor's test calls abevgyujt itself. Edits to the person travel by pointer in
 * CollectedPerson, but absences, fund memberships and amounts have to be inserted before the run.
 * Runs of one Posting share a database, so a second run shows what is replaced, kept or recalled.
 */
#include "core/clock.h"
#include "core/progress.h"
#include "payroll/returns/monthly_collection.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/vocabulary.h"
#include "rows/adebev.h"
#include "rows/adjbev.h"
#include "rows/adobev.h"
#include "rows/adsbev.h"
#include "rows/beralk.h"
#include "rows/berall.h"
#include "rows/zanber.h"
#include "rows/zankodszo.h"
#include "store/database.h"
#include "support/test_company.h"

namespace zan::returns {
namespace {

constexpr Date today{2025, 5, 5};

// The period is the whole calendar month of 2025, so monthOf(4) runs from 1 to 30 April. Fields
// not named here, such as amounts and quality, keep their defaults; a test that needs them sets
// them on the result.
MonthlyCollection monthOf(int month, bool rebuild = true)
{
    const Month m(2025, month);
    return {.month = m.text(), .monthFrom = m.firstDay(), .monthTo = m.lastDay(), .rebuild = rebuild};
}

struct Posting {
    Posting() : employee(company.addEmployee()) {}

    // Hands over the employee's address, so edits made in memory since the last run count without
    // being saved. mastol is overwritten each time and holds the last run's text only.
    void collect(const MonthlyCollection& how, const Berlist* payslip = nullptr)
    {
        CollectedPerson person;
        person.employee = &employee;
        person.payslip = payslip;
        const Rulebook rules(company.company());
        abevgyujt(rules, clock, person, how, progress);
        mastol = person.mastol;
    }
    template <class R>
    std::vector<R> rows()
    {
        return company.db().from<R>().where(&R::zan11, employee.zan11).all();
    }
    Zankodszo item(const QString& dictionary, int number)
    {
        // A missing item comes back as a default row, so the ASSERT on kod42 in the test fails
        // normally instead of an empty optional being read.
        return company.db()
            .from<Zankodszo>()
            .where(&Zankodszo::kod1, dictionary)
            .where(&Zankodszo::kod2, number)
            .first()
            .value_or(Zankodszo());
    }

    // Has to stay ahead of employee: members are initialised in the order of declaration, and the
    // constructor makes employee from company.
    test::TestCompany company{2025};
    Zantovar employee;
    FixedClock clock{today};
    SilentProgress progress;
    QString mastol;
};

TEST(MonthlyCollection, AnEmployeeWhoEntersInTheMonth)
{
    Posting posting;
    // Pins the dictionary text that the expected adt12 rests on: zan46 becomes 2 below, and the
    // last two characters of this text are the row's code.
    ASSERT_EQ(posting.item(Dictionary::EmploymentQuality, 2).kod42, "  20");
    Zantovar& e = posting.employee;
    e.zan43 = {2025, 3, 10};
    e.zan46 = 2;
    e.zan53 = 8;
    e.zan51 = "2511";
    e.zan134 = PayForm::Monthly;
    e.zan116 = 400'000;
    posting.collect(monthOf(3));

    const std::vector<Adjbev> rows = posting.rows<Adjbev>();
    ASSERT_EQ(rows.size(), 1u);
    const Adjbev& r = rows[0];
    EXPECT_EQ(r.adt10, "03");
    EXPECT_EQ(r.adt12, "20");
    EXPECT_EQ(r.adt13, "250310");
    EXPECT_EQ(r.adt14, "001");
    // The period starts on the later of the entry date and the first of the month, here 10 March,
    // and ends with the month. An entry in 2020 would give 1 March.
    EXPECT_EQ(r.adj43, Date(2025, 3, 10));
    EXPECT_EQ(r.adj162b, Date(2025, 3, 10));
    EXPECT_EQ(r.adj44, Date(2025, 3, 31));
    EXPECT_EQ(r.adj162c, Date(2025, 3, 31));
    EXPECT_EQ(r.adj162a, "2511");
    // The expected number is five times zan53. 8 gives 40 here with a start date in adj164b; the
    // second run's 4 gives 20, which moves to adj163a and clears both of these.
    EXPECT_EQ(r.adj164a, 40);
    EXPECT_EQ(r.adj164b, Date(2025, 3, 10));
    EXPECT_EQ(r.adj163a, 0);
    EXPECT_EQ(r.adj170, 1);
    EXPECT_EQ(r.adj50, today);
    EXPECT_EQ(posting.mastol, "");
    const std::vector<Adobev> income = posting.rows<Adobev>();
    ASSERT_EQ(income.size(), 1u);
    EXPECT_EQ(income[0].adt46, 2);
    EXPECT_EQ(posting.rows<Adsbev>().size(), 1u);
    EXPECT_EQ(posting.rows<Adebev>().size(), 1u);

    // Below the guaranteed minimum, and in part time; a second run leaves one row in each table.
    const Rulebook rules(posting.company.company());
    // Pins the limit between the two runs: 400,000 lies above it and gave adj170 = 1, 300,000 lies
    // below and gives 2.
    ASSERT_EQ(rules.parameters(3).par_garmin, 348'800);
    e.zan116 = 300'000;
    e.zan53 = 4;
    posting.collect(monthOf(3));
    const Adjbev again = posting.rows<Adjbev>().at(0);
    EXPECT_EQ(posting.rows<Adjbev>().size(), 1u);
    EXPECT_EQ(posting.rows<Adobev>().size(), 1u);
    EXPECT_EQ(again.adj170, 2);
    EXPECT_EQ(again.adj163a, 20);
    EXPECT_EQ(again.adj164a, 0);
    EXPECT_EQ(again.adj164b, Date());
}

TEST(MonthlyCollection, ALongAbsenceWithoutPayslipIsListedOnce)
{
    Posting posting;
    ASSERT_EQ(posting.item(Dictionary::AbsenceReason, 17).kod42, "1271");
    Zantovar& e = posting.employee;
    e.zan43 = {2020, 1, 1};
    // The absence begins in the month before the collected one, so its dates are cut to 1 and 30
    // April, both in the return and in the Zantavol row.
    e.zan65 = {2025, 3, 15};
    e.zan67 = 17;
    for (int run = 0; run < 2; ++run)
        posting.collect(monthOf(4));

    const Adjbev r = posting.rows<Adjbev>().at(0);
    EXPECT_EQ(r.adj165a, "71");
    EXPECT_EQ(r.adj165b, Date(2025, 4, 1));
    EXPECT_EQ(r.adj165c, Date(2025, 4, 30));
    EXPECT_EQ(r.adj527a, "");
    const std::vector<Zantavol> absences = posting.rows<Zantavol>();
    ASSERT_EQ(absences.size(), 1u);
    // The key is year, month and a running number: 2025, 04, 1. The second run must not add
    // another row beside this one.
    EXPECT_EQ(absences[0].zan64, "2025041");
    EXPECT_EQ(absences[0].zan65, Date(2025, 4, 1));
    EXPECT_EQ(absences[0].zan66, Date(2025, 4, 30));
    EXPECT_EQ(absences[0].zan67, 17);
}

TEST(MonthlyCollection, FurtherAbsencesOfTheMonthGoToTheirSlots)
{
    Posting posting;
    Database& db = posting.company.db();
    for (const auto& [key, from, to] : {std::tuple{"2025051", Date(2025, 5, 2), Date(2025, 5, 3)},
                                        std::tuple{"2025052", Date(2025, 5, 12), Date(2025, 5, 14)}}) {
        Zantavol row = db.newRow<Zantavol>();
        row.zan11 = posting.employee.zan11;
        row.zan64 = key;
        row.zan65 = from;
        row.zan66 = to;
        row.zan67 = 17;
        db.insert(row);
    }
    // The slip is not inserted; the run gets it through the pointer only. Its dates equal those of
    // the first stored absence, which therefore must not be listed twice: the 527 slot belongs to
    // the absence of 12 to 14 May.
    Berlist slip = db.newRow<Berlist>();
    slip.blt35 = {2025, 5, 2};
    slip.blt36 = {2025, 5, 3};
    slip.blt37 = 17;
    posting.employee.zan43 = {2020, 1, 1};
    posting.collect(monthOf(5), &slip);
    const Adjbev r = posting.rows<Adjbev>().at(0);
    EXPECT_EQ(r.adj165b, Date(2025, 5, 2));
    EXPECT_EQ(r.adj527a, "71");
    EXPECT_EQ(r.adj527b, Date(2025, 5, 12));
    EXPECT_EQ(r.adj527c, Date(2025, 5, 14));
}

TEST(MonthlyCollection, AFurtherItemKeepsWhatThePostingRoutedIntoTheRows)
{
    Posting posting;
    posting.employee.zan43 = {2020, 1, 1};
    posting.collect(monthOf(6));
    Database& db = posting.company.db();
    Adjbev routed = posting.rows<Adjbev>().at(0);
    routed.adj85 = 12'345;
    db.save(routed);
    Adsbev start = posting.rows<Adsbev>().at(0);
    start.adj16 = 777;
    db.save(start);

    // Both values were saved by hand after the first run, so they survive only if a run without
    // rebuild carries on with the stored rows instead of blank ones.
    posting.collect(monthOf(6, false));
    EXPECT_EQ(posting.rows<Adjbev>().at(0).adj85, 12'345);
    EXPECT_EQ(posting.rows<Adsbev>().at(0).adj16, 777);

    // A rebuild blanks them; a deleted row is recalled rather than a new one made.
    Adebev old = posting.rows<Adebev>().at(0);
    db.remove(old);
    posting.collect(monthOf(6));
    EXPECT_EQ(posting.rows<Adjbev>().at(0).adj85, 0);
    EXPECT_EQ(posting.rows<Adsbev>().at(0).adj16, 0);
    const std::vector<Adebev> earlier = posting.rows<Adebev>();
    ASSERT_EQ(earlier.size(), 1u);
    EXPECT_EQ(earlier[0].recno, old.recno);
}

TEST(MonthlyCollection, AFundMembershipThatEndedBeforeTheMonth)
{
    Posting posting;
    Database& db = posting.company.db();
    const Rulebook rules(posting.company.company());
    const Zankodszo* fundKind = rules.dictionaries().firstDeductionItem(DeductionKind::PrivatePensionFund);
    ASSERT_NE(fundKind, nullptr);
    Zanlevon fund = db.newRow<Zanlevon>();
    fund.zan11 = posting.employee.zan11;
    fund.lev11 = fundKind->kod2;
    fund.lev07 = {2024, 1, 1};
    fund.lev17 = {2025, 2, 20};
    fund.lev19 = "1234";
    db.insert(fund);
    posting.employee.zan43 = {2020, 1, 1};
    posting.collect(monthOf(3));
    const Adjbev r = posting.rows<Adjbev>().at(0);
    EXPECT_EQ(r.adj542a, "1234");
    EXPECT_EQ(r.adj542b, Date(2025, 2, 20));
    // The day after the membership's last day, 20 February. As that lies before March, the fund
    // appears in the 542 fields and not in the 167 ones.
    EXPECT_EQ(r.adj542, Date(2025, 2, 21));
    EXPECT_EQ(r.adj167a, "");
    EXPECT_EQ(r.adj167b, Date());
}

TEST(MonthlyCollection, AContractorsItemInAnotherMonth)
{
    Posting posting;
    Zanalk contractor = posting.company.addContractor();
    contractor.alk28 = "41";
    contractor.alk29 = 1;
    contractor.alk43 = {2025, 1, 1};
    contractor.alk51 = "2511";
    CollectedPerson person;
    person.contractor = &contractor;
    person.ber14 = 600'000;
    person.ber43 = {2025, 2, 10};
    // From 10 February to 9 March is 19 + 9 = 28 days, the divisor used below; scaled to the 31
    // days of March the 600,000 becomes about 664,286.
    person.ber44 = {2025, 3, 9};
    MonthlyCollection how = monthOf(3);
    how.quality = "41";
    const Rulebook rules(posting.company.company());
    abevgyujt(rules, posting.clock, person, how, posting.progress);

    const std::vector<Adjbev> rows = posting.company.db().from<Adjbev>().where(&Adjbev::zan11, contractor.alk11).all();
    ASSERT_EQ(rows.size(), 1u);
    const Adjbev& r = rows[0];
    EXPECT_EQ(r.adt12, "41");
    EXPECT_EQ(r.adt13, "250101"); // code 41 with its own period
    EXPECT_EQ(r.adj43, Date(2025, 2, 10));
    EXPECT_EQ(r.adj162b, Date(2025, 1, 1));
    // 600,000 × 31 / 28 days reaches the guaranteed minimum.
    EXPECT_EQ(r.adj170, 1);
    EXPECT_EQ(person.mastol, "2025.02.10");
}

} // namespace
} // namespace zan::returns

namespace zan::returns {
namespace {

// Posting is visible here because the unnamed namespaces inside zan::returns are one and the same
// within a source file.
TEST(MonthlyCollection, TheAmountsOfTheMonthWithoutAPosting)
{
    Posting posting;
    Database& db = posting.company.db();
    posting.employee.zan43 = {2020, 1, 1};
    const QString id = posting.employee.zan11;
    Berall month = db.newRow<Berall>();
    month.all11 = id;
    month.ho_00 = "03";
    month.ho_13 = month.ho_25 = month.ho_26 = 300'000;
    month.ho_23 = 45'000;
    db.insert(month);
    Beralk occasional = db.newRow<Beralk>();
    occasional.all11 = id;
    occasional.ho_00 = "03";
    occasional.ho_20 = 2'000;
    occasional.ho_23 = 1'500;
    db.insert(occasional);

    MonthlyCollection how = monthOf(3);
    how.amounts = true;
    posting.collect(how);
    Adobev income = posting.rows<Adobev>().at(0);
    EXPECT_EQ(income.adh011, 300'000);
    EXPECT_EQ(income.adb071, 300'000);
    EXPECT_EQ(income.adt23, 1);
    EXPECT_EQ(income.adh071, 2'000); // the occasional month's own credit, as no item was paid
    EXPECT_EQ(income.adh11, 46'500);

    // An item of the month lowers the wage, goes to its title's rubric, and its own title routes its tax.
    Berjogcm title = db.from<Berjogcm>().where(&Berjogcm::jog10, 3).first().value();
    // jog16 holds the name of the receiving field in capitals. The item below refers to this title
    // by ber27 = 3, so its 50,000 is expected in adb181.
    title.jog16 = "ADB181";
    title.jog13 = 3;
    title.jog31 = title.jog32 = false;
    db.save(title);
    Zanber item = db.newRow<Zanber>();
    item.ber11 = id;
    item.ber10 = item.ber12 = "03";
    item.ber27 = 3;
    item.ber14 = 50'000;
    item.ber20 = 7'500;
    db.insert(item);
    posting.collect(how);
    income = posting.rows<Adobev>().at(0);
    // The run is still a rebuild, so the wage is worked out afresh as 300,000 - 50,000 and not
    // added to the earlier 300,000.
    EXPECT_EQ(income.adh011, 250'000);
    EXPECT_EQ(income.adb181, 50'000);
    EXPECT_EQ(income.ada19, 7'500);
    // Once an item is paid, the occasional month's own figures drop out: 46,500 - 1,500 leaves
    // 45,000 here, and its 2,000 is gone from adh071.
    EXPECT_EQ(income.adh11, 45'000);
    EXPECT_EQ(income.adh071, 0);
    EXPECT_EQ(posting.rows<Adjbev>().at(0).adj43, Date(2025, 3, 1)); // the dates of the layout stay
}

} // namespace
} // namespace zan::returns
