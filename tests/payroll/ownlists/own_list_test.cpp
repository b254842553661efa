/*
 * Runs own lists against a small company: OwnList takes a definition, reads the rows with their
 * condition, order and linked table, and evaluates expressions on them. A definition that cannot
 * run throws nothing at the caller; read() returns no lines and a problem text. The rows then go
 * to exportList, whose result is written as text files or as a spreadsheet. The last test covers
 * the helpers that join, split and cut the terms of a line.
 */
#include "core/clock.h"
#include "core/code_page.h"
#include "core/safe_file.h"
#include "files/dbase.h"
#include "files/table_export.h"
#include "payroll/ownlists/line_terms.h"
#include "payroll/ownlists/list_export.h"
#include "payroll/ownlists/own_list.h"
#include "payroll/rules/expression_functions.h"
#include "rows/berlist.h"
#include "rows/zanlevon.h"
#include "support/outside_program.h"
#include "support/test_company.h"

namespace zan::test {
namespace {

using namespace ownlists;

class OwnListTest : public testing::Test {
protected:
    // The values sit on the edges that the tests need: names that begin with or merely contain
    // "kis", working hours of exactly 6.4 and just above, and start dates after a leap day and on
    // the last day of a leap year.
    OwnListTest()
    {
        add("Kis Anna", 300'000, "2024.03.01", "6.5");
        add("Kiss Béla", 500'000, "2024.12.31", "6.4");
        add("Akis Éva", 650'000, "2025.01.15", "8");
    }

    // people keeps the order of adding, so people[0] is Kis Anna and people[1] Kiss Béla wherever
    // a test needs one of them.
    Zantovar add(const QString& name, int pay, const QString& start, const QString& hours)
    {
        Zantovar person = data.plainEmployee(name, pay);
        person.zan43 = *Date::parse(start, 0);
        person.zan53 = Number::parse(hours).value();
        db.insert(person);
        people.push_back(person);
        return person;
    }

    // The person's identifier in zan11 is what ties the deduction to its person.
    void addDeduction(const Zantovar& person, int monthly)
    {
        Zanlevon row = db.newRow<Zanlevon>();
        row.zan11 = person.zan11;
        row.lev15 = monthly;
        db.insert(row);
    }

    // The smallest list that works: one table and the name as its one column. Tests change the
    // fields they are about.
    static Zanlst list(const QString& condition, const QString& order = "")
    {
        Zanlst definition;
        definition.lst13 = "Próba";
        definition.lst18 = "zantovar";
        definition.lst19 = order;
        definition.lst27 = joinTerms({fieldTerm("ZANTOVAR.ZAN12", "40", 0, "")});
        definition.lst29 = condition;
        return definition;
    }

    // Gives the names in the order in which the list has them, so one comparison checks both the
    // selection and the sorting. A failed list reports its problem text.
    QStringList names(const Zanlst& definition)
    {
        const OwnList own(db, definition, scope);
        const ListRows rows = own.read();
        EXPECT_FALSE(rows.failed()) << rows.problem.toStdString();
        QStringList found;
        for (const ListLine& line : rows.lines)
            found << line.first->get("zan12").text();
        return found;
    }

    // Also expects that a list with a problem shows no lines at all, not just some of them.
    QString problem(const Zanlst& definition)
    {
        const ListRows rows = OwnList(db, definition, scope).read();
        EXPECT_TRUE(rows.lines.empty());
        return rows.problem;
    }

    TestCompany data;
    Database& db = data.db();
    const FixedClock clock{{2025, 6, 1}};
    CompanyScope scope{data.company(), clock};
    std::vector<Zantovar> people;
};

TEST_F(OwnListTest, EveryWordOfTheVocabularyWorksInAnyCaseOnTheListsRows)
{
    const OwnList own(db, list(""), scope);
    const ListRows rows = own.read();
    ASSERT_EQ(rows.lines.size(), 3u);
    const Row& kis = *rows.lines[0].first; // Kis Anna, by the person key
    // The 11 digits are cut below as 1, 6 and 4, the parts that the picture 9-999999-9999 sets off
    // with dashes.
    const QString id = kis.get("zan11").text();
    // No linked row is passed, so these expressions see the fields of the first table alone.
    const auto valueOf = [&](const QString& text) { return own.evaluate(expr::Expression(text), kis, nullptr); };

    // Some expected values by hand: the minus between texts moves the blanks of the left one to
    // the end; VAL reads the leading number, 12, and takes 'x' as 0; STR fills up to ten
    // characters. 4 January 2025 is a Saturday and still in week 1, while the Sunday after it
    // opens week 2, and Sunday is day 1. A month back from 31 March lands on 29 February, the last
    // day there is. TRANS_FORM without a width pads the name to 40 characters, 8 + 32.
    const struct {
        const char* expression;
        Value expected;
    } cases[] = {
        {"ZANTOVAR.ZAN12=\"Kis\"", true}, // a text equals what it begins with
        {"zantovar.zan12='Kiss'", false},
        {"ZAN12#\"Kis\"", false},
        {"[Ann]$ZANTOVAR.ZAN12", true},
        {"'Kis   '-'Anna'", "KisAnna   "},
        {"ZANTOVAR.ZAN43+30", Date(2024, 3, 31)},
        {"zantovar.zan43-1", Date(2024, 2, 29)},
        {"{2024.12.31}-ZANTOVAR.ZAN43", 305},
        {"BETWEEN(ZANTOVAR.ZAN116,300000,500000)", true},
        {"between(zan116,300001,500000)", false},
        {"VAL('  12abc')+VAL('x')", 12},
        {"STR(ZAN116)", "    300000"},
        {"DTOC(ZAN43)", "2024.03.01"},
        {"CTOD('2024.02.29')", Date(2024, 2, 29)},
        {"GetWordNum(ZAN12,2)", "Anna"},
        {"WEEK({2025.01.04})", 1},
        {"week({2025.01.05})", 2},
        {"DOW({2025.06.15})", 1},
        {"GOMONTH({2024.03.31},-1)", Date(2024, 2, 29)},
        {"ZANTOVAR.ZAN53>6.4 .AND. .T.", true},
        {"!EMPTY(zan12) .or. .f.", true},
        {"DATE()", Date(2025, 6, 1)},
        // The day of the year: 1 March is the 61st day of 2024.
        {"ZANTOVAR.ZAN43-GOMONTH(ZANTOVAR.ZAN43-DAY(ZANTOVAR.ZAN43)+1,1-MONTH(ZANTOVAR.ZAN43))+1", 61},
        {"TRANS_FORM(\"ZANTOVAR.ZAN12\")", "Kis Anna" + QString(32, u' ')},
        {"TRANS_FORM(\"ZANTOVAR.ZAN11\",13,0,\"9-999999-9999\")", id.left(1) + u'-' + id.mid(1, 6) + u'-' + id.mid(7)},
        {"TRANS_FORM(\"ZANTOVAR.ZAN12\",10,0,\"\")", "Kis Anna  "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(valueOf(c.expression), c.expected) << c.expression;
}

TEST_F(OwnListTest, TheDayOfTheYearCountsFromTheFirstOfJanuary)
{
    // The formula first goes to the first of the month, so moving back by months cannot meet a
    // month that is too short. For 31 December 2024 that is 1 December, then eleven months back to
    // 1 January; 365 days + 1 give 366.
    const expr::Expression day(
        "ZANTOVAR.ZAN43-GOMONTH(ZANTOVAR.ZAN43-DAY(ZANTOVAR.ZAN43)+1,1-MONTH(ZANTOVAR.ZAN43))+1");
    const OwnList own(db, list(""), scope);
    const ListRows rows = own.read();
    QList<int> days;
    for (const ListLine& line : rows.lines)
        days << own.evaluate(day, *line.first, nullptr).number().toInt();
    // Sorted so that the check does not depend on the order of the rows: 15 January, 1 March and
    // 31 December of a leap year.
    std::ranges::sort(days);
    EXPECT_EQ(days, QList<int>({15, 61, 366}));
}

TEST_F(OwnListTest, AConditionSelectsAndAnOrderSortsByTagOrInMemory)
{
    // Equality on texts compares the beginning, so "Kis" selects Kiss Béla too, but not Akis Éva.
    EXPECT_EQ(names(list("ZANTOVAR.ZAN12=\"Kis\"", "ZANTOVAR.ZAN12")), QStringList({"Kis Anna", "Kiss Béla"}));
    // The order may also be given as a tag name in place of a field; both limits of BETWEEN belong
    // to the range.
    EXPECT_EQ(names(list("BETWEEN(ZANTOVAR.ZAN116,300000,500000)", "szem_neve")),
              QStringList({"Kis Anna", "Kiss Béla"}));
    // Kiss Béla works exactly 6.4 hours and must stay out, which holds only if the stored and the
    // written number compare as equal.
    EXPECT_EQ(names(list("ZANTOVAR.ZAN53>6.4")), QStringList({"Kis Anna", "Akis Éva"}));
    // No tag is on the base pay: the rows are sorted in memory, the highest last.
    EXPECT_EQ(names(list("", "ZANTOVAR.ZAN116")), QStringList({"Kis Anna", "Kiss Béla", "Akis Éva"}));
    // The minus sign turns the order round: -650000 is the smallest value, so the highest pay
    // comes first.
    EXPECT_EQ(names(list("", "-ZAN116")), QStringList({"Akis Éva", "Kiss Béla", "Kis Anna"}));
    // A name sorts in Hungarian order, and an order that cannot be had keeps the stored order.
    EXPECT_EQ(names(list("", "UPPER(ZAN12)")), QStringList({"Akis Éva", "Kis Anna", "Kiss Béla"}));
    // An unknown field is forgiven in an order, whereas in a condition the same name stops the
    // list.
    EXPECT_EQ(names(list("", "ZAN999")), QStringList({"Kis Anna", "Kiss Béla", "Akis Éva"}));
}

TEST_F(OwnListTest, AnOrderByTagSortsNamesInHungarianOrder)
{
    // An accented vowel sorts with its plain one, and "gy" is a letter of its own after "g".
    add("Győri Imre", 400'000, "2024.01.01", "8");
    add("Gál Tamás", 400'000, "2024.01.01", "8");
    // Added before Bíró, so the stored order differs from the expected one. Compared by character
    // codes, the accented í would come after o and put Bíró last.
    add("Bognár Anna", 400'000, "2024.01.01", "8");
    add("Bíró Péter", 400'000, "2024.01.01", "8");
    // The field and the tag name must lead to the same order.
    for (const QString order : {"ZANTOVAR.ZAN12", "szem_neve"}) {
        EXPECT_EQ(names(list("ZANTOVAR.ZAN12=\"B\"", order)), QStringList({"Bíró Péter", "Bognár Anna"}))
            << order.toStdString();
        // The condition compares characters, so "G" selects Győri as well, even though "gy" sorts
        // as a letter of its own.
        EXPECT_EQ(names(list("ZANTOVAR.ZAN12=\"G\"", order)), QStringList({"Gál Tamás", "Győri Imre"}))
            << order.toStdString();
    }
}

TEST_F(OwnListTest, AOneToManyListLinksEveryDeductionAndTheConditionSeesTheFirst)
{
    // The deductions of Kiss Béla are not stored next to each other, so collecting them cannot
    // rely on neighbouring rows.
    addDeduction(people[1], 2000);
    addDeduction(people[0], 1000);
    addDeduction(people[1], 3000);
    Zanlst definition = list("");
    // "?" names no field; the list then falls back to ZAN10 of its first table as the key.
    definition.lst20 = "?";
    definition.lst21 = "zanlevon";
    definition.lst22 = "ZANLEVON.ZAN11";
    EXPECT_EQ(OwnList(db, definition, scope).firstKey(), "ZANTOVAR.ZAN10");
    definition.lst20 = "ZANTOVAR.ZAN11";
    definition.lst23 = true;
    definition.lst28 = fieldTerm("ZANLEVON.LEV15", " 9", 0, "");
    const OwnList own(db, definition, scope);
    ListRows rows = own.read();
    ASSERT_FALSE(rows.failed()) << rows.problem.toStdString();
    ASSERT_EQ(rows.lines.size(), 3u);
    EXPECT_EQ(rows.lines[0].linked.size(), 1u);
    ASSERT_EQ(rows.lines[1].linked.size(), 2u);
    // The second line is made from one linked row at a time: the second deduction, 3000, grouped
    // by thousands. simplified() removes the padding of the column.
    EXPECT_EQ(own.secondLine(rows.lines[1], rows.lines[1].linked[1]).simplified(), "3 000");
    EXPECT_EQ(own.evaluate(expr::Expression("trans_form('ZANTOVAR.ZAN116',10,0)"), *rows.lines[0].first, nullptr)
                  .text()
                  .simplified(),
              "300 000");
    // A person without deductions keeps the line, with no linked rows under it.
    EXPECT_TRUE(rows.lines[2].linked.empty());

    // 2000 is the first of Kiss Béla's two deductions, the one that the condition looks at.
    definition.lst29 = "ZANLEVON.LEV15=2000";
    EXPECT_EQ(names(definition), QStringList({"Kiss Béla"}));
    // The base pay is a number and the linked key a text, so the two cannot be matched and the
    // list is refused.
    definition.lst20 = "ZANTOVAR.ZAN116";
    EXPECT_TRUE(problem(definition).contains("kapcsoló kulcsának típusa")) << problem(definition).toStdString();
}

TEST_F(OwnListTest, ADefinitionThatCannotRunSaysWhyShowsNothingAndChangesNothing)
{
    Zanlst dropping = list("");
    // The whole text is taken as one table name, which does not exist; nothing after the semicolon
    // is carried out, as the last check of the test confirms.
    dropping.lst18 = "zantovar; DROP TABLE berlist";
    EXPECT_TRUE(problem(dropping).contains("nincs ilyen adattábla")) << problem(dropping).toStdString();
    // The problem text names both the list and the word that is not known, so the user can find
    // the place.
    const QString zap = problem(list("zan12 = \"a\" .OR. ZAP()"));
    EXPECT_TRUE(zap.contains("„Próba”") && zap.contains("ZAP")) << zap.toStdString();
    // A number is a valid expression but not a yes or no, so it cannot select rows.
    EXPECT_TRUE(problem(list("ZAN116")).contains("nem logikai"));
    EXPECT_TRUE(problem(list("ZAN999 = 1")).contains("zan999"));
    // The table exists in the database but is not one of the list's tables, so its fields are out
    // of reach.
    EXPECT_TRUE(problem(list("BERLIST.BLT11 = 'x'")).contains("berlist"));
    EXPECT_TRUE(problem(list("ZAN12 = ")).contains("ZAN12 ="));
    // Comparing a text with a number is refused rather than converted or counted as false.
    EXPECT_TRUE(problem(list("ZAN12 = 1")).contains("ZAN12 = 1"));
    Zanlst unknownTerm = list("");
    // A field missing from the line itself stops the list too, without any condition being
    // involved.
    unknownTerm.lst27 = fieldTerm("ZANTOVAR.NINCS", "10", 0, "");
    EXPECT_TRUE(problem(unknownTerm).contains("ZANTOVAR.NINCS"));
    EXPECT_EQ(db.from<Zantovar>().count(), 3);
    EXPECT_TRUE(db.has<Berlist>());
}

TEST_F(OwnListTest, TheExportHasACellForEveryTermAndQuotesWhatWouldShiftTheColumns)
{
    Zantovar junior = add("Kiss; Jr.", 400'000, "2025.02.01", "8");
    Zanlst definition = list("ZAN12 = 'Kiss'", "ZAN12");
    // The second term names no field. It still gets a cell in the text export, under an empty
    // header, but no column in the table, which holds named fields alone.
    definition.lst27 = joinTerms({fieldTerm("ZANTOVAR.ZAN12", "40", 0, ""), "szoertek(zan46,'ZAN46')"});
    const OwnList own(db, definition, scope);
    const ListExport exported = exportList(own, own.read());
    EXPECT_EQ(headerLine(exported.header), "Személy neve;");
    ASSERT_EQ(exported.cells.size(), 2u);
    EXPECT_EQ(exported.table.fields.size(), 1u);
    // The table keeps the bare value; quotes and padding belong to the text form.
    EXPECT_EQ(exported.table.rows[1][0], Value("Kiss; Jr."));
    // section() also splits at the semicolon inside the quotes, so the first cell has to be taken
    // as two pieces.
    EXPECT_EQ(textLine(exported.cells[1]).section(u';', 0, 1), "\" Kiss; Jr. \"");
    // A quote inside a cell is doubled and the cell enclosed in quotes. Trailing blanks are
    // dropped, then each cell gets one blank on either side.
    EXPECT_EQ(textLine({"a\"b", "x  "}), "\" a\"\"b \"; x ");

    const QString path = data.installation().resolve("export");
    writeListTexts(path, exported, CodePage::Cp852);
    const QByteArray csv = readFile(path + ".CSV");
    // Three files are written: the header alone, the rows alone, and the CSV, which is exactly the
    // one followed by the other.
    EXPECT_EQ(csv, readFile(path + "f.txt") + readFile(path + "s.txt"));
    EXPECT_TRUE(decode(csv, CodePage::Cp852).startsWith("Személy neve;\r\n Kiss Béla ; "));
    EXPECT_EQ(csv.count("\r\n"), 3);
    // An independent CSV reader must find two cells in every row, also in the one whose name
    // contains the separator.
    const QString read =
        runPython("import sys, csv\nwith open(sys.argv[1], newline='', encoding='cp852') as f:\n"
                  "    for row in csv.reader(f, delimiter=';'):\n        print(len(row), row[0], sep='|')",
                  {path + ".CSV"});
    EXPECT_EQ(read, "2|Személy neve\n2| Kiss Béla \n2| Kiss; Jr. \n");
}

TEST_F(OwnListTest, AOneToManyExportWritesARowForEachLinkedRow)
{
    addDeduction(people[1], 2000);
    addDeduction(people[1], 3000);
    Zanlst definition = list("");
    // The keys are written here as a bare field name and as "szem", not as TABLE.FIELD, and the
    // link must still be found.
    definition.lst20 = "zan11";
    definition.lst21 = "zanlevon";
    definition.lst22 = "szem";
    definition.lst23 = true;
    definition.lst28 = fieldTerm("ZANLEVON.LEV15", " 9", 0, "");
    const OwnList own(db, definition, scope);
    const ListExport exported = exportList(own, own.read());
    ASSERT_EQ(exported.table.rows.size(), 4u); // Kis Anna, Kiss Béla twice, Akis Éva
    EXPECT_EQ(exported.header, QStringList({"Személy neve", "Havi összeg"}));
    EXPECT_EQ(exported.table.rows[2][1], Value(Number(3000)));
    // Without a linked row the numeric cell of the table is 0, while the text cell stays empty:
    // just the two blanks of its padding.
    EXPECT_EQ(exported.table.rows[0][1], Value(Number(0)));
    EXPECT_EQ(textLine(exported.cells[0]).section(u';', 1), "  ");
}

TEST_F(OwnListTest, TheSpreadsheetExportHoldsTheNamedFieldsWithTheirStoredValues)
{
    // The limit leaves Kis Anna with 300000 out, and the order by name puts Akis Éva before Kiss
    // Béla.
    Zanlst definition = list("ZAN116 > 350000", "ZAN12");
    definition.lst27 = joinTerms({fieldTerm("ZANTOVAR.ZAN12", "40", 0, ""), fieldTerm("ZANTOVAR.ZAN116", " 8", 0, ""),
                                  fieldTerm("ZANTOVAR.ZAN43", "10", 0, ""), "szoertek(zan46,'ZAN46')"});
    const OwnList own(db, definition, scope);
    const ListExport exported = exportList(own, own.read());
    // Pay and start date arrive as numbers that can be calculated with, not as the formatted texts
    // of the printed line. The szoertek term again has no column.
    const QString path =
        writeExport(exported.table, {data.installation().resolve("lista"), ExportType::Excel5, CodePage::Cp1250});
    const QString read = runPython("import sys, xlrd\nsheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                   "for row in sheet.get_rows():\n    print(*[cell.value for cell in row], sep='|')",
                                   {path});
    // 2024.12.31 and 2025.01.15 as the spreadsheet's day numbers.
    EXPECT_EQ(read, "zan12|zan116|zan43\nAkis Éva|650000.0|45672.0\nKiss Béla|500000.0|45657.0\n");
}

TEST(LineTermsTest, TermsSplitNameTheirFieldsAndCutAtWholeTerms)
{
    // Field names are put into upper case when a term is made, so the lower-case one comes out
    // like the others.
    const QString line = joinTerms({fieldTerm("zantovar.zan11", "13", 0, "9-999999-9999"),
                                    fieldTerm("ZANTOVAR.ZAN116", " 8", 0, ""), "szoertek(zan46,'ZAN46')"});
    EXPECT_EQ(line, "TRANS_FORM(\"ZANTOVAR.ZAN11\",13,0,\"9-999999-9999\")+\" \"+TRANS_FORM(\"ZANTOVAR.ZAN116\", "
                    "8,0,\"\")+\" \"+szoertek(zan46,'ZAN46')");
    const QStringList terms = lineTerms(line);
    ASSERT_EQ(terms.size(), 3);
    EXPECT_EQ(termField(terms[1]), "ZANTOVAR.ZAN116");
    // Reading a term is more lenient than writing one: lower case, single quotes and missing
    // widths are accepted.
    EXPECT_EQ(termField("trans_form('zanlevon.lev15')"), "ZANLEVON.LEV15");
    // The quoted ZAN46 does not count, because the call around it is not TRANS_FORM.
    EXPECT_EQ(termField(terms[2]), "");
    // The first term is 49 characters long and the second would end well past 60, so the cut falls
    // back to the end of the first and never leaves half a term.
    EXPECT_EQ(wholeTermsWithin(line, 60), lineTerms(line).first());
    EXPECT_EQ(wholeTermsWithin(line, 500), line);
}

} // namespace
} // namespace zan::test
