/*
 * Converts structure files to StructureList and back. Reading recognises the DOS form from the
 * first bytes, picks the code page by it, and passes the text line by line to addEntry(), which
 * fills the list or returns a fault that is thrown with the file name and line number. Writing
 * goes the other way for the structure check. Both directions rely on the same field positions and
 * on the typeLetters table.
 */
#include "payroll/service/structure_file.h"

#include "core/code_page.h"
#include "core/error.h"
#include "core/safe_file.h"
#include "core/text.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace zan::service {

namespace {

// A line holds name, type letter, width, decimals and caption; the rest of it is the comment.
constexpr int nameWidth = structureNameWidth;
constexpr int numberWidth = 3;
constexpr int captionWidth = 48;
// The positions follow from the widths: name 0 to 9, type 10, width 11 to 13, decimals 14 to 16,
// caption 17 to 64, comment from 65 on.
constexpr int typeAt = nameWidth;
constexpr int widthAt = typeAt + 1;
constexpr int decimalsAt = widthAt + numberWidth;
constexpr int captionAt = decimalsAt + numberWidth;
constexpr int commentAt = captionAt + captionWidth;

constexpr int mostDecimals = 18;

struct TypeLetter {
    char16_t letter;
    FieldType type;
    int width = 0; ///< Where the type fixes it.
    int decimals = 0;
};

/// The first letter of each type is the one that is written. The last three are binary numbers in a dBase table.
constexpr TypeLetter typeLetters[] = {
    {u'C', FieldType::Text},       {u'N', FieldType::Number},     {u'D', FieldType::Date, 8},
    {u'L', FieldType::Logical, 1}, {u'M', FieldType::Memo, 4},    {u'Y', FieldType::Currency, 8, 4},
    {u'F', FieldType::Number},     {u'I', FieldType::Number, 11}, {u'B', FieldType::Number, 18, 6},
};

/// -1 for what is no whole number; 0 for blanks.
int numberAt(const QString& line, int position)
{
    // A line that ends before this position gives an empty text and so 0, which lets a line
    // consist of a name alone.
    const QString text = line.mid(position, numberWidth).trimmed();
    return text.isEmpty() ? 0 : isDigits(text) ? text.toInt() : -1;
}

/// Adds the line's entry to the list, or says what is wrong with it.
QString addEntry(StructureList& list, const QString& line)
{
    static const QRegularExpression validName(R"(^\p{L}[\p{L}\d_]*$)");
    Column column;
    column.name = line.left(nameWidth).trimmed().toLower();
    // Blank lines pass without a fault, as does the empty piece that follows the last line break.
    if (column.name.isEmpty())
        return {};
    if (!validName.match(column.name).hasMatch() || column.name == "recno" || column.name == "deleted")
        return "érvénytelen mezőnév";
    // Looks among the untouched names too, so a column cannot be listed once with a type and once
    // without.
    if (list.names(column.name))
        return "a mezőnév ismétlődik";

    const QString letter = line.mid(typeAt, 1).trimmed().toUpper();
    const int width = numberAt(line, widthAt);
    const int decimals = numberAt(line, decimalsAt);
    if (width < 0 || decimals < 0)
        return "a mező hossza nem szám";
    // Tested before the type's fixed width is applied: a D with a blank width is left untouched
    // and does not become a date of 8.
    if (letter.isEmpty() || width == 0) {
        list.untouched << column.name;
        return {};
    }

    const auto type = std::ranges::find(typeLetters, letter[0].unicode(), &TypeLetter::letter);
    if (type == std::end(typeLetters))
        return "ismeretlen mezőtípus";
    column.type = type->type;
    column.width = type->width ? type->width : width;
    // Text takes 0 decimals whatever the line holds; other types without a fixed width take the
    // line's own figure.
    column.decimals = type->width || column.type == FieldType::Text ? type->decimals : decimals;
    // The decimals must be fewer than the width: 5,4 passes and 5,5 does not.
    if (column.decimals >= column.width || column.decimals > mostDecimals)
        return "túl sok tizedesjegy";

    column.caption = line.mid(captionAt, captionWidth).trimmed();
    // Only the end is trimmed, because single positions in a comment can carry a code, as in
    // upgradedComment().
    column.comment = trimRight(line.mid(commentAt));
    list.columns.push_back(column);
    return {};
}

} // namespace

bool StructureList::names(const QString& column) const
{
    return untouched.contains(column) || std::ranges::find(columns, column, &Column::name) != columns.end();
}

StructureList parseStructureFile(const QByteArray& content, const QString& fileName)
{
    constexpr char endOfDosText = 0x1a;
    static const QRegularExpression lineBreak("\r\n|\r|\n");

    StructureList list;
    const QByteArray bytes = content.contains(endOfDosText) ? content.left(content.indexOf(endOfDosText)) : content;
    // The heading is looked for in the raw bytes, since the choice of code page depends on it. It
    // also makes the loop below skip the first line.
    list.fromDos = bytes.left(nameWidth).toUpper() == "FIELD_NAME";
    const QString text = list.fromDos ? decode(bytes, CodePage::Cp852) : decodeUtf8Or(bytes, CodePage::Cp1250);

    const QStringList lines = text.split(lineBreak);
    for (qsizetype i = list.fromDos ? 1 : 0; i < lines.size(); ++i) {
        if (const QString fault = addEntry(list, lines[i]); !fault.isEmpty()) {
            throw Error(ErrorKind::Damaged,
                        QString("Hibás struktúra fájl: %1, %2. sor: %3").arg(fileName, QString::number(i + 1), fault));
        }
    }
    // An empty list would make the structure check offer every column of the table for dropping.
    if (list.columns.empty() && list.untouched.isEmpty())
        throw Error(ErrorKind::Damaged, "A struktúra fájl üres: " + fileName);
    return list;
}

StructureList readStructureFile(const QString& path)
{
    return parseStructureFile(readFile(path), QDir::toNativeSeparators(path));
}

QChar structureTypeLetter(FieldType type)
{
    // The result is dereferenced unchecked, so each FieldType needs an entry in typeLetters.
    return std::ranges::find(typeLetters, type, &TypeLetter::type)->letter;
}

QByteArray structureFileContent(const StructureList& list)
{
    QString text;
    for (const Column& column : list.columns) {
        // An empty comment is written as one blank, so the padded caption is not the end of the
        // line.
        text += padRight(column.name.toUpper(), nameWidth) + structureTypeLetter(column.type)
                + padLeft(QString::number(column.width), numberWidth)
                + padLeft(QString::number(column.decimals), numberWidth) + padRight(column.caption, captionWidth)
                + column.comment.leftJustified(1) + "\r\n";
    }
    // With type and width missing, such a line is read back as untouched. These names come after
    // all the columns, wherever they stood before.
    for (const QString& name : list.untouched)
        text += name.toUpper() + "\r\n";
    return encode(text, CodePage::Cp1250);
}

} // namespace zan::service
