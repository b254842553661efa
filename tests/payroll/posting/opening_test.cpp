/*
 * Checks the two questions put before a posting run: whether a range of months holds anything to
 * collect, and which unlisted item the user is warned about. Rows go straight into the database of
 * a TestCompany, and the functions under test then read them back through that company. The first
 * test builds a new company per case, so no row of one case can decide another.
 */
#include "core/text.h"
#include "payroll/posting/opening.h"
#include "payroll/rules/rulebook.h"
#include "rows/berlist.h"
#include "rows/zanber.h"
#include "store/database.h"
#include "support/test_company.h"

namespace zan::posting {
namespace {

/// What the run of March finds to collect, from the rows that stand from March on.
TEST(ThePostingRun, AsksWhetherToGoOnWithoutPayrollUnlessSomethingFromTheFirstMonthOnBelongsToIt)
{
    // collects has no default because each case has to state its expected answer; whatever else a
    // case leaves out stays empty or false, and then no row is stored for it.
    struct Case {
        const char* what;
        QString posted, subject; ///< A payslip's months; none when empty.
        bool item = false, monthly = false, smallAmount = false;
        bool collects;
    };
    // The subject month decides, not the posting month: 04 with subject 03 collects for March,
    // while 04 with subject 04 does not. A monthly item alone does not count, but the small amount
    // flag makes it count.
    const std::vector<Case> cases = {
        {.what = "nothing", .collects = false},
        {.what = "March's payslip", .posted = "03", .subject = "03", .collects = true},
        {.what = "a payslip of March posted in April", .posted = "04", .subject = "03", .collects = true},
        {.what = "only April's payslip", .posted = "04", .subject = "04", .collects = false},
        {.what = "February's payslip", .posted = "02", .subject = "02", .collects = false},
        {.what = "monthly items not yet paid", .item = true, .monthly = true, .collects = false},
        {.what = "a small monthly payment", .item = true, .monthly = true, .smallAmount = true, .collects = true},
        {.what = "an occasional payment", .item = true, .collects = true},
    };
    for (const Case& one : cases) {
        test::TestCompany company;
        const Zantovar employee = company.addEmployee();
        if (!one.posted.isEmpty()) {
            Berlist p = company.db().newRow<Berlist>();
            p.blt11 = employee.zan11;
            p.blt10 = one.posted;
            // blt10 takes the month of posting and blt00 the month the payslip is about; swapping
            // them would turn the April cases round.
            p.blt00 = one.subject;
            company.db().insert(p);
        }
        if (one.item) {
            Zanber item = company.db().newRow<Zanber>();
            item.ber11 = employee.zan11;
            item.ber10 = item.ber12 = "03";
            item.ber18 = one.monthly;
            item.ber21 = one.smallAmount;
            company.db().insert(item);
        }
        EXPECT_EQ(hasPayrollOrItems(company.db(), {3, 3}), one.collects) << one.what;
        if (one.collects) {
            // A filter that lets nobody through leaves the payslips and the items out.
            EXPECT_FALSE(hasPayrollOrItems(company.db(), {3, 3}, [](const QString&) { return false; })) << one.what;
        }
    }
}

} // namespace
} // namespace zan::posting

namespace zan::posting {
namespace {

TEST(ThePostingRun, NamesTheFirstUnlistedItemOfTheMonthInTheOrderOfThePersons)
{
    test::TestCompany company;
    Zanalk earlier = company.addContractor("Alma Anna");
    Zanalk later = company.addContractor("Zöld Zoltán");
    // Which contractor gets the lower identifier is left open, so the two are swapped if needed
    // and earlier then holds the lower alk11.
    if (later.alk11 < earlier.alk11)
        std::swap(earlier, later);
    // The later person's item is stored first.
    for (const auto& [who, amount] : {std::pair(later.alk11, 30'000), std::pair(earlier.alk11, 20'000)}) {
        Zanber item = company.db().newRow<Zanber>();
        item.ber11 = who;
        item.ber10 = item.ber12 = "03";
        item.ber14 = amount;
        company.db().insert(item);
    }
    const Rulebook rules(company.company());
    const QString question = unlistedItemQuestion(rules, {3, 3}, {});
    // The identifier appears trimmed and followed by a space, so the stored value cannot be
    // compared as it is.
    EXPECT_TRUE(question.contains("(pl. azonosító: " + trim(earlier.alk11) + u' ')) << question.toStdString();
    EXPECT_TRUE(question.endsWith("     20000)\nezek járulékai nélkül kéri a bérfeladást?")) << question.toStdString();
    // March lies within this range as well, yet a range of two months raises no question.
    EXPECT_TRUE(unlistedItemQuestion(rules, {3, 4}, {}).isEmpty());
}

} // namespace
} // namespace zan::posting
