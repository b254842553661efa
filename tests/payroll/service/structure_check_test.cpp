/*
 * Runs the structure check on companies of several tax years after their tables, structure lists
 * or files have been altered, and compares columns, rows and folder contents afterwards. The usual
 * path is to build a CheckedCompany, change its database or put a list into the program's or the
 * company's folder, call check() and read the result back through db(). The prompter records the
 * questions asked, so an empty list of texts shows that the check ran without asking.
 */
#include "structure_fixture.h"

#include "core/code_page.h"
#include "core/safe_file.h"
#include "files/dbase.h"
#include "payroll/service/structure_file.h"
#include "rows/beregyeb.h"
#include "rows/berjogcm.h"
#include "rows/zanber.h"
#include "rows/zanparm.h"
#include "rows/zantovar.h"

#include <QDir>

namespace zan::service {
namespace {

// The parser reads fixed positions: ten characters of name, a type letter with width and decimals
// in three places each, then 48 of caption. leftJustified() does not cut, so a longer name would
// push the rest out of place.
QString line(const QString& name, const QString& typeAndSize, const QString& caption = {}, const QString& comment = {})
{
    return name.leftJustified(10) + typeAndSize + caption.leftJustified(48) + comment + "\r\n";
}

void put(const QString& folder, const QString& name, const QString& text = {}, CodePage page = CodePage::Cp1250)
{
    writeFile(folder + "/" + name, encode(text, page));
}

QStringList columnsOf(const Database& db, const QString& table)
{
    QStringList names;
    for (const Column& column : db.table(table)->columns)
        names << QString("%1 %2,%3").arg(column.name).arg(column.width).arg(column.decimals);
    return names;
}

TEST(StructureFile, ReadsShortLinesAndWritesWhatItReads)
{
    // The last two records stop after the decimals, and the line ends are mixed: CRLF, a lone CR,
    // then LF and a blank line.
    const QString text = line("ZAN46", "N  2  0", "Minőség", "*ZAN46") + "ÁRFOLYAM  Y  8  4\rKIHAGY    C  0  0\n\n";
    const StructureList list = parseStructureFile(encode(text, CodePage::Cp1250), "x.ext");
    ASSERT_EQ(list.columns.size(), 2u);
    EXPECT_EQ(list.columns[0].comment, "*ZAN46");
    EXPECT_EQ(Field(list.columns[1]), (Field{"árfolyam", FieldType::Currency, 8, 4}));
    EXPECT_EQ(list.untouched, QStringList{"kihagy"});

    // Written back, a short record gets its full length with a single blank as comment, and the
    // untouched name follows the columns without type or size.
    EXPECT_EQ(decode(structureFileContent(list), CodePage::Cp1250),
              line("ZAN46", "N  2  0", "Minőség", "*ZAN46") + line("ÁRFOLYAM", "Y  8  4", "", " ") + "KIHAGY\r\n");
}

TEST(StructureFile, NamesTheFileThatIsMalformed)
{
    // Nothing, a heading alone, an unknown type, a width that is no number, punctuation in a name,
    // decimals filling the whole width, a repeated name, and RECNO, refused for its name since N 2
    // 0 is accepted for ZAN46 above.
    for (const char* text : {"", "FIELD_NAME\r\n", "A         X  2  0", "A         C abc 0", "A\";--     C  2  0",
                             "A         N  2  2", "A         C  2  0\nA         C  3  0", "RECNO     N  2  0"}) {
        try {
            parseStructureFile(text, "rossz.ext");
            ADD_FAILURE() << text;
        } catch (const Error& error) {
            EXPECT_TRUE(error.message().contains("rossz.ext")) << text;
        }
    }
}

TEST(StructureCheck, KeepsEachYearsColumnsAndChangesNothingTheSecondTime)
{
    for (int year : {2012, 2013, 2015, 2016, 2019, 2020, 2021, 2025}) {
        SCOPED_TRACE(year);
        CheckedCompany c(year);
        const auto content = [&] {
            std::map<QString, std::pair<std::vector<Field>, std::vector<std::vector<Value>>>> tables;
            for (const QString& name : c.db().tableNames())
                tables[name] = {c.db().read(name).fields, c.db().read(name).rows};
            return tables;
        };
        const auto fresh = content();
        c.check();
        auto checked = content();
        ASSERT_EQ(checked.size(), fresh.size());
        // The first check may still change rows, so just the fields are compared here; after the
        // second, rows have to match too.
        for (const auto& [name, table] : fresh)
            EXPECT_TRUE(checked.at(name).first == table.first) << name.toStdString();

        c.check();
        for (const auto& [name, table] : content())
            EXPECT_TRUE(checked.at(name) == table) << name.toStdString();
        EXPECT_EQ(c.db().has(&Berjogcm::jog34), year >= 2020);
        EXPECT_TRUE(c.prompter.texts.isEmpty());
    }
}

TEST(StructureCheck, WidensTheAmountsOfAnEarlierReleaseAndKeepsThem)
{
    CheckedCompany c(2025);
    const std::tuple<QString, QString, int> earlier[] = {{"zanber", "ber15", 6}, {"beregyeb", "egy04", 8}};
    for (const auto& [table, name, width] : earlier) {
        Column narrow = *c.db().table(table)->column(name);
        narrow.width = width;
        c.db().changeColumn(table, narrow);
    }
    // 999,999 is the largest whole number that six places hold, so the amount fills the narrowed
    // column.
    const auto item = c.add<Zanber>([](Zanber& i) { i.ber11 = "1800101", i.ber15 = 999'999; });
    c.check();
    EXPECT_EQ(c.db().column(&Zanber::ber15).width, 9);
    EXPECT_EQ(c.db().column(&Beregyeb::egy04).width, 11);

    Zanber stored = c.now(item);
    EXPECT_EQ(stored.ber15, 999'999);
    stored.ber15 = 1'234'567;
    c.db().save(stored);
    EXPECT_EQ(c.now(item).ber15, 1'234'567);
    const std::vector<Field> fields = c.db().read("zanber").fields;
    c.check();
    EXPECT_TRUE(c.db().read("zanber").fields == fields);
    EXPECT_TRUE(c.prompter.texts.isEmpty());
}

TEST(StructureCheck, RestoresMissingTablesAndColumnsWithTheirDefaults)
{
    CheckedCompany c(2025);
    const auto employee = c.add<Zantovar>([](Zantovar& e) { e.zan11 = "1800101"; });
    c.db().dropTable("zanparm");
    c.db().dropTable("zankodszo");
    c.db().dropColumn("zantovar", "zan74");
    c.db().dropColumn("zantovar", "zan76");
    c.check();

    EXPECT_EQ(c.db().from<Zanparm>().first()->par_minber, 290'800);
    EXPECT_TRUE(c.now(employee).zan74);
    // An existing row gets 1 while a new row defaults to 3: the value used for filling and the
    // column's default are separate.
    EXPECT_EQ(c.now(employee).zan76, 1);
    EXPECT_EQ(c.db().newRow<Zantovar>().zan76, 3);

    // zan74 exists by now, and filling belongs to adding the column, so the second check must
    // leave the false alone.
    c.db().setAll(c.db().from<Zantovar>(), &Zantovar::zan74, false);
    c.check();
    EXPECT_FALSE(c.now(employee).zan74);
}

TEST(StructureCheck, CreatesAListedTableFromItsSeedAndFollowsTheNearestList)
{
    CheckedCompany c(2025);
    const QString program = c.installation().folder();
    const QString own = c.company().folder();
    put(program, "sajat.ext", line("Z", "N 10  2", "Összeg", "I") + line("A", "N 10  2") + line("M", "C  5  0"));
    // The seed has z at 8,2 and neither a nor m: it supplies the row, while the list decides the
    // columns and makes z 10,2.
    writeDbase(program + "/sajat.INP", {{{"z", FieldType::Number, 8, 2}}, {{12.5_n}}});
    put(own, "sajat.dbf");
    put(own, "sajat.cdx");
    c.check();
    EXPECT_EQ(columnsOf(c.db(), "sajat"), (QStringList{"z 10,2", "a 10,2", "m 5,0"}));
    EXPECT_EQ(c.db().table("sajat")->columns[0].comment, "I");
    EXPECT_EQ(QDir(own).entryList({"sajat.*"}), QStringList());

    // The company's own list now goes before the program's, in spite of its upper-case name. z
    // grows from seven to eight places before the point (12 - 3 - 1) and is changed; a would
    // shrink from seven to six (10 - 3 - 1) and stays 10,2. M has a blank type and keeps its size,
    // and the new columns land at the end as b, y though the list has Y first.
    put(own, "SAJAT.EXT",
        line("Z", "N 12  3") + line("A", "N 10  3") + line("M", "   9  0") + line("Y", "L  1  0")
            + line("B", "D  8  0"));
    c.check();
    EXPECT_EQ(columnsOf(c.db(), "sajat"), (QStringList{"z 12,3", "a 10,2", "m 5,0", "b 8,0", "y 1,0"}));
    ASSERT_EQ(c.db().read("sajat").rows.size(), 1u);
    EXPECT_EQ(c.db().read("sajat").at(0, "z"), Value(12.5_n));
}

TEST(StructureCheck, ADosListOnlyFillsMissingCaptions)
{
    CheckedCompany c(2025);
    c.db().createTable({"regi", "", {{{"a", FieldType::Text, 3, 0, "Saját"}}, {{"b", FieldType::Text, 3}}}});
    // é and ő have other bytes in code page 852 than in 1250, so b's caption comes out right only
    // if the page is recognised. The last byte is the DOS end-of-file mark.
    put(c.company().folder(), "regi.ext",
        "Field_name\r\n" + line("A", "C  3  0", "Más") + line("B", "C  3  0", "Bérösszeg őű") + "\x1a",
        CodePage::Cp852);
    c.check();
    const auto& columns = c.db().table("regi")->columns;
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].caption, "Saját");
    EXPECT_EQ(columns[1].caption, "Bérösszeg őű");
}

TEST(StructureCheck, AsksBeforeDroppingUntilToldAlways)
{
    CheckedCompany c(2025);
    for (const char* name : {"x1", "x2", "x3", "x4"})
        c.db().addColumn("berado", {{name, FieldType::Text, 1, 0, "Régi"}});
    c.db().addColumn("zanpot", {{"x5", FieldType::Text, 1}});
    // The questions start from the last column: 3 keeps x4, 2 drops x3, and 1 drops x2 and ends
    // the questions, so x1 and x5 go without one.
    c.prompter.willChoose(3).willChoose(2).willChoose(1);
    c.check();

    EXPECT_EQ(c.prompter.texts,
              (QStringList{"Régi\nberado.x4 törölhető?", "Régi\nberado.x3 törölhető?", "Régi\nberado.x2 törölhető?"}));
    EXPECT_EQ(columnsOf(c.db(), "berado").filter("x"), QStringList{"x4 1,0"});
    EXPECT_FALSE(c.db().has("zanpot", "x5"));
}

TEST(StructureCheck, SwitchesBringTheirColumnsTogetherAndTheDataOutlivesThem)
{
    CheckedCompany c(2015);
    // replace() matches only while the shipped list has this exact spacing; otherwise jog11 would
    // still be listed at 40 and the title below would prove nothing.
    put(c.installation().folder(), "berjogcm.ext",
        decode(readFile(c.installation().shippedFile("berjogcm.ext")), CodePage::Cp1250)
            .replace("JOG11     C 40", "JOG11     C 30"));
    const auto title = c.add<Berjogcm>([](Berjogcm& t) { t.jog11 = QString(40, u'é'); });
    c.company().setSwitches({.korvet = true});
    c.changeEmployer([](Alkalmazo& e) { e.deviza = true, e.nyelv = "német"; });
    c.check();

    EXPECT_EQ(c.now(title).jog11.size(), 40);
    for (const char* table : {"berjogcm", "zankodszo"})
        EXPECT_EQ(Field(*c.db().table(table)->column("német")),
                  (Field{"német", FieldType::Text, 40, 0, "Német nyelvű érték"}));
    EXPECT_TRUE(c.db().table("deviza") && c.db().has("arfolyam", "árfolyam"));
    EXPECT_TRUE(c.db().has(&Zanber::ber34) && c.db().has(&Zanber::ber48));
    EXPECT_FALSE(c.db().has(&Berjogcm::jog34) || c.db().has(&Berjogcm::angol));

    c.changeEmployer([](Alkalmazo& e) { e.deviza = false, e.nyelv = ""; });
    c.check();
    // Switching off removes the currency tables, but the columns that came with the switches stay,
    // and so do three lists in the company's folder.
    EXPECT_FALSE(c.db().table("deviza") || c.db().table("arfolyam"));
    EXPECT_TRUE(c.db().has(&Zanber::ber34) && c.db().has(&Berjogcm::nemet));
    EXPECT_EQ(QDir(c.company().folder()).entryList({"*.ext"}),
              (QStringList{"berjogcm.ext", "zanber.ext", "zankodszo.ext"}));
}

TEST(StructureCheck, TheClientsColumnsComeWithoutTheCurrencyOnes)
{
    CheckedCompany c(2025);
    c.company().setSwitches({.korvet = true});
    c.check();
    // In the test before, ber34 came with both switches on; korvet alone brings ber47 without it.
    EXPECT_TRUE(c.db().has(&Zanber::ber47));
    EXPECT_FALSE(c.db().has(&Zanber::ber34));
}

TEST(StructureCheck, SweepsStrayFilesButNeverTheDatabaseOrItsJournal)
{
    CheckedCompany c(2025);
    const QString folder = c.company().folder();
    const QStringList kept = {"2025bernap.dbf", "2026BERNAP.DBF", "atalkot2025.dbf",   "atalkot20252.dbf",
                              "level.txt",      "zan2book.dbf",   "frmatalkot2025.mem"};
    for (const QString& name : kept)
        put(folder, name);
    // A write before the listing, so that the journal is on disk and counts among the files to be
    // kept.
    c.db().dropTable("zantovar");
    const QStringList expected = QDir(folder).entryList(QDir::Files);
    EXPECT_TRUE(expected.contains("zantovar.db-journal"));
    // zantovar.dbf shares its base name with the database and must go, while the database and its
    // journal stay.
    for (const char* name : {"xyz.dbf", "XYZ.fpt", "a.BAK", "b.tbk", "zantovar.dbf"})
        put(folder, name);
    c.check();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), expected);
}

TEST(StructureCheck, AFailureLeavesTheCompanyAsItWas)
{
    CheckedCompany c(2025);
    const QString folder = c.company().folder();
    // Gives the check work besides the list that fails: a column to restore, currency tables to
    // create and a stray file to sweep.
    c.db().dropColumn("berado", "ado05");
    c.db().createTable({"zz", "", {{{"nev", FieldType::Text, 10}}}});
    c.db().append("zz", {{{"nev", FieldType::Text, 10}}, {{"Hosszú név"}}});
    // The stored text has ten characters and the list allows three, which makes the check throw.
    put(folder, "zz.ext", line("NEV", "C  3  0"));
    put(folder, "xyz.dbf");
    c.changeEmployer([](Alkalmazo& e) { e.deviza = true; });
    const QStringList files = QDir(folder).entryList();

    EXPECT_THROW(c.check(), Error);
    // Neither the restored column nor the new tables remain, so the check's changes stand or fall
    // together.
    EXPECT_FALSE(c.db().has("berado", "ado05") || c.db().table("deviza"));
    EXPECT_EQ(c.db().read("zz").at(0, "nev"), Value("Hosszú név"));
    EXPECT_EQ(QDir(folder).entryList(), files);
}

} // namespace
} // namespace zan::service
