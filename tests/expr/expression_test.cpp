/*
 * Runs expression texts through the parser and evaluator and compares results or error messages
 * with fixed expectations. The fixture supplies one scope of variables and a clock standing at 15
 * June 2025; most tests feed it tables of text and expected value, while failures are caught and
 * compared by message.
 */
#include "expr/expression.h"

#include "core/clock.h"

#include <gtest/gtest.h>

namespace zan::expr {
namespace {

struct Case {
    const char* text;
    Value value;
};

class Expressions : public testing::Test {
protected:
    Expressions()
    {
        // The trailing blanks of zan12, the year held as text and the null in semmi are relied on
        // by the tests below.
        scope.set("zantovar.zan12", "Kiss Éva  ").set("ev", "2025").set("bér", 163'860).set("semmi", {});
        scope.set("belépés", Date(2024, 3, 1)).set("aktív", true);
    }

    void expectValues(std::initializer_list<Case> cases)
    {
        for (const Case& c : cases)
            EXPECT_EQ(Expression(c.text).evaluate(scope), c.value) << c.text;
    }

    // Returns an empty string when nothing is thrown, so a search for an expected message part
    // then fails.
    QString failureOf(const QString& text)
    {
        try {
            Expression(text).evaluate(scope);
        } catch (const Error& error) {
            return error.message();
        }
        return {};
    }

    // Must be declared before scope, which is constructed from it.
    FixedClock clock{Date(2025, 6, 15)};
    Variables scope{clock};
};

TEST_F(Expressions, ArithmeticIsExactAndBindsAsUsual)
{
    // 163860 * 17.5 / 100 is 28675.5 and rounds up to 28676. The remainder takes the divisor's
    // sign: -7 is -2 * 5 + 3. Minus between texts moves the left one's trailing blanks to the end,
    // so "ab  " and "c" give "abc  ".
    expectValues({
        {"ROUND(BÉR*17.5/100,0)", 28'676},
        {"2+3*4-10/4", 11.5_n},
        {"10-2-3", 5},
        {"-2*-(1+2)", 6},
        {"-7%5", 3},
        {"MAX(1,5,3)+MIN(2,-1)+INT(-2.7)", 2},
        {"[ab  ]-'c'+m.ev", "abc  2025"},
    });
}

TEST_F(Expressions, EqualityOfTextsIsAPrefixTest)
{
    // The right side has to be a prefix of the left, so swapping the sides changes the answer.
    // This also makes "Kiss Éva" neither different from nor greater than "Kis", and puts it within
    // an upper bound of "K". Under == the trailing blanks count. "Csaba" follows "Cukor" because
    // Hungarian sorts cs as a letter after c.
    expectValues({
        {"ZANTOVAR.ZAN12=\"Kis\"", true},
        {"'Kis'=zantovar.zan12", false},
        {"zantovar.zan12=='Kiss Éva'", false},
        {"zantovar.zan12#'Kis'", false},
        {"zantovar.zan12>'Kis'", false},
        {"BETWEEN(zantovar.zan12,'A','K')", true},
        {"'Ádám'<'Béla'.AND.'Csaba'>'Cukor'", true},
        {"[ss É]$zantovar.zan12", true},
        {"''$'abc'", false},
    });
}

TEST_F(Expressions, LogicReadsTheBuildersTightSpelling)
{
    // AND binds tighter than OR: read from left to right, the second case would be false. NOT
    // covers the whole comparison in !bér=1. The divisions by zero are never reached, since AND
    // and IIF skip what they don't need. Null OR true is true, but null AND true stays null.
    expectValues({
        {"bér>1.AND.aktív.and.!EMPTY(belépés)", true},
        {"aktív.OR..F..AND..F.", true},
        {"!bér=1", true},
        {"not aktív or .t.", true},
        {".F..AND.1/0=1", false},
        {"IIF(aktív,1,1/0)", 1},
        {"ICASE(.F.,1,.F.,2,3)", 3},
        {"semmi=1.OR.aktív", true},
        {"!(semmi=1).AND.aktív", {}},
        {"ISNULL(LEFT(semmi,1))", true},
    });
    // As a condition, null counts as not fulfilled and a blank text as fulfilled, while a number
    // is an error.
    EXPECT_FALSE(Expression("semmi>0").holds(scope));
    EXPECT_TRUE(Expression(" ").holds(scope));
    EXPECT_THROW(Expression("bér").holds(scope), Error);
}

TEST_F(Expressions, Dates)
{
    // The 63 days run from 29 December 2023 to 1 March 2024: the entry date less its day is 29
    // February, moved back by two months. An impossible date in CTOD gives the empty date, which
    // sorts before real ones. Weeks start on Sunday and week 1 holds 1 January, so 2 January 2022,
    // a Sunday, is already in week 2.
    expectValues({
        {"DATE()-{2025.06.01}", 14},
        {"{^2024-02-28}+2", Date(2024, 3, 1)},
        {"{26.01.01}", Date(1926, 1, 1)},
        {"EMPTY({    .  .  }).AND.{}<belépés", true},
        {"CTOD(m.ev+'.02.29')", Date()},
        {"DTOC(GOMONTH({2024.03.31},-1))", "2024.02.29"},
        {"belépés-GOMONTH(belépés-DAY(belépés),1-MONTH(belépés))", 63},
        {"DOW({2025.06.15})", 1},
        {"WEEK({2025.01.04})", 1},
        {"WEEK({2025.01.05})", 2},
        {"WEEK({2022.01.02})", 2},
    });
}

TEST_F(Expressions, TextFunctions)
{
    // STR is ten wide by default; with too little room it gives up decimals first ("123,5") and
    // then shows asterisks. CHRTRAN deletes a character that has no counterpart, here the point.
    expectValues({
        {"STR(12.5)", "        13"},
        {"STR(123.456,5,2)+STR(1000,3)", "123,5***"},
        {"VAL(' 12,5 nap')+VAL('nap')", 12.5_n},
        {"LEFT('abc',-1)+RIGHT('abc',9)+SUBSTR('abc',2)+SUBSTR('abc',1,1)+SUBSTR('abc',7,1)", "abcbca"},
        {"GetWordNum('  Kiss '+CHR(9)+'Éva',2)+GETWORDNUM('a',0)+GETWORDNUM('a',2)", "Éva"},
        {"PADL(7,3,'0')+ALLTRIM(' x ')", "007x"},
        {"AT('a','banán a',2)", 7},
        {"CHRTRAN('a-b.c','-.','_')+STRTRAN('aa','a','bb')+STUFF('abc',2,1,'')", "a_bcbbbbac"},
        {"TRANSFORM(bér,'999,999')+TRANSFORM(1234.5)", "163\u00a08601234,5"},
    });
}

TEST_F(Expressions, CallsRegisteredProceduresThroughOuterScopes)
{
    // Registered on the outer scope, yet called through the inner one, whose bér of 4 hides the
    // outer value: 8 + 2025 + 8 is 2041.
    scope.functions().add("Dupla", 1, 1, [](Arguments a) { return Value(a[0].number() * 2); });
    Variables inner(&scope);
    inner.set("bér", 4);

    const Expression expression("DUPLA(bér)+VAL(M.EV)+dupla(bér)");
    EXPECT_EQ(expression.evaluate(inner), Value(2041));
    EXPECT_EQ(expression.functions(), QStringList{"dupla"});
    EXPECT_EQ(expression.names(), (std::vector<Name>{{"", "bér"}, {"m", "ev"}}));
    EXPECT_TRUE(failureOf("dupla()").contains("DUPLA() paramétereinek száma hibás"));
}

TEST_F(Expressions, FailuresSayWhatIsWrong)
{
    // Positions count from 1, so the value missing after the four characters of "bér+" is at 5.
    // The last three inputs must end in an error instead of exhausting the stack.
    const std::pair<QString, QString> cases[] = {
        {"bér+", "5. karakter: érték hiányzik"},
        {"(1", "hiányzik a záró )"},
        {"'abc", "hiányzik a záró '"},
        {"1 2", "műveleti jel hiányzik"},
        {"{2025.02.30}", "érvénytelen dátum"},
        {"LEFT('a')", "LEFT() paramétereinek száma hibás"},
        {"zantovar.zan99", "Ismeretlen mező vagy változó: zantovar.zan99"},
        {"nincs(1)", "Ismeretlen függvény: nincs"},
        {"ev+1", "Kifejezés: ev+1"},
        {"ev=2025", "Adattípus eltérés"},
        {"REPLICATE(SPACE(99999),99999)", "Túl hosszú szöveg"},
        {"ROUND(1,999999999)", "Túl sok tizedesjegy"},
        {QString(100'000, u'('), "túl mélyen"},
        {QString(100'000, u'!'), "túl mélyen"},
        {"1" + QString("+1").repeated(100'000), "túl hosszú kifejezés"},
    };
    for (const auto& [text, part] : cases)
        EXPECT_TRUE(failureOf(text).contains(part)) << failureOf(text).toStdString();
}

} // namespace
} // namespace zan::expr
