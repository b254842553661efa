/*
 * Runs the text and XML exports from small record definitions and in-memory tables, then compares
 * the files written with expected text and bytes. A test first writes the definition into the test
 * installation, then wraps its tables in RowLists, ordering those that are searched by key, and
 * calls nyenyi_export or nyenyi_to_xml. The first list is the one walked person by person; flags
 * in the definition decide which records repeat and when the walk moves on. The fixture stands in
 * for the user: messages, file questions and shown files are recorded and checked afterwards. The
 * merging of blocks, the identity record and the name and country helpers are tested without an
 * export.
 */
#include "core/clock.h"
#include "core/code_page.h"
#include "core/error.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "expr/expression.h"
#include "files/dbase.h"
#include "payroll/company/registry.h"
#include "payroll/returns/nyenyi_export.h"
#include "payroll/returns/walked_rows.h"
#include "payroll/rules/expression_functions.h"
#include "payroll/rules/nyenyi_record.h"
#include "store/row_scope.h"
#include "support/field_definitions.h"
#include "support/outside_program.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

#include <QFileInfo>

namespace zan::returns {
namespace {

using test::writeRecordsDefinition;
using DefinitionRow = test::RecordsDefinition;

// The exports are called with a path such as reports\nyenyi2008_mezodef, while name here is only
// the nyenyi2008 part. Writing the same name again within a test gives the next export a new
// definition.
void writeDefinition(const Installation& installation, const QString& name, std::initializer_list<DefinitionRow> rows)
{
    writeRecordsDefinition(installation, name, rows);
}

// Starts from the state in which an export needs no question: the employer's folder is set and the
// program file is in it. Tests of the other paths undo one of the two. The handlers capture this,
// so they always write to the lists of the running test.
class NyenyiExportTest : public ::testing::Test {
protected:
    NyenyiExportTest()
    {
        Alkalmazo employer = data.company().employer();
        employer.nyenyi_dir = folder.path();
        data.company().setEmployer(employer);
        // An empty file is enough, as these tests depend on its being there and not on its
        // content; deleting it makes the export ask for a file.
        writeFile(folder.path() + "/NYENYI2009.EXE", "");
        desk.showFile = [this](const QString& path, CodePage page) { shown.push_back({path, page}); };
        // Records the question and answers with no path, as if the user had cancelled. A test that
        // wants an answer replaces this handler.
        desk.askFile = [this](const SaveQuestion& question) {
            questions.push_back(question);
            return QString();
        };
    }

    // Built anew for each export, so a handler exchanged in desk before the call is the one used,
    // and whatever the export says or asks ends up in the fixture.
    Exporting exporting(const expr::Scope& scope) { return {data.company(), scope, prompter, desk}; }

    test::TestCompany data;
    FixedClock clock{{2025, 4, 2}};
    ScriptedPrompter prompter;
    QTemporaryDir folder;
    ExportDesk desk;
    std::vector<std::pair<QString, CodePage>> shown;
    std::vector<SaveQuestion> questions;
};

TEST_F(NyenyiExportTest, WritesTheTextFileInCodePage852WithARecordForEachAbsence)
{
    // T marks a record that belongs to a person, SKIPREC repeats its record for each matching row
    // of the named table, and SKIP moves on to the next person once its record is written. The two
    // key expressions give the first and last key of the rows to visit, here both the person's own
    // zan11.
    writeDefinition(data.installation(), "nyenyi2008",
                    {{"01", "padr(zan12, 20) + zan13", "T"},
                     {"07", "dtos(tol) + dtos(ig)", "T SKIPREC", "tavol", "zantovar.zan11", "zantovar.zan11"},
                     {"90", "space(9) + str(lnDinsor, 5)", "T SKIP"}});
    DataTable persons{
        {{"zan11", FieldType::Text, 11},
         {"zan137", FieldType::Text, 9},
         {"zan12", FieldType::Text, 40},
         {"zan13", FieldType::Text, 20}},
        {{"18001011234", "111111110", "Kiss Ödön", "Győr"}, {"28001011234", "222222220", "Nagy Éva", "Pécs"}}};
    // The rows are out of order on purpose, and the last belongs to nobody in persons. The order
    // by azon and tol below must bring the first person's three absences out as January, March,
    // May, and the stray row must appear nowhere.
    DataTable absences{{{"azon", FieldType::Text, 11}, {"tol", FieldType::Date, 8}, {"ig", FieldType::Date, 8}},
                       {{"18001011234", Date(2008, 5, 1), Date(2008, 5, 9)},
                        {"28001011234", Date(2008, 7, 1), Date(2008, 7, 2)},
                        {"18001011234", Date(2008, 1, 1), Date(2008, 1, 3)},
                        {"18001011234", Date(2008, 3, 1), Date(2008, 3, 3)},
                        {"38001011234", Date(2008, 1, 1), Date(2008, 1, 3)}}};
    const CompanyScope scope(data.company(), clock);
    const RowList zantovar("zantovar", persons);
    RowList tavol("tavol", absences);
    tavol.orderedBy("azon + dtos(tol)", scope);

    const NyenyiExport written = nyenyi_export(exporting(scope), "reports\\nyenyi2008_mezodef", {&zantovar, &tavol});
    ASSERT_TRUE(written.written);
    EXPECT_EQ(written.path, folder.path() + "/ZAN2NYE.TXT");
    const QByteArray bytes = readFile(written.path);
    EXPECT_TRUE(bytes.contains("Gy\x8Br")); // ő of code page 852
    // Each record is its kind and value padded to 30, then the bar.
    QString expected;
    // lnDinsor counts the person's records including the 90 itself: 1 + 3 + 1 = 5 for the first
    // person, 1 + 1 + 1 = 3 for the second, so it starts again with each person.
    for (const char* record :
         {"01Kiss Ödön           Győr", "072008010120080103", "072008030120080303", "072008050120080509",
          "90             5", "01Nagy Éva            Pécs", "072008070120080702", "90             3"})
        expected += padRight(QString(record), 30) + "|\r\n";
    // An outside converter reads the file back, so a mistake made alike in this program's own
    // encoder and decoder cannot cancel itself out.
    EXPECT_EQ(test::outputOf("iconv", {"-f", "CP852", "-t", "UTF-8", written.path}), expected);
    EXPECT_EQ(written.lines.taj(0), "111111110");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].second, CodePage::Cp852);
}

TEST_F(NyenyiExportTest, WritesATextFileOfManyPersonsByteForByte)
{
    writeDefinition(data.installation(), "nyenyi2008",
                    {{"01", "padr(zan12, 24) + zan13", "T", "", "", "", ".F.", "", 40},
                     {"07", "dtos(tol) + dtos(ig)", "T SKIPREC", "tavol", "zantovar.zan11", "zantovar.zan11"},
                     {"90", "space(9) + str(lnDinsor, 5)", "T SKIP"}});
    DataTable persons{{{"zan11", FieldType::Text, 11},
                       {"zan137", FieldType::Text, 9},
                       {"zan12", FieldType::Text, 40},
                       {"zan13", FieldType::Text, 20}}};
    DataTable absences{{{"azon", FieldType::Text, 11}, {"tol", FieldType::Date, 8}, {"ig", FieldType::Date, 8}}};
    QString expected;
    const auto record = [&](const QString& text, int width) { expected += padRight(text, width) + "|\r\n"; };
    // expected grows in the order of these calls, so the loop has to follow the order of the file:
    // the person, the absences by date, the count. It comes to 300 + 223 = 523 lines.
    for (int i = 0; i < 150; ++i) {
        const QString id = zeroPadded(10'000'000'000 + i, 11);
        const QString name = (i % 7 == 2 ? "Őri\nÁrpád " : "Név ") + QString::number(i); // the break as a blank
        const QString town = i % 3 ? "Győr" : "Pécs";
        persons.rows.push_back({id, zeroPadded(100'000'000 + i, 9), name, town});
        record("01" + padRight(QString(name).replace('\n', ' '), 24) + town, 40);
        const int count = i % 4; // none for every fourth person
        for (int a = 0; a < count; ++a) {
            // Months 1, 4 and 7 with days 1 to 20 keep the start and the end five days later
            // within one month. For i = 7 the first absence runs from 8 to 13 January.
            const Date from(2008, 1 + a * 3, 1 + i % 20);
            absences.rows.push_back({id, from, from + 5});
            record("07" + from.toDigits() + (from + 5).toDigits(), 30);
        }
        record("90" + QString(9, ' ') + padLeft(QString::number(count + 2), 5), 30);
    }
    std::ranges::reverse(absences.rows); // each person's are found by the key
    const CompanyScope scope(data.company(), clock);
    const RowList zantovar("zantovar", persons);
    RowList tavol("tavol", absences);
    tavol.orderedBy("azon + dtos(tol)", scope);

    const NyenyiExport written = nyenyi_export(exporting(scope), "reports\\nyenyi2008_mezodef", {&zantovar, &tavol});
    ASSERT_TRUE(written.written);
    // Decoded text is compared first because a difference is readable there; the byte comparison
    // after it also catches what decoding might hide.
    EXPECT_EQ(decode(readFile(written.path), CodePage::Cp852), expected);
    EXPECT_EQ(readFile(written.path), encode(expected, CodePage::Cp852));
    QStringList cursor; // what the line cursor holds is the file
    for (std::size_t i = 0; i < written.lines.size(); ++i)
        cursor << written.lines.txt(i);
    EXPECT_EQ(cursor.join("\r\n") + "\r\n", expected);
    EXPECT_EQ(written.lines.taj(written.lines.size() - 1), "100000149");
}

TEST_F(NyenyiExportTest, ReadsTheFlagsAsPartsOfTheirTextWrittenTogether)
{
    DataTable persons{{{"zan11", FieldType::Text, 11}, {"zan137", FieldType::Text, 9}, {"zan12", FieldType::Text, 40}},
                      {{"18001011234", "111111110", "Kiss Ödön"}, {"28001011234", "222222220", "Nagy Éva"}}};
    DataTable absences{
        {{"azon", FieldType::Text, 11}, {"tol", FieldType::Date, 8}},
        {{"18001011234", Date(2008, 1, 1)}, {"18001011234", Date(2008, 3, 1)}, {"28001011234", Date(2008, 7, 1)}}};
    const CompanyScope scope(data.company(), clock);
    const RowList zantovar("zantovar", persons);
    RowList tavol("tavol", absences);
    tavol.orderedBy("azon + dtos(tol)", scope);
    const auto file = [&] {
        const NyenyiExport written =
            nyenyi_export(exporting(scope), "reports\\nyenyi2008_mezodef", {&zantovar, &tavol});
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // lambda that returns the bytes.
        EXPECT_TRUE(written.written);
        return readFile(written.path);
    };
    const auto lines = [](int width, std::initializer_list<const char*> records) {
        QString text;
        for (const char* record : records)
            text += padRight(QString(record), width) + "|\r\n";
        return encode(text, CodePage::Cp852);
    };

    // Only the blank that ends "SKIP " stands between the flags: each person has his record of 2 + 187 characters.
    writeDefinition(data.installation(), "nyenyi2008", {{"01", "zan12", "TSKIP ", "", "", "", ".F.", "", 189}});
    const QByteArray one = file();
    // Two records of 189 characters, each followed by the bar, CR and LF. Characters can be
    // counted as bytes because code page 852 uses one byte for each, accented letters included.
    EXPECT_EQ(one.size(), 2 * (189 + 3));
    EXPECT_EQ(one, lines(189, {"01Kiss Ödön", "01Nagy Éva"}));

    // A SKIPREC walks the absences and moves on to no other person.
    writeDefinition(data.installation(), "nyenyi2008",
                    {{"01", "zan12", "T"},
                     {"07", "dtos(tol)", "TSKIPREC", "tavol", "zantovar.zan11", "zantovar.zan11"},
                     {"90", "str(lnDinsor, 2)", "TSKIP "}});
    // SKIPREC begins with the letters of SKIP, so a plain search for SKIP would leave the first
    // person after an absence. The counts 4 and 3 show that the walk moved on only at record 90.
    EXPECT_EQ(file(),
              lines(30, {"01Kiss Ödön", "0720080101", "0720080301", "90 4", "01Nagy Éva", "0720080701", "90 3"}));
}

TEST_F(NyenyiExportTest, WritesAnXmlFileThatStaysWellFormedWhateverTheNamesHold)
{
    Alkalmazo employer = data.company().employer();
    employer.fnev = "Kovács & Fiai \"Fő\" Kft.";
    data.company().setEmployer(employer);
    // The XML definitions carry .T. and repeat the expression as the eighth value, where those of
    // the text file have .F. and no second expression.
    const auto element = [](const char* kod, const char* expression, const char* flags = "") {
        return DefinitionRow{kod, expression, flags, "", "", "", ".T.", expression};
    };
    // Only the elements flagged T repeat for each person. The opening element has no flag and the
    // closing one has F, so each is written once, around all the persons.
    writeDefinition(
        data.installation(), "nyenyi2010",
        {element("01", "'<nyenyi ceg=\"' + xml_szöveg(alltrim(m.fnev)) + '\">'"), element("02", "'<szemely>'", "T"),
         element("03", "'<nev>' + xml_szöveg(alltrim(zan12)) + '</nev><kezd>' + dtoc(kezd) + '</kezd>'", "T"),
         element("04", "'</szemely>'", "T SKIP"), element("05", "'</nyenyi>'", "F")});
    DataTable persons{{{"zan137", FieldType::Text, 9}, {"zan12", FieldType::Text, 40}, {"kezd", FieldType::Date, 8}},
                      {{"111111110", "Kiss & <Nagy>\nAnna", Date(2010, 3, 15)}, {"222222220", "Ő Béla", Date()}}};
    const CompanyScope scope(data.company(), clock);
    const RowList people("szemelyek", persons);
    const NyenyiExport written = nyenyi_to_xml(exporting(scope), "reports\\nyenyi2010_mezodef", {&people});
    ASSERT_TRUE(written.written);
    // The year is not taken from the definition's name, which says 2010. In the company's name
    // accents are dropped, blanks and quotes become underscores, the full stop disappears and the
    // ampersand stays.
    EXPECT_EQ(QFileInfo(written.path).fileName(), "NYENYI2025_Kovacs_&_Fiai__Fo__Kft.xml");
    const QByteArray bytes = readFile(written.path);
    EXPECT_TRUE(bytes.contains("\xD5 B\xE9la")); // Windows-1250
    // The line break in the first name becomes a blank, since it would otherwise split the element
    // over two lines. The empty date gives ten blanks, as long as a written date such as
    // 2010-03-15.
    EXPECT_EQ(decode(bytes, CodePage::Cp1250),
              "<nyenyi ceg=\"Kovács &amp; Fiai &quot;Fő&quot; Kft.\">\r\n<szemely>\r\n"
              "<nev>Kiss &amp; &lt;Nagy&gt; Anna</nev><kezd>2010-03-15</kezd>\r\n</szemely>\r\n<szemely>\r\n"
              "<nev>Ő Béla</nev><kezd>          </kezd>\r\n</szemely>\r\n</nyenyi>\r\n");
    const QString withDeclaration = folder.path() + "/check.xml";
    // The exported file has no XML declaration, and without one xmllint would take the bytes for
    // UTF-8 and stumble over the accented letters. The check therefore runs on a copy that names
    // the encoding.
    writeFile(withDeclaration, "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n" + bytes);
    EXPECT_NO_THROW(test::outputOf("xmllint", {"--noout", withDeclaration}));

    EXPECT_EQ(nyenyiXmlName(2010, "Alfa/Béta Kft."), "NYENYI2010_Alfa_Beta_Kft.xml");
    // The outer blanks are trimmed first. Then blank, backslash, blank and quote give the four
    // underscores in the middle, and the closing quote gives the last one.
    EXPECT_EQ(nyenyiXmlName(2010, "  Kis.Bt \\ \"Ép\" "), "NYENYI2010_KisBt____Ep_.xml");
}

TEST_F(NyenyiExportTest, RepeatsAPageForEachRelationshipAndFindsEachPersonsRowsAnew)
{
    DataTable persons{{{"zan11", FieldType::Text, 11}, {"zan137", FieldType::Text, 9}, {"zan12", FieldType::Text, 40}},
                      {{"1", "111111110", "Anna"}, {"2", "222222220", "Béla"}}};
    // The second person's row stands first, so an export that only read forward through the table
    // from one person to the next would miss it.
    DataTable relationships{{{"azon", FieldType::Text, 11}, {"nev", FieldType::Text, 10}},
                            {{"2", "y1"}, {"1", "x1"}, {"1", "x2"}}};
    const CompanyScope scope(data.company(), clock);
    const RowList zantovar("zantovar", persons);
    RowList jogv("jogv", relationships);
    jogv.orderedBy("azon", scope);
    // SKIPLAP at 08 goes back to 07 while the person has another row in jogv, and lnDinlap counts
    // these rounds, starting from 1 again for the next person. With two rows the first person has
    // 01, twice 07 and 08, and 90, which makes 6; counting the empty 09 would give 7.
    writeDefinition(data.installation(), "nyenyi2008",
                    {{"01", "zan12", "T", "", "", "", ".F.", "", 10},
                     {"07", "jogv.nev", "T", "jogv", "zantovar.zan11", "zantovar.zan11", ".F.", "", 10},
                     {"08", "str(lnDinlap, 1)", "T SKIPLAP", "jogv", "zantovar.zan11", "zantovar.zan11", ".F.", "", 10},
                     {"09", "''", "T", "", "", "", ".F.", "", 10}, // empty: no line, and not counted
                     {"90", "str(lnDinsor, 2)", "T SKIP", "", "", "", ".F.", "", 10}});
    const NyenyiExport text = nyenyi_export(exporting(scope), "reports\\nyenyi2008_mezodef", {&zantovar, &jogv});
    QStringList lines;
    for (std::size_t i = 0; i < text.lines.size(); ++i)
        lines << text.lines.txt(i);
    EXPECT_EQ(lines, QStringList({"01Anna    |", "07x1      |", "081       |", "07x2      |", "082       |",
                                  "90 6      |", "01Béla    |", "07y1      |", "081       |", "90 4      |"}));

    // The XML file searches each person's rows anew when it comes back to the person element.
    const auto element = [](const char* kod, const char* expression, const char* flags, const char* table = "",
                            const char* from = "") {
        return DefinitionRow{kod, expression, flags, table, from, from, ".T.", expression};
    };
    writeDefinition(data.installation(), "nyenyi2010",
                    {element("01", "'<szemely>'", "T"),
                     element("02", "'<jogv>' + alltrim(jogv.nev) + '</jogv>'", "T SKIPREC", "jogv", "zantovar.zan11"),
                     element("03", "'</szemely>'", "T SKIP")});
    const NyenyiExport xml = nyenyi_to_xml(exporting(scope), "reports\\nyenyi2010_mezodef", {&zantovar, &jogv});
    ASSERT_TRUE(xml.written);
    EXPECT_EQ(decode(readFile(xml.path), CodePage::Cp1250),
              "<szemely>\r\n<jogv>x1</jogv>\r\n<jogv>x2</jogv>\r\n</szemely>\r\n"
              "<szemely>\r\n<jogv>y1</jogv>\r\n</szemely>\r\n");

    // A closing element that repeats its page goes back to its own opening element.
    const auto ranged = [&](const char* kod, const char* expression, const char* flags) {
        return element(kod, expression, flags, "jogv", "zantovar.zan11");
    };
    // The three middle elements share one table and one key, and SKIPLAP at 04 has to return to
    // 02. Going back to 03 would lose the second opening jogv tag, and going back to 01 would open
    // the person again.
    writeDefinition(data.installation(), "nyenyi2010",
                    {element("01", "'<szemely>'", "T"), ranged("02", "'<jogv>'", "T"),
                     ranged("03", "'<nev>' + alltrim(jogv.nev) + '</nev>'", "T"),
                     ranged("04", "'</jogv>'", "T SKIPLAP"), element("05", "'</szemely>'", "T SKIP")});
    const NyenyiExport pages = nyenyi_to_xml(exporting(scope), "reports\\nyenyi2010_mezodef", {&zantovar, &jogv});
    ASSERT_TRUE(pages.written);
    EXPECT_EQ(decode(readFile(pages.path), CodePage::Cp1250),
              "<szemely>\r\n<jogv>\r\n<nev>x1</nev>\r\n</jogv>\r\n<jogv>\r\n<nev>x2</nev>\r\n</jogv>\r\n"
              "</szemely>\r\n<szemely>\r\n<jogv>\r\n<nev>y1</nev>\r\n</jogv>\r\n</szemely>\r\n");
}

struct Line {
    const char* taj;
    const char* txt;
};

// The kind of a line is taken from the first two characters of its text, so a literal has to begin
// with its record code.
NyenyiLines linesOf(std::initializer_list<Line> lines)
{
    NyenyiLines all;
    for (const Line& line : lines)
        all.add(all.person(line.taj), all.kind(QString(line.txt).left(2)), QString(line.txt));
    return all;
}

QStringList textsOf(const NyenyiLines& lines)
{
    QStringList texts;
    for (std::size_t i = 0; i < lines.size(); ++i)
        texts << lines.txt(i);
    return texts;
}

TEST(NyenyiBlocks, MergeTheBlocksOfOnePersonAndNumberEveryRelationshipOn)
{
    // The first person's second block loses its 01 and 02, and its relationships 1 and 2 become 2
    // and 3, in the 07 lines and the 08 lines alike. The single 90 is counted anew: 2 + 3 × 2 + 1
    // = 9, not 5 + 7.
    const NyenyiLines merged = mergeBlocks(linesOf({
        {"111111110", "01Kiss"},
        {"111111110", "02cím"},
        {"111111110", "07    1"},
        {"111111110", "08    1 alap"},
        {"111111110", "90             5"},
        {"111111110", "01Kiss"},
        {"111111110", "02cím"},
        {"111111110", "07    1"},
        {"111111110", "08    1 alap"},
        {"111111110", "07    2"},
        {"111111110", "08    2 alap"},
        {"111111110", "90             7"},
        {"222222220", "01Nagy"},
        {"222222220", "90             2"},
    }));
    EXPECT_EQ(textsOf(merged),
              QStringList({"01Kiss", "02cím", "07    1", "08    1 alap", "07    2", "08    2 alap", "07    3",
                           "08    3 alap", "90             9", "01Nagy", "90             2"}));

    // Two persons without a number are two persons.
    const NyenyiLines apart = mergeBlocks(linesOf({
        {"", "01Első"},
        {"", "90             2"},
        {"", "01Második"},
        {"", "90             2"},
    }));
    // Merged as one person they would lose the second 01 and one of the two 90 lines.
    EXPECT_EQ(apart.size(), 4u);
}

TEST_F(NyenyiExportTest, GivesTheInsuredPersonsIdentityRecord)
{
    const CompanyScope company(data.company(), clock);
    Zantovar man = data.plainEmployee("Kiss Péter");
    man.zan11 = "18503151234";
    man.zan137 = "123456788";
    man.zan14 = "";
    man.zan21 = "Szabó Éva";
    man.zan13 = "Győr";
    man.zan22 = 2; // HU
    const QString record = expr::Expression("nyenyi_bizt()").evaluate(RowScope(man, company)).text();
    // Stops the test before the fixed positions below are read: 15 + 4 × 40 + 8 + 1 + 3 = 187.
    // With the two characters of the record code this is the 189 used as a width in the test of
    // the flags.
    ASSERT_EQ(record.size(), 187);
    EXPECT_EQ(record.left(15), "123456788      ");
    EXPECT_EQ(record.mid(15, 40).trimmed(), "Kiss Péter");
    EXPECT_EQ(record.mid(55, 40).trimmed(), "Kiss Péter");
    EXPECT_EQ(record.mid(95, 40).trimmed(), "Szabó Éva");
    EXPECT_EQ(record.mid(135, 40).trimmed(), "Győr");
    // Birth date and sex both come from zan11: in 18503151234 the leading 1 gives F and the years
    // 19xx, and 850315 gives the date. A leading 2 gives N below.
    EXPECT_EQ(record.mid(175, 8), "19850315");
    EXPECT_EQ(record.mid(183, 1), "F");
    EXPECT_EQ(record.right(3), "HUN");

    // Only zan11 and zan22 differ from the man's row, so the blank second name field must follow
    // from the sex in zan11.
    Zantovar woman = man;
    woman.zan11 = "29001011234";
    woman.zan22 = 10; // DE
    const QString hers = expr::Expression("nyenyi_bizt()").evaluate(RowScope(woman, company)).text();
    EXPECT_EQ(hers.mid(55, 40), QString(40, u' '));
    EXPECT_EQ(hers.mid(183, 1), "N");
    EXPECT_EQ(hers.right(3), "DEU");

    // Two-letter country codes are turned into three letters, three-letter ones pass unchanged,
    // and an empty one counts as Hungary.
    EXPECT_EQ(countryCode3("RO"), "ROU");
    EXPECT_EQ(countryCode3("AUT"), "AUT");
    EXPECT_EQ(countryCode3(""), "HUN");
}

TEST_F(NyenyiExportTest, AsksWithoutTheRegistrysProgramAndSaysWhenNothingCanBeWritten)
{
    QFile::remove(folder.path() + "/NYENYI2009.EXE");
    writeDefinition(data.installation(), "nyenyi2008", {{"01", "zan12", "T SKIP"}});
    DataTable persons{{{"zan137", FieldType::Text, 9}, {"zan12", FieldType::Text, 40}}, {{"111111110", "Kiss"}}};
    const CompanyScope scope(data.company(), clock);
    const RowList zantovar("zantovar", persons);
    // With the program file gone the export falls back on askFile, gets no path and gives up. The
    // message begins with a blank because the file name that belongs before it is empty.
    const NyenyiExport written = nyenyi_export(exporting(scope), "reports\\nyenyi2008_mezodef", {&zantovar});
    EXPECT_FALSE(written.written);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].caption, "Export file:");
    EXPECT_EQ(questions[0].defaultName, "ZAN2NYE.TXT");
    EXPECT_EQ(questions[0].type, "TXT");
    EXPECT_EQ(prompter.lastText(), " file nem nyitható !");

    // The definition is looked for before the file is asked about: the program is still missing
    // here, yet the number of questions is still one at the end of the test. The message shows the
    // path with forward slashes.
    EXPECT_FALSE(nyenyi_export(exporting(scope), "reports\\nyenyi1999_mezodef", {&zantovar}).written);
    EXPECT_TRUE(prompter.lastText().startsWith("A meződefiníciós állomány (reports/nyenyi1999_mezodef) hiányzik"));

    // A table without a row makes no file, and leaves the earlier one.
    writeFile(folder.path() + "/NYENYI2009.EXE", "");
    // Stands for an earlier export. It must survive, so the output may not be opened for writing
    // before the definition is known to have rows.
    writeFile(folder.path() + "/ZAN2NYE.TXT", "régi");
    writeDefinition(data.installation(), "nyenyi2008", {});
    EXPECT_FALSE(nyenyi_export(exporting(scope), "reports\\nyenyi2008_mezodef", {&zantovar}).written);
    EXPECT_EQ(prompter.lastText(),
              "A meződefiníciós állomány (reports/nyenyi2008_mezodef) üres,\nexport állomány nem készíthető !");
    EXPECT_EQ(readFile(folder.path() + "/ZAN2NYE.TXT"), "régi");
    EXPECT_EQ(questions.size(), 1u);
}

TEST_F(NyenyiExportTest, RefusesADefinitionWhosePersonsNeverMoveOn)
{
    // Without a SKIP the per-person rows would be walked again and again over the first person.
    writeDefinition(data.installation(), "nyenyi2008", {{"01", "zan12", "T"}, {"90", "str(lnDinsor, 5)", "T"}});
    DataTable persons{{{"zan137", FieldType::Text, 9}, {"zan12", FieldType::Text, 40}},
                      {{"111111110", "Kiss"}, {"222222220", "Nagy"}}};
    const CompanyScope scope(data.company(), clock);
    const RowList zantovar("zantovar", persons);
    // Caught by hand rather than with EXPECT_THROW, because the message has to name both the
    // definition and the flag it lacks. If the definition were not refused, the walk would not end
    // and the test would hang instead of failing.
    try {
        nyenyi_export(exporting(scope), "reports\\nyenyi2008_mezodef", {&zantovar});
        ADD_FAILURE() << "the walk ended";
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().contains("nyenyi2008_mezodef")) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains("SKIP")) << error.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(folder.path() + "/ZAN2NYE.TXT"));
}

TEST_F(NyenyiExportTest, RemembersTheFolderWhereTheRegistrysProgramIs)
{
    Alkalmazo employer = data.company().employer();
    employer.nyenyi_dir = "";
    data.company().setEmployer(employer);
    writeDefinition(data.installation(), "nyenyi2010", {{"01", "zan12", "T SKIP"}});
    DataTable persons{{{"zan137", FieldType::Text, 9}, {"zan12", FieldType::Text, 40}}, {{"111111110", "Kiss"}}};
    const CompanyScope scope(data.company(), clock);
    const RowList people("szemelyek", persons);
    // Answers with the proposed name in the folder that holds the program file, so the folder of
    // this answer is what the export has to remember.
    desk.askFile = [this](const SaveQuestion& question) { return folder.path() + '/' + question.defaultName; };
    ASSERT_TRUE(nyenyi_to_xml(exporting(scope), "reports\\nyenyi2010_mezodef", {&people}).written);
    EXPECT_EQ(data.installation().resolve(data.company().employer().nyenyi_dir), folder.path());
    // A fresh Registry reads the stored value, which shows that the folder was saved and not just
    // changed in the open company. It is kept with a closing backslash, which resolve above turns
    // into the plain path.
    EXPECT_EQ(Registry(data.installation()).mainCompany(2025)->nyenyi_dir, folder.path() + '\\');
}

} // namespace
} // namespace zan::returns
