/*
 * Checks the rules for the period of a simplified employment: its length and order, the yearly and
 * monthly limits on worked days, and the weekdays that belong to it. checkPeriodEnd gets the days
 * already worked as an argument, so its cases need no database, while workedDays and
 * weekdaysQuestion read them from stored items. A breach of length or order is a refusal;
 * exceeding a limit only raises a question that the user may answer with yes.
 */
#include "payroll/master/simplified_period.h"
#include "rows/zanber.h"
#include "store/database.h"
#include "support/test_company.h"

namespace zan::master {
namespace {

// Fills in just the identifier and the two dates; whatever else the functions set starts from the
// row's defaults.
Zanalk period(Date start, Date end)
{
    Zanalk worker;
    worker.alk11 = "1-800101-0001";
    worker.alk43 = start;
    worker.alk44 = end;
    return worker;
}

TEST(SimplifiedPeriod, TheEndIsCheckedForLengthOrderAndTheYearlyAndMonthlyLimits)
{
    const QString yearly = "Ezzel az időszakkal túllépi az éves maximumot, mégis felviszi?";
    const QString monthly = "Ezzel az időszakkal túllépi a havi maximumot, mégis felviszi?";
    struct Case {
        Date start, end;
        std::vector<WorkedDays> worked;
        int ev;
        QString refusal;
        QStringList questions;
    };
    // Both ends count: 9 to 13 June is five days and passes, 9 to 14 is six. The yearly limit is
    // 120, so 118 + 2 passes and 119 + 2 asks; in 2023 it is 90, so 88 + 3 = 91 asks, though not
    // in 2024. The monthly limit of 15 looks only at the period's own month: 14 + 2 asks for June,
    // not when the 14 were in May.
    const std::vector<Case> cases{
        {{2025, 6, 9}, {2025, 6, 13}, {}, 2025, {}, {}},
        {{2025, 6, 9}, {2025, 6, 14}, {}, 2025, "A munkaviszony hossza nem lehet több 5 napnál !", {}},
        {{2025, 6, 9}, {2025, 6, 8}, {}, 2025, "A munkaviszony vége nem lehet a kezdete előtt !", {}},
        {{2025, 6, 9}, {2025, 6, 10}, {{"03", 119}}, 2025, {}, {yearly}},
        {{2025, 6, 9}, {2025, 6, 10}, {{"03", 118}}, 2025, {}, {}},
        {{2023, 6, 5}, {2023, 6, 7}, {{"03", 88}}, 2023, {}, {yearly}},
        {{2024, 6, 5}, {2024, 6, 7}, {{"03", 88}}, 2024, {}, {}},
        {{2025, 6, 9}, {2025, 6, 10}, {{"06", 14}}, 2025, {}, {monthly}},
        {{2025, 6, 9}, {2025, 6, 10}, {{"05", 14}}, 2025, {}, {}},
    };
    for (const Case& c : cases) {
        const PeriodCheck check = checkPeriodEnd(period(c.start, c.end), c.worked, c.ev);
        // A missing refusal is turned into an empty text, so cases with and without one go through
        // the same comparison.
        EXPECT_EQ(check.refusal ? check.refusal->text : QString(), c.refusal) << c.start << " - " << c.end;
        EXPECT_EQ(check.questions, c.questions) << c.start << " - " << c.end;
    }
}

TEST(SimplifiedPeriod, TheWeekdaysFollowThePeriod)
{
    // The period runs over a weekend, so the ticks wrap from Sunday, alk60, to Monday, alk54.
    // Wednesday, alk56, is ticked beforehand to show that setWeekdays also clears days outside the
    // period.
    Zanalk worker = period({2025, 6, 13}, {2025, 6, 16}); // Friday to Monday
    worker.alk56 = true;
    setWeekdays(worker);
    EXPECT_TRUE(worker.alk58 && worker.alk59 && worker.alk60 && worker.alk54);
    EXPECT_FALSE(worker.alk55 || worker.alk56 || worker.alk57);
    EXPECT_EQ(tickedWeekdays(worker), 4);

    worker = period({2025, 5, 5}, {2025, 5, 7}); // Monday to Wednesday
    setWeekdays(worker);
    EXPECT_TRUE(worker.alk54 && worker.alk55 && worker.alk56);
    EXPECT_EQ(tickedWeekdays(worker), 3);
}

TEST(SimplifiedPeriod, TheWorkedDaysAreSummedByMonthAndTheWeekdaysAreHeldToFifteenAMonth)
{
    test::TestCompany data;
    Database& db = data.db();
    Zanalk worker = data.addContractor("Alkalmi Anna");
    // Stores one item per call, with the days counted inclusively: 5 to 9 May gives 9 - 5 + 1 = 5.
    const auto add = [&](const char* month, Date start, Date end) {
        Zanber item = db.newRow<Zanber>();
        item.ber11 = worker.alk11;
        item.ber10 = item.ber12 = month;
        item.ber43 = start;
        item.ber44 = end;
        item.ber29 = end - start + 1;
        db.insert(item);
    };
    add("05", {2025, 5, 5}, {2025, 5, 9});
    add("05", {2025, 5, 12}, {2025, 5, 16});
    add("05", {2025, 5, 19}, {2025, 5, 21});
    add("06", {2025, 6, 2}, {2025, 6, 3});
    // May adds up to 5 + 5 + 3 = 13 and June to 2. The months come back in order, one entry each,
    // which the indexes below depend on.
    const std::vector<WorkedDays> days = workedDays(db, worker.alk11);
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].honap, "05");
    EXPECT_EQ(days[0].napok, 13);
    EXPECT_EQ(days[1].napok, 2);
    EXPECT_EQ(totalDays(days), 15);

    // The start picks the month whose items are counted, here May with 13 days, and alk52 holds
    // the days to be added. Exactly 15 raises no question, while 13 + 3 = 16 does.
    worker.alk43 = {2025, 5, 26};
    worker.alk52 = 2;
    EXPECT_TRUE(weekdaysQuestion(db, worker).isEmpty()) << "13 + 2";
    worker.alk52 = 3;
    EXPECT_EQ(weekdaysQuestion(db, worker),
              "Ebben a hónapban ezekkel a napokkal túllépi a megengedett 15 napot, mégis felviszi?");
}

} // namespace
} // namespace zan::master
