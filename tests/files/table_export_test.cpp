/*
 * Exports a small table in spreadsheet, dBASE and text formats and checks the files by reading
 * them back. Spreadsheets go through xlrd or Gnumeric's ssconvert and dBASE files through dbfread,
 * while text files are decoded and compared whole. GoogleTest builds a new fixture for each test,
 * so a test may change the table freely. write() saves it in a temporary folder and returns the
 * path that the readers take.
 */
#include "files/table_export.h"

#include "core/safe_file.h"
#include "support/outside_program.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zan {
namespace {

class TableExport : public testing::Test {
protected:
    // The name has a dot but no file extension, so the export must append its own: the path ends
    // in .03.xls and .03 is not replaced.
    QString write(ExportType type, CodePage page = CodePage::Cp1250)
    {
        return writeExport(table, {folder.filePath("bér;2025.03"), type, page});
    }

    QTemporaryDir folder;
    // The second row holds a zero, an empty date, false and an empty text, to try the types
    // without content too. -1234.567 has one decimal more than its field and must come back as
    // -1234.57.
    DataTable table{{{"nev", FieldType::Text, 14},
                     {"osszeg", FieldType::Number, 10, 2},
                     {"datum", FieldType::Date, 8},
                     {"kesz", FieldType::Logical, 1},
                     {"taj", FieldType::Text, 4}},
                    {{"Szűcs; Győző", -1234.567_n, Date(2025, 3, 1), true, "0123"}, {"Éva", 0, Date(), false, ""}}};
};

/// The cells as Gnumeric understands them, one row a line; a date is its serial number.
QString readByGnumeric(const QString& path, const QString& importer)
{
    const QString converted = path + ".gnumeric";
    test::outputOf("ssconvert", {"-I", importer, "-T", "Gnumeric_XmlIO:sax:0", path, converted});
    // Cells without text are skipped, so the second row, with its empty date and text, shrinks to
    // three parts. %.10g turns 45717.0 into 45717.
    return test::runPython(R"(
import sys, xml.etree.ElementTree as xml
rows = {}
for cell in xml.parse(sys.argv[1]).iterfind('.//{*}Cell'):
    if cell.text:
        number = cell.get('ValueType') in ('30', '40')
        rows.setdefault(cell.get('Row'), []).append('%.10g' % float(cell.text) if number else cell.text)
print('\n'.join('|'.join(row) for row in rows.values()), end='')
)",
                           {converted});
}

TEST_F(TableExport, ExcelFilesKeepTypesAndAccents)
{
    for (const ExportType type : {ExportType::Excel5, ExportType::Excel2}) {
        for (const CodePage page : {CodePage::Cp1250, CodePage::Cp852}) {
            const QString path = write(type, page);
            EXPECT_EQ(path, folder.filePath("bér;2025.03.xls"));
            // The heading cells come first; [4:] drops four of the five and keeps 'taj', which
            // shows that the heading row was written.
            const QString read = test::runPython(R"(
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True, logfile=sys.stderr)
print(book.biff_version, *[cell for row in book.sheet_by_index(0).get_rows() for cell in row][4:], end='')
)",
                                                 {path});
            // With formatting_info xlrd prints a format index after the cells; it is cut out, as
            // only types and values are compared.
            EXPECT_EQ(read.simplified().remove(QRegularExpression(R"( \(XF:\d+\))")),
                      QString(type == ExportType::Excel5 ? "50" : "21")
                          + " text:'taj' text:'Szűcs; Győző' number:-1234.57 xldate:45717.0 bool:1 text:'0123'"
                            " text:'Éva' number:0.0 empty:'' bool:0 empty:''");
        }
    }
    EXPECT_EQ(readByGnumeric(write(ExportType::Excel5), "Gnumeric_Excel:excel"),
              "nev|osszeg|datum|kesz|taj\nSzűcs; Győző|-1234.57|45717|TRUE|0123\nÉva|0|FALSE");
}

TEST_F(TableExport, AFullWorkbookIsReadToItsLastCellAndOneRowMoreIsRefused)
{
    // Over 7 MB, where the container needs a second level of index.
    table = {{{"a", FieldType::Text, 255}, {"b", FieldType::Text, 255}}};
    // With the heading line these make the 16,384 rows that xlrd must report.
    table.rows.assign(16'383, {QString(255, u'a'), QString(255, u'b')});
    const QString path = write(ExportType::Excel5);
    const QString script = "import sys, xlrd\nsheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                           "print(sheet.nrows, sheet.cell_value(-1, -1) == 'b' * 255)";
    EXPECT_EQ(test::runPython(script, {path}), "16384 True\n");

    // Kept to show that the refused export leaves the file already there unchanged, byte for byte.
    const QByteArray earlier = readFile(path);
    table.addRow();
    EXPECT_THROW(write(ExportType::Excel5), Error);
    EXPECT_TRUE(readFile(path) == earlier);
}

TEST_F(TableExport, WhatAFormatCannotHoldIsRefused)
{
    // A set result is the objection; an empty one means that the table fits.
    EXPECT_TRUE(checkExport(table, ExportType::Multiplan));

    table.rows[0][0] = QString(240, u'x');
    EXPECT_TRUE(checkExport(table, ExportType::Lotus2).value().text.contains("nev"));
    EXPECT_THROW(write(ExportType::FixedWidthText), Error);

    table.rows.assign(2'048, table.rows[1]);
    // The heading line makes it 2,049 lines, too many for Lotus1A but accepted for Lotus2.
    EXPECT_TRUE(checkExport(table, ExportType::Lotus1A));
    EXPECT_FALSE(checkExport(table, ExportType::Lotus2));
}

TEST_F(TableExport, TheOldSpreadsheetFormatsAreReadBack)
{
    // The reader guesses the code page of these, so only letters that its guess shares are tried. In a DIF file it
    // also takes a text for what it looks like.
    table.rows[0][0] = "Kör; Júlia";
    // The expected rows differ by format: Lotus, Symphony and DIF files give logicals back as 1
    // and 0, and from DIF the text 0123 returns as 123.
    const struct {
        ExportType type;
        CodePage page;
        const char* importer;
        const char* rows;
    } cases[] = {
        {ExportType::Excel2, CodePage::Cp1250, "Gnumeric_Excel:excel",
         "Kör; Júlia|-1234.57|45717|TRUE|0123\nÉva|0|FALSE"},
        {ExportType::Lotus2, CodePage::Cp852, "Gnumeric_lotus:lotus", "Kör; Júlia|-1234.57|45717|1|0123\nÉva|0|0"},
        {ExportType::Lotus1A, CodePage::Cp852, "Gnumeric_lotus:lotus", "Kör; Júlia|-1234.57|45717|1|0123\nÉva|0|0"},
        {ExportType::Symphony110, CodePage::Cp852, "Gnumeric_lotus:lotus", "Kör; Júlia|-1234.57|45717|1|0123\nÉva|0|0"},
        {ExportType::Symphony101, CodePage::Cp852, "Gnumeric_lotus:lotus", "Kör; Júlia|-1234.57|45717|1|0123\nÉva|0|0"},
        {ExportType::Sylk, CodePage::Cp1250, "Gnumeric_sylk:sylk", "Kör; Júlia|-1234.57|45717|TRUE|0123\nÉva|0|FALSE"},
        {ExportType::Dif, CodePage::Cp1250, "Gnumeric_dif:dif", "Kör; Júlia|-1234.57|45717|1|123\nÉva|0|0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readByGnumeric(write(c.type, c.page), c.importer), QString("nev|osszeg|datum|kesz|taj\n") + c.rows)
            << formatOf(c.type).word.toStdString();
    }
}

TEST_F(TableExport, DbaseFilesAreReadBack)
{
    // For a memo field dbfread looks up the text in a second file beside the table and raises an
    // error if that is missing.
    table.fields[0].type = FieldType::Memo;
    for (const ExportType type : {ExportType::DbaseThreePlus, ExportType::DbaseTwoX}) {
        const QString script = "import sys, dbfread\nprint(*next(iter(dbfread.DBF(sys.argv[1]))).values(), sep='|')";
        EXPECT_EQ(test::runPython(script, {write(type, CodePage::Cp852)}),
                  "Szűcs; Győző|-1234.57|2025-03-01|True|0123\n");
    }
}

TEST_F(TableExport, TextFilesHaveOneLineForEachRow)
{
    table.rows[1][0] = "\"Éva\"\r\nKft";
    // The widths 14, 10, 8, 1 and 4 make lines of 37 characters: texts are padded on the right,
    // numbers on the left, and an empty date is eight blanks. The line break inside the text
    // becomes one space, or the row would take two lines.
    EXPECT_EQ(decode(readFile(write(ExportType::FixedWidthText, CodePage::Cp852)), CodePage::Cp852),
              "Szűcs; Győző    -1234.5720250301T0123\r\n"
              "\"Éva\" Kft           0.00        F    \r\n");
    // Quotes inside a text are doubled. An empty date leaves nothing between its commas, while an
    // empty text keeps its quotes.
    EXPECT_EQ(decode(readFile(write(ExportType::DelimitedText)), CodePage::Cp1250),
              "\"Szűcs; Győző\",-1234.57,20250301,T,\"0123\"\r\n"
              "\"\"\"Éva\"\" Kft\",0.00,,F,\"\"\r\n");
}

} // namespace
} // namespace zan
