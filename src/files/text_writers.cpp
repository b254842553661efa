/*
 * Turns tables into the text formats: SYLK, DIF, fixed-width and delimited. The first two read
 * their cells through Sheet, so their first row holds the field names; the last two read the table
 * itself and write no names. Each builds a list of lines that is joined at the end, and texts
 * first lose their control characters, since a line break inside a value would split a line.
 */
#include "core/error.h"
#include "core/text.h"
#include "files/sheet_formats.h"

#include <algorithm>

namespace zan {
namespace {

// The last line is ended too. No lines give an empty text, not one empty line.
QString joinLines(const QStringList& lines)
{
    return lines.isEmpty() ? QString() : lines.join("\r\n") + "\r\n";
}

// A quote inside is doubled: 5" pipe becomes "5"" pipe".
QString inQuotes(const QString& text)
{
    return u'"' + onOneLine(text).replace(u'"', "\"\"") + u'"';
}

QString sylkValue(const Value& cell)
{
    // A semicolon parts the fields of a SYLK line, so one within a text is doubled: a;b becomes
    // a;;b.
    if (cell.isText())
        return u'"' + onOneLine(cell.text()).replace(u';', ";;") + u'"';
    if (cell.isLogical())
        return cell.logical() ? "TRUE" : "FALSE";
    return Sheet::numericValue(cell).toString();
}

/// Two lines: the kind with a number, then a text. The format knows no dates, and readers disagree on logicals.
QStringList difValue(const Value& cell)
{
    if (cell.isNumber() || cell.isLogical())
        return {"0," + Sheet::numericValue(cell).toString(), "V"};
    // A null cell comes here as well: a DIF row is read by position, so each column must give its
    // pair of lines.
    return {"1,0", inQuotes(cell.isDate() ? cell.date().toString() : cell.text())};
}

bool isTextual(const Field& field)
{
    return field.type == FieldType::Text || field.type == FieldType::Memo;
}

/// A value as the plain text files hold it.
QString plainValue(const Value& value, const Field& field)
{
    // Trimming comes second, so that a line break at the end, turned into a blank, goes too:
    // "abc\r\n" gives "abc".
    if (isTextual(field))
        return trimRight(onOneLine(value.text()));
    if (field.type == FieldType::Date)
        return value.date().toDigits();
    if (field.type == FieldType::Logical)
        return value.logical() ? "T" : "F";
    return value.number().toString(Sheet::decimalsOf(field));
}

int fixedWidthOf(const DataTable& table, int column)
{
    switch (table.fields[column].type) {
    case FieldType::Date: return 8;
    case FieldType::Logical: return 1;
    // Four decimals and the point leave 15 places for the sign and the whole part.
    case FieldType::Currency: return 20;
    // Measured over the whole table, with the field's name, so the width can differ from one
    // export to the next.
    case FieldType::Memo: return Sheet(table).longestText(column);
    default: return table.fields[column].width;
    }
}

} // namespace

QString onOneLine(QString text)
{
    // A text with nothing to replace returns as it is, without the copy that writing to a shared
    // QString would make.
    if (std::ranges::none_of(text, [](QChar c) { return c < u' '; }))
        return text;
    // The pair goes first, so that "a\r\nb" gets one blank and not two.
    text.replace("\r\n", " ");
    std::replace_if(
        text.begin(), text.end(), [](QChar c) { return c < u' '; }, u' ');
    return text;
}

QString sylkText(const Sheet& sheet)
{
    QStringList lines = {"ID;PZANTOVAR;N;E", "P;PGeneral", R"(P;Pyyyy\.mm\.dd)",
                         QString("B;Y%1;X%2").arg(sheet.rowCount()).arg(sheet.columnCount())};
    // The column number stands twice because the line takes a range, here from a column to itself.
    for (int column = 0; column < sheet.columnCount(); ++column)
        lines << QString("F;W%1 %1 %2").arg(column + 1).arg(sheet.width(column));

    for (int row = 0; row < sheet.rowCount(); ++row) {
        for (int column = 0; column < sheet.columnCount(); ++column) {
            const Value cell = sheet.cell(row, column);
            const QString place = QString("Y%1;X%2").arg(row + 1).arg(column + 1);
            // Pictures count from 0, so P1 is the date picture. The value itself follows as a
            // serial number in the C line.
            if (cell.isDate())
                lines << "F;P1;FG0G;" + place; // the second of the pictures above
            if (!cell.isNull())
                lines << "C;" + place + ";K" + sylkValue(cell);
        }
    }
    return joinLines(lines << "E");
}

QString difText(const Sheet& sheet)
{
    QStringList lines;
    // Each topic takes three lines: its name, "0," with the number, and a text in quotes, empty if
    // none is given.
    const auto header = [&](const QString& topic, int number, const QString& text = {}) {
        lines << topic << QString("0,%1").arg(number) << inQuotes(text);
    };
    header("TABLE", 1, "ZANTOVAR");
    header("VECTORS", sheet.columnCount());
    header("TUPLES", sheet.rowCount());
    header("DATA", 0);

    for (int row = 0; row < sheet.rowCount(); ++row) {
        lines += {"-1,0", "BOT"};
        for (int column = 0; column < sheet.columnCount(); ++column)
            lines += difValue(sheet.cell(row, column));
    }
    return joinLines(lines + QStringList{"-1,0", "EOD"});
}

QString fixedWidthText(const DataTable& table)
{
    QStringList lines(std::ssize(table.rows));
    // Goes column by column, so that a width, which for a memo means a scan of the table, is found
    // once. Each line grows by one field at a time, and the fields line up because every value is
    // filled to the width or refused.
    for (int column = 0; column < std::ssize(table.fields); ++column) {
        const Field& field = table.fields[column];
        const int width = fixedWidthOf(table, column);
        for (qsizetype row = 0; row < lines.size(); ++row) {
            const QString text = plainValue(table.rows[row][column], field);
            if (text.size() > width)
                throw Error(ErrorKind::Overflow, QString("Az adat nem fér a(z) %1 mezőbe: %2").arg(field.name, text));
            lines[row] += isTextual(field) ? padRight(text, width) : padLeft(text, width);
        }
    }
    return joinLines(lines);
}

QString delimitedText(const DataTable& table)
{
    QStringList lines;
    for (const auto& row : table.rows) {
        QStringList values;
        for (std::size_t column = 0; column < table.fields.size(); ++column) {
            const QString text = plainValue(row[column], table.fields[column]);
            // Only texts are quoted, so a comma inside one does not part values.
            values << (isTextual(table.fields[column]) ? inQuotes(text) : text);
        }
        lines << values.join(u',');
    }
    return joinLines(lines);
}

} // namespace zan
