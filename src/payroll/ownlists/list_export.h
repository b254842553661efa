#pragma once

#include "core/code_page.h"
#include "core/data_table.h"
#include "payroll/ownlists/own_list.h"

// The data export of an own list: a table file of the fields that its terms name, and the same rows as texts.
namespace zan::ownlists {

struct ListExport {
    /// The fields that the terms name, in their order, with their stored values.
    DataTable table;
    /// One cell for each term: the caption of the field that it names, else empty.
    QStringList header;
    /// For each row, the display text of each term.
    std::vector<QStringList> cells;
};

/// Every row of the list; in a one-to-many list one row for each linked row with the terms of both lines, and a
/// first-table row without linked rows once, with the second table blank. Throws an Error as the language does.
ListExport exportList(const OwnList& list, const ListRows& rows);

/// A line of the text files: each cell without its trailing blanks between two blanks, ";" between. A cell that holds
/// a semicolon, a double quote or a line break is quoted, its double quotes doubled.
QString textLine(const QStringList& cells);
QString headerLine(const QStringList& captions);

/// Writes path + "f.txt" (the header), path + "s.txt" (the data) and path + ".CSV" (both) in the code page, with
/// CR LF. Each file replaces an earlier one only once it is whole.
void writeListTexts(const QString& path, const ListExport& list, CodePage codePage);

} // namespace zan::ownlists
