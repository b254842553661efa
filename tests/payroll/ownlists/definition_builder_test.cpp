/*
 * Checks the conversion between an editor's choice of tables and fields and a stored list
 * definition, in both directions. buildDefinition fills a Zanlst with the line terms, header
 * lines, width, order and link, and gives back a message when the choice cannot be stored; a false
 * result means success. choiceOf reads such a record back into a choice.
 */
#include "core/clock.h"
#include "payroll/ownlists/definition_builder.h"
#include "payroll/ownlists/line_terms.h"
#include "payroll/rules/expression_functions.h"
#include "store/database.h"
#include "support/test_company.h"

namespace zan::test {
namespace {

using namespace ownlists;

// db refers into data, and scope is built from data and clock, so the members have to be declared
// in this order.
class DefinitionBuilderTest : public testing::Test {
protected:
    TestCompany data;
    Database& db = data.db();
    const FixedClock clock{{2025, 6, 1}};
    CompanyScope scope{data.company(), clock};
};

TEST_F(DefinitionBuilderTest, DoneWritesTheTermsTheirWidthsTheHeadersAndTheOrder)
{
    data.addEmployee("Kis Anna", 300'000);
    EditorChoice choice{"zantovar"};
    choice.chosen = {"ZANTOVAR.ZAN11", "ZANTOVAR.ZAN12", "ZANTOVAR.ZAN116", "ZANTOVAR.ZAN43", "ZANTOVAR.ZAN46"};
    Zanlst list;
    ASSERT_FALSE(buildDefinition(db, scope, choice, list));
    // The terms are joined by a quoted blank, which puts a space between the columns. The
    // identifier's 11 digits and the two dashes of its picture make the width of 13.
    EXPECT_EQ(list.lst27,
              "TRANS_FORM(\"ZANTOVAR.ZAN11\",13,0,\"9-999999-9999\")+\" \"+TRANS_FORM(\"ZANTOVAR.ZAN12\",40,0,"
              "\"\")+\" \"+TRANS_FORM(\"ZANTOVAR.ZAN116\", 8,0,\"\")+\" \"+TRANS_FORM(\"ZANTOVAR.ZAN43\",10,0,"
              "\"\")+\" \"+TRANS_FORM(\"ZANTOVAR.ZAN46\",40,0,\"\")");
    // No order field was chosen, so the first chosen field becomes the order, written without its
    // table.
    EXPECT_EQ(list.lst19, "ZAN11");
    EXPECT_TRUE(list.lst16.startsWith("Személyi azon ")) << list.lst16.toStdString();
    // 13 + 40 + 10 + 10 + 40 characters and a blank after each: the base pay, grouped, takes 10.
    EXPECT_EQ(list.lst12, 118);
    // The header is padded to the full line, including the blank after the last column, so its
    // length equals the stored width.
    EXPECT_EQ(list.lst12, list.lst16.size());
    // With one table the second table, its key and the one-to-many flag stay unset.
    EXPECT_TRUE(list.lst21.isEmpty() && list.lst22.isEmpty() && !list.lst23);
    // "Személyi azonosító" has 18 characters for a column of 13: the first header line holds
    // "Személyi azon" and the second takes the remaining five.
    EXPECT_TRUE(list.lst17.startsWith("osító"));
}

TEST_F(DefinitionBuilderTest, AMemoAddsNothingAndTheFieldPastTheLimitIsTheLast)
{
    EditorChoice choice{"zanlst"};
    // LST16 is the memo here: it gets no term in the line, yet as the first chosen field it still
    // becomes the order below.
    choice.chosen = {"ZANLST.LST16", "ZANLST.LST13"};
    Zanlst list;
    ASSERT_FALSE(buildDefinition(db, scope, choice, list));
    EXPECT_EQ(lineTerms(list.lst27), QStringList({fieldTerm("ZANLST.LST13", "60", 0, "")}));
    EXPECT_EQ(list.lst19, "LST16");

    EditorChoice wide{"zantovar"};
    // Each of these columns takes 40 characters and a blank. Four of them make 164, so a fifth is
    // still let in; at 205 the limit is passed and the sixth is dropped.
    wide.chosen = {"ZANTOVAR.ZAN12", "ZANTOVAR.ZAN14", "ZANTOVAR.ZAN12",
                   "ZANTOVAR.ZAN14", "ZANTOVAR.ZAN12", "ZANTOVAR.ZAN14"};
    ASSERT_FALSE(buildDefinition(db, scope, wide, list));
    EXPECT_EQ(lineTerms(list.lst27).size(), 5); // the fifth takes the header past 200
    EXPECT_EQ(list.lst12, 5 * 41);
}

TEST_F(DefinitionBuilderTest, DoneRefusesWithoutFieldsOrAConfirmedLink)
{
    Zanlst list;
    EXPECT_EQ(buildDefinition(db, scope, {"zantovar"}, list)->text, "A definíció nem tartalmaz listázandó mezőket");
    // Naming a second table is enough to require a confirmed link, even though the one chosen
    // field belongs to the first table.
    EditorChoice two{"zantovar", "zanlevon"};
    two.chosen = {"ZANTOVAR.ZAN12"};
    EXPECT_EQ(buildDefinition(db, scope, two, list)->text, "A tábla kapcsoló mezők nincsenek kijelölve/ellenőrizve");
    two.linked = true;
    two.oneToMany = true;
    two.firstKey = "ZANTOVAR.ZAN11";
    two.secondKey = "ZANLEVON.ZAN11";
    two.chosen << "ZANLEVON.LEV15";
    ASSERT_FALSE(buildDefinition(db, scope, two, list));
    EXPECT_TRUE(list.lst23);
    // In a one-to-many list the linked table's fields go into a line of their own, apart from the
    // terms of lst27.
    EXPECT_EQ(lineTerms(list.lst28), QStringList({fieldTerm("ZANLEVON.LEV15", " 9", 0, "")}));
    // The second header line begins with the linked field's caption here, where a list of one
    // table had the overflow of its first header line.
    EXPECT_TRUE(list.lst17.startsWith("Havi"));
}

TEST_F(DefinitionBuilderTest, EditingALongListGivesBackEveryFieldInTheTablesOrder)
{
    Zanlst list;
    list.lst18 = "zantovar";
    list.lst21 = "zanlevon";
    list.lst19 = "ZAN12";
    list.lst20 = "ZANTOVAR.ZAN11";
    list.lst22 = "ZANLEVON.ZAN11";
    // The middle term is no TRANS_FORM call and so gives no field back. Its 520 blanks push the
    // ZAN11 term far into the text, where it must still be found.
    list.lst23 = true;
    list.lst27 = joinTerms({fieldTerm("ZANTOVAR.ZAN12", "40", 0, ""), QString(520, u' ') + "ZAN14",
                            fieldTerm("ZANTOVAR.ZAN11", "13", 0, "9-999999-9999")});
    list.lst28 = fieldTerm("ZANLEVON.LEV15", " 9", 0, "");
    const EditorChoice choice = choiceOf(db, list);
    EXPECT_EQ(choice.firstTable, "zantovar");
    EXPECT_EQ(choice.secondTable, "zanlevon");
    // The fields return in the table's order, ZAN11 before ZAN12, although the line prints them
    // the other way round.
    EXPECT_EQ(choice.chosen, QStringList({"ZANTOVAR.ZAN11", "ZANTOVAR.ZAN12", "ZANLEVON.LEV15"}));
    EXPECT_EQ(choice.orderField, "ZAN12");
    EXPECT_TRUE(choice.linked && choice.oneToMany);
}

} // namespace
} // namespace zan::test
