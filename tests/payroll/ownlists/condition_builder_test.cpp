/*
 * Drives a ConditionBuilder through the choices that make up a list's condition and checks both
 * results: the expression that is stored and the Hungarian wording that is shown. Operands,
 * comparisons, data operations and links are looked up by caption and handed over one after the
 * other, so the order of the calls is the order of the expression. Typed values come from the
 * scripted prompter and must be queued before the choice that asks for them. The outcome is read
 * from condition() and wording() once done() has accepted or refused the text.
 */
#include "core/clock.h"
#include "payroll/ownlists/condition_builder.h"
#include "payroll/ownlists/own_list.h"
#include "payroll/rules/expression_functions.h"
#include "store/database.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

namespace zan::test {
namespace {

using namespace ownlists;

// The members depend on their order of declaration: scope is built from data and clock, so both
// have to stand before it.
class ConditionBuilderTest : public testing::Test {
protected:
    ConditionBuilderTest() { data.addEmployee("Kis Anna", 300'000); }

    // Builds the operand list of zantovar afresh on each call and takes the first entry with this
    // caption. A caption that is not there fails the test by name and yields an empty operand, so
    // the remaining steps still run.
    Operand operand(const QString& caption)
    {
        for (const Operand& entry : operandsOf(data.db(), "zantovar", {})) {
            if (entry.caption == caption)
                return entry;
        }
        ADD_FAILURE() << caption.toStdString();
        return {};
    }
    // Returns a copy, so the step outlives the list that the span looks into. The caption must be
    // one of the list's, because the search result is dereferenced directly.
    static Step step(std::span<const Step> steps, const QString& caption)
    {
        return *std::ranges::find(steps, caption, &Step::caption);
    }
    // The defaults describe a list that has no condition yet: an empty expression under the
    // wording for "no selection given".
    ConditionBuilder builder(const QString& wording = "Leválogatási szempont nincs megadva",
                             const QString& condition = {})
    {
        return ConditionBuilder(wording, condition, typeOnFirstRows(data.db(), scope, "zantovar", {}), user);
    }

    TestCompany data;
    const FixedClock clock{{2025, 6, 1}};
    CompanyScope scope{data.company(), clock};
    ScriptedPrompter user;
};

TEST_F(ConditionBuilderTest, AFieldAComparisonAndAFixedValueMakeTheConditionAndItsWording)
{
    ConditionBuilder condition = builder();
    EXPECT_TRUE(condition.isEnabled(ConditionBuilder::Operands));
    condition.chooseOperand(operand("Személy neve"));
    EXPECT_TRUE(condition.isEnabled(ConditionBuilder::ComparisonList));
    condition.chooseComparison(step(comparisons(), "egyenlő"));
    // Choosing the fixed parameter asks for its value at once, so the answer has to be waiting by
    // then.
    user.willType(Value("Kis"));
    condition.chooseOperand(operand("fix paraméter"));
    // Field, comparison and value are complete here: a link may follow, yet the builder still
    // counts as building because done() has not been called.
    EXPECT_TRUE(condition.isEnabled(ConditionBuilder::Links));
    EXPECT_TRUE(condition.isBuilding());
    ASSERT_TRUE(condition.done());
    EXPECT_EQ(condition.condition(), "ZANTOVAR.ZAN12=\"Kis\"");
    // The wording strings the captions together, each followed by a blank, and puts the typed
    // value in parentheses after its operand.
    EXPECT_EQ(condition.wording(), "Személy neve egyenlő fix paraméter(Kis) ");
}

TEST_F(ConditionBuilderTest, TypedValuesOperationsAndLinksBuildTheExpressions)
{
    // Each expression starts from a new, empty builder, so no part of one case can reach the next.
    // A refused condition prints the whole expression that was put together.
    const auto built = [&](const std::function<void(ConditionBuilder&)>& steps) {
        ConditionBuilder condition = builder();
        steps(condition);
        EXPECT_TRUE(condition.done()) << condition.wholeExpression().toStdString();
        return condition.condition();
    };
    // This comparison asks for its value itself and needs no second operand: both limits are typed
    // as one text with a comma and become the last two arguments of BETWEEN.
    user.willType(Value("300000,500000"));
    EXPECT_EQ(built([&](ConditionBuilder& c) {
                  c.chooseOperand(operand("Alapbér"));
                  c.chooseComparison(step(comparisons(), "értékeken belüli"));
              }),
              "BETWEEN(ZANTOVAR.ZAN116,300000,500000)");
    // A typed number goes into the expression without the quotes that a typed text gets.
    user.willType(Value(Number::parse(QString("6.4")).value()));
    EXPECT_EQ(built([&](ConditionBuilder& c) {
                  c.chooseOperand(operand("Napi munkaidő hossza"));
                  c.chooseComparison(step(comparisons(), "nagyobb mint"));
                  c.chooseOperand(operand("fix paraméter"));
              }),
              "ZANTOVAR.ZAN53>6.4");
    // "Contains" turns the sides round: the typed text, in brackets, stands left of $ and the
    // field right of it.
    user.willType(Value("abc"));
    EXPECT_EQ(built([&](ConditionBuilder& c) {
                  c.chooseOperand(operand("Személy neve"));
                  c.chooseComparison(step(comparisons(), "tartalmaz"));
              }),
              "[abc]$ZANTOVAR.ZAN12");
    // A data operation wraps the last operand only, never the beginning of a longer name.
    EXPECT_EQ(built([&](ConditionBuilder& c) {
                  c.chooseOperand(operand("Alapbér"));
                  c.chooseComparison(step(comparisons(), "egyenlő"));
                  // ZANTOVAR.ZAN11 is also how ZANTOVAR.ZAN116 begins, so wrapping by plain text
                  // replacement would damage the left side as well.
                  c.chooseOperand(operand("Személyi azonosító"));
                  c.chooseOperation(step(dataOperations(), "számértéke"));
              }),
              "ZANTOVAR.ZAN116=VAL(ZANTOVAR.ZAN11)");
    user.willType(Value(Number(61)));
    EXPECT_EQ(built([&](ConditionBuilder& c) {
                  c.chooseOperand(operand("Munkaviszony kezdete"));
                  // The operation repeats the field inside a longer formula, and the outer
                  // parentheses keep that formula together in front of the comparison. For 1
                  // March, GOMONTH goes back two months to 1 January, and 60 days + 1 gives 61.
                  c.chooseOperation(step(dataOperations(), "év napja"));
                  c.chooseComparison(step(comparisons(), "egyenlő"));
                  c.chooseOperand(operand("fix paraméter"));
              }),
              "(ZANTOVAR.ZAN43-GOMONTH(ZANTOVAR.ZAN43-DAY(ZANTOVAR.ZAN43)+1,1-MONTH(ZANTOVAR.ZAN43))+1)=61");
    user.willType(Value("Kis"));
    EXPECT_EQ(built([&](ConditionBuilder& c) {
                  c.chooseOperand(operand("Alapbér"));
                  c.chooseComparison(step(comparisons(), "nem üres"));
                  c.chooseLink(step(links(), "és"));
                  c.chooseOperand(operand("Személy neve"));
                  c.chooseComparison(step(comparisons(), "része"));
                  // The negation encloses the comparison after the link; the part before .AND.
                  // stays as it was.
                  c.chooseLink(step(links(), "tagadása"));
              }),
              "!EMPTY(ZANTOVAR.ZAN116) .AND. !(ZANTOVAR.ZAN12$[Kis])");
}

TEST_F(ConditionBuilderTest, WrongTypesAreRefusedAndARefusedConditionKeepsTheStoredOne)
{
    // A stored condition is already complete, so a link can follow it straight away.
    ConditionBuilder condition = builder("Alapbér nem üres ", "!EMPTY(ZANTOVAR.ZAN116)");
    EXPECT_TRUE(condition.isEnabled(ConditionBuilder::Links));
    condition.clear();
    EXPECT_TRUE(condition.wholeText().isEmpty());
    condition.chooseOperand(operand("Alapbér"));
    // The base pay is a number and "contains" needs a text: the step is refused with a message and
    // a beep, before any value is asked for.
    condition.chooseComparison(step(comparisons(), "tartalmaz"));
    EXPECT_EQ(user.lastText(), "Adattipus hiba! (Ez a művelet csak szöveg tipusra értelmezett)");
    condition.chooseLink(step(links(), "kiértékelése"));
    EXPECT_EQ(user.lastText(), "Adattipus hiba! (Ez a művelet csak logikai tipusra értelmezett)");
    EXPECT_EQ(user.beeps, 2);
    // Neither refused step left a trace, and choosing this operand right after a field does not
    // change the part either.
    condition.chooseOperand(operand("vált.paraméter"));
    EXPECT_EQ(condition.partExpression(), "ZANTOVAR.ZAN116");
    // A bare number is no condition, so done() refuses it, and condition() and wording() go on
    // giving the stored pair although the text was cleared.
    EXPECT_FALSE(condition.done());
    EXPECT_TRUE(user.lastText().startsWith("Hibás a feltételdefiníció, nem menthető!\n(ZANTOVAR.ZAN116)"));
    EXPECT_EQ(condition.condition(), "!EMPTY(ZANTOVAR.ZAN116)");
    EXPECT_EQ(condition.wording(), "Alapbér nem üres ");

    // An empty text, unlike a wrong one, is accepted: it removes the condition and replaces the
    // old wording with the one for no selection.
    ConditionBuilder emptied = builder("Alapbér nem üres ", "!EMPTY(ZANTOVAR.ZAN116)");
    emptied.clear();
    ASSERT_TRUE(emptied.done());
    EXPECT_EQ(emptied.condition(), "");
    EXPECT_EQ(emptied.wording(), "Leválogatási szempont nincs megadva");
}

TEST_F(ConditionBuilderTest, AfterChoosingTheChosenFieldsComeLastInTheirTable)
{
    // The chosen fields come from both tables and are deliberately not in field order: ZAN12 is
    // given before ZAN11 and has to stay before it.
    const std::vector<Operand> operands = operandsAfterChoosing(data.db(), "zantovar", "zanlevon",
                                                                {"ZANLEVON.LEV15", "ZANTOVAR.ZAN12", "ZANTOVAR.ZAN11"});
    QStringList expressions;
    for (const Operand& operand : operands)
        expressions << operand.expression;
    EXPECT_EQ(operands[0].caption, "fix paraméter");
    EXPECT_EQ(operands[1].caption, "vált.paraméter");
    // The second table's operands are taken to begin at its ZAN11, so the two entries just before
    // it are the end of the first table's.
    const qsizetype levonStart = expressions.indexOf("ZANLEVON.ZAN11");
    EXPECT_EQ(expressions.mid(levonStart - 2, 2), QStringList({"ZANTOVAR.ZAN12", "ZANTOVAR.ZAN11"}));
    EXPECT_EQ(expressions.last(), "ZANLEVON.LEV15");
    EXPECT_FALSE(expressions.contains("DATE()"));
}

} // namespace
} // namespace zan::test
