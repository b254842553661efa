/*
 * Appends text to trace files and can lay a table's rows out under it in aligned columns. The
 * `dump` that takes rows turns them into text with `listing` and hands the whole to the plain
 * `dump`, so both write through one append.
 */
#include "payroll/company/trace.h"

#include "core/data_table.h"
#include "core/format.h"
#include "core/safe_file.h"
#include "core/text.h"
#include "payroll/company/installation.h"

namespace zan {
namespace {

const QString lineEnd = "\r\n";

/// A line of column names and a line for each row, in aligned columns.
QString listing(const DataTable& table)
{
    QStringList lines(qsizetype(table.rows.size()) + 1);
    for (std::size_t column = 0; column < table.fields.size(); ++column) {
        const Field& field = table.fields[column];
        QStringList cells{field.name.toUpper()};
        for (const std::vector<Value>& row : table.rows) {
            const Value& value = row[column];
            cells << (value.isNumber() ? formatPlain(value.number(), field.decimals) : formatValue(value).simplified());
        }
        // The heading is among the cells, so the range has an element even for a table without
        // rows. NAME over 7 and 12345 gives 5.
        const int width = int(std::ranges::max(cells, {}, &QString::size).size());
        for (qsizetype line = 0; line < lines.size(); ++line)
            lines[line] += ' ' + (field.type == FieldType::Number ? padLeft : padRight)(cells[line], width, u' ');
    }
    for (QString& line : lines)
        line = trimRight(line);
    return lines.join(lineEnd);
}

} // namespace

QString tracePath(const Installation& installation, const QString& fileName)
{
    return installation.resolve(QFileInfo(fileName).suffix().isEmpty() ? fileName + ".txt" : fileName);
}

void dump(const Installation& installation, const QString& text, const QString& fileName)
{
    appendToFile(tracePath(installation, fileName), (lineEnd + text).toUtf8());
}

void dump(const Installation& installation, const QString& text, const QString& fileName, const DataTable& rows)
{
    dump(installation, text + lineEnd + listing(rows) + lineEnd, fileName);
}

} // namespace zan
