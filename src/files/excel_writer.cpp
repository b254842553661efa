/*
 * Writes one sheet as a stream of numbered records, either in the flat form of Excel 2 or in that
 * of Excel 5, whose stream is then wrapped in a compound file. Both share one list of cell styles:
 * styleOf() picks the index for a cell and numberFormatOf() gives the number format of the same
 * index, so the lists have to be written in index order. Excel 5 puts a workbook part before the
 * sheet and shifts the indexes past the ones it reserves. Cells follow row by row, and a null cell
 * leaves no record.
 */
#include "files/binary_writer.h"
#include "files/compound_file.h"
#include "files/sheet_formats.h"

#include <algorithm>

namespace zan {
namespace {

using Body = BinaryWriter;

enum Record {
    // Both generations
    End = 0x000a,
    Font = 0x0031,
    CharacterSet = 0x0042,
    // Excel 2
    Dimensions2 = 0x0000,
    Number2 = 0x0003,
    Label2 = 0x0004,
    Logical2 = 0x0005,
    Begin2 = 0x0009,
    Format2 = 0x001e,
    ColumnWidth2 = 0x0024,
    CellStyle2 = 0x0043,
    // Excel 5
    WorkbookWindow5 = 0x003d,
    ColumnInfo5 = 0x007d,
    SheetEntry5 = 0x0085,
    CellStyle5 = 0x00e0,
    Dimensions5 = 0x0200,
    Number5 = 0x0203,
    Label5 = 0x0204,
    Logical5 = 0x0205,
    SheetWindow5 = 0x023e,
    NamedStyle5 = 0x0293,
    Format5 = 0x041e,
    Begin5 = 0x0809,
};

constexpr int workbookPart = 0x0005;
constexpr int worksheetPart = 0x0010;
// Font heights are counted in twentieths of a point.
constexpr int tenPoints = 200;
// Column widths are counted in 256ths of a character.
constexpr int widthUnitsPerCharacter = 256;

// Every file has the same few cell styles, each with a number format of its own.
constexpr int generalStyle = 0;
constexpr int dateStyle = 1;
constexpr int wholeNumberStyle = 2; // followed by one for each count of decimals
constexpr int mostDecimals = 15;
// General, date and the sixteen number styles for 0 to 15 decimals: 18.
constexpr int styleCount = wholeNumberStyle + mostDecimals + 1;

// A number with 2 decimals gets style 4, whose format is 0.00. Past 15 decimals the format stops
// growing, but the number itself is not rounded here.
int styleOf(const Value& cell, int decimals)
{
    if (cell.isNumber())
        return wholeNumberStyle + std::min(decimals, mostDecimals);
    return cell.isDate() ? dateStyle : generalStyle;
}

QByteArray numberFormatOf(int style)
{
    if (style == generalStyle)
        return "General";
    // The backslashes make the points literal characters of the date.
    if (style == dateStyle)
        return R"(yyyy\.mm\.dd)";
    return style == wholeNumberStyle ? "0" : "0." + QByteArray(style - wholeNumberStyle, '0');
}

// One byte of length and then the text: "Arial" becomes a 5 and its five letters.
QByteArray counted(const QByteArray& text)
{
    return static_cast<char>(text.size()) + text;
}

void writeCell2(BinaryWriter& file, const Sheet& sheet, int row, int column, CodePage page)
{
    const Value cell = sheet.cell(row, column);
    const int style = styleOf(cell, sheet.decimals(column));
    Body body;
    // One index serves for both the style and its number format because excel2Worksheet() writes
    // the two lists in the same order.
    body.u16(row).u16(column).u8(style).u8(style).u8(0); // the style, its number format, no alignment
    // The zero after a logical value says that it is not an error code. Dates go out as plain
    // numbers, and only their style makes them show as dates.
    if (cell.isText())
        file.record(Label2, body.bytes(counted(encode(cell.text(), page))));
    else if (cell.isLogical())
        file.record(Logical2, body.u8(cell.logical()).u8(0));
    else if (!cell.isNull())
        file.record(Number2, body.f64(Sheet::numericValue(cell).toDouble()));
}

// Excel 5 keeps the first styles and formats for itself.
constexpr int firstOwnStyle = 15;
// Added to the style's index: the date format is 165 and the one with two decimals 168.
constexpr int firstOwnFormat = 164;

Body begin5(int part)
{
    return Body().u16(0x0500).u16(part).u16(0x096c).u16(1993); // the version, and the build that readers know
}

Body font5(CodePage page)
{
    constexpr int automaticColour = 0x7fff;
    constexpr int normalWeight = 400;
    constexpr int easternEuropean = 238;
    constexpr int systemDefault = 1;
    // Some readers go by the font's character set where it names one, and not by the code page.
    const int characterSet = page == CodePage::Cp1250 ? easternEuropean : systemDefault;
    Body font;
    // Height, no attributes, colour, weight, no raised or lowered text, no underline, no font
    // family.
    font.u16(tenPoints).u16(0).u16(automaticColour).u16(normalWeight).u16(0).u8(0).u8(0);
    return font.u8(characterSet).u8(0).bytes(counted("Arial"));
}

void writeStyles5(BinaryWriter& file, CodePage page)
{
    constexpr int requiredFonts = 5;
    constexpr int asNamedStyle = 0xfff5;
    constexpr int asCellStyle = 0x0001;
    const auto style = [](int format, int role) {
        // The first font; bottom-aligned, with its own number format if it has one; default colours; no borders.
        return Body().u16(0).u16(format).u16(role).u8(0x20).u8(format == 0 ? 0 : 0x04).u16(0x20c0).padTo(16);
    };

    // The styles below all use the first font; the others are copies that fill the required
    // places.
    for (int i = 0; i < requiredFonts; ++i)
        file.record(Font, font5(page));
    // General is left out because it is the built-in format 0.
    for (int i = generalStyle + 1; i < styleCount; ++i)
        file.record(Format5, Body().u16(firstOwnFormat + i).bytes(counted(numberFormatOf(i))));
    // These fill the reserved places, so that the styles of the next loop begin at index 15, where
    // writeCell5() and the column records expect them.
    for (int i = 0; i < firstOwnStyle; ++i)
        file.record(CellStyle5, style(0, asNamedStyle));
    for (int i = 0; i < styleCount; ++i)
        file.record(CellStyle5, style(i == generalStyle ? 0 : firstOwnFormat + i, asCellStyle));
    file.record(NamedStyle5, Body().u16(0x8000).u8(0).u8(0xff)); // "Normal"
}

// The length of the result does not depend on `sheetOffset`, which takes four bytes whatever its
// value. excel5Workbook() relies on that.
BinaryWriter workbookHead5(CodePage page, qint64 sheetOffset)
{
    BinaryWriter head;
    head.record(Begin5, begin5(workbookPart));
    head.record(CharacterSet, Body().u16(static_cast<int>(page)));
    // Place and size; scroll bars and tabs shown; the first sheet is the one selected; the width of the tabs.
    head.record(WorkbookWindow5, Body().u16(0).u16(0).u16(16000).u16(9000).u16(0x38).u16(0).u16(0).u16(1).u16(600));
    writeStyles5(head, page);
    head.record(SheetEntry5, Body().u32(sheetOffset).u16(0).bytes(counted("Munka1")));
    return head.record(End);
}

void writeCell5(BinaryWriter& file, const Sheet& sheet, int row, int column, CodePage page)
{
    const Value cell = sheet.cell(row, column);
    Body body;
    body.u16(row).u16(column).u16(firstOwnStyle + styleOf(cell, sheet.decimals(column)));
    // The length is counted in characters, which matches the bytes as long as the code page has
    // one byte for each.
    if (cell.isText())
        file.record(Label5, body.u16(cell.text().size()).bytes(encode(cell.text(), page)));
    else if (cell.isLogical())
        file.record(Logical5, body.u8(cell.logical()).u8(0));
    else if (!cell.isNull())
        file.record(Number5, body.f64(Sheet::numericValue(cell).toDouble()));
}

} // namespace

QByteArray excel2Worksheet(const Sheet& sheet, CodePage page)
{
    BinaryWriter file;
    file.record(Begin2, Body().u16(2).u16(worksheetPart));
    file.record(CharacterSet, Body().u16(static_cast<int>(page)));
    file.record(Font, Body().u16(tenPoints).u16(0).bytes(counted("Arial")));
    // The formats and the styles are written in the same order, since each style, and each cell,
    // refers to its format by position.
    for (int style = 0; style < styleCount; ++style)
        file.record(Format2, Body().bytes(counted(numberFormatOf(style))));
    for (int style = 0; style < styleCount; ++style)
        file.record(CellStyle2, Body().u8(0).u8(0).u8(style).u8(0));
    for (int column = 0; column < sheet.columnCount(); ++column)
        file.record(ColumnWidth2, Body().u8(column).u8(column).u16(sheet.width(column) * widthUnitsPerCharacter));
    // The first row and the one after the last, then the same for the columns.
    file.record(Dimensions2, Body().u16(0).u16(sheet.rowCount()).u16(0).u16(sheet.columnCount()));

    for (int row = 0; row < sheet.rowCount(); ++row) {
        for (int column = 0; column < sheet.columnCount(); ++column)
            writeCell2(file, sheet, row, column, page);
    }
    return file.record(End).data();
}

// Builds the head twice: once with a zero offset, only to measure it, and again with that size as
// the place of the sheet. Anything put into the head must keep its length the same in both rounds,
// or the sheet entry would point to the wrong place.
QByteArray excel5Workbook(const Sheet& sheet, CodePage page)
{
    // The head tells where the sheet begins, which is at its own end.
    BinaryWriter book = workbookHead5(page, workbookHead5(page, 0).size());

    book.record(Begin5, begin5(worksheetPart));
    // Gives each column its width and the general style, which covers the cells that have no
    // record.
    for (int column = 0; column < sheet.columnCount(); ++column) {
        const int width = sheet.width(column) * widthUnitsPerCharacter;
        book.record(ColumnInfo5, Body().u16(column).u16(column).u16(width).u16(firstOwnStyle).padTo(11));
    }
    book.record(Dimensions5, Body().u16(0).u16(sheet.rowCount()).u16(0).u16(sheet.columnCount()).u16(0));
    for (int row = 0; row < sheet.rowCount(); ++row) {
        for (int column = 0; column < sheet.columnCount(); ++column)
            writeCell5(book, sheet, row, column, page);
    }
    constexpr int selectedWithGridAndZeros = 0x06b6;
    book.record(SheetWindow5, Body().u16(selectedWithGridAndZeros).padTo(10));
    // The workbook part and the sheet part, each from its begin record to its end record, lie one
    // after the other in a single stream.
    return compoundFile("Book", book.record(End).data());
}

} // namespace zan
