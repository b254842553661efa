/*
 * Builds a Lotus worksheet in memory as a run of numbered records and returns its bytes. The
 * opening and the used range come first, then the column widths, then the cells row by row, and
 * the end record closes it. Values, widths and decimals come from the sheet, so the field names
 * fill row 0.
 */
#include "files/binary_writer.h"
#include "files/sheet_formats.h"

#include <algorithm>

namespace zan {
namespace {

using Body = BinaryWriter;

enum Record { Begin = 0x00, End = 0x01, UsedRange = 0x06, ColumnWidth = 0x08, NumberCell = 0x0e, LabelCell = 0x0f };

int displayFormatOf(const Value& cell, int decimals)
{
    // Two decimals give 0x82. The cap of 15 gives 0x8f, so that a larger count cannot run on into
    // other codes.
    constexpr int fixedDecimals = 0x80; // plus their count
    constexpr int mostDecimals = 15;
    constexpr int dayMonthYear = 0xf2;
    constexpr int sheetDefault = 0xff;
    if (cell.isNumber())
        return fixedDecimals + std::min(decimals, mostDecimals);
    return cell.isDate() ? dayMonthYear : sheetDefault;
}

void writeCell(BinaryWriter& file, const Sheet& sheet, int row, int column, CodePage page)
{
    constexpr char flushLeft = '\'';
    const Value cell = sheet.cell(row, column);
    Body body;
    // The column goes before the row, as in the used range. A null cell gets no record, as neither
    // branch below takes it.
    body.u8(displayFormatOf(cell, sheet.decimals(column))).u16(column).u16(row);
    if (cell.isText())
        file.record(LabelCell, body.u8(flushLeft).bytes(encode(onOneLine(cell.text()), page)).u8(0));
    else if (!cell.isNull())
        file.record(NumberCell, body.f64(Sheet::numericValue(cell).toDouble()));
}

} // namespace

QByteArray lotusWorksheet(const Sheet& sheet, LotusRevision revision, CodePage page)
{
    BinaryWriter file;
    file.record(Begin, Body().u16(static_cast<int>(revision)));
    file.record(UsedRange, Body().u16(0).u16(0).u16(sheet.columnCount() - 1).u16(sheet.rowCount() - 1));
    for (int column = 0; column < sheet.columnCount(); ++column)
        file.record(ColumnWidth, Body().u16(column).u8(sheet.width(column)));

    for (int row = 0; row < sheet.rowCount(); ++row) {
        for (int column = 0; column < sheet.columnCount(); ++column)
            writeCell(file, sheet, row, column, page);
    }
    return file.record(End).data();
}

} // namespace zan
