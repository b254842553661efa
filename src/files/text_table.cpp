/*
 * Parses a hand-kept text file into a table in one pass: the first line that counts sets the
 * fields, and each later one adds a row and widens the fields to suit.
 */
#include "files/text_table.h"

#include "core/error.h"
#include "core/safe_file.h"

#include <QStringList>

namespace zan {

namespace {

QStringList cellsOf(const QString& line)
{
    QStringList cells = line.split('|');
    for (QString& cell : cells) {
        cell = cell.trimmed();
        // Without the test for two characters, a lone quote would match as both ends and be lost.
        if (cell.size() >= 2 && cell.startsWith('"') && cell.endsWith('"'))
            cell = cell.mid(1, cell.size() - 2);
    }
    return cells;
}

} // namespace

DataTable readTextTable(const QString& path)
{
    DataTable table;
    for (const QString& line : QString::fromUtf8(readFile(path)).split('\n')) {
        // A # counts only as the very first character. The carriage return of a CR LF line goes
        // when the cells are trimmed.
        if (line.trimmed().isEmpty() || line.startsWith('#'))
            continue;
        const QStringList cells = cellsOf(line);
        if (table.fields.empty()) {
            for (const QString& name : cells)
                table.fields.push_back({name, FieldType::Text, 1});
            continue;
        }
        // Fewer cells are accepted; more would run past the end of the row.
        if (cells.size() > std::ssize(table.fields))
            throw Error(ErrorKind::Damaged, QString("Hibás sor a(z) %1 fájlban: %2").arg(path, line.simplified()));
        std::vector<Value>& row = table.addRow();
        for (int i = 0; i < cells.size(); ++i) {
            row[i] = cells[i];
            table.fields[i].width = std::max(table.fields[i].width, static_cast<int>(cells[i].size()));
        }
    }
    return table;
}

} // namespace zan
