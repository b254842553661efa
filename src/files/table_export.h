#pragma once

#include "core/code_page.h"
#include "core/data_table.h"
#include "core/error.h"

#include <span>

// A table as a file for another program.
namespace zan {

enum class ExportType {
    DbaseTwoX,
    DbaseThreePlus,
    Excel5,
    Excel2,
    Lotus2,
    Lotus1A,
    Symphony110,
    Symphony101,
    Multiplan,
    Sylk,
    Dif,
    FixedWidthText,
    DelimitedText,
};

struct ExportFormat {
    ExportType type;
    QString word;  ///< The type's short name: "XL5".
    QString label; ///< As the user chooses it: "XLS - MS Excel 5.0".

    /// "xls".
    QString extension() const { return label.left(3).toLower(); }
};

/// Every type, in the order in which they are offered.
std::span<const ExportFormat> exportFormats();
const ExportFormat& formatOf(ExportType type);

/// Where and how to export.
struct ExportTarget {
    QString path; ///< As the user gave it, usually without an extension.
    ExportType type = ExportType::Excel5;
    CodePage codePage = CodePage::Cp1250;

    /// The path, with the type's extension unless it has one.
    QString filePath() const;
};

/// Why the table cannot go into a file of this type: more rows, columns or text than the format holds.
Verdict checkExport(const DataTable& table, ExportType type);

/// Writes the file and returns its path. The first row of a spreadsheet holds the field names.
/// Throws where checkExport() refuses; an earlier file stays whole on any failure. `today` goes into a dBase header.
QString writeExport(const DataTable& table, const ExportTarget& target, Date today = Date(2000, 1, 1));

} // namespace zan
