/*
 * Checks the rules that decide what the printed sheets and the K32 show: certificate dates, who is
 * selected, which layout is used, and the figures in the person and line tables. Most tests pass
 * hand-made persons and sheet lines straight to the functions, with no company or database behind
 * them. Several rules change with the year, so those tests call the same function for years on
 * both sides of the change.
 */
#include "payroll/contributions/k32.h"
#include "payroll/contributions/sheet_prints.h"

namespace zan::contributions {
namespace {

// The name is made from the identifier, so person("2") is called Teszt 2. A default exit date
// means that he has not left.
SheetPerson person(const QString& azon, Date exit = {}, bool pensioner = false, bool member = false)
{
    SheetPerson p{azon, "Teszt " + azon};
    p.exit = exit;
    p.pensioner = pensioner;
    p.privateFundMember = member;
    return p;
}

TEST(SheetPrints, EachLeaverIsDatedWithHisOwnExitUnlessTheDateWasChanged)
{
    const Date first(2025, 4, 30);
    const Date second(2025, 9, 15);
    const std::vector<SheetPerson> persons{person("1", first), person("2"), person("3", second)};
    // The last two dates are equal, so the date counts as unchanged: leavers get their own exit,
    // and the second person, who has none, gets the date passed in.
    EXPECT_EQ(certificateDates(PersonKind::Employee, persons, first, first), (std::vector<Date>{first, first, second}));
    const Date chosen(2025, 12, 31);
    // Once the last date differs from the one before it, it replaces even the leavers' own exits.
    EXPECT_EQ(certificateDates(PersonKind::Employee, persons, first, chosen),
              (std::vector<Date>{chosen, chosen, chosen}));
    // A contractor's certificate is dated the day it is issued, whenever his contract ended.
    EXPECT_EQ(certificateDates(PersonKind::Contractor, persons, chosen, chosen),
              (std::vector<Date>{chosen, chosen, chosen}));
}

TEST(SheetPrints, EveryoneFromTwentyNineteenLeavesOutPensionersAndSheetsNotForListing)
{
    returns::Jarlap listed;
    returns::Jarlap unlisted;
    unlisted.listara = false;
    // For 2018 neither condition counts: this person is a pensioner and his sheet is not for
    // listing, yet he is selected.
    EXPECT_TRUE(isSelectedForAll(2018, person("1", {}, true), unlisted));
    // The next two checks break one condition each, showing that either alone is enough to leave a
    // person out for 2019.
    EXPECT_FALSE(isSelectedForAll(2019, person("1", {}, true), listed));
    EXPECT_FALSE(isSelectedForAll(2019, person("1"), unlisted));
    EXPECT_TRUE(isSelectedForAll(2019, person("1"), listed));
}

TEST(SheetPrints, TheSettlementLayoutFollowsTheFirstPersonFromTwentyFifteen)
{
    EXPECT_EQ(settlementLayout(2014, person("1")), "berjar");
    EXPECT_EQ(settlementLayout(2015, person("1")), "berjar2");
    // In 2015 a private fund member still gets the older layout, while 2014 uses it even for a
    // non-member.
    EXPECT_EQ(settlementLayout(2015, person("1", {}, false, true)), "berjar");
}

TEST(SheetPrints, EveryPersonCarriesHisOwnNameAndTaxIdentifier)
{
    std::vector<SheetPerson> persons{person("1"), person("2")};
    persons[0].taxId = "8123456789";
    persons[1].taxId = "8987654321";
    const DataTable table = personTable(2025, persons);
    EXPECT_EQ(table.at(0, "nev").text(), "Teszt 1");
    // The second row is checked as well, since values taken from the first person throughout would
    // pass on row 0 alone.
    EXPECT_EQ(table.at(1, "nev").text(), "Teszt 2");
    EXPECT_EQ(table.at(1, "adoazon").text(), "8987654321");
}

TEST(SheetPrints, TheFeeColumnsShowTheFundFeesWhereTheMonthGridDoes)
{
    const std::vector<SheetPerson> persons{person("1"), person("2", {}, false, true)};
    const auto fees = [&](int ev) {
        const DataTable table = personTable(ev, persons);
        return std::vector<bool>{table.at(0, "tagdij").logical(), table.at(1, "tagdij").logical()};
    };
    // In 2014 the fee columns show for both persons; in 2015 only for the private fund member.
    EXPECT_EQ(fees(2014), (std::vector<bool>{true, true}));
    EXPECT_EQ(fees(2015), (std::vector<bool>{false, true}));
}

TEST(SheetPrints, TheYearsHealthBaseIsTheMonthsWhereTheSheetKeepsNoCumulativeOne)
{
    // Builds one sheet line for person 1: ho is the month, hs the line within it, havieug the
    // month's health base and halmeug the cumulative one.
    const auto line = [](const char* ho, const QString& hs, Number havieug, Number halmeug) {
        returns::Jarlap l;
        l.azon = "1";
        l.ho = ho;
        l.hs = hs;
        l.havieug = havieug;
        l.halmeug = halmeug;
        return l;
    };
    SheetCursor sheets;
    // The single contribution: the months' health bases, no cumulative one, none in the summary.
    sheets.put("1", {line("01", "1", 400'000, 0), line("02", "1", 400'000, 0), line("02", "2", 50'000, 0),
                     line("12", returns::yearSummaryLine, 0, 0)});
    // 400,000 + 400,000 + 50,000: the second line of February counts too, and the summary adds
    // nothing.
    EXPECT_EQ(yearHealthBase(sheets, "1"), 850'000);
    const DataTable table = lineTable(sheets, {person("1")}, {"1", "2", returns::yearSummaryLine});
    EXPECT_EQ(table.at(2, "eualap").number(), 50'000);
    // Row 3 is the year's summary. Its own monthly base is 0, so the table must show the sum of
    // the months there.
    EXPECT_EQ(table.at(3, "eualap").number(), 850'000);
    // Where the sheet cumulates the base, its year's figure stands, carried amount and all.
    sheets.put("1", {line("01", "1", 400'000, 500'000), line("12", returns::yearSummaryLine, 0, 500'000)});
    // The months alone would give 400,000; the cumulative figure has 100,000 more and takes
    // precedence over the sum.
    EXPECT_EQ(yearHealthBase(sheets, "1"), 500'000);
}

TEST(SheetPrints, TheK32LeavesOutTheOwnerAndTheYearsWithoutBase)
{
    returns::Jarlap based;
    based.halmjov = 100'000;
    const returns::Jarlap none;
    SheetPerson owner = person("1");
    // The case differs from the employer's name, a space trails, and the employer has a suffix,
    // yet the two must still match.
    owner.name = "Kovács János ";
    SheetPerson withReturn = person("2");
    withReturn.hasReturnRows = true;
    const QString employer = "KOVÁCS JÁNOS e.v.";
    // The owner has a base of 100,000, enough to select person 3 in the next check, so it is the
    // name that keeps him out.
    EXPECT_FALSE(isK32Selected(PersonKind::Employee, owner, based, employer));
    EXPECT_TRUE(isK32Selected(PersonKind::Employee, person("3"), based, employer));
    EXPECT_FALSE(isK32Selected(PersonKind::Employee, person("3"), none, employer));
    // Without a base, an employee is still selected if he has return rows or, as the next check
    // shows, is a pensioner.
    EXPECT_TRUE(isK32Selected(PersonKind::Employee, withReturn, none, employer));
    EXPECT_TRUE(isK32Selected(PersonKind::Employee, person("4", {}, true), none, employer));
    // Being a pensioner does not make up for the missing base when the person is a contractor.
    EXPECT_FALSE(isK32Selected(PersonKind::Contractor, person("4", {}, true), none, employer));
}

} // namespace
} // namespace zan::contributions
