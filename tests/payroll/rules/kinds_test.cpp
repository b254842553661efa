/*
 * Checks how the words of a free text decide the kinds of a deduction, a title or an employment. A
 * text may have several kinds at once or none, so whole sets are compared and a surplus kind fails
 * as surely as a missing one. The first two tests call the recognising functions directly; the
 * last one goes through the rulebook, where the kinds are looked up by the number of an item or
 * title. For that test the items must be in the books before the rulebook is asked for.
 */
#include "payroll/rules/deductions.h"
#include "payroll/rules/kinds.h"
#include "support/books.h"

namespace zan::test {
namespace {

// Lets an expected set be written as a list in a table of cases. The order does not matter, as the
// kinds are added one by one to a set; an empty set is written with the constructor of its type,
// because an empty list would not tell the kind.
template <class Kind>
KindSet<Kind> setOf(std::initializer_list<Kind> kinds)
{
    KindSet<Kind> set;
    for (const Kind kind : kinds)
        set.add(kind);
    return set;
}

TEST(DeductionKinds, ACompanysOwnItemIsKnownByTheWordsOfItsText)
{
    using enum DeductionKind;
    // Case and place both matter. LETILTÁS is found in capitals, and as a whole word it is a
    // garnishment order as well. TAGDÍJ in capitals is no membership fee, though tagdíj is.
    // Bérelőleg makes a wage advance at the start of the text, after any leading blanks, but
    // elsewhere just an advance.
    const struct {
        const char* text;
        DeductionKinds kinds;
    } cases[] = {
        {"Gyermektartás", setOf({ChildSupport})},
        {"Tanulmányi szerződés", setOf({StudyContract})},
        {"Bírósági LETILTÁS 12/2024", setOf({Garnishment, GarnishmentOrder})},
        {"letiltott tartozás", setOf({Garnishment})}, // not the whole word
        {"Letiltas, ékezet nélkül", setOf({Garnishment})},
        {"Magánnyugdíjpénztári tagdíj", setOf({PrivatePensionFund, FundFee, MembershipFee})},
        {"Nyugdíjpénztári kiegészítés", setOf({SupplementaryPensionFund, FundFee})},
        {"munkáltatói nyugdíjpénztár", setOf({EmployersPensionFund, FundFee})},
        {"DIMENZIÓ munkáltatói rész", setOf({EmployersFundPayment})},
        {"Különadó", setOf({SpecialTax})},
        {"Szakszervezeti TAGDÍJ", setOf({UnionFee})}, // in capitals, no cooperative's fee
        {"Önsegélyező pénztár", setOf({FundFee})},
        {"  Bérelőleg visszafizetése", setOf({WageAdvance, Advance})},
        {"visszafizetett bérelőleg", setOf({Advance})},
        {"Munkáltatói ELŐLEG", setOf({Advance})},
        {"Lakáskölcsön", DeductionKinds()},
        {"", DeductionKinds()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(deductionKindsOf(c.text), c.kinds) << c.text;
}

TEST(TitleKinds, ACompanysOwnTitleIsKnownByTheWordsOfItsName)
{
    using enum SpecialTitle;
    // The kinds ending in AsWritten need the lower-case spelling, so "fiz. ünnep" has two that
    // "Fizetett Ünnep" lacks. Some kinds need the entire name: túlóra is OvertimeHours, but
    // "túlóra pótlék" is not. GYED must be in capitals and stand alone, apart from blanks around
    // it.
    const struct {
        const char* name;
        TitleKinds kinds;
    } cases[] = {
        {"Alapbér", setOf({BasePay})},
        {"Műszakpótlék", setOf({ShiftAllowance, Supplement})},
        {"Túlóra 50%", setOf({Overtime})},
        {"túlóra", setOf({Overtime, OvertimeHours})},
        {"túlóra pótlék", setOf({Supplement, Overtime})},
        {"Végkielégítés", setOf({Severance})},
        {"Ünnepnapi munka", setOf({Holiday})},
        {"szabadság megváltás", setOf({Leave, LeaveRedemption, LeaveAsWritten})},
        {"fiz. szabadság", setOf({Leave, PaidLeave, LeaveAsWritten, PaidLeaveAsWritten})},
        {"Fiz. szabadság", setOf({Leave, PaidLeave, LeaveAsWritten})}, // the run books its own pay under another
        {"betegszabadság", setOf({Leave, LeaveAsWritten, SickLeaveAsWritten, SickPayAsWritten})},
        {"fiz. ünnep", setOf({Holiday, PaidHoliday, HolidayAsWritten, PaidHolidayAsWritten})},
        {"Fizetett Ünnep", setOf({Holiday, PaidHoliday})},
        {"nyugdíjas fiz. szab",
         setOf({Leave, PaidLeave, PensionFund, ForPensioners, LeaveAsWritten, PaidLeaveAsWritten})},
        {"Családi pótlék", setOf({FamilyAllowance, Supplement})},
        {"Nyelvpótlék", setOf({LanguageAllowance, Supplement})},
        {"Jutalom", setOf({Bonus, BonusOrPremium})},
        {"Év végi PRÉMIUM", setOf({BonusOrPremium})},
        {"nyereség részesedés", setOf({ProfitShare})},
        {"Egyszerűsített foglalkoztatás", setOf({SimplifiedEmployment})},
        {"tagi munka", setOf({CompanyMember})},
        {"Tagi munka", TitleKinds()},
        {"kerekítés", setOf({Rounding, RoundingInAnyCase})},
        {"Kerekítés", setOf({RoundingInAnyCase})},
        {"betegség miatti", setOf({SickPayAsWritten})},
        {"GYED", setOf({ChildCareBenefit})},
        {" GYES ", setOf({ChildCareBenefit})},
        {"Gyed", TitleKinds()},
        {"GYED-en lévő", TitleKinds()}, // the name is a part of the words, not the other way round
        {"  ", TitleKinds()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(titleKindsOf(c.name), c.kinds) << c.name;
}

TEST(Kinds, TheRulebookResolvesTheItemsAndTitlesOfTheCompany)
{
    Books books;
    books.addItem("LEV11", 2, "Bírósági letiltás");
    // Abbreviated and in capitals, the text still counts as a private pension fund.
    books.addItem("LEV11", 3, "MAG.NYUGDÍJPÉNZTÁR");
    // This item and the next one both contain tagdíj, so the search for the first membership fee
    // has two to choose from and must return 4.
    books.addItem("LEV11", 4, "diák tagdíj");
    books.addItem("LEV11", 5, "második tagdíj");
    books.addItem("LEV19", 91, "Dimenzió Önkéntes Nyugdíjpénztár");
    books.addItem("ZAN46", 7, "Tanuló, gyes mellett");
    // The two names differ in their first letter alone. Rounding goes by the lower-case spelling,
    // so 41 has it and 40 does not.
    books.addTitle(40, "Kerekítés", TaxType::TaxFree);
    books.addTitle(41, "kerekítés", TaxType::TaxFree);

    const Rulebook& rules = books.rules();
    const Dictionaries& dictionaries = rules.dictionaries();
    EXPECT_TRUE(isGarnishment(dictionaries, 2));
    EXPECT_TRUE(isGarnishmentOrder(dictionaries, 2));
    EXPECT_TRUE(isPrivatePensionFund(dictionaries, 3));
    EXPECT_FALSE(isPrivatePensionFund(dictionaries, 2));
    // A number without an item gives an empty set instead of an error.
    EXPECT_TRUE(dictionaries.deductionKinds(99).isEmpty());
    EXPECT_EQ(dictionaries.firstDeductionItem(DeductionKind::MembershipFee)->kod2, 4);
    // When no item has the kind the result is a null pointer, which a caller must check before
    // reading the item.
    EXPECT_EQ(dictionaries.firstDeductionItem(DeductionKind::SpecialTax), nullptr);
    EXPECT_TRUE(dictionaries.obligationKinds(91).has(ObligationKind::VoluntaryFund));
    // One text can carry kinds of different sorts: Tanuló makes the student, and gyes both the
    // general child care kind and the narrower one.
    EXPECT_EQ(dictionaries.employmentKinds(7),
              setOf({EmploymentKind::Student, EmploymentKind::BesideChildCare, EmploymentKind::BesideChildCareAid}));
    EXPECT_FALSE(rules.titles().kinds(40).has(SpecialTitle::Rounding));
    EXPECT_TRUE(rules.titles().kinds(41).has(SpecialTitle::Rounding));
    EXPECT_TRUE(rules.titles().kinds(999).isEmpty());
}

} // namespace
} // namespace zan::test
