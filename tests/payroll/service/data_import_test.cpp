/*
 * The tests write dBase files into a temporary folder, import them into the database of a test
 * company, and compare the stored rows and the texts shown to the user with what is expected. Free
 * helpers build the tables, patch the written bytes and damage files on purpose. A shared fixture
 * supplies company, folder, recorded texts and a fixed date to the tests of whole runs; one test
 * calls the conversion functions directly. Later steps of a test often build on rows that an
 * earlier run left in the database. Expected message texts are part of the contract, so a changed
 * wording breaks tests here.
 */
#include "payroll/service/data_import.h"

#include "core/clock.h"
#include "core/code_page.h"
#include "core/identifiers.h"
#include "core/progress.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "files/dbase.h"
#include "payroll/company/registry.h"
#include "payroll/service/validation.h"
#include "rows/berado.h"
#include "rows/beralk.h"
#include "rows/berlist.h"
#include "rows/bernap.h"
#include "rows/zanalk.h"
#include "rows/zanatut.h"
#include "rows/zangyer.h"
#include "rows/zankod.h"
#include "rows/zankodszo.h"
#include "rows/zanlevon.h"
#include "rows/zanlst.h"
#include "rows/zanpot.h"
#include "rows/zantovar.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstring>

namespace zan::test {
namespace {

using namespace service;

// Values belong to fields by position, so each row needs as many values as there are fields, in
// the same order. Both arguments are taken by value and moved on, so a caller that passes a
// variable keeps its own copy for a later table.
DataTable tableOf(std::vector<Field> fields, std::vector<std::vector<Value>> rows)
{
    return {std::move(fields), std::move(rows)};
}

/// A dBase file of the older programs, in code page 852 and unmarked, with the rows of `deleted` marked deleted.
void writeOlder(const QString& path, const DataTable& table, const std::vector<int>& deleted = {})
{
    // The file is first written in the ordinary way and then patched as raw bytes, because the
    // deletion marks are set on records that already exist.
    writeDbase(path, table, DbaseFormat::ThreePlus, CodePage::Cp852);
    QByteArray bytes = readFile(path);
    // Byte 29 of a dBase header names the code page. With 0 there, the reader learns nothing from
    // the file about its encoding, although the texts are encoded in 852.
    bytes[29] = 0;
    // Header and record length are 16-bit numbers with the low byte first, at bytes 8 and 10. The
    // casts matter where char is signed: a low byte of 0xC1 must count as 193, not as -63, before
    // the high byte is shifted in.
    const int headerLength = static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8;
    const int recordLength = static_cast<unsigned char>(bytes[10]) | static_cast<unsigned char>(bytes[11]) << 8;
    // The records follow the header without gaps, and the first byte of each is its deletion mark.
    // Rows count from 0, so {2} marks the third row. The record count in the header still includes
    // the marked rows.
    for (const int row : deleted)
        bytes[headerLength + row * recordLength] = '*';
    writeFile(path, bytes);
}

/// A dBase memory file of text variables.
void writeMemory(const QString& path, const std::vector<std::pair<QString, QString>>& texts)
{
    // One variable after another is laid down as a 32-byte head followed by its value, and a
    // closing 0x1A ends the file.
    QByteArray bytes;
    for (const auto& [name, text] : texts) {
        QByteArray head(32, '\0');
        const QByteArray latin = name.toUpper().toLatin1();
        // The name stands at the front of the head and the zeros already there end it. Byte 11
        // holds the type, so a name may be at most ten characters long if a zero is to remain
        // behind it.
        std::memcpy(head.data(), latin.constData(), std::size_t(latin.size()));
        // The type letter carries its high bit: 'C' (0x43) becomes 0xC3.
        head[11] = char('C' | 0x80);
        // The text is encoded before it is measured, and its closing zero counts in the length.
        // "1111" gives 5 bytes, so byte 16 holds 5 and byte 17 holds 0; a value of 300 bytes would
        // be split into 0x2C and 0x01.
        const QByteArray value = encode(text, CodePage::Cp852) + '\0';
        head[16] = char(value.size() & 0xff);
        head[17] = char(value.size() >> 8);
        bytes += head + value;
    }
    writeFile(path, bytes + '\x1a');
}

/// The layouts of the other payroll system's files.
const QStringList masterLayout = {
    "bdszemszam", "bdmj",     "bdszsz",  "bdnev",   "bdlnev",    "bdanev",   "bdszhely", "bdadoaz",  "bdigsz",
    "bdlhely",    "bdilhely", "bdktjel", "bdhszam", "bdbmi",     "bdkmi",    "bdht",     "bdktsh",   "bdbkat",
    "bdisk1",     "bdisk2",   "bdszk1",  "bdszk2",  "bdfeor",    "bdtfmsz",  "bdrfmsz",  "bdber",    "bdfsz",
    "bdpszab",    "bdnyugt",  "bdmjar",  "bdadkk",  "bdszockod", "bdszdind", "bdgykedv", "bdehkedv", "bdel1",
    "bdel2",      "bdel3",    "bdegyp1", "bdegyp2", "bdegyp3",   "bdlepj1",  "bdlepj2",  "bdlepj3",  "bdlet1",
    "bdlet2",     "bdlet3",   "bdleh1",  "bdleh2",  "bdleh3",    "bdlesz1",  "bdlesz2",  "bdlesz3"};
// These lists serve two ways: through laidOut they complete a table to the full layout, and in the
// test of lacking columns they are filtered to leave out a single name.
const QStringList deductionLayout = {"blszsz", "blprjc", "blnev", "blcim", "blmnb", "blotp"};
const QStringList payeeLayout = {"vaz", "vnev", "vir", "vcim", "vutca", "vbankszam", "vbanknev"};
const QStringList fundLayout = {"p_azonos", "p_nev", "p_bankszam"};

/// The table with every column of the layout, those that it lacks empty.
DataTable laidOut(DataTable table, const QStringList& layout)
{
    // The table is a copy, and what it lacks is appended behind its own columns, so the values
    // already in the rows keep their positions. A payee table with vaz and vnev gets the five
    // other columns of its layout. A table without rows gains only fields, which is how a bare
    // field list is made from a layout.
    for (const QString& column : layout) {
        if (table.indexOf(column) >= 0)
            continue;
        // Every added column is text, also where a test elsewhere gives the same column a number
        // type. Field and row values must grow together, or the rows would no longer match the
        // fields.
        table.fields.push_back({column, FieldType::Text, 10});
        for (std::vector<Value>& row : table.rows)
            row.push_back(QString());
    }
    return table;
}

/// The bytes of a dBase file changed in place, to show what a damaged file does.
void damage(const QString& path, const std::function<void(QByteArray&, int headerLength, int recordLength)>& how)
{
    // Both lengths are read before the callback runs, so it can find the records even if it spoils
    // the header. The callbacks used here overwrite bytes without changing the size of the file,
    // which keeps the other offsets right.
    QByteArray bytes = readFile(path);
    const int headerLength = static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8;
    const int recordLength = static_cast<unsigned char>(bytes[10]) | static_cast<unsigned char>(bytes[11]) << 8;
    how(bytes, headerLength, recordLength);
    writeFile(path, bytes);
}

// Bytes 4 to 7 of a dBase header hold the number of records. The records themselves stay in the
// file, so header and content contradict each other. The two unused parameters let the function be
// passed to damage as it is.
void zeroRecordCount(QByteArray& bytes, int, int)
{
    std::memset(bytes.data() + 4, 0, 4);
}

// Ten candidates differ in their last digit only, and the first one that the program's own
// checksum rejects is returned. The result therefore has ten digits, and follows the checksum rule
// if that rule changes. It would be empty only if all ten passed.
QString invalidTaxId()
{
    for (int last = 0; last <= 9; ++last) {
        const QString id = "812345678" + QString::number(last);
        if (!checksum(id, true))
            return id;
    }
    return {};
}

/// The columns of an older yearly month table and one person's row of it: each month's items 01 and 09 to `lastItem`
/// side by side, item nn holding nn hundred, as a number or as a text.
std::pair<std::vector<Field>, std::vector<Value>> olderYearlyRow(FieldType type, int lastItem)
{
    // Fields and values grow in step after the identifier, so a column's index is also the index
    // of its value; two tests rely on that to remove or spoil one month's item.
    std::pair<std::vector<Field>, std::vector<Value>> table = {{{"all11", FieldType::Text, 11}}, {"18001011111"}};
    for (const char* month : {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"}) {
        // The items run 1, 9, 10 and so on: the conditional step skips 2 to 8. Up to 26 that makes
        // 19 columns a month, up to 27 it makes 20. "mar13" holds 1300.
        for (int item = 1; item <= lastItem; item = item == 1 ? 9 : item + 1) {
            table.first.push_back({QString(month) + zeroPadded(item, 2), type, 10});
            table.second.push_back(type == FieldType::Number ? Value(Number(item * 100)) : QString::number(item * 100));
        }
    }
    return table;
}

// The test framework builds a new object for each test, so company, folder, recorded texts and
// reports start fresh and tests cannot lean on each other's rows. Within one test they persist,
// which is what the runs "without emptying" need. The helper methods work on the temporary source
// folder; tests that read another folder call runImport themselves.
class DataImport : public testing::Test {
protected:
    // By default the run empties the target tables first and does not validate. The result says
    // whether a run took place, not whether a file came in: it is true also where every file was
    // refused, so tests have to look at the texts and the rows as well.
    bool run(const QStringList& files, bool zap = true, bool validate = false)
    {
        return runImport(data.company(), {source.path(), files, validate, false, zap},
                         {user, progress, clock, [this](const QString& report) { reports << report; }});
    }
    QString file(const QString& name) const { return source.filePath(name); }

    TestCompany data;
    // The reference is bound while the fixture is built, so the company must be declared before
    // it.
    Database& db = data.db();
    QTemporaryDir source;
    ScriptedPrompter user;
    SilentProgress progress;
    // A fixed date keeps the results independent of the day on which the tests run.
    FixedClock clock{Date(2025, 3, 15)};
    QStringList reports;
};

TEST(ImportRules, RouteFilesAndReadTheOlderProgramsValues)
{
    // The routing needs a database as an argument, and this test has no fixture to supply one.
    TestCompany data;
    const struct {
        const char* file;
        const char* target;
    } routes[] = {
        {"ADOTBL25.DBF", "adotabla"}, {"BERALK25.DBF", "beralk"}, {"BERALL25.DBF", "berall"},
        {"BERL2503.DBF", "berlist"},  {"BERL2403.DBF", ""},       {"ZANKOD9.DBF", "zankod"},
        {"ZANKOD89.DBF", "zankod"},   {"AVEVO.DBF", "zanatut"},   {"PENZTAR.DBF", "zanatut"},
        {"BDOLTOR1.DBF", "zantovar"}, {"BKOD.DBF", "zankodszo"},  {"BLEVUT.DBF", "zanlevon"},
        {"ZANTOVAR.DBF", "zantovar"}, {"ZANALK.DBF", "zanalk"},   {"SEMMI.DBF", ""},
    };
    // The year passed in is part of the rule: with 2025, BERL2503 belongs to berlist while
    // BERL2403 gets an empty target, as does a name that is not known at all. Several files may
    // share one target, such as ZANKOD9 and ZANKOD89.
    for (const auto& route : routes)
        EXPECT_EQ(importTarget(route.file, 2025, data.db()), route.target) << route.file;

    // Upper and lower case are repaired by separate pairs that do not follow each other: Ľ stands
    // for Ó, but ľ stands for ű. Changing the case before the repair would therefore pick the
    // wrong letter.
    EXPECT_EQ(repaired("ĆRVĆ ľr Ľ ž Ś Ź ć"), "ÁRVÁ űr Ó Ő Ú Í á");
    // The spaces at both ends go, while the double space inside stays. The conversion of the other
    // system's names, tested further down, also closes that inner gap.
    EXPECT_EQ(repairedProper("  KOVĆCS  jĆNOS "), "Kovács  János");
    const FixedClock clock(Date(2025, 3, 15));
    // A six-digit date takes its century from the clock. 250315 is the clock's own day and stays
    // in 2025, while 260101 would lie in the future as 2026 and so becomes 1926. Eight digits
    // carry their own century. A month 13 or an empty text gives an empty date, not an error.
    EXPECT_EQ(importedDate("250315", clock), Date(2025, 3, 15));
    EXPECT_EQ(importedDate("260101", clock), Date(1926, 1, 1));
    EXPECT_EQ(importedDate("19991231", clock), Date(1999, 12, 31));
    EXPECT_TRUE(importedDate("991332", clock).isEmpty());
    EXPECT_TRUE(importedDate("", clock).isEmpty());
    // The characters fill the pattern from the left and its hyphens are put in between. When they
    // run out the result ends there: 16 digits fill two groups of eight and leave no trailing
    // hyphen. Eleven digits fall into groups of 8, 1 and 2.
    EXPECT_EQ(laidInto("123456781234567812345678", "99999999-99999999-99999999"), "12345678-12345678-12345678");
    EXPECT_EQ(laidInto("1234567812345678", "99999999-99999999-99999999"), "12345678-12345678");
    EXPECT_EQ(laidInto("12345678242", "99999999-9-99"), "12345678-2-42");
}

TEST_F(DataImport, TheOlderEditionsPeopleComeRepairedAndTheirIdentifiersFitTheRules)
{
    // Three people stand in the table before the run. The identifier of this first one is used
    // again in the file, to make a row that collides.
    const Zantovar present = data.addEmployee("Régi Ember");
    data.addEmployee("Második Régi");
    data.addEmployee("Harmadik Régi");
    const QString badTax = invalidTaxId();
    writeOlder(file("ZANTOVAR.DBF"),
               tableOf({{"zan11", FieldType::Text, 11},
                        {"zan12", FieldType::Text, 40},
                        {"zan19", FieldType::Text, 40},
                        {"zan137", FieldType::Text, 9},
                        {"zan138", FieldType::Text, 10}},
                       {{"18001011111", "KOVĆCS JĆNOS", "BUDAPEST Ćrpád út", "", badTax},
                        {present.zan11, "RÉGI EMBER", "", "", ""},
                        {"18001012222", "TÖRÖLT SOR", "", "", ""}}),
               {2});
    // Without emptying, the three people stay. Of the file's three rows one is new, one collides
    // and one is marked deleted, which gives the four rows expected below, the new one last.
    EXPECT_TRUE(run({"ZANTOVAR.DBF"}, false));
    const auto people = db.from<Zantovar>().all();
    ASSERT_EQ(people.size(), 4u);
    EXPECT_EQ(people[0].zan12, "Régi Ember");
    EXPECT_EQ(people[3].zan12, "Kovács János");
    // The address is repaired letter by letter but keeps its capitals, unlike the name, which also
    // changes its case.
    EXPECT_EQ(people[3].zan19, "BUDAPEST Árpád út");
    EXPECT_EQ(people[3].zan137, "0");
    // The identifier that fails the checksum is not refused: its first nine digits are kept and
    // the tenth is dropped.
    EXPECT_EQ(people[3].zan138, badTax.left(9));
    // The person already there is kept out and counted, and the counts no longer agree.
    EXPECT_TRUE(user.said("ZANTOVAR eredeti rekordszám/(törölt):     3/(   1)\nimportálás utáni rekordszám:     4"));
    EXPECT_TRUE(user.said("ZANTOVAR: 1 sor már megvolt, kimaradt."));
    // After the run the company must be back in shared access, or other users would stay locked
    // out.
    EXPECT_EQ(data.company().lock().access(), Access::Shared);

    // Emptying first leaves only the file's rows, and the counts agree.
    user.takeTexts();
    // The same file again, now into an emptied table. The row that collided before comes in too,
    // since nobody is left to collide with: 3 rows less 1 deleted make 2, which agrees with the
    // table. The texts were dropped just before, because the first run's message holds the very
    // words that must be absent here.
    EXPECT_TRUE(run({"ZANTOVAR.DBF"}));
    EXPECT_EQ(db.from<Zantovar>().count(), 2);
    EXPECT_FALSE(user.said("eredeti rekordszám"));

    // A value too wide for its column stops the file at its row, and nothing of the file stays.
    writeOlder(file("ZANTOVAR.DBF"),
               tableOf({{"zan11", FieldType::Text, 11}, {"zan12", FieldType::Text, 60}},
                       {{"18001013333", "Első"}, {"18001014444", "Második"}, {"18001015555", QString(50, u'X')}}));
    user.takeTexts();
    EXPECT_TRUE(run({"ZANTOVAR.DBF"}));
    // The run was told to empty the table, yet the two earlier rows are still there: the refusal
    // undoes the emptying together with the two good rows read before the bad one.
    EXPECT_EQ(db.from<Zantovar>().count(), 2);
    EXPECT_TRUE(user.said("(3. sor)")) << user.takeTexts().join('|').toStdString();
}

TEST_F(DataImport, YearlyMonthlyAndCalendarTablesAreLaidOutAsThisProgramKeepsThem)
{
    // The items stop at 26 on purpose: the target has a column for item 27, which must then come
    // in as 0. The bindings are not const, because a column is cut out of both further down.
    auto [fields, row] = olderYearlyRow(FieldType::Number, 26);
    writeOlder(file("BERALK25.DBF"), tableOf(fields, {row}));
    const auto payslips = [](const char* subject) {
        return tableOf({{"blt11", FieldType::Text, 11}, {"blt00", FieldType::Text, 2}, {"blt10", FieldType::Text, 2}},
                       {{"18001011111", subject, ""}, {"18001012222", "", ""}});
    };
    // The month comes from the file name where the row does not give it. In BERL2501 the first row
    // has its own blt00 of 12 and keeps it, the second gets 01, and blt10 becomes 01 in both. In
    // BERL2502 everything is empty and becomes 02.
    writeOlder(file("BERL2501.DBF"), payslips("12"));
    writeOlder(file("BERL2502.DBF"), payslips(""));
    // Only January and March have columns, and two years have rows. That shows both that the row
    // of 2025 is chosen over that of 2024, and that a month without columns gets 0.
    writeOlder(file("BERNAP.DBF"), tableOf({{"nap01", FieldType::Number, 4},
                                            {"jan00", FieldType::Number, 2},
                                            {"jan01", FieldType::Number, 2},
                                            {"mar00", FieldType::Number, 2},
                                            {"mar01", FieldType::Number, 2}},
                                           {{Number(2024), Number(1), Number(1), Number(1), Number(1)},
                                            {Number(2025), Number(22), Number(1), Number(19), Number(2)}}));
    EXPECT_TRUE(run({"BERALK25.DBF", "BERL2501.DBF", "BERL2502.DBF", "BERNAP.DBF"}));

    const auto months = db.from<Beralk>().all();
    // One row of the file becomes twelve, one for each month, with the month's number as text in
    // ho_00. The index is one less than the month: row 2 is March.
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(months[2].ho_00, "03");
    EXPECT_EQ(months[2].ho_13, Number(1300));
    EXPECT_EQ(months[11].ho_26, Number(2600));
    EXPECT_EQ(months[11].ho_27, Number(0));

    QStringList seen;
    for (const Berlist& payslip : db.from<Berlist>().all())
        seen << payslip.blt00 + "/" + payslip.blt10;
    EXPECT_EQ(seen, QStringList({"12/01", "01/01", "02/02", "02/02"}));

    // A month without a column that its rows need leaves the table as it was, and names the column.
    const auto oct13 = std::ranges::find(fields, QString("oct13"), &Field::name);
    // The value is erased first, because its position is worked out from the iterator into the
    // fields, and erasing the field makes that iterator invalid.
    row.erase(row.begin() + (oct13 - fields.begin()));
    fields.erase(oct13);
    writeOlder(file("BERALK25.DBF"), tableOf(fields, {row}));
    user.takeTexts();
    EXPECT_TRUE(run({"BERALK25.DBF"}));
    // The twelve rows are those of the first run, although this run too was told to empty the
    // table.
    EXPECT_EQ(db.from<Beralk>().count(), 12);
    EXPECT_TRUE(user.said("BERALK25.DBF: Hiányzik a(z) OCT13 oszlop."));

    // The months keep the older counts, and take their days from the year's own calendar.
    const DataTable calendar = db.read("bernap");
    ASSERT_EQ(calendar.rows.size(), 12u);
    EXPECT_EQ(calendar.at(0, "ho_00"), Value(Number(22)));
    EXPECT_EQ(calendar.at(2, "ho_01"), Value(Number(2)));
    EXPECT_EQ(calendar.at(1, "ho_00"), Value(Number(0)));
    // ho_02 and ho_03 hold the days of the month's holidays that fall on weekdays, and 0 where
    // there is none. In January only the 1st counts, a Wednesday; in December the 25th and 26th
    // fill both.
    EXPECT_EQ(calendar.at(0, "ho_02"), Value(Number(1)));
    EXPECT_EQ(calendar.at(0, "ho_03"), Value(Number(0)));
    EXPECT_EQ(calendar.at(2, "ho_02"), Value(Number(0))); // 15 March 2025 is a Saturday
    // The days are marked one by one: "Ü" for a holiday, "." for a working day, "S" for Saturday
    // and "V" for Sunday. In 2025 January starts on a Wednesday, so the 4th and 5th are the
    // weekend.
    EXPECT_EQ(calendar.at(0, "nap_01"), Value("Ü"));
    EXPECT_EQ(calendar.at(0, "nap_02"), Value("."));
    EXPECT_EQ(calendar.at(0, "nap_04"), Value("S"));
    EXPECT_EQ(calendar.at(0, "nap_05"), Value("V"));
    EXPECT_EQ(calendar.at(11, "nap_25"), Value("Ü"));
    EXPECT_EQ(calendar.at(11, "ho_02"), Value(Number(25)));
    EXPECT_EQ(calendar.at(11, "ho_03"), Value(Number(26)));

    // Without the tax year's row the calendar stays as it was, and the file is named.
    writeOlder(file("BERNAP.DBF"), tableOf({{"nap01", FieldType::Number, 4}, {"jan00", FieldType::Number, 2}},
                                           {{Number(2024), Number(1)}}));
    user.takeTexts();
    EXPECT_TRUE(run({"BERNAP.DBF"}));
    // The whole rows are compared with the earlier reading, so that a calendar that was emptied
    // and built again with other values would be noticed.
    EXPECT_EQ(db.read("bernap").rows, calendar.rows);
    EXPECT_TRUE(user.said("BERNAP.DBF: A naptárban nincs 2025. évi sor, a bérnaptár nem változott."));
}

TEST_F(DataImport, DictionariesListsAndPayeesOfTheOlderEdition)
{
    // One row holds a whole dictionary: kod2 tells how many items it has, and the items lie side
    // by side from kod11 on. ZAN48 has three, so its third item is read from kod13.
    writeOlder(file("ZANKOD9.DBF"), tableOf({{"kod1", FieldType::Text, 10},
                                             {"kod2", FieldType::Number, 2},
                                             {"kod3", FieldType::Text, 40},
                                             {"kod11", FieldType::Text, 40},
                                             {"kod12", FieldType::Text, 40},
                                             {"kod13", FieldType::Text, 40}},
                                            {{"ZAN48", Number(3), "Szervezeti egység", "Központ", "Bolt", "Raktár"},
                                             {"POT11", Number(1), "Pótlékok", "Régi", "", ""},
                                             {"ZAN132", Number(1), "Adózás", "Sáv", "", ""}}));
    std::vector<Field> listFields = {
        {"lst12", FieldType::Number, 4}, {"lst13", FieldType::Text, 60},  {"lst18", FieldType::Text, 20},
        {"lst19", FieldType::Text, 120}, {"lst20", FieldType::Text, 120}, {"lst21", FieldType::Text, 20},
        {"lst29", FieldType::Text, 120}, {"lst30", FieldType::Text, 120}, {"lst31", FieldType::Text, 10},
        {"lst32", FieldType::Text, 10},  {"lst33", FieldType::Text, 10},  {"lst34", FieldType::Text, 10}};
    // The list refers to its two tables by the aliases Adbf and bdbf, written in mixed case, and
    // by a closing A or B in the column entries. lst18 gives the table behind the first, with
    // trailing spaces, and lst21 the one behind the second. The third entry is not a field name
    // and has to be dropped.
    writeOlder(file("ZANLST.DBF"),
               tableOf(listFields, {{Number(80), "Megbízottak", "ZANALK   ", "", "", "ZANBER",
                                     "ADBF->alk12 = 'Kovács' .AND. bdbf->BER15 > 0 .OR. \"Adbf->x\" $ Adbf->alk13",
                                     "szavakkal", "alk12    A", "ber15    B", "x-y      A", ""}}));
    // The payee has neither a code nor a name of its own. The code is made from the last four
    // digits of the account number, so its trailing spaces must not be counted, and the name is
    // taken from atu27.
    writeOlder(file("ZANATUT.DBF"), tableOf({{"atu11", FieldType::Text, 4},
                                             {"atu12", FieldType::Text, 60},
                                             {"atu15", FieldType::Text, 26},
                                             {"atu27", FieldType::Text, 40}},
                                            {{"", "", "11773016-01234567  ", "Pénztár"}}));
    EXPECT_TRUE(run({"ZANKOD9.DBF", "ZANLST.DBF", "ZANATUT.DBF"}));

    const auto units = db.from<Zankodszo>().where(&Zankodszo::kod1, QString("ZAN48")).all();
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(units[2].kod2, 3);
    EXPECT_EQ(units[2].kod3, "Raktár");
    // The file's dictionaries are not simply copied over the program's own: POT11 stands in the
    // file but must not appear, while LEV19 is not in the file and still exists after a run with
    // emptying.
    EXPECT_FALSE(db.from<Zankod>().where(&Zankod::kod1, QString("POT11")).exists());
    EXPECT_TRUE(db.from<Zankod>().where(&Zankod::kod1, QString("ZAN132")).first()->kod6);
    EXPECT_FALSE(db.from<Zankod>().where(&Zankod::kod1, QString("ZAN48")).first()->kod6);
    EXPECT_TRUE(db.from<Zankod>().where(&Zankod::kod1, QString("LEV19")).exists());

    // A dictionary of more items than the older file can hold is no such file: nothing of it comes in.
    writeOlder(file("ZANKOD89.DBF"),
               tableOf({{"kod1", FieldType::Text, 10}, {"kod2", FieldType::Number, 2}}, {{"ZAN48", Number(90)}}));
    // The stated number of 90 is enough for the refusal; the file does not even have item columns.
    // The run does not empty, and the three items of the earlier import must still be there.
    EXPECT_TRUE(run({"ZANKOD89.DBF"}, false));
    EXPECT_TRUE(user.said("ZANKOD89.DBF: A(z) ZAN48 szótárnak 90 tétele van, legfeljebb 89 lehet."));
    EXPECT_EQ(db.from<Zankodszo>().where(&Zankodszo::kod1, QString("ZAN48")).count(), 3);

    const auto lists = db.from<Zanlst>().all();
    ASSERT_EQ(lists.size(), 1u);
    // Both columns are empty in the file and are filled by the conversion, while the expressions
    // below are made from the column entries and their A or B.
    EXPECT_EQ(lists[0].lst19, "szem_neve");
    EXPECT_EQ(lists[0].lst20, "ALK11");
    EXPECT_TRUE(lists[0].lst23);
    EXPECT_EQ(lists[0].lst27, "TRANS_FORM(\"ZANALK.alk12\")");
    EXPECT_EQ(lists[0].lst28, "TRANS_FORM(\"ZANBER.ber15\")");
    // The quoted texts stay as they were written, so that they still match the data.
    EXPECT_EQ(lists[0].lst29, "ZANALK.alk12 = 'Kovács' .and. ZANBER.ber15 > 0 .or. \"Adbf->x\" $ ZANALK.alk13");
    EXPECT_TRUE(user.said("Megbízottak: a(z) \"x-y      A\" oszlop kimaradt, nem mezőnév."));

    const auto payees = db.from<Zanatut>().all();
    ASSERT_EQ(payees.size(), 1u);
    EXPECT_EQ(payees[0].atu11, "4567");
    EXPECT_EQ(payees[0].atu12, "Pénztár");
    EXPECT_EQ(payees[0].atu32, 1);
}

TEST_F(DataImport, AnotherPayrollSystemsCodesPeopleAndDeductions)
{
    // The codes are out of order on purpose: 12 stands before 1. The numbers given to them follow
    // the codes, not the rows, as the checks on byNumber show.
    const auto codes =
        tableOf({{"bkmsz", FieldType::Text, 2}, {"bkkod", FieldType::Text, 6}, {"bkmeg", FieldType::Text, 40}},
                {{"09", "12", "MUNKAVISZONY B"},
                 {"09", "1", "MUNKAVISZONY A"},
                 {"18", "03", "LETILTĆS"},
                 {"99", "1", "EGYÉB"}});
    writeOlder(file("BKOD.DBF"), codes);
    const std::vector<Field> master = {
        {"bdszemszam", FieldType::Text, 13}, {"bdmj", FieldType::Text, 10},     {"bdszsz", FieldType::Text, 5},
        {"bdnev", FieldType::Text, 40},      {"bdtfmsz", FieldType::Number, 3}, {"bdrfmsz", FieldType::Number, 3},
        {"bdszockod", FieldType::Text, 2},   {"bdbkat", FieldType::Text, 2},    {"bdadkk", FieldType::Text, 8},
        {"bdel1", FieldType::Text, 40},      {"bdegyp1", FieldType::Text, 10},  {"bdlepj1", FieldType::Text, 4},
        {"bdlet1", FieldType::Number, 10},   {"bdleh1", FieldType::Number, 10}, {"bdlesz1", FieldType::Number, 3},
        {"bdbmi", FieldType::Text, 8},
    };
    // The value in bdmj decides where a row goes: 112 makes an employee in zantovar, 400 a
    // contractor in zanalk. Child, allowance and deduction lie in columns of the same row. The
    // personal number has 13 characters here, of which the first ten become the identifier.
    writeOlder(file("BDOLTOR.DBF"),
               laidOut(tableOf(master, {{"1800101111199", "112", "00007", "KISS  ĆGNES", Number(0), Number(40), "3",
                                         "12", "0000I1", "001234 KISS PÉTER", "010000  K2", "9903", Number(100000),
                                         Number(20000), Number(10), "  250301"},
                                        {"1800101222299", "400", "00008", "NAGY BÉLA", Number(36), Number(0), "", "1",
                                         "", "", "", "", Number(0), Number(0), Number(0), "250101"}}),
                       masterLayout));
    // A deduction finds its person through the register number, 00007 in both files, and its
    // amounts through the code 9903, which the master holds in bdlepj1. The account number is
    // split over two columns and must be joined without its hyphen.
    writeOlder(file("BLEVUT.DBF"),
               laidOut(tableOf({{"blszsz", FieldType::Text, 5},
                                {"blprjc", FieldType::Text, 4},
                                {"blnev", FieldType::Text, 40},
                                {"blcim", FieldType::Text, 40},
                                {"blmnb", FieldType::Text, 12},
                                {"blotp", FieldType::Text, 20}},
                               {{"00007", "9903", "Bíróság", "1055 Budapest", "11773016-", "01234567"}}),
                       deductionLayout));
    writeOlder(file("AVEVO.DBF"),
               laidOut(tableOf({{"vaz", FieldType::Text, 4}, {"vnev", FieldType::Text, 40}}, {{"0001", "Szállító"}}),
                       payeeLayout));
    writeOlder(file("PENZTAR.DBF"), laidOut(tableOf({{"p_azonos", FieldType::Text, 4}, {"p_nev", FieldType::Text, 40}},
                                                    {{"0500", "Nyugdíjpénztár"}}),
                                            fundLayout));
    // The order counts: the codes come first because the people refer to them, and the people
    // before their deductions. The code file is named twice to show that it adds nothing the
    // second time.
    EXPECT_TRUE(run({"BKOD.DBF", "BKOD.DBF", "BDOLTOR.DBF", "BLEVUT.DBF", "AVEVO.DBF", "PENZTAR.DBF"}));

    const auto qualities = db.from<Zankodszo>().where(&Zankodszo::kod1, QString("ZAN46")).all();
    // The result of the search is dereferenced unchecked, so a number may be asked for only if the
    // dictionary has it.
    const auto byNumber = [&](int number) { return *std::ranges::find(qualities, number, &Zankodszo::kod2); };
    // Code 1 becomes item 2 and code 12 item 3. The codes are stored right-aligned in four
    // characters, so that 1 sorts before 12.
    EXPECT_EQ(byNumber(2).kod42, "   1");
    EXPECT_EQ(byNumber(3).kod42, "  12");
    EXPECT_EQ(byNumber(3).kod3, "munkaviszony b");
    EXPECT_EQ(std::ranges::count(qualities, 2, &Zankodszo::kod2), 1);

    const auto people = db.from<Zantovar>().all();
    ASSERT_EQ(people.size(), 1u);
    const Zantovar& kiss = people[0];
    EXPECT_EQ(kiss.zan11, "1800101111");
    EXPECT_EQ(kiss.zan12, "Kiss Ágnes");
    EXPECT_EQ(kiss.zan53, Number(8));
    EXPECT_EQ(kiss.zan64, 23);
    // The master says category 12, and the person gets 3, the number that this code received in
    // the dictionary just imported.
    EXPECT_EQ(kiss.zan46, 3);
    EXPECT_EQ(kiss.zan134, 4);
    EXPECT_EQ(kiss.zan136, "25112");
    EXPECT_EQ(kiss.zan43, Date(2025, 3, 1));
    EXPECT_TRUE(kiss.zan123);
    EXPECT_EQ(kiss.zan29, 1);
    EXPECT_EQ(kiss.zan131, 1);
    const auto contractors = db.from<Zanalk>().all();
    ASSERT_EQ(contractors.size(), 1u);
    EXPECT_EQ(contractors[0].alk12, "Nagy Béla");
    EXPECT_EQ(db.from<Zangyer>().first()->gye12, "Kiss Péter");
    EXPECT_EQ(db.from<Berado>().first()->ado12, 6);
    EXPECT_EQ(db.from<Zanpot>().first()->pot11, 86);

    const auto deductions = db.from<Zanlevon>().all();
    ASSERT_EQ(deductions.size(), 1u);
    EXPECT_EQ(deductions[0].lev16, Number(99));
    EXPECT_EQ(deductions[0].lev21, "1177301601234567");
    // The amount comes from the person's row in the master, bdleh1, since the deduction file
    // itself has no column for it.
    EXPECT_EQ(deductions[0].lev15, Number(20000));

    // With emptying, the pension funds' file leaves only the funds.
    const auto payees = db.from<Zanatut>().all();
    // Both payee files of this run go to the same table. Monthly payslip files of one run add up,
    // but here the second file empties the table again, so the supplier from the first one is
    // gone.
    ASSERT_EQ(payees.size(), 1u);
    EXPECT_EQ(payees[0].atu11, "0500");
    EXPECT_EQ(payees[0].atu31, "H");
    // The fund's typical deduction is the membership fee of the private pension fund.
    const std::optional<Zankodszo> fee =
        db.from<Zankodszo>().where(&Zankodszo::kod1, QString("LEV11")).where(&Zankodszo::kod2, payees[0].atu17).first();
    // The fee is dereferenced in the next check, so the test has to end here if no such item is
    // found.
    ASSERT_TRUE(fee);
    EXPECT_TRUE(fee->kod3.toLower().contains("magánnyugdíj")) << fee->kod3.toStdString();
}

TEST_F(DataImport, AnotherSystemsPeopleCodesAndDeductionsComeOnceAndRepairedBeforeTheirCaseChanges)
{
    std::vector<std::vector<Value>> codeRows = {{"05", "1", "ĽRABÉR ĆGAZAT"}};
    // A hundred codes are one hundred items for a dictionary that ends at 99, and the numbering of
    // imported codes starts at 2. Numbers 2 to 99 take 98 of them, which leaves the two that the
    // message reports.
    for (int code = 1; code <= 100; ++code)
        codeRows.push_back({"09", QString::number(code), "MINŐSÉG"});
    writeOlder(file("BKOD.DBF"),
               tableOf({{"bkmsz", FieldType::Text, 2}, {"bkkod", FieldType::Text, 6}, {"bkmeg", FieldType::Text, 40}},
                       codeRows));
    const std::vector<Field> master = {
        {"bdszemszam", FieldType::Text, 13}, {"bdmj", FieldType::Text, 10},     {"bdszsz", FieldType::Text, 5},
        {"bdnev", FieldType::Text, 40},      {"bdlhely", FieldType::Text, 40},  {"bdktjel", FieldType::Text, 10},
        {"bdhszam", FieldType::Text, 10},    {"bdel1", FieldType::Text, 40},    {"bdgykedv", FieldType::Number, 10},
        {"bdegyp1", FieldType::Text, 10},    {"bdlepj1", FieldType::Text, 4},   {"bdlet1", FieldType::Number, 10},
        {"bdleh1", FieldType::Number, 10},   {"bdlesz1", FieldType::Number, 3},
    };
    // The same person twice, and an employee row without an identifier.
    writeOlder(file("BDOLTOR.DBF"),
               laidOut(tableOf(master, {{"1850101123", "101", "00001", "KISS ĆGNES", "1051BUDAPEST  VĆCI", "ÚTĽN", "5.",
                                         "180101 KISS ANNA", Number(20000), "015000  K2", "9912", Number(100000),
                                         Number(10000), Number(10)},
                                        {"1850101123", "101", "00001", "KISS ĆGNES", "1051BUDAPEST  VĆCI", "UTCA", "5.",
                                         "190101 NAGY ÉVA", Number(20000), "015000  K2", "9912", Number(100000),
                                         Number(10000), Number(10)},
                                        {"", "101", "00002", "NÉVTELEN", "", "", "", "", Number(0), "", "9912",
                                         Number(5000), Number(500), Number(10)}}),
                       masterLayout));
    // The account number stands in the address column here, and the two account columns are empty.
    // The second row belongs to the person without an identifier, who did not come in, so it has
    // nobody to attach to.
    writeOlder(file("BLEVUT.DBF"), laidOut(tableOf({{"blszsz", FieldType::Text, 5},
                                                    {"blprjc", FieldType::Text, 4},
                                                    {"blnev", FieldType::Text, 40},
                                                    {"blcim", FieldType::Text, 40}},
                                                   {{"00001", "9912", "Bíróság", "11773016-11111111"},
                                                    {"00002", "9912", "Bíróság", "11773016-11111111"}}),
                                           deductionLayout));
    // The deductions must come after the people to whom they belong.
    const QStringList files = {"BKOD.DBF", "BDOLTOR.DBF", "BLEVUT.DBF"};
    EXPECT_TRUE(run(files));
    // The rows left out are counted in the closing message.
    EXPECT_EQ(user.lastText(), "Az importálás befejeződött.\nBDOLTOR.DBF: 1 sor azonosító nélkül kimaradt."
                               "\nZANTOVAR: 1 sor már megvolt, kimaradt.");

    const auto qualities = db.from<Zankodszo>().where(&Zankodszo::kod1, QString("ZAN46")).all();
    EXPECT_EQ(std::ranges::max(qualities, {}, &Zankodszo::kod2).kod2, 99);
    EXPECT_EQ(std::ranges::count_if(qualities, [](const Zankodszo& item) { return item.kod2 >= 2; }), 98);
    EXPECT_TRUE(user.said("ZAN46: 2 kód kimaradt, egy szótárnak legfeljebb 99 tétele lehet."));
    // This shows why the repair goes first. Ľ repaired is Ó, in lower case ó, as it should be; put
    // into lower case first it would be ľ, which is repaired to ű.
    EXPECT_EQ(db.from<Zankodszo>().where(&Zankodszo::kod1, QString("ZAN48")).where(&Zankodszo::kod2, 2).first()->kod3,
              "órabér ágazat");

    const auto counts = [&] {
        return std::vector<qint64>{db.from<Zantovar>().count(), db.from<Zangyer>().count(), db.from<Berado>().count(),
                                   db.from<Zanpot>().count(), db.from<Zanlevon>().count()};
    };
    // The doubled person brings nothing twice: the child in the second row has another name, yet
    // is not added either, since the whole row is left out.
    EXPECT_EQ(counts(), (std::vector<qint64>{1, 1, 1, 1, 1}));
    const Zantovar kiss = *db.from<Zantovar>().first();
    // The address is put together from three columns. The postal code is cut off the front
    // although no space separates it, and the double space is closed.
    EXPECT_EQ(kiss.zan16.trimmed(), "Budapest Váci útón 5.");
    EXPECT_EQ(db.from<Zangyer>().first()->gye12, "Kiss Anna");
    const Zanlevon deduction = *db.from<Zanlevon>().first();
    EXPECT_EQ(deduction.zan11, "1850101123");
    EXPECT_EQ(deduction.lev16, Number(99));
    EXPECT_EQ(deduction.lev21, "1177301611111111");

    // Again without emptying: nobody and nothing comes a second time.
    EXPECT_TRUE(run(files, false));
    EXPECT_EQ(counts(), (std::vector<qint64>{1, 1, 1, 1, 1}));
}

TEST_F(DataImport, ADamagedFileIsRefusedByNameAndEmptiesNothing)
{
    const std::vector<Field> master = {
        {"bdszemszam", FieldType::Text, 13}, {"bdmj", FieldType::Text, 10},       {"bdnev", FieldType::Text, 40},
        {"bdel1", FieldType::Text, 40},      {"bdgykedv", FieldType::Number, 10}, {"bdegyp1", FieldType::Text, 10},
    };
    // Three employees and a contractor, with a child, a tax item and an allowance in the first row
    // only. Each of the five tables thus has at least one row that a wrongful emptying would
    // remove.
    const DataTable staff = laidOut(
        tableOf(master, {{"1800101111199", "112", "KISS ÁGNES", "001234 KISS PÉTER", Number(10000), "010000  K2"},
                         {"1800101222299", "112", "NAGY BÉLA", "", Number(0), ""},
                         {"1800101333399", "112", "TÓTH ÉVA", "", Number(0), ""},
                         {"1800101444499", "400", "SZABÓ ÁDÁM", "", Number(0), ""}}),
        masterLayout);
    writeOlder(file("BDOLTOR.DBF"), staff);
    ASSERT_TRUE(run({"BDOLTOR.DBF"}));
    const auto counts = [&] {
        return std::vector<qint64>{db.from<Zantovar>().count(), db.from<Zanalk>().count(), db.from<Zangyer>().count(),
                                   db.from<Berado>().count(), db.from<Zanpot>().count()};
    };
    const std::vector<qint64> before = counts();
    ASSERT_EQ(before, (std::vector<qint64>{3, 1, 1, 1, 1}));

    // Each case gives a way to spoil the file and the text that must name the spoilt part. The
    // replaced field names keep their length, so nothing behind them moves. The first match is the
    // name in the header, as the field descriptions stand before the records.
    const struct {
        const char* what;
        std::function<void(QByteArray&, int, int)> how;
        const char* told;
    } damaged[] = {
        {"a broken field name",
         [](QByteArray& bytes, int, int) { bytes.replace(bytes.indexOf("BDSZEMSZAM"), 10, "BDSZEMSZ#M"); },
         "BDOLTOR.DBF: Hiányzik a(z) BDSZEMSZAM oszlop."},
        {"a broken name of a column that the persons take",
         [](QByteArray& bytes, int, int) { bytes.replace(bytes.indexOf("BDADOAZ"), 7, "BDADO#Z"); },
         "BDOLTOR.DBF: Hiányzik a(z) BDADOAZ oszlop."},
        {"every record 0xFF",
         [](QByteArray& bytes, int header, int record) { std::memset(bytes.data() + header, 0xff, 4 * record); },
         "BDOLTOR.DBF: Nincs benne átvehető sor, semmi sem változott.\nBDOLTOR.DBF: 4 sor azonosító nélkül kimaradt."},
        {"a record count of 0", zeroRecordCount,
         "BDOLTOR.DBF nem nyitható !\nA fejléce szerint 0 rekordja van, de 4 rekord áll benne."},
    };
    // The file is written anew for each case, so that one damage does not add to the one before.
    // The runs empty their targets by default, so unchanged counts mean that the refusal came
    // without any loss.
    for (const auto& kind : damaged) {
        writeOlder(file("BDOLTOR.DBF"), staff);
        damage(file("BDOLTOR.DBF"), kind.how);
        user.takeTexts();
        EXPECT_TRUE(run({"BDOLTOR.DBF"})) << kind.what;
        EXPECT_EQ(counts(), before) << kind.what;
        EXPECT_TRUE(user.said(kind.told)) << kind.what << ": " << user.texts.join('|').toStdString();
        // The closing text must say that no file came in, and the usual words for a finished
        // import must not have been shown at all.
        EXPECT_EQ(user.lastText(), "Egyik állomány sem került be: BDOLTOR.DBF.") << kind.what;
        EXPECT_FALSE(user.said("befejeződött")) << kind.what;
    }

    // The older edition's table whose count was lost keeps the staff too; a file of the run that comes in is named.
    writeOlder(file("ZANTOVAR.DBF"), tableOf({{"zan11", FieldType::Text, 11}, {"zan12", FieldType::Text, 40}},
                                             {{"18001015555", "Új Ember"}}));
    // One good file and one bad file in the same run: the good one comes in, and the closing text
    // lists the two separately. The counts do not include the payees, so they must stay equal.
    damage(file("ZANTOVAR.DBF"), zeroRecordCount);
    writeOlder(file("AVEVO.DBF"),
               laidOut(tableOf({{"vaz", FieldType::Text, 4}, {"vnev", FieldType::Text, 40}}, {{"0001", "Szállító"}}),
                       payeeLayout));
    user.takeTexts();
    EXPECT_TRUE(run({"ZANTOVAR.DBF", "AVEVO.DBF"}));
    EXPECT_EQ(counts(), before);
    EXPECT_TRUE(user.said("ZANTOVAR.DBF nem nyitható !\nA fejléce szerint 0 rekordja van, de 1 rekord áll benne."));
    EXPECT_EQ(user.lastText(), "Az importálás befejeződött: AVEVO.DBF.\nNem került be: ZANTOVAR.DBF.");
}

TEST_F(DataImport, AValueOfAnotherTypeThanItsColumnsComesInOnlyWhereItConvertsWhole)
{
    // An older edition's staff whose wage and entry date are text columns.
    const std::vector<Field> staff = {{"zan11", FieldType::Text, 11},
                                      {"zan12", FieldType::Text, 40},
                                      {"zan116", FieldType::Text, 12},
                                      {"zan43", FieldType::Text, 10}};
    // These are the spellings that do convert: surrounding spaces, decimals that are all zero, and
    // a date of eight digits. An empty text becomes 0 or an empty date, and a date of eight zeros
    // counts as empty too.
    writeOlder(file("ZANTOVAR.DBF"), tableOf(staff, {{"18001011111", "Első", "150000", "20250201"},
                                                     {"18001012222", "Második", "150000.00", ""},
                                                     {"18001013333", "Harmadik", "    150000", "00000000"},
                                                     {"18001014444", "Negyedik", "", "  20241231"}}));
    ASSERT_TRUE(run({"ZANTOVAR.DBF"}));
    EXPECT_EQ(user.lastText(), "Az importálás befejeződött.");
    std::vector<std::pair<Number, Date>> taken;
    // The people are compared in the order of the file's rows, so a value that landed on the wrong
    // person would show.
    for (const Zantovar& person : db.from<Zantovar>().all())
        taken.emplace_back(person.zan116, person.zan43);
    const std::vector<std::pair<Number, Date>> expected = {
        {150'000, Date(2025, 2, 1)}, {150'000, Date()}, {150'000, Date()}, {0, Date(2024, 12, 31)}};
    EXPECT_EQ(taken, expected);

    // Anything else stops the file at its column and first row of such a value, and nothing of it stays.
    const std::vector<Field> payslip = {
        {"blt11", FieldType::Text, 11}, {"blt00", FieldType::Text, 2}, {"blt16", FieldType::Text, 12}};
    const std::vector<Field> master = {{"bdszemszam", FieldType::Text, 13},
                                       {"bdmj", FieldType::Text, 10},
                                       {"bdnev", FieldType::Text, 40},
                                       {"bdber", FieldType::Text, 12}};
    // The row number in the message counts from 1. "150.000" is refused although it could be read
    // as 150, while "150000.00" was accepted above. Files that are read straight into their column
    // are told by its description and name, those that are converted first may be told by the
    // column of the file, as with BDBER and KOD2.
    const struct {
        const char* file;
        DataTable table;
        const char* told;
    } refused[] = {
        {"ZANTOVAR.DBF", tableOf(staff, {{"18001015555", "Jó", "150000", ""}, {"18001016666", "Rossz", "150 000", ""}}),
         "\"150 000\" érték nem olvasható számként: Alapbér (zantovar.zan116) (2. sor)"},
        {"ZANTOVAR.DBF", tableOf(staff, {{"18001015555", "Jó", "150000", ""}, {"18001016666", "Rossz", "150.000", ""}}),
         "\"150.000\" érték nem olvasható számként: Alapbér (zantovar.zan116) (2. sor)"},
        {"ZANTOVAR.DBF", tableOf(staff, {{"18001015555", "Jó", "150000", ""}, {"18001016666", "Rossz", "1,5e5", ""}}),
         "\"1,5e5\" érték nem olvasható számként: Alapbér (zantovar.zan116) (2. sor)"},
        {"ZANTOVAR.DBF", tableOf(staff, {{"18001016666", "Rossz", "abc", ""}, {"18001015555", "Jó", "150000", ""}}),
         "\"abc\" érték nem olvasható számként: Alapbér (zantovar.zan116) (1. sor)"},
        {"ZANTOVAR.DBF",
         tableOf(staff, {{"18001015555", "Jó", "", "20250201"}, {"18001016666", "Rossz", "", "01/02/2025"}}),
         "\"01/02/2025\" érték nem olvasható dátumként: Munkaviszony kezdete (zantovar.zan43) (2. sor)"},
        {"ZANTOVAR.DBF",
         tableOf(staff, {{"18001015555", "Jó", "", "20250201"}, {"18001016666", "Rossz", "", "20251301"}}),
         "\"20251301\" érték nem olvasható dátumként: Munkaviszony kezdete (zantovar.zan43) (2. sor)"},
        // The older edition's payslips go through their conversion, the other system's master through its own.
        {"BERL2503.DBF", tableOf(payslip, {{"18001011111", "", "150000"}, {"18001012222", "", "150 000"}}),
         "\"150 000\" érték nem olvasható számként:"},
        {"BDOLTOR.DBF",
         laidOut(
             tableOf(master, {{"1800101555599", "112", "JÓ", "150000"}, {"1800101666699", "112", "ROSSZ", "150.000"}}),
             masterLayout),
         "\"150.000\" érték nem olvasható számként: BDBER oszlop (2. sor)"},
        {"ZANKOD9.DBF",
         tableOf({{"kod1", FieldType::Text, 10}, {"kod2", FieldType::Text, 4}, {"kod11", FieldType::Text, 20}},
                 {{"ZAN48", "1 db", "Bérszámfejtés"}}),
         "\"1 db\" érték nem olvasható számként: KOD2 oszlop (1. sor)"},
        {"BERNAP.DBF",
         tableOf({{"nap01", FieldType::Number, 4}, {"jan00", FieldType::Text, 4}}, {{Number(2025), "21 n"}}),
         "\"21 n\" érték nem olvasható számként:"},
    };
    // A picture of what these files could change: the wage and entry date of each person, the
    // items of ZAN48, the working days of each month, and the number of payslips. Comparing texts
    // makes a failure readable.
    const auto stored = [&] {
        QStringList rows;
        for (const Zantovar& person : db.from<Zantovar>().all())
            rows << person.zan11 + " " + person.zan116.toString() + " " + person.zan43.toIso();
        for (const Zankodszo& item : db.from<Zankodszo>().where(&Zankodszo::kod1, QString("ZAN48")).all())
            rows << item.kod3;
        for (const Bernap& month : db.from<Bernap>().all())
            rows << month.ho_00.toString();
        return rows << QString::number(db.from<Berlist>().count());
    };
    const QStringList before = stored();
    // Nothing may change in any case, so one picture taken before the loop is enough for all of
    // them.
    for (const auto& file : refused) {
        SCOPED_TRACE(file.told);
        // The loop variable hides the fixture's method of the same name, hence the explicit this.
        writeOlder(this->file(file.file), file.table);
        user.takeTexts();
        EXPECT_TRUE(run({file.file}));
        EXPECT_TRUE(user.said(QString(file.file) + ": A(z) " + file.told)) << user.texts.join('|').toStdString();
        EXPECT_EQ(user.lastText(), QString("Egyik állomány sem került be: %1.").arg(file.file));
        EXPECT_EQ(stored(), before);
    }
}

TEST_F(DataImport, AValueThatDoesNotConvertIsNamedByTheRowOfTheFileThatHoldsIt)
{
    // A yearly table's month columns and a logical, all written as text, come in as they read.
    const auto [yearly, months] = olderYearlyRow(FieldType::Text, 27);
    writeOlder(file("BERALL25.DBF"), tableOf(yearly, {months}));
    const std::vector<Field> staff = {{"zan11", FieldType::Text, 11},
                                      {"zan12", FieldType::Text, 40},
                                      {"zan116", FieldType::Text, 12},
                                      {"zan125", FieldType::Text, 3}};
    // The logical column takes T, N, y and f, in either case. An empty text is not tried here, but
    // "X" is, further down, and is refused.
    writeOlder(file("ZANTOVAR.DBF"), tableOf(staff, {{"18001011111", "Első", "150000", "T"},
                                                     {"18001012222", "Második", "", "N"},
                                                     {"18001013333", "Harmadik", "", "y"},
                                                     {"18001014444", "Negyedik", "", "f"}}));
    ASSERT_TRUE(run({"BERALL25.DBF", "ZANTOVAR.DBF"}));
    EXPECT_EQ(user.lastText(), "Az importálás befejeződött.");
    const DataTable taken = db.read("berall");
    ASSERT_EQ(taken.rows.size(), 12u);
    EXPECT_EQ(taken.at(1, "ho_09"), Value(Number(900)));
    EXPECT_EQ(taken.at(11, "ho_27"), Value(Number(2700)));
    std::vector<bool> pensioners;
    for (const Zantovar& person : db.from<Zantovar>().all())
        pensioners.push_back(person.zan125);
    EXPECT_EQ(pensioners, (std::vector<bool>{true, false, true, false}));

    // The row named is the file's, also where rows before it are left out or one row makes twelve.
    std::vector<Value> wrongFebruary = months;
    // The position of the name among the fields is also that of its value in the row, after the
    // identifier at the front. Only February's item 09 is spoilt, so the message has to name month
    // 02.
    wrongFebruary[std::size_t(std::ranges::find(yearly, QString("feb09"), &Field::name) - yearly.begin())] = "abc";
    const struct {
        const char* file;
        DataTable table;
        bool zap;
        const char* told;
    } refused[] = {
        {"BERALL25.DBF", tableOf(yearly, {wrongFebruary}), true,
         "\"abc\" érték nem olvasható számként: Besorolási bér összege (berall.ho_09) (1. sor, 02. hónap)"},
        {"BERNAP.DBF",
         tableOf({{"nap01", FieldType::Number, 4}, {"jan00", FieldType::Text, 4}},
                 {{Number(2024), "1"}, {Number(2025), "x"}}),
         true, "\"x\" érték nem olvasható számként: Munkanapok száma (bernap.ho_00) (2. sor, 01. hónap)"},
        // The first row's person stands in the table already, and is left out when the run does not empty.
        {"ZANTOVAR.DBF", tableOf(staff, {{"18001011111", "Első", "150000", ""}, {"18001015555", "Rossz", "abc", ""}}),
         false, "\"abc\" érték nem olvasható számként: Alapbér (zantovar.zan116) (2. sor)"},
        {"ZANTOVAR.DBF", tableOf(staff, {{"18001015555", "Rossz", "", "X"}}), true,
         "\"X\" érték nem olvasható logikai értékként: Nyugdíjas? (zantovar.zan125) (1. sor)"},
        // An employee does not come in as a contractor.
        {"ZANALK.DBF",
         tableOf({{"alk11", FieldType::Text, 11}, {"alk32", FieldType::Text, 4}},
                 {{"18001011111", "1"}, {"18001016666", "6 a"}}),
         true, "\"6 a\" érték nem olvasható számként: Adóelőlegszámítás módja (zanalk.alk32) (2. sor)"},
        // A payee whose code stands already is left out.
        {"ZANATUT.DBF",
         tableOf({{"atu11", FieldType::Text, 4}, {"atu12", FieldType::Text, 40}, {"atu25", FieldType::Text, 4}},
                 {{"0001", "Első", "1011"}, {"0002", "Rossz", "1O13"}}),
         false, "\"1O13\" érték nem olvasható számként: Irányítószám (zanatut.atu25) (2. sor)"},
    };
    // This payee must exist before the loop, because the last case leaves out a row for its code.
    // The employee on whom two other cases rely came in with the import above, and stays since
    // each refused run changes nothing.
    Zanatut payee = db.newRow<Zanatut>();
    payee.atu11 = "0001";
    db.insert(payee);
    const auto counts = [&] {
        return std::vector<qint64>{db.from<Zantovar>().count(), db.from<Zanalk>().count(), db.from<Zanatut>().count()};
    };
    const std::vector<qint64> before = counts();
    // Counts alone would not show altered values, so the two tables of months are kept whole for
    // the comparison.
    const DataTable calendar = db.read("bernap"), yearlyRows = db.read("berall");
    for (const auto& file : refused) {
        SCOPED_TRACE(file.told);
        writeOlder(this->file(file.file), file.table);
        user.takeTexts();
        // Each case brings its own choice about emptying: a row is left out as already present
        // only if the earlier rows are still there.
        EXPECT_TRUE(run({file.file}, file.zap));
        EXPECT_TRUE(user.said(QString(file.file) + ": A(z) " + file.told)) << user.texts.join('|').toStdString();
        EXPECT_EQ(user.lastText(), QString("Egyik állomány sem került be: %1.").arg(file.file));
        EXPECT_EQ(counts(), before);
        EXPECT_EQ(db.read("bernap").rows, calendar.rows);
        EXPECT_EQ(db.read("berall").rows, yearlyRows.rows);
    }
}

TEST_F(DataImport, AFileRefusedInARunLeavesTheEmptyingOfItsTargetToTheNextFile)
{
    const auto payslips = [](const char* person) {
        return tableOf({{"blt11", FieldType::Text, 11}, {"blt00", FieldType::Text, 2}}, {{person, "01"}});
    };
    // This first import puts a row into the table that the next run has to remove.
    writeOlder(file("BERL2501.DBF"), payslips("18001011111"));
    ASSERT_TRUE(run({"BERL2501.DBF"}));
    writeOlder(file("BERL2502.DBF"), tableOf({{"blt00", FieldType::Text, 2}}, {{"02"}}));
    writeOlder(file("BERL2503.DBF"), payslips("18001013333"));
    user.takeTexts();
    // The table is emptied once in a run, by the first file that comes in. If the refused file
    // used that up, the row of the first import would remain and two rows would be found instead
    // of one.
    EXPECT_TRUE(run({"BERL2502.DBF", "BERL2503.DBF"}));
    EXPECT_TRUE(user.said("BERL2502.DBF: Hiányzik a(z) BLT11 oszlop."));
    const auto rows = db.from<Berlist>().all();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].blt11, "18001013333");
}

TEST_F(DataImport, AFileWithoutTheColumnsThatMakeItsRowsIsRefusedWhereverItLies)
{
    const std::vector<Field> master = {{"bdszemszam", FieldType::Text, 13}, {"bdmj", FieldType::Text, 10},
                                       {"bdnev", FieldType::Text, 40},      {"bdel1", FieldType::Text, 40},
                                       {"bdgykedv", FieldType::Number, 10}, {"bdegyp1", FieldType::Text, 10}};
    writeOlder(file("BDOLTOR.DBF"),
               laidOut(tableOf(master, {{"1800101111199", "112", "KISS ÁGNES", "001234 KISS PÉTER", Number(10000),
                                         "010000  K2"},
                                        {"1800101444499", "400", "SZABÓ ÁDÁM", "", Number(0), ""}}),
                       masterLayout));
    ASSERT_TRUE(run({"BDOLTOR.DBF"}));
    const auto counts = [&] {
        return std::vector<qint64>{db.from<Zantovar>().count(), db.from<Zanalk>().count(), db.from<Zangyer>().count(),
                                   db.from<Berado>().count(), db.from<Zanpot>().count()};
    };
    const std::vector<qint64> before = counts();
    ASSERT_EQ(before, (std::vector<qint64>{1, 1, 1, 1, 1}));

    // The person's rows of the older edition name their person; a table of this program, read from the program
    // folder as it stands, its key.
    const QString programFolder = data.installation().folder();
    // Each entry has a file that lacks a single needed column, the folder to read it from and the
    // name that the message must give. The rows may be shorter than the fields; the loop fills
    // them up. In the two layout entries the pattern keeps the names that do not begin with the
    // one to be left out.
    const struct {
        const char* name;
        QString folder;
        std::vector<Field> fields;
        std::vector<Value> row;
        const char* lacking;
    } files[] = {
        {"ZANGYER.DBF",
         source.path(),
         {{"gye11", FieldType::Text, 7}, {"gye12", FieldType::Text, 40}},
         {"1001234", "Kiss Péter"},
         "ZAN11"},
        {"BERADO.DBF", source.path(), {{"ado12", FieldType::Number, 2}}, {Number(11)}, "ZAN11"},
        {"ZANPOT.DBF", source.path(), {{"pot12", FieldType::Number, 6}}, {Number(5000)}, "ZAN11"},
        {"ZANALK.DBF", source.path(), {{"alk12", FieldType::Text, 40}}, {"Új Megbízott"}, "ALK11"},
        {"ZANTOVAR.DBF", programFolder, {{"zan12", FieldType::Text, 40}}, {"Új Ember"}, "ZAN11"},
        // The other system's files lack no column of their layout.
        {"AVEVO.DBF",
         source.path(),
         laidOut({}, QStringList(payeeLayout).filter(QRegularExpression("^(?!vbankszam)"))).fields,
         {"0002"},
         "VBANKSZAM"},
        {"BLEVUT.DBF",
         source.path(),
         laidOut({}, QStringList(deductionLayout).filter(QRegularExpression("^(?!blcim)"))).fields,
         {"00007", "9903"},
         "BLCIM"},
    };
    for (const auto& refused : files) {
        const QString path = QDir(refused.folder).filePath(refused.name);
        std::vector<Value> row = refused.row;
        // A table needs a value for each field, so the missing ones are added as empty texts.
        row.resize(refused.fields.size(), QString());
        writeOlder(path, tableOf(refused.fields, {row}));
        user.takeTexts();
        // The folder differs from case to case, so the fixture's run, which is tied to the source
        // folder, cannot be used. The target would be emptied, which is why unchanged counts
        // matter.
        EXPECT_TRUE(
            runImport(data.company(), {refused.folder, {refused.name}, false, false, true}, {user, progress, clock}));
        // The file is removed before the checks, so that it does not lie beside the files of the
        // cases that follow, above all in the program folder.
        QFile::remove(path);
        EXPECT_EQ(counts(), before) << refused.name;
        EXPECT_TRUE(user.said(QString("%1: Hiányzik a(z) %2 oszlop.").arg(refused.name, refused.lacking)))
            << refused.name << ": " << user.texts.join('|').toStdString();
        EXPECT_EQ(user.lastText(), QString("Egyik állomány sem került be: %1.").arg(refused.name)) << refused.name;
    }

    // The deductions read the employee master beside them: a damage of that file is told by its name.
    damage(file("BDOLTOR.DBF"), zeroRecordCount);
    // The employee master is not in the list of files to import. It is read only because the
    // deductions need it from the same folder, and so the message names both files, the imported
    // one first.
    writeOlder(file("BLEVUT.DBF"), laidOut(tableOf({{"blszsz", FieldType::Text, 5}}, {{"00007"}}), deductionLayout));
    user.takeTexts();
    EXPECT_TRUE(run({"BLEVUT.DBF"}));
    EXPECT_TRUE(user.said("BLEVUT.DBF: BDOLTOR.DBF: A fejléce szerint 0 rekordja van, de 2 rekord áll benne."))
        << user.texts.join('|').toStdString();

    // The older edition's payees and contractors that are left out are counted too: a payee whose code stands
    // there, a contractor who is an employee.
    const std::vector<Field> payee = {{"atu11", FieldType::Text, 4}, {"atu12", FieldType::Text, 60}};
    writeOlder(file("ZANATUT.DBF"), tableOf(payee, {{"0001", "Első"}}));
    ASSERT_TRUE(run({"ZANATUT.DBF"}));
    writeOlder(file("ZANATUT.DBF"), tableOf(payee, {{"0001", "Első"}, {"0002", "Második"}}));
    writeOlder(file("ZANALK.DBF"), tableOf({{"alk11", FieldType::Text, 10}, {"alk12", FieldType::Text, 40}},
                                           {{"1800101111", "Kiss Ágnes"}, {"1800101555", "Új Megbízott"}}));
    user.takeTexts();
    // Without emptying, one of two payees and one of two contractors are left out. Each table ends
    // with two rows: the payee from the run before and the new one, the contractor from the master
    // and the new one.
    EXPECT_TRUE(run({"ZANATUT.DBF", "ZANALK.DBF"}, false));
    EXPECT_EQ(db.from<Zanatut>().count(), 2);
    EXPECT_EQ(db.from<Zanalk>().count(), 2);
    EXPECT_EQ(user.lastText(), "Az importálás befejeződött.\nZANALK: 1 sor már megvolt, kimaradt."
                               "\nZANATUT: 1 sor már megvolt, kimaradt.");
}

TEST_F(DataImport, AnotherSystemsFileInTheProgramFolderGoesThroughItsConversion)
{
    // The program folder is read as it stands, but a file of another layout still needs its conversion.
    const QString folder = data.installation().folder();
    writeOlder(QDir(folder).filePath("BDOLTOR.DBF"),
               laidOut(tableOf({{"bdszemszam", FieldType::Text, 13},
                                {"bdmj", FieldType::Text, 10},
                                {"bdnev", FieldType::Text, 40},
                                {"bdtfmsz", FieldType::Number, 3}},
                               {{"1800101111199", "112", "KISS  ĆGNES", Number(40)}}),
                       masterLayout));
    // The list includes hidden files, so that a work file left behind by the conversion would be
    // found when the folder is listed again after the run.
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    EXPECT_TRUE(runImport(data.company(), {folder, {"BDOLTOR.DBF"}, false, false, true}, {user, progress, clock}));
    const auto people = db.from<Zantovar>().all();
    ASSERT_EQ(people.size(), 1u);
    EXPECT_EQ(people[0].zan11, "1800101111");
    EXPECT_EQ(people[0].zan12, "Kiss Ágnes");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), before);
}

TEST_F(DataImport, TheFirmDataFillsOnlyWhatTheRegistryRowLacks)
{
    Registry registry(data.installation());
    Alkalmazo employer = *registry.companyIn(data.company().employer().dir);
    // The untouched row is needed twice: to save only the difference, and to check at the end that
    // the tax number has not changed.
    const Alkalmazo before = employer;
    employer.fnev.clear();
    employer.kapcsolat.clear();
    employer.telefon.clear();
    employer.irsz.clear();
    registry.saveChanges(before, employer);
    // The open company holds its own copy of the registry row, which has to be given the emptied
    // fields as well.
    data.company().setEmployer(employer);
    // Both memory files offer a company name, and the one from zaninfo.mem must win. The tax
    // number there must not come in, since the registry row still has one.
    writeMemory(file("zaninfo.mem"), {{"ceg_nev", "RÉGI KFT."}, {"adoszam", "99999999-9-99"}});
    writeMemory(file("vallalat.mem"),
                {{"vnev", "MÁSIK KFT."}, {"vcim1", "1111"}, {"vtel", "06-1-111-1111"}, {"vugyi", "Kovács Éva"}});
    // A run needs a file, and this one has no target table. What changes therefore comes from the
    // memory files alone.
    writeOlder(file("SEMMI.DBF"), tableOf({{"x", FieldType::Text, 1}}, {}));
    EXPECT_TRUE(run({"SEMMI.DBF"}));
    // The registry is opened anew so that the saved row is read, not the one in memory. The last
    // check of the test then looks at the open company's copy.
    const Alkalmazo filled = *Registry(data.installation()).companyIn(employer.dir);
    EXPECT_EQ(filled.fnev, "RÉGI KFT.");
    EXPECT_EQ(filled.ado, before.ado);
    EXPECT_EQ(filled.irsz, "1111");
    EXPECT_EQ(filled.telefon, "06-1-111-1111");
    EXPECT_EQ(filled.kapcsolat, "Kovács Éva");
    EXPECT_EQ(data.company().employer().fnev, "RÉGI KFT.");
}

TEST_F(DataImport, AnotherCompanysTablesComeByNameAndTheOwnFolderIsRefused)
{
    TestCompany other;
    const Zantovar person = other.addEmployee("Másik Cég Dolgozója");
    const QTemporaryDir folder;
    // The folder holds one database file, zantovar.db, yet its table is offered for import under
    // the name ZANTOVAR.DBF.
    other.db().copyTo(folder.filePath("zantovar.db"));
    EXPECT_TRUE(importableFiles(folder.path()).contains("ZANTOVAR.DBF"));
    // The second name does not exist in the folder, and the run still succeeds with the first.
    // Validation is switched on, so exactly one report must reach the callback, and its file must
    // exist.
    EXPECT_TRUE(runImport(data.company(), {folder.path(), {"ZANTOVAR.DBF", "NINCS.DBF"}, true, true, true},
                          {user, progress, clock, [this](const QString& report) { reports << report; }}));
    const auto people = db.from<Zantovar>().all();
    ASSERT_EQ(people.size(), 1u);
    EXPECT_EQ(people[0].zan12, person.zan12);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(QFile::exists(validationReportPath(data.installation())));

    const QString own = data.installation().resolve(data.company().folder());
    // Here the run does not start at all, and the result is false. Emptying was asked for, so
    // reading from the own folder would mean clearing the very table that is to be read; the one
    // person must still be there.
    EXPECT_FALSE(runImport(data.company(), {own, {"ZANTOVAR.DBF"}, false, false, true}, {user, progress, clock}));
    EXPECT_EQ(user.lastText(), "A cég saját adatmappájából nem lehet importálni!");
    EXPECT_EQ(db.from<Zantovar>().count(), 1);

    // The content is too short for a dBase header and is no table. It has to end in a message that
    // names the file, and the run still returns true.
    writeFile(file("ZANALK.DBF"), "nem dBase");
    user.takeTexts();
    EXPECT_TRUE(run({"ZANALK.DBF"}));
    EXPECT_TRUE(user.said("ZANALK.DBF nem nyitható !"));
}

} // namespace
} // namespace zan::test
