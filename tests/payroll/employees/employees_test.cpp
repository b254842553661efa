/*
 * Checks the rules around an employee's record: tax allowances, pensioner status, contribution
 * bases, derived pay data, deductions and payees, and then the larger operations of re-entry,
 * transfer to the contractors and group change. Rules are read through a Rulebook, edits are
 * gathered in an EditBuffer until they are saved, and questions go to a prompter with scripted
 * answers. An empty Verdict means success, so EXPECT_FALSE and ASSERT_FALSE on such calls expect
 * them to go through. The tests of the larger operations also provoke a failure and check that
 * nothing was half done.
 */
#include "core/progress.h"
#include "payroll/employees/checks.h"
#include "payroll/employees/child_rows.h"
#include "payroll/employees/contractor_rows.h"
#include "payroll/employees/employee_list.h"
#include "payroll/employees/pay_data.h"
#include "payroll/employees/proposals.h"
#include "payroll/employees/re_entry.h"
#include "payroll/rules/persons.h"
#include "payroll/rules/rulebook.h"
#include "rows/adolap.h"
#include "rows/zanatut.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

namespace zan::employees {
namespace {

// The row has no person yet; zan11 stays empty until adoptChildRows or the test itself sets it.
Berado claim(int kind, Date from = {}, Date until = {})
{
    Berado row;
    row.ado12 = kind;
    row.ado05 = from;
    row.ado15 = until;
    return row;
}

class Employees : public testing::Test {
protected:
    Zantovar add(const QString& personId, const QString& name = "Teszt Elek")
    {
        Zantovar employee = data.plainEmployee(name);
        employee.zan11 = personId;
        db.insert(employee);
        return employee;
    }
    // The column is a member pointer, so one helper serves any child row type with a zan11 and a
    // Number column.
    template <class Child>
    void addChild(const QString& personId, Number Child::*column, const Number& value)
    {
        Child row;
        row.zan11 = personId;
        row.*column = value;
        db.insert(row);
    }
    // Puts a rule on a column so that a later write of a chosen value fails. Tests use it to break
    // an operation in the middle.
    void forbid(ColumnRef column, const QString& rule)
    {
        Column changed = db.column(column);
        changed.rule = rule;
        db.changeColumn(column.rowType().name(), changed);
    }

    test::TestCompany data;
    Database& db = data.db();
    // Built before the test body runs, so a test that then changes titles or item lists calls
    // refresh before relying on them.
    Rulebook rules{data.company()};
    ScriptedPrompter user;
    // Lives in memory only; tests that need a stored person call add.
    Zantovar person = data.plainEmployee();
};

constexpr int hungarian = 2;
constexpr int chinese = 12;

// The allowance holds to the end of the month of the 25th birthday, so whoever turns 25 within the year has it too.
TEST(UnderTwentyFive, ANewPersonGetsTheAllowanceOnceAndTheMarriageAllowanceGoesOnAfterIt)
{
    const struct {
        int ev;
        QString personId;
        int citizenship;
        // The under-25 date is the end of the month of the 25th birthday, and the marriage
        // allowance ends three calendar months after it, cut to the length of the month: 31
        // January gives 30 April, 29 February gives 29 May. Without an under-25 allowance the
        // marriage keeps 31 March.
        std::vector<Value> expiries; ///< The first marriage's, and then the under-25 allowance's
    } cases[] = {
        {2024, "1990115", hungarian, {Date(2024, 4, 30), Date(2024, 1, 31)}},
        {2024, "1990201", hungarian, {Date(2024, 5, 29), Date(2024, 2, 29)}},
        {2024, "1981231", hungarian, {Date(2024, 3, 31)}},
        {2025, "3000101", hungarian, {Date(2025, 4, 30), Date(2025, 1, 31)}},
        {2025, "3050101", chinese, {Date(2025, 3, 31)}},
        {2025, "3050101", 0, {Date(2030, 4, 30), Date(2030, 1, 31)}}, // no citizenship chosen
        {2021, "3000101", hungarian, {Date(2021, 3, 31)}},
    };
    for (const auto& [ev, personId, citizenship, expiries] : cases) {
        SCOPED_TRACE(testing::Message() << ev << ' ' << personId.toStdString() << ' ' << citizenship);
        test::TestCompany data(ev);
        const Rulebook rules(data.company());
        EditBuffer buffer(data.db());
        Zantovar& employee = buffer.add(data.plainEmployee());
        employee.zan11 = personId;
        employee.zan22 = citizenship;
        buffer.add(claim(TaxAllowance::FirstMarriage, {}, {ev, 3, 31}));
        addUnder25Allowance(buffer, rules, employee);
        // The second call must change nothing: no second row, and no further shift of the marriage
        // allowance.
        addUnder25Allowance(buffer, rules, employee);
        // Has to come before the save, because the claims carry no identifier of their own and
        // would not be found under the person's.
        adoptChildRows(buffer, employee);
        ASSERT_FALSE(buffer.save());
        EXPECT_EQ(childRowsOf<Berado>(data.db(), personId).values(&Berado::ado15), expiries);
    }
}

TEST_F(Employees, TheUnder25AllowanceIsNotForcedOnAStoredPersonUnlessHisBirthDateChanges)
{
    const Zantovar stored = add("3050101");
    EditBuffer buffer(db);
    Zantovar& employee = buffer.edit(stored);
    // Changing the name is an edit that has no bearing on the allowance, so none may be added.
    employee.zan12 = "Teszt Elemér";
    addUnder25Allowance(buffer, rules, employee);
    EXPECT_TRUE(buffer.peek(childRowsOf<Berado>(db, stored.zan11)).empty()) << "declined, or deleted before";

    employee.zan11 = "3050102";
    addUnder25Allowance(buffer, rules, employee);
    // The identifier now says 2 January 2005, so the 25th birthday falls in January 2030. The new
    // row is looked up under the stored identifier, although the employee already bears the
    // changed one.
    EXPECT_EQ(buffer.peek(childRowsOf<Berado>(db, stored.zan11)).at(0).ado15, Date(2030, 1, 31));
}

TEST_F(Employees, AChangedCitizenshipThatMayClaimTheUnder25AllowanceGivesIt)
{
    const struct {
        int before, after;
        size_t rows;
    } cases[] = {
        {0, hungarian, 1},
        {chinese, hungarian, 1},
        {hungarian, chinese, 0},
        {hungarian, hungarian, 0}, // deleted by the clerk, and stays so
    };
    for (const auto& [before, after, rows] : cases) {
        SCOPED_TRACE(testing::Message() << before << " -> " << after);
        Zantovar stored = data.plainEmployee();
        stored.zan11 = "3050101";
        stored.zan22 = before;
        db.insert(stored);
        EditBuffer buffer(db);
        buffer.edit(stored).zan22 = after;
        // The second edit of the same row must hand back the pending one, with the new citizenship
        // in it.
        addUnder25Allowance(buffer, rules, buffer.edit(stored));
        EXPECT_EQ(buffer.peek(childRowsOf<Berado>(db, stored.zan11)).size(), rows);
        // Every round uses the same identifier, so the person has to go before the next one.
        db.remove(stored);
    }
}

TEST_F(Employees, ANewPersonIsTakenForAHungarianCitizen)
{
    Zantovar employee = db.newRow<Zantovar>();
    startNewEmployee(employee);
    EXPECT_EQ(employee.zan22, hungarian);
    employee.zan22 = chinese;
    // A citizenship already chosen is kept; the default fills only an empty one.
    startNewEmployee(employee);
    EXPECT_EQ(employee.zan22, chinese);
}

TEST_F(Employees, EveryTaxAllowanceIsCheckedAndOverlappingFamilyPeriodsAreRefused)
{
    std::vector rows = {claim(TaxAllowance::Family, {2025, 1, 1}, {2025, 6, 30}),
                        claim(TaxAllowance::Family, {2025, 7, 1}, {2025, 12, 31}), claim(TaxAllowance::FirstMarriage)};
    // The result points to the row at fault, or is null when all fit. The two family periods meet
    // without overlapping, 30 June and 1 July, so the check gets as far as the last row, whose
    // missing expiry is a question the user may wave through.
    EXPECT_EQ(unfitTaxAllowance(db, rows, user.willAnswer(Answer::No)), &rows[2]);
    EXPECT_EQ(user.lastText(), "Az első házasok kedvezmény lejárati ideje nincs megadva!\nMégis lementi?");
    EXPECT_EQ(unfitTaxAllowance(db, rows, user.willAnswer(Answer::Yes)), nullptr);
    // Without dates the period is unlimited and covers the second one. Overlap is a refusal, so
    // even Yes does not help.
    rows[0] = claim(TaxAllowance::Family);
    EXPECT_EQ(unfitTaxAllowance(db, rows, user.willAnswer(Answer::Yes)), &rows[0]);
    EXPECT_TRUE(user.said("átfedésben"));
}

TEST_F(Employees, TheOwnerIsAskedForTheSchoolQualificationUnlessInACooperative)
{
    Alkalmazo employer = data.company().employer();
    employer.fnev = "TESZT ELEK e.v.";
    data.company().setEmployer(employer);
    person.zan76 = noItem;
    // The refusal has no text, since the user has already seen the question; it names just the
    // column to go back to.
    EXPECT_EQ(confirmMissingData(data.company(), person, user.willAnswer(Answer::No)), (Refusal{{}, "zan76"}));
    employer.diakszov = true;
    data.company().setEmployer(employer);
    EXPECT_FALSE(confirmMissingData(data.company(), person, user));
}

TEST_F(Employees, From2025ThePersonDecidesWhichAllowancesAreOffered)
{
    const struct {
        QString personId;
        int citizenship;
        // Kind 12 is offered to the women, 13 to those born in 2000 or later, and 15 to women born
        // in 1995 or later. Chinese citizenship takes away 13 and 15 but leaves 12, and with none
        // chosen all three remain. The unfinished identifier "2" already tells the sex, which is
        // enough for 12.
        std::vector<int> offered;
    } cases[] = {
        {"4001201", hungarian, {12, 13, 15}}, {"4001130", hungarian, {12, 13, 15}},
        {"4000101", hungarian, {12, 13, 15}}, {"2950501", hungarian, {12, 15}},
        {"2941231", hungarian, {12}},         {"1991231", hungarian, {}},
        {"3050101", hungarian, {13}},         {"4050101", chinese, {12}},
        {"4050101", 0, {12, 13, 15}},         {"2", hungarian, {12}},
    };
    for (const auto& [personId, citizenship, offered] : cases) {
        person.zan11 = personId;
        person.zan22 = citizenship;
        std::vector<int> kinds = {4, 10, 12, 13, 14, 15};
        std::erase_if(kinds, [&](int kind) { return !isTaxAllowanceOffered(rules, person, kind); });
        EXPECT_EQ(kinds, offered) << personId.toStdString();
    }
}

TEST_F(Employees, AChosenAllowanceGetsItsProposal)
{
    // Born on 14 May 2001, so the 25th and 30th birthdays fall in May 2026 and May 2031, and the
    // proposals run to the end of that month. The identifier is a man's: the proposal looks at the
    // birth date and leaves the sex to the check on what is offered.
    person.zan11 = "3010514";
    const auto chosen = [&](int kind) {
        Berado row = claim(kind);
        taxAllowanceChosen(rules, person, row);
        return row;
    };
    EXPECT_EQ(chosen(TaxAllowance::Under25).ado15, Date(2026, 5, 31));
    EXPECT_EQ(chosen(TaxAllowance::MotherUnder30).ado15, Date(2031, 5, 31));
    EXPECT_EQ(chosen(TaxAllowance::MotherOfFour).ado16, 99.99_n);
    EXPECT_EQ(chosen(TaxAllowance::Disability).ado13, 96'933) << "a third of 290,800, to the forint";
}

TEST_F(Employees, ThePensionerStatusesOfferedGoByTheYears)
{
    const struct {
        bool pensioner;
        int since, ev;
        // Item 1 is offered in every case. In 2012 a pensioner since 2007 loses 2 and 9, which one
        // since 2008 keeps, and in 2011 and 2014 the same 2007 makes no difference. Item 10 is not
        // offered to someone who is no pensioner.
        std::vector<int> offered;
    } cases[] = {
        {true, 2008, 2012, {1, 2, 9, 10}}, {true, 2007, 2011, {1, 2, 9, 10}}, {true, 2007, 2012, {1, 10}},
        {true, 0, 2013, {1, 9}},           {true, 2007, 2014, {1, 2, 9, 10}}, {false, 0, 2012, {1, 2, 9}},
    };
    for (const auto& c : cases) {
        person.zan125 = c.pensioner;
        person.zan129 = Date(c.since, 1, 1);
        std::vector<int> items = {1, 2, 9, 10};
        std::erase_if(items, [&](int item) { return !isPensionerStatusOffered(person, c.ev, item, 10); });
        EXPECT_EQ(items, c.offered) << c.ev;
    }
}

TEST_F(Employees, OldContributionAllowancesStayOnlyWithinTheirPeriods)
{
    const struct {
        int kind;
        Date from, until;
        bool refused;
        // The check may change the person as well as refuse: kind 27 without a start date is set
        // back to 1, while kind 29 is refused but stays. For 29 the end date decides, with 29 June
        // 2019 still accepted and 30 June not.
        int kindAfter;
    } cases[] = {
        {27, {2018, 5, 1}, {}, false, 27}, {27, {}, {}, true, 1},   {29, {}, {2019, 6, 29}, false, 29},
        {29, {}, {2019, 6, 30}, true, 29}, {45, {}, {}, false, 45},
    };
    for (const auto& c : cases) {
        std::tie(person.zan64, person.zan61, person.zan62) = std::tuple(c.kind, c.from, c.until);
        EXPECT_EQ(checkContributionAllowance(person, 2019).has_value(), c.refused) << c.kind;
        EXPECT_EQ(person.zan64, c.kindAfter);
    }
}

TEST_F(Employees, PayDataAreDerived)
{
    person.zan134 = PayForm::Teacher;
    person.zan53 = 40;
    basePayEntered(person, 1, user);
    EXPECT_EQ(person.zan55, 2'308);

    Berjogcm title = rules.titles().title(person.zan133);
    title.jog41 = "52110";
    db.save(title);
    // The title was changed in the database, so the rulebook has to read it again before
    // titleChosen can use the new jog41.
    rules.refresh();
    // The number is "25" followed by jog41, which gives 2552110; unit 5 adds a 3 at the end.
    for (const auto& [unit, workNumber] : {std::pair(5, "25521103"), {2, "2552110"}, {12, "2552110"}}) {
        person.zan48 = unit;
        titleChosen(rules, person);
        EXPECT_EQ(person.zan136, workNumber);
    }

    person.zan134 = PayForm::Hourly;
    std::tie(person.zan53, person.zan116, person.zan63) = std::tuple(4, 500, 0);
    toggleContributionBase(person, 100'000);
    // The base comes from the pay: 500 times 4 hours times 22 is 44,000, valid from the start of
    // employment in zan43. The second toggle goes back to the given 100,000 and clears the date.
    EXPECT_EQ(std::tuple(person.zan63, person.zan61), std::tuple(44'000, person.zan43));
    toggleContributionBase(person, 100'000);
    EXPECT_EQ(std::tuple(person.zan63, person.zan61), std::tuple(100'000, Date()));
    setContributionBase(rules, person, ContributionBase::DeclaredPay, 100'000);
    EXPECT_EQ(std::tuple(person.zan63, person.zan61), std::tuple(44'000, Date(2006, 9, 1)));

    EXPECT_EQ(parseAbsenceFeeMonth("202312 ", 2025), Month(2023, 12));
}

TEST(ContributionBases, In2010TheMinimumGoesByTheJob)
{
    test::TestCompany data(2010, test::Content::Empty);
    Zankodszo job;
    std::tie(job.kod1, job.kod2, job.kod41) = std::tuple("ZAN49", 2, "180000");
    data.db().insert(job);
    const Rulebook rules(data.company());
    const struct {
        // All work 6 hours of 8. Job 2 has its own minimum in kod41, so 180,000 times 6/8 is
        // 135,000. Job 3 has none and takes twice the 73,500, which times 6/8 is 110,250. Job 1
        // and allowance 2 give no base, and the pay of 90,000 plays no part.
        int job, allowance, base;
    } cases[] = {{2, 1, 135'000}, {3, 1, 110'250}, {1, 1, 0}, {2, 2, 0}};
    for (const auto& c : cases) {
        Zantovar employee;
        std::tie(employee.zan49, employee.zan64, employee.zan53, employee.zan116) =
            std::tuple(c.job, c.allowance, 6, 90'000);
        setContributionBase(rules, employee, ContributionBase::Minimum, 73'500);
        EXPECT_EQ(employee.zan63, c.base);
    }
}

TEST_F(Employees, APayeeGivesItsKindByNumberEvenAfterAnItemWasDeleted)
{
    // With item 3 gone, an item's place in the list no longer agrees with its number, so a kind
    // chosen by position would come out wrong from there on.
    db.removeAll(db.from<Zankodszo>().where(&Zankodszo::kod1, "LEV11").where(&Zankodszo::kod2, 3));
    Zanatut payee;
    std::tie(payee.atu11, payee.atu12, payee.atu17) = std::tuple("0900", "Pénztár", install::deduction::other);
    db.insert(payee);
    for (const auto& [kind, kindAfter, text] :
         {std::tuple(noItem, install::deduction::other, "Pénztár"), {install::deduction::garnishment, 4, "Vh. 12"}}) {
        Zanlevon row;
        // lev19 holds the payee's key. A row without a kind takes both kind and name from the
        // payee, while a garnishment keeps the recipient already entered.
        std::tie(row.lev11, row.lev18, row.lev19) = std::tuple(kind, "Vh. 12", "0900");
        payeeChosen(rules, row, user);
        EXPECT_EQ(std::tuple(row.lev11, row.lev18), std::tuple(kindAfter, text));
    }
}

TEST_F(Employees, OnlyAKindNamedAGarnishmentKeepsTheRecipientWhenAPayeeIsChosen)
{
    Zanatut payee;
    std::tie(payee.atu11, payee.atu12) = std::tuple("0900", "Végrehajtó Iroda");
    db.insert(payee);
    // The name decides, whatever its case: "LETILTÁS" counts, but "letiltott" merely begins alike
    // and the payee's name replaces the recipient.
    for (const auto& [number, text] : {std::pair(40, "Bírósági LETILTÁS"), {41, "letiltott tartozás"}}) {
        Zankodszo kind;
        std::tie(kind.kod1, kind.kod2, kind.kod3) = std::tuple("LEV11", number, text);
        db.insert(kind);
    }
    rules.refresh();
    for (const auto& [kind, recipient] : {std::pair(40, "Vh. 12"), {41, "Végrehajtó Iroda"}}) {
        Zanlevon row;
        std::tie(row.lev11, row.lev18, row.lev19) = std::tuple(kind, "Vh. 12", "0900");
        payeeChosen(rules, row, user);
        EXPECT_EQ(row.lev18, recipient) << kind;
    }
}

TEST_F(Employees, ADependantsTaxIdentifierIsCheckedOnlyWhenWholeAndGivesTheBirthDate)
{
    Zangyer child;
    // Six digits are still being typed and pass; ten are whole, and these fail the check.
    for (const auto& [taxId, refused] : {std::pair("846821", false), {"8468211231", true}}) {
        child.gye18 = taxId;
        EXPECT_EQ(checkDependantsTaxId(child).has_value(), refused);
    }
    child.gye18 = person.zan138;
    dependantsTaxIdEntered(child);
    // Dropping the century from the date leaves year, month and day in two digits each, the same
    // six that follow the first digit of the identifier.
    EXPECT_EQ(child.gye17.toDigits().mid(2), person.zan11.mid(1, 6));
}

TEST_F(Employees, AReEntryCopiesEverythingInOrderOrNothing)
{
    const Zantovar leaver = add("18501019");
    // The same person's relationships 9 and 10. The next one must be 11, which only comes out if
    // the endings are compared as numbers, since as text "9" is greater than "10".
    add("185010110");
    for (const int amount : {300, 100, 200})
        addChild(leaver.zan11, &Zanlevon::lev15, amount);
    Adolap sheet;
    std::tie(sheet.zan11, sheet.adj00, sheet.adh011) = std::tuple(leaver.zan11, "20252", 777);
    db.insert(sheet);

    const ReEntry entry = enterAgain(data.company(), leaver, {2025, 9, 1}, user);
    EXPECT_EQ(entry.personId, "185010111");
    EXPECT_EQ(findEmployee(db, entry.personId).value().zan150, Date(2025, 9, 1));
    // The amounts are deliberately unsorted, so the copy has to keep the order of entry.
    EXPECT_EQ(childRowsOf<Zanlevon>(db, entry.personId).values(&Zanlevon::lev15), (std::vector<Value>{300, 100, 200}));
    // The leaver's sheet was number 2 of 2025; the copy for the new relationship starts again at
    // 1.
    EXPECT_EQ(childRowsOf<Adolap>(db, entry.personId).first().value().adj00, "20251");

    // The third deduction now fails after the person and two deductions were copied. The counts
    // must stay at the first re-entry's result: three employees and six deductions.
    forbid(&Zanlevon::lev15, "lev15 <> 200");
    const Verdict refusal = enterAgain(data.company(), leaver, {2025, 9, 1}, user).refusal;
    EXPECT_TRUE(refusal.value().text.startsWith("Levonások másolása sikertelen\n"));
    EXPECT_EQ(std::tuple(db.from<Zantovar>().count(), db.from<Zanlevon>().count()), std::tuple(3, 6));
}

TEST_F(Employees, ATransferIsAllOrNothingAndKeepsTheChildRows)
{
    const Zantovar unnamed = add("1850102", "Egyszavas");
    // A name of one word cannot be transferred, and the refusal leaves the employee in place.
    EXPECT_TRUE(transferToContractors(rules, unnamed, unnamed.zan11));
    EXPECT_TRUE(findEmployee(db, unnamed.zan11));

    const Zantovar leaver = add("1850101");
    addChild(leaver.zan11, &Zanpot::pot12, 100);
    EXPECT_FALSE(transferToContractors(rules, leaver, "18501012"));
    const Zanalk contractor = findContractor(db, "18501012").value();
    EXPECT_EQ(std::tuple(contractor.alk17, contractor.alk28, contractor.alk30), std::tuple(leaver.zan15, "20", 10));
    EXPECT_FALSE(findEmployee(db, leaver.zan11));
    // The employee is gone, yet the child rows stay under the old identifier and do not move to
    // the new one.
    EXPECT_TRUE(childRowsOf<Zanpot>(db, leaver.zan11).exists());
}

TEST_F(Employees, AFurtherRelationshipBringsBackADeletedContractor)
{
    const Zantovar employee = add("1850101");
    ASSERT_FALSE(ensureFurtherRelationship(db, employee));
    db.removeAll(db.from<Zanalk>());
    ASSERT_FALSE(ensureFurtherRelationship(db, employee));
    EXPECT_TRUE(findContractor(db, employee.zan11));
    // Counting deleted rows too shows that the old contractor was revived and no second one added.
    EXPECT_EQ(db.from<Zanalk>().withDeleted().count(), 1);
}

TEST_F(Employees, AGroupChangeKeepsWhatOthersStoreMeanwhileAndIsAllOrNothing)
{
    const std::vector<RecNo> both = {add("1850101").recno, add("1850102").recno};
    SilentProgress progress;
    Database otherUser(db.path());
    // Called for each employee in turn, and each time the other connection writes that employee's
    // identifier into zan17 of all rows. In the second round the row in hand still has 1850101, so
    // saving it whole would put that back and the count below would be 1.
    const auto whileOtherWrites = [&](Zantovar& employee) {
        otherUser.setAll(otherUser.from<Zantovar>(), &Zantovar::zan17, employee.zan11);
        employee.zan126 = 11;
    };
    changeEmployees(db, both, whileOtherWrites, progress);
    EXPECT_EQ(db.from<Zantovar>().where(&Zantovar::zan17, "1850102").where(&Zantovar::zan126, 11).count(), 2);

    // The first employee's 12 would fit, but 1000 does not fit the column. The sum of 22 is the
    // earlier 11 twice, so the first change was taken back as well.
    const auto secondTooWide = [&](Zantovar& employee) { employee.zan126 = employee.recno == both[0] ? 12 : 1000; };
    EXPECT_THROW(changeEmployees(db, both, secondTooWide, progress), Error);
    EXPECT_EQ(db.from<Zantovar>().sum(&Zantovar::zan126), 22);
}

} // namespace
} // namespace zan::employees
