/*
 * Exports form data to the import file of the form-filling program and checks the result down to
 * its bytes. A test writes a table of field definitions, wraps source rows in RowLists and calls
 * abev_export() through the fixture's run(). The walk over the definitions evaluates their
 * expressions on the current source rows and yields static lines and numbered page lines, which
 * follow a header that counts them. The fixture's desk callbacks stand in for the save dialog, the
 * viewer and the program start, and record what they were asked. Other tests cover the line writer
 * alone, a real start file, failures and an export killed midway.
 */
#include "core/clock.h"
#include "core/code_page.h"
#include "core/error.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "files/dbase.h"
#include "payroll/company/registry.h"
#include "payroll/returns/abev_export.h"
#include "payroll/returns/walked_rows.h"
#include "payroll/rules/expression_functions.h"
#include "support/child_process.h"
#include "support/field_definitions.h"
#include "support/outside_program.h"
#include "support/scripted_prompter.h"
#include "support/test_company.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <thread>

namespace zan::returns {
namespace {

using test::Definition;
using test::writeDefinition;

// Builds a source with the three columns that most definitions here read. Amounts come as text and
// go through Number::parse(), so a half such as 12.5 reaches the rounding as a decimal; the text
// has to be a number, since the result is dereferenced at once.
DataTable records(std::initializer_list<std::tuple<const char*, const char*, const char*>> rows)
{
    DataTable table{
        {{"zan12", FieldType::Text, 40}, {"ber14", FieldType::Number, 12, 2}, {"zan13", FieldType::Text, 20}}};
    for (const auto& [name, amount, town] : rows)
        table.rows.push_back({name, *Number::parse(QString(amount)), town});
    return table;
}

// Drops the final line end before splitting, otherwise the list would close with an empty string
// and counts of lines would be one too high. A file that doesn't end in a line end fails here.
QStringList linesOf(const QString& path)
{
    QString text = decode(readFile(path), CodePage::Cp1250);
    EXPECT_TRUE(text.endsWith("\r\n"));
    text.chop(2);
    return text.split("\r\n");
}

TEST(ExportLines, AreWrittenWithoutTrailingBlanksAcrossPiecesAndLineBreaksAsBlanks)
{
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    QByteArray expected;
    {
        // The writer lives only in this block, so that it is gone, and whatever it held back has
        // had to reach the buffer, before the comparison.
        LineWriter writer(file, CodePage::Cp852);
        // Enough to fill several pieces, and a line longer than a piece.
        for (int i = 0; i < 20'000; ++i) {
            const QString number = QString::number(i);
            writer.line({u"201[", number, u"]=Győr  "});
            expected += "201[" + number.toLatin1() + "]=Gy\x8Br\r\n";
            writer.line({u"1=", u"   ", u""}); // the blanks of a part before an empty one go too
            expected += "1=\r\n";
            writer.line({"301[", number.toLatin1(), "]="}, u"Pécs ");
            // The literal is split after `\x82` because `c` is a hexadecimal digit and would be
            // read as part of the escape.
            expected += "301[" + number.toLatin1()
                        + "]=P\x82"
                          "cs\r\n";
            writer.paddedLine({u"07", number}, 10, '|');
            expected += padRight("07" + number, 10).toLatin1() + "|\r\n";
        }
        writer.line({QString(100'000, u'x') + "  "});
        expected += QByteArray(100'000, 'x') + "\r\n";
        // Twelve characters in a field of ten are written whole: the width pads but never cuts
        // here.
        writer.paddedLine({u"0123456789ab"}, 10, '|');
        expected += "0123456789ab|\r\n";
    }
    EXPECT_EQ(file.data(), expected);

    // A carriage return with its line feed gives one blank, not two, and the tab is kept.
    EXPECT_EQ(withoutLineBreaks(QStringView(u"a\r\nb\rc\nd\u2028e\u2029f\vg\fh\ti").toString()), "a b c d e f g h\ti");
    EXPECT_FALSE(hasLineBreaks(u"Kiss Anna, Ő \u2027\u202a\u2128"));
    EXPECT_TRUE(hasLineBreaks(u"Kiss\u2029"));
    // Each breaking character at every place of texts that fill blocks of four and leave a tail, among characters
    // that come close to one but break nothing.
    const QString near = QStringView(u" \u2027\u202a\u3028\u0120\ua028\u2128\uffff\u0028").toString();
    // The tab and the other control characters count as breaks here, although withoutLineBreaks()
    // leaves a tab alone. A true answer therefore means that a text needs a closer look, not that
    // it will change.
    for (const char16_t breaking : {u'\0', u'\t', u'\n', u'\r', u'\x1f', u'\u2028', u'\u2029'}) {
        // `near` has nine characters, so the sizes run from a tail alone, over exactly one and two
        // blocks of four, to two blocks and a tail of one.
        for (qsizetype size = 1; size <= 9; ++size) {
            EXPECT_FALSE(hasLineBreaks(QStringView(near).left(size))) << size;
            for (qsizetype at = 0; at < size; ++at) {
                // A fresh copy for each place, so that one breaking character at a time has to be
                // found.
                QString text = near.left(size);
                text[at] = QChar(breaking);
                EXPECT_TRUE(hasLineBreaks(text)) << int(breaking) << " at " << at << " of " << size;
            }
        }
    }
}

// Gives each test a company whose form folder is an empty temporary folder, and a desk that
// records requests instead of acting on them. The callbacks read `answer` and `startSucceeds` when
// they are called, so a test can change these between two exports.
class AbevExportTest : public ::testing::Test {
protected:
    AbevExportTest()
    {
        setAbevDir(abev.path());
        // With `answer` left empty the question counts as cancelled.
        desk.askFile = [this](const SaveQuestion& question) {
            questions.push_back(question);
            return answer;
        };
        desk.showFile = [this](const QString& path, CodePage) { shown << path; };
        // Program, arguments and folder go into one flat list: with a single argument, index 0 is
        // the program, 1 the argument and 2 the folder it starts in.
        desk.start = [this](const QString& program, const QStringList& arguments, const QString& folder) {
            started << program << arguments << folder;
            return startSucceeds;
        };
    }

    // employer() is taken as a copy, changed and handed back, so the other data of the employer
    // stay as they were.
    void setAbevDir(const QString& folder)
    {
        Alkalmazo employer = data.company().employer();
        employer.abev_dir = folder;
        data.company().setEmployer(employer);
    }

    // Makes a new scope for each export, after the test has set its definitions and form folder.
    // `id` names the person or batch item exported, `list` the file in which a batch records its
    // exports; both may be left out. The definition table is always that of 25TESZT.
    AbevExport run(const std::vector<const RowList*>& lists, std::optional<QString> id = {},
                   std::optional<QString> list = {})
    {
        const CompanyScope scope(data.company(), clock);
        return abev_export({data.company(), scope, prompter, desk}, "reports\\25TESZT_mezodef", lists, id, list);
    }

    // Group A gives static lines, of which the one for the value 0 is left out. Group B gives a
    // numbered page for a record, and the SKIP on its last row moves the source on once the three
    // fields are read.
    void writeSample()
    {
        writeDefinition(data.installation(), "25TESZT",
                        {{"A", 1, "m.fnev"},
                         {"A", 2, "0"},
                         {"A", 3, "{2025.03.15}"},
                         {"B", 201, "zan12", "T"},
                         {"B", 202, "ber14", "T"},
                         {"B", 203, "zan13", "T SKIP"}});
    }

    test::TestCompany data;
    FixedClock clock{{2025, 4, 2}};
    ScriptedPrompter prompter;
    QTemporaryDir abev;
    ExportDesk desk;
    std::vector<SaveQuestion> questions;
    QString answer;
    QStringList shown;
    QStringList started;
    bool startSucceeds = true;
};

TEST_F(AbevExportTest, WritesTheFormProgramsLinesByteForByte)
{
    writeSample();
    // The middle record has no value and takes no page, so Nagy Béla lands on page 2. Halves are
    // rounded away from zero: 12.5 becomes 13 and -12.5 becomes -13.
    const DataTable source = records({{"Kiss Anna", "12.5", ""}, {"", "0", ""}, {"Nagy Béla", "-12.5", ""}});
    const RowList zantovar("zantovar", source);
    const AbevExport written = run({&zantovar});

    ASSERT_TRUE(written.written);
    EXPECT_EQ(written.path, abev.path() + "/25TESZT.imp");
    // Twelve lines are five of header, two static and five of pages. Page 1 carries its empty 203
    // as well, page 2 leaves it out.
    const QString expected = "$ny_azon=25TESZT\r\n$sorok_száma=12\r\n$d_lapok_száma=1\r\n$d_lap1=B,2\r\n"
                             "$info=25TESZT Import a ZANTOVAR rendszerből\r\n1=Próba Kft.\r\n3=20250315\r\n"
                             "201[1]=Kiss Anna\r\n202[1]=13\r\n203[1]=\r\n201[2]=Nagy Béla\r\n202[2]=-13\r\n";
    EXPECT_EQ(readFile(written.path), encode(expected, CodePage::Cp1250));
    // An outside converter reads the file, because the check above relies on the program's own
    // encode() for the expected bytes.
    EXPECT_EQ(test::outputOf("iconv", {"-f", "CP1250", "-t", "UTF-8", written.path}).replace("\r\n", "\n"),
              QString(expected).replace("\r\n", "\n"));
    EXPECT_EQ(written.lines.size(), 12u);
    EXPECT_EQ(shown, QStringList{written.path}); // no form program: the file is shown
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(written.source, "zantovar");
    EXPECT_EQ(written.sourceAt, 3);
}

TEST_F(AbevExportTest, FormatsEveryKindOfValueAndKeepsEachOnItsLine)
{
    // 0.4 rounds to 0 and, like the empty date, yields no line. Text is trimmed before it is cut:
    // six characters of the untrimmed text would give `hoss`, not `hosszú`. In field 11 the breaks
    // become blanks, so `12=999` can't start a line and pass for field 12.
    writeDefinition(data.installation(), "25ERT",
                    {{"A", 5, "12.6"},
                     {"A", 6, "-12.6"},
                     {"A", 7, "0.4"},
                     {"A", 8, "'  hosszú szöveg  '", "", 6},
                     {"A", 9, ".T."},
                     {"A", 10, "{}"},
                     {"A", 11, "'Kiss' + chr(13) + chr(10) + '12=999' + chr(10) + 'Anna'", "", 40},
                     {"A", 12, "'Szabó Pé' + chr(11) + 'r'", "", 40}});
    const DataTable source = records({{"Kiss Anna", "1", ""}});
    const RowList zantovar("zantovar", source);
    const CompanyScope scope(data.company(), clock);
    const AbevExport written =
        abev_export({data.company(), scope, prompter, desk}, "reports\\25ERT_mezodef", {&zantovar});
    ASSERT_TRUE(written.written);
    // Four header lines without a repeating page.
    EXPECT_EQ(linesOf(written.path), QStringList({"$ny_azon=25ERT", "$sorok_száma=10", "$d_lapok_száma=0",
                                                  "$info=25ERT Import a ZANTOVAR rendszerből", "5=13", "6=-13",
                                                  "8=hosszú", "9=.T.", "11=Kiss 12=999 Anna", "12=Szabó Pé r"}));
}

TEST_F(AbevExportTest, WritesAFileOfManyPagesOfTwoGroupsByteForByte)
{
    // Group B takes a page for each record with a value, group C rewinds the source and does the same; the file puts
    // the static fields first by code, then each page number's lines of both groups.
    writeDefinition(data.installation(), "25TESZT",
                    {{"A", 4, ".T."},
                     {"A", 1, "m.fnev"},
                     {"A", 2, "0"},
                     {"A", 3, "{2025.03.15}"},
                     {"B", 201, "zan12", "T", 12},
                     {"B", 202, "ber14", "T"},
                     {"B", 203, "zan13", "T SKIP"},
                     {"C", 301, "szul", "F TOP"},
                     {"C", 302, "zan13", "T SKIP"}});
    DataTable source{{{"zan12", FieldType::Text, 40},
                      {"ber14", FieldType::Number, 12, 2},
                      {"zan13", FieldType::Text, 20},
                      {"szul", FieldType::Date, 8}}};
    constexpr int records = 240;
    // One expected page line; `page` is kept beside the text because the lines are collected
    // record by record but stand in the file by page number.
    struct Line {
        int page;
        int kod;
        QString text;
    };
    std::vector<Line> expected;
    // The next free page number of groups B and C, so at the end each is one more than the pages
    // used.
    int pages[2] = {1, 1};
    // Restates the page rules apart from the exporter: page 1 lists its fields even when they are
    // empty, later pages only those with a value, and the number moves on only if some field had
    // one. An empty record thus leaves its number to the next record.
    const auto page = [&](int group, std::vector<std::pair<int, QString>> fields) {
        const bool first = pages[group] == 1;
        bool any = false;
        for (const auto& [kod, text] : fields) {
            if (!text.isEmpty() || first)
                expected.push_back(
                    {pages[group], kod, QString::number(kod) + '[' + QString::number(pages[group]) + "]=" + text});
            any = any || !text.isEmpty();
        }
        pages[group] += any;
    };
    for (int i = 0; i < records; ++i) {
        const bool blank = i % 37 == 5; // a record without a value takes no page
        // The line break turns into a blank before the cut to the 12 characters of field 201,
        // which leaves `Ősz Ürmös Gy`.
        const QString name = blank         ? QString()
                             : i % 11 == 3 ? "Ősz\nÜrmös Győző Ferencné"
                                           : "Név " + QString::number(i);
        // Record 41 gives 25 / 10 = 2.5 and is shown as 3, record 39 gives -2.5 and is shown as
        // -3.
        const Number amount = blank || i % 5 == 0 ? Number() : Number(i * 25 - 1'000) / 10; // halves away from 0
        const QString town = blank || i % 3 == 0 ? QString() : i % 2 ? "Pécs  " : "Tótkomlós";
        // The date doesn't depend on `blank`: record 42 takes no page in group B but one in group
        // C, so the two groups number their pages differently.
        const Date born = i % 4 == 1 ? Date() : Date(1960 + i % 40, 1 + i % 12, 1 + i % 28);
        source.rows.push_back({name, amount, town, born});
        const QString shownAmount = amount.isZero() ? QString() : round(amount).toString();
        page(0, {{201, QString(name).replace('\n', ' ').left(12)}, {202, shownAmount}, {203, town.trimmed()}});
        page(1, {{301, born.toDigits()}, {302, town.trimmed()}});
    }
    // Sorting by page alone needs a stable sort, which keeps the order of adding within a page
    // number. That puts B before C here, as C passes over more records (5, 9, 21, 33) than B (5,
    // 42) and so never runs ahead of it.
    std::ranges::stable_sort(expected, {}, &Line::page);
    // The 9 stands for six header lines, two of them for the repeating groups, and three static
    // ones; field 2 is 0 and has no line. The static lines come by code although field 4 is
    // defined first.
    QString text = "$ny_azon=25TESZT\r\n$sorok_száma=" + QString::number(9 + expected.size())
                   + "\r\n$d_lapok_száma=2\r\n$d_lap1=B," + QString::number(pages[0] - 1) + "\r\n$d_lap2=C,"
                   + QString::number(pages[1] - 1)
                   + "\r\n$info=25TESZT Import a ZANTOVAR rendszerből\r\n1=Próba Kft.\r\n3=20250315\r\n4=.T.\r\n";
    for (const Line& line : expected)
        text += line.text + "\r\n";

    const RowList zantovar("zantovar", source);
    const AbevExport written = run({&zantovar});
    ASSERT_TRUE(written.written);
    EXPECT_EQ(decode(readFile(written.path), CodePage::Cp1250), text);
    EXPECT_EQ(readFile(written.path), encode(text, CodePage::Cp1250));
    QStringList cursor; // what the line cursor holds is the file
    for (std::size_t i = 0; i < written.lines.size(); ++i)
        cursor << written.lines.txt(i);
    EXPECT_EQ(cursor.join("\r\n") + "\r\n", text);
    EXPECT_EQ(written.lines.d_lap(8), "");  // 4=.T.
    EXPECT_EQ(written.lines.d_lap(9), "B"); // 201[1]=
    EXPECT_EQ(written.lines.dlap(9), 1);
    EXPECT_LT(pages[0], records); // blank records took no page
}

// One set of definitions and source rows with the lines it has to give. The initializer lists only
// refer to their elements, which live as long as the array of cases, so a case must not be kept
// beyond it.
struct WalkCase {
    const char* what;
    std::initializer_list<Definition> rows;
    std::initializer_list<std::tuple<const char*, const char*, const char*>> source;
    QStringList fields; ///< The lines after the header.
    const char* pages;  ///< The `$d_lap` lines.
};

TEST_F(AbevExportTest, WalksRepeatingPagesAsTheFlagsSay)
{
    // The cases differ in the flags that end or follow a repeating group. SKIP moves the source
    // on, and without it a group would see the same record again, so it is written once. In the
    // first case the empty town of A still gives `202[1]=`, being on page 1, whereas that of C
    // gives no `202[3]`. A row without a flag, such as 301 in the third case, becomes a static
    // line and therefore stands before the pages.
    const WalkCase cases[] = {
        {"a group at the end repeats while the source has rows, page 1 with every field",
         {{"B", 201, "zan12", "T"}, {"B", 202, "zan13", "T SKIP"}},
         {{"A", "0", ""}, {"B", "0", "Pécs"}, {"C", "0", ""}},
         {"201[1]=A", "202[1]=", "201[2]=B", "202[2]=Pécs", "201[3]=C"},
         "$d_lap1=B,3"},
        {"a group that moves no list on is written once",
         {{"B", 201, "zan12", "T"}},
         {{"A", "0", ""}, {"B", "0", ""}},
         {"201[1]=A"},
         "$d_lap1=B,1"},
        {"a group followed by a row without F is written once",
         {{"B", 201, "zan12", "T SKIP"}, {"C", 301, "'vége'"}},
         {{"A", "0", ""}, {"B", "0", ""}},
         {"301=vége", "201[1]=A"},
         "$d_lap1=B,1"},
        {"with F it repeats, and without TOP the rows after it are not reached",
         {{"B", 201, "zan12", "T SKIP"}, {"C", 301, "'vége'", "F"}},
         {{"A", "0", ""}, {"B", "0", ""}},
         {"201[1]=A", "201[2]=B"},
         "$d_lap1=B,2"},
        {"with F and TOP the source is rewound for the rows after it, which TOP makes a repeating page",
         {{"B", 201, "zan12", "T SKIP"}, {"C", 301, "zan12", "F TOP SKIP"}},
         {{"A", "0", ""}, {"B", "0", ""}},
         {"201[1]=A", "301[1]=A", "201[2]=B", "301[2]=B"},
         "$d_lap2=C,2"},
        {"the row counter and the page number are seen by the expressions",
         {{"B", 201, "lcDinsor + '/' + str(lnDinlap, 1)", "T"}, {"B", 202, "zan12", "T SKIP"}},
         {{"A", "0", ""}, {"B", "0", ""}},
         {"201[1]=1/1", "202[1]=A", "201[2]=2/2", "202[2]=B"},
         "$d_lap1=B,2"},
    };
    for (const WalkCase& c : cases) {
        // Puts the description of the case into any failure message, as the checks are the same
        // for the whole table.
        SCOPED_TRACE(c.what);
        writeDefinition(data.installation(), "25TESZT", c.rows);
        const DataTable source = records(c.source);
        const RowList zantovar("zantovar", source);
        const AbevExport written = run({&zantovar});
        ASSERT_TRUE(written.written);
        const QStringList lines = linesOf(written.path);
        // Compares from the end, because the length of the header varies with the number of
        // repeating groups.
        EXPECT_EQ(lines.mid(lines.size() - c.fields.size()), c.fields);
        EXPECT_TRUE(lines.contains(c.pages)) << lines.join(' ').toStdString();
        // The count includes the header and the counting line itself: five header lines and five
        // fields make 10 in the first case.
        EXPECT_EQ(lines[1], "$sorok_száma=" + QString::number(lines.size()));
    }
}

TEST_F(AbevExportTest, GivesAPageToEachChildRowAndSwitchesSources)
{
    // The flag of 302 names the list it moves on, so the pages follow the children while the
    // person stays put. Row 400 switches the source to `masik` and leaves no line of its own.
    writeDefinition(data.installation(), "25TESZT",
                    {{"A", 1, "zan12"},
                     {"C", 301, "gyer.nev", "T"},
                     {"C", 302, "gyer.szul", "TSKIP gyer"},
                     {"D", 400, "lnDinsor", " masik"},
                     {"E", 401, "masik.nev"}});
    DataTable person{{{"zan11", FieldType::Text, 11}, {"zan12", FieldType::Text, 40}}, {{"8001", "Kiss Anna"}}};
    DataTable children{{{"apa", FieldType::Text, 11}, {"nev", FieldType::Text, 40}, {"szul", FieldType::Date, 8}},
                       {{"7000", "Más Gyerek", Date(2019, 1, 1)},
                        {"8001", "Kiss Ábel", Date(2020, 5, 6)},
                        {"8001", "Kiss Bea", Date(2022, 7, 8)}}};
    DataTable other{{{"nev", FieldType::Text, 40}}, {{"Másik forrás"}}};
    const RowList zantovar("zantovar", person);
    RowList gyer("gyer", children);
    // Ties a child's `apa` to the person's `zan11`: the row with 7000 belongs to nobody exported
    // here and gets no page, so Kiss Ábel is page 1.
    gyer.relatedTo("zantovar", "zan11", "apa");
    const RowList masik("masik", other);
    const AbevExport written = run({&zantovar, &gyer, &masik});
    ASSERT_TRUE(written.written);
    // Skips five header lines. Field 401 comes before the children's pages although it is defined
    // after them, as it is static.
    EXPECT_EQ(linesOf(written.path).mid(5), QStringList({"1=Kiss Anna", "401=Másik forrás", "301[1]=Kiss Ábel",
                                                         "302[1]=20200506", "301[2]=Kiss Bea", "302[2]=20220708"}));
    EXPECT_EQ(written.source, "masik");
}

TEST_F(AbevExportTest, ShowsAContractorToTheEmployeesExpressionsAndNamesHisBatch)
{
    // The contractor's table has neither `zan11` nor `zan12`; the expressions reach `alk11` and
    // `alk12` under those names, and `zan22` reads as 2 without any such column.
    writeDefinition(data.installation(), "25TESZT", {{"A", 1, "zan12 + '/' + zan11"}, {"A", 2, "str(zan22, 1)"}});
    DataTable contractors{{{"alk11", FieldType::Text, 11}, {"alk12", FieldType::Text, 40}},
                          {{"9001", "Megbízott Miklós"}}};
    const RowList zanalk("zanalk", contractors);
    const AbevExport written = run({&zanalk}, QString("9001"));
    ASSERT_TRUE(written.written);
    EXPECT_EQ(linesOf(written.path).mid(3),
              QStringList({"$info=25TESZT Megbízott Miklós", "1=Megbízott Miklós/9001", "2=2"}));
    EXPECT_EQ(written.path, abev.path() + "/9001.imp"); // no start file: the id names it
}

TEST_F(AbevExportTest, StartsTheFormProgramWithOneArgumentThatNoCharacterCanTurnIntoACommand)
{
    // A real start file that writes down what it was given.
    const QString hostile = abev.path() + "/ABEV mappa \"&;$(touch pwned)";
    makeFolder(hostile);
    const QString record = abev.path() + "/record.txt";
    const QString stub = hostile + "/abevjava_start";
    // Writes the number of arguments, the working folder and the arguments on separate lines, so a
    // path split at a blank would show as a count above 1.
    writeFile(stub, QString("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$PWD\" \"$@\" > '" + record + "'\n").toUtf8());
    QFile::setPermissions(stub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setAbevDir(hostile);
    // Takes away the recording callback, so that the start file is really run.
    desk.start = {};
    writeSample();
    DataTable person{{{"zan11", FieldType::Text, 11},
                      {"zan12", FieldType::Text, 40},
                      {"ber14", FieldType::Number, 12},
                      {"zan13", FieldType::Text, 20}},
                     {{"8001", "Kiss \"Anna\" & $(rm -rf x); /..\\", 1, "Győr"}}};
    const RowList zantovar("zantovar", person);
    const AbevExport written = run({&zantovar}, QString("8001"));
    ASSERT_TRUE(written.written);

    // In the file name the blanks and quotes of the person's name turn into underscores and none
    // of its slashes or dots survive, so it can't lead into another folder; `&`, `$` and the
    // brackets stay. The `$info` line keeps the name as it is.
    const QString company = QFileInfo(data.company().folder()).fileName();
    EXPECT_EQ(written.path, hostile + '/' + company + "/25TESZT_Kiss__Anna__&_$(rm_-rf_x);____8001.imp");
    EXPECT_TRUE(QFileInfo(written.path).isFile());
    EXPECT_TRUE(linesOf(written.path).contains("$info=25TESZT Kiss \"Anna\" & $(rm -rf x); /..\\"));
    EXPECT_TRUE(prompter.said(written.path + " import ABEV-be..."));
    // The export doesn't wait for the started program. The first loop allows it ten seconds to
    // create the record, the second one more second to finish the three lines, since the file
    // exists before its content does.
    for (int i = 0; i < 500 && !QFileInfo(record).isFile(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (int i = 0; i < 50 && readFile(record).count('\n') < 3; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(QString::fromUtf8(readFile(record)), "1\n" + hostile + "\ncmd:file.import " + written.path + "\n");
    EXPECT_FALSE(QFileInfo::exists(hostile + "/pwned"));
    EXPECT_FALSE(QFileInfo::exists(data.installation().folder() + "/abevjava.bat"));
}

TEST_F(AbevExportTest, HandsOverToTheOlderProgramOrSaysThatNoneStarted)
{
    writeSample();
    const DataTable source = records({{"Kiss Anna", "1", ""}});
    const RowList zantovar("zantovar", source);

    // The older program is chosen when its executable and a `bev` file for the form are both
    // there. It gets the bare file name, which it finds through the folder it is started in.
    writeFile(abev.path() + "/ABEV.EXE", "");
    makeFolder(abev.path() + "/bev");
    writeFile(abev.path() + "/bev/25TESZT.bev", "");
    AbevExport written = run({&zantovar});
    ASSERT_TRUE(written.written);
    EXPECT_EQ(started, QStringList({abev.path() + "/ABEV.EXE", "-i25TESZT.imp", abev.path()}));
    EXPECT_TRUE(shown.isEmpty());

    started.clear();
    startSucceeds = false;
    // A failed start doesn't undo the export: the file stands, and the message tells where.
    written = run({&zantovar});
    EXPECT_TRUE(written.written);
    EXPECT_TRUE(prompter.said("nem indítható, az import állomány: " + written.path));

    // A form of the household employers is never taken by the newer program's start file.
    QFile::remove(abev.path() + "/bev/25TESZT.bev");
    writeFile(abev.path() + "/abevjava_start.bat", "");
    writeDefinition(data.installation(), "25T08M", {{"A", 1, "'x'"}});
    started.clear();
    shown.clear();
    // run() is bound to the 25TESZT table, so this form needs a call of its own. `startSucceeds`
    // is still false, but an attempt would be recorded before it fails, so an empty `started`
    // proves that there was none.
    const CompanyScope scope(data.company(), clock);
    written = abev_export({data.company(), scope, prompter, desk}, "reports\\25T08M_mezodef", {&zantovar});
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(shown, QStringList{written.path});
}

TEST_F(AbevExportTest, GoesIntoTheImportFolderAndEntersABatchInItsList)
{
    writeSample();
    makeFolder(abev.path() + "/Import");
    writeFile(abev.path() + "/abevjava_start.bat", "");
    const DataTable source = records({{"Kiss Anna", "1", ""}});
    const RowList zantovar("zantovar", source);
    const QString list = abev.path() + "/lista/koteg.txt";
    makeFolder(abev.path() + "/lista");
    // In a batch the files go beside the list and not into the Import folder. Their names come
    // from the ids: the blank is dropped, giving 12345, and the slash becomes an underscore,
    // giving 6_7.
    for (const char* id : {"123 45", "6/7"}) {
        const AbevExport written = run({&zantovar}, QString(id), list);
        ASSERT_TRUE(written.written);
    }
    EXPECT_EQ(decode(readFile(list), CodePage::Cp1250),
              abev.path() + "/lista/12345.imp\r\n" + abev.path() + "/lista/6_7.imp\r\n");
    // A batch starts no program although the start file is there; the ordinary export below does
    // start it, from the folder above Import.
    EXPECT_TRUE(started.isEmpty());

    const AbevExport ordinary = run({&zantovar});
    EXPECT_EQ(ordinary.path, abev.path() + "/Import/25TESZT.imp");
    EXPECT_EQ(started.value(1), "cmd:file.import " + ordinary.path);
    EXPECT_EQ(started.value(2), abev.path());

    // Only a last folder named import is taken off, in any case of letters and with either kind of
    // slash; a longer name or an import folder further up stays.
    EXPECT_EQ(withoutImportFolder("/a/b/import/"), "/a/b");
    EXPECT_EQ(withoutImportFolder("C:\\ABEV\\IMPORT"), "C:/ABEV");
    EXPECT_EQ(withoutImportFolder("/a/importok"), "/a/importok");
    EXPECT_EQ(withoutImportFolder("/a/import/b"), "/a/import/b");
}

TEST_F(AbevExportTest, AsksForTheFileWithoutAFolderAndRemembersTheFolderChosen)
{
    writeSample();
    setAbevDir("");
    const DataTable source = records({{"Kiss Anna", "1", ""}});
    const RowList zantovar("zantovar", source);

    EXPECT_FALSE(run({&zantovar}).written); // cancelled
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].caption, "Export file:");
    EXPECT_EQ(questions[0].defaultName, "25TESZT.imp");
    EXPECT_EQ(questions[0].type, "IMP");
    EXPECT_TRUE(data.company().employer().abev_dir.isEmpty());

    // The file is chosen inside an import folder, but the folder remembered is the one above it,
    // where the start file lies.
    const QString chosen = abev.path() + "/import";
    makeFolder(chosen);
    writeFile(abev.path() + "/abevjava_start.bat", "");
    answer = chosen + "/sajat.imp";
    ASSERT_TRUE(run({&zantovar}).written);
    EXPECT_TRUE(QFileInfo(answer).isFile());
    EXPECT_EQ(data.company().installation().resolve(data.company().employer().abev_dir), abev.path());
    // Reads the setting through a new Registry, so it has to be stored and not just held by the
    // open company; the stored form ends in a backslash.
    EXPECT_EQ(Registry(data.installation()).mainCompany(2025)->abev_dir, abev.path() + '\\');

    questions.clear();
    // The next export finds the import folder again from the remembered one and goes back to the
    // form's own file name, not the `sajat.imp` chosen before.
    EXPECT_EQ(run({&zantovar}).path, chosen + "/25TESZT.imp");
    EXPECT_TRUE(questions.empty());
}

TEST_F(AbevExportTest, FailsWithoutTouchingAnEarlierFile)
{
    const DataTable source = records({{"Kiss Anna", "1", ""}});
    const RowList zantovar("zantovar", source);
    EXPECT_FALSE(run({&zantovar}).written);
    EXPECT_EQ(prompter.lastText(), "A meződefiníciós állomány (reports/25TESZT_mezodef) hiányzik vagy fejlesztés "
                                   "alatt,\nexport állomány nem készíthető !");

    // This content has to survive each of the failures that follow, up to the place where the file
    // is removed.
    writeFile(abev.path() + "/25TESZT.imp", "régi");
    writeDefinition(data.installation(), "25TESZT", {{"A", 1, "m.fnev"}, {"B", 202, "ber14 / 0", "T"}});
    // The message itself is checked, since it has to lead to the faulty definition by table, page
    // and code; EXPECT_THROW would only show that something failed.
    try {
        run({&zantovar});
        ADD_FAILURE() << "A failing expression stops the export.";
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().contains("25TESZT_mezodef")) << error.what();
        EXPECT_TRUE(error.message().contains("lap B, kód 202")) << error.what();
    }
    // Here the expression can't even be parsed, while the one above fails when it is evaluated.
    writeDefinition(data.installation(), "25TESZT", {{"A", 1, "m.fnev +"}});
    EXPECT_THROW(run({&zantovar}), Error);
    EXPECT_EQ(readFile(abev.path() + "/25TESZT.imp"), "régi");

    // A table without a row, or one whose header counts none, makes no file either.
    const QString empty = "A meződefiníciós állomány (reports/25TESZT_mezodef) üres,\nexport állomány nem készíthető !";
    writeDefinition(data.installation(), "25TESZT", {});
    EXPECT_FALSE(run({&zantovar}).written);
    EXPECT_EQ(prompter.lastText(), empty);
    writeDefinition(data.installation(), "25TESZT", {{"A", 1, "m.fnev"}});
    const QString table = data.installation().folder() + "/reports/25TESZT_mezodef.dbf";
    QByteArray bytes = readFile(table);
    // Bytes 4 to 7 of a dBase header hold the number of records, lowest byte first. Zeroing them
    // makes the table count none although its one row is still there.
    bytes.replace(4, 4, QByteArray(4, '\0'));
    writeFile(table, bytes);
    // Clears the texts said so far; the message expected is the same as before, and an old one
    // would otherwise satisfy the check.
    prompter.takeTexts();
    EXPECT_FALSE(run({&zantovar}).written);
    EXPECT_EQ(prompter.lastText(), empty);
    EXPECT_EQ(readFile(abev.path() + "/25TESZT.imp"), "régi");
    // One that counts fewer rows than it holds would make part of the form: it is refused, naming the table.
    writeDefinition(data.installation(), "25TESZT", {{"A", 1, "m.fnev"}, {"A", 2, "m.fnev"}});
    bytes = readFile(table);
    // The length is given because the array would otherwise end at the first zero byte and put one
    // byte in the place of four.
    bytes.replace(4, 4, QByteArray("\x01\0\0\0", 4));
    writeFile(table, bytes);
    try {
        run({&zantovar});
        ADD_FAILURE() << "A table that counts fewer rows than it holds is refused.";
    } catch (const Error& error) {
        EXPECT_TRUE(error.message().contains("25TESZT_mezodef.dbf) sérült: a fejléce szerint 1 rekordja van, de 2 "
                                             "rekord áll benne."))
            << error.what();
    }
    EXPECT_EQ(readFile(abev.path() + "/25TESZT.imp"), "régi");

    // A folder in the place of the file: it cannot be written, and nothing is remembered.
    QFile::remove(abev.path() + "/25TESZT.imp");
    makeFolder(abev.path() + "/25TESZT.imp");
    writeDefinition(data.installation(), "25TESZT", {{"A", 1, "m.fnev"}});
    EXPECT_FALSE(run({&zantovar}).written);
    EXPECT_EQ(prompter.lastText(), abev.path() + "/25TESZT.imp file nem nyitható !");
}

TEST_F(AbevExportTest, AKilledExportLeavesTheEarlierFileWholeOrAWholeNewOne)
{
    writeSample();
    // Thirty thousand records with three fields each make some 90 000 lines, so that the export
    // lasts long enough to be caught at work. records() takes only a written-out list, hence the
    // rows are added by hand.
    std::vector<std::tuple<const char*, const char*, const char*>> many(30'000, {"Kiss Anna", "12", "Pécs"});
    DataTable source{
        {{"zan12", FieldType::Text, 40}, {"ber14", FieldType::Number, 12}, {"zan13", FieldType::Text, 20}}};
    for (const auto& [name, amount, town] : many)
        source.rows.push_back({name, *Number::parse(QString(amount)), town});
    const RowList zantovar("zantovar", source);
    const CompanyScope scope(data.company(), clock);
    const QString path = abev.path() + "/25TESZT.imp";
    // The delays aim at different moments of the export. Which one is hit depends on the speed of
    // the machine, so either outcome is accepted after each.
    for (const int microseconds : {2'000, 20'000, 80'000, 200'000}) {
        writeFile(path, "régi");
        test::killAfter(std::chrono::microseconds(microseconds), [&] {
            abev_export({data.company(), scope, prompter, desk}, "reports\\25TESZT_mezodef", {&zantovar});
        });
        const QByteArray content = readFile(path);
        if (content == "régi")
            continue;
        const QStringList lines = linesOf(path);
        // A file cut short would hold fewer lines than its header says, or lack the last line end
        // that linesOf() checks, so a match shows that the new file is complete.
        EXPECT_EQ(lines[1], "$sorok_száma=" + QString::number(lines.size())) << microseconds;
    }
}

} // namespace
} // namespace zan::returns
