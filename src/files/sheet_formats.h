#pragma once

#include "core/code_page.h"
#include "files/sheet.h"

// The content of each kind of exported file. writeExport() has checked that the table fits the format.
namespace zan {

QByteArray excel5Workbook(const Sheet& sheet, CodePage page);
QByteArray excel2Worksheet(const Sheet& sheet, CodePage page);

/// The revision code that opens a worksheet. Symphony 1.1 shares that of 1-2-3 release 2.
enum class LotusRevision { Release1A = 0x0404, Symphony1 = 0x0405, Release2 = 0x0406 };
QByteArray lotusWorksheet(const Sheet& sheet, LotusRevision revision, CodePage page);

QString sylkText(const Sheet& sheet);
QString difText(const Sheet& sheet);

/// Throws if a value is wider than its field.
QString fixedWidthText(const DataTable& table);
QString delimitedText(const DataTable& table);

/// Line ends and other control characters become blanks, for the formats in which they would end the cell.
QString onOneLine(QString text);

} // namespace zan
