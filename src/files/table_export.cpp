/*
 * Decides whether a table may become a file of the chosen type, and writes it. The check yields
 * either nothing or the text of a refusal, which writing turns into an exception. The two dBase
 * types go to their own writer; the other types are built whole in memory and then saved. One list
 * of formats supplies the labels and short words and, through the label, the extension.
 */
#include "files/table_export.h"

#include "core/format.h"
#include "core/safe_file.h"
#include "files/dbase.h"
#include "files/sheet_formats.h"

#include <QRegularExpression>

#include <algorithm>

namespace zan {
namespace {

struct Capacity {
    qint64 rows; ///< With the row of names.
    qint64 columns;
    qint64 textLength;
};

// No value means that checkExport() looks at no limits for the type and does not scan the table.
std::optional<Capacity> capacityOf(ExportType type)
{
    switch (type) {
    case ExportType::Excel5:
    case ExportType::Excel2: return Capacity{16'384, 256, 255};
    case ExportType::Lotus2:
    case ExportType::Symphony110:
    case ExportType::Symphony101: return Capacity{8'192, 256, 239};
    case ExportType::Lotus1A: return Capacity{2'048, 256, 239};
    default: return std::nullopt;
    }
}

Refusal tooMuch(ExportType type, const QString& what, qint64 has, qint64 holds)
{
    // All four texts go into one arg() call, so that a "%1" within a field's name is not taken for
    // a place to fill.
    return {QString("Az adatok nem férnek el ebben a típusban (%1).\n%2: %3, a legtöbb lehetséges: %4.\n"
                    "Kérem, válasszon másik típust.")
                .arg(formatOf(type).label, what, formatNumber(has), formatNumber(holds))};
}

// Takes only types that checkExport() lets through and that are not dBase. A new type needs a case
// here or a branch of its own in writeExport(), or it would reach the default.
QByteArray contentOf(const DataTable& table, ExportType type, CodePage page)
{
    switch (type) {
    case ExportType::Excel5: return excel5Workbook(Sheet(table), page);
    case ExportType::Excel2: return excel2Worksheet(Sheet(table), page);
    case ExportType::Lotus1A: return lotusWorksheet(Sheet(table), LotusRevision::Release1A, page);
    case ExportType::Symphony101: return lotusWorksheet(Sheet(table), LotusRevision::Symphony1, page);
    case ExportType::Lotus2:
    case ExportType::Symphony110: return lotusWorksheet(Sheet(table), LotusRevision::Release2, page);
    case ExportType::Sylk: return encode(sylkText(Sheet(table)), page);
    case ExportType::Dif: return encode(difText(Sheet(table)), page);
    case ExportType::FixedWidthText: return encode(fixedWidthText(table), page);
    case ExportType::DelimitedText: return encode(delimitedText(table), page);
    default: Q_UNREACHABLE();
    }
}

} // namespace

std::span<const ExportFormat> exportFormats()
{
    // Static, so the span and the references that formatOf() takes from it stay valid after the
    // call.
    static const ExportFormat formats[] = {
        {ExportType::DbaseTwoX, "DBF2X", "DBF - xBase 2.x"},
        {ExportType::DbaseThreePlus, "DBF3", "DBF - dBase III PLUS"},
        {ExportType::Excel5, "XL5", "XLS - MS Excel 5.0"},
        {ExportType::Excel2, "XLS", "XLS - MS Excel 2.0/3.0/4.0"},
        {ExportType::Lotus2, "WK1", "WK1 - Lotus 1-2-3 2.x"},
        {ExportType::Lotus1A, "WKS", "WKS - Lotus 1-2-3 1-A"},
        {ExportType::Symphony110, "WR1", "WR1 - Symphony 1.10"},
        {ExportType::Symphony101, "WRK", "WRK - Symphony 1.01"},
        {ExportType::Multiplan, "MOD", "MOD - Multiplan 4.01"},
        {ExportType::Sylk, "SYLK", "SYLK - MS Multiplan"},
        {ExportType::Dif, "DIF", "DIF - VisiCalc"},
        {ExportType::FixedWidthText, "SDF", "TXT - szövegfájl normál"},
        {ExportType::DelimitedText, "DELIMITED", "TXT - szövegfájl tagolt"},
    };
    return formats;
}

// Each type must have its row in exportFormats(), as the result of the search is dereferenced
// directly.
const ExportFormat& formatOf(ExportType type)
{
    return *std::ranges::find(exportFormats(), type, &ExportFormat::type);
}

QString ExportTarget::filePath() const
{
    // The end of "bér 2025.03" is no extension.
    static const QRegularExpression extension(R"(\.[A-Za-z][A-Za-z0-9]{0,3}$)");
    if (path.contains(extension))
        return path;
    // "list" and "list." both become "list.xls" for an Excel type. "list.txt" has already returned
    // above: an extension that the user gave stays, even if it is not the type's own.
    return path + (path.endsWith(u'.') ? "" : ".") + formatOf(type).extension();
}

Verdict checkExport(const DataTable& table, ExportType type)
{
    // Multiplan's own format was never published, and a file that only claimed to be one would help nobody.
    if (type == ExportType::Multiplan) {
        return Refusal{QString("%1 típusú állomány nem készíthető.\nA Multiplan a \"%2\" típust is beolvassa.")
                           .arg(formatOf(type).word, formatOf(ExportType::Sylk).label)};
    }
    const auto capacity = capacityOf(type);
    if (!capacity)
        return std::nullopt;
    // The row of names takes one row of the capacity: with 16 384, a table of 16 383 rows passes
    // and one of 16 384 is refused.
    if (std::ssize(table.rows) >= capacity->rows)
        return tooMuch(type, "A sorok száma", std::ssize(table.rows), capacity->rows - 1);
    if (std::ssize(table.fields) > capacity->columns)
        return tooMuch(type, "Az oszlopok száma", std::ssize(table.fields), capacity->columns);

    // This comes last because it goes through every cell. Field names and dates that become text
    // are measured too, so a long name alone can lead to a refusal.
    const Sheet sheet(table);
    for (int column = 0; column < sheet.columnCount(); ++column) {
        if (const int length = sheet.longestText(column); length > capacity->textLength)
            return tooMuch(type, "A szöveg hossza (" + table.fields[column].name + ")", length, capacity->textLength);
    }
    return std::nullopt;
}

QString writeExport(const DataTable& table, const ExportTarget& target, Date today)
{
    // The refusal comes before the path is touched. The content below is likewise complete before
    // writeFile() is called, so a value that does not fit leaves an earlier file as it was.
    if (const Verdict refusal = checkExport(table, target.type))
        throw Error(refusal->text);

    const QString path = target.filePath();
    if (target.type == ExportType::DbaseTwoX)
        writeDbase(path, table, DbaseFormat::TwoX, target.codePage, today);
    else if (target.type == ExportType::DbaseThreePlus)
        writeDbase(path, table, DbaseFormat::ThreePlus, target.codePage, today);
    else
        writeFile(path, contentOf(table, target.type, target.codePage));
    return path;
}

} // namespace zan
