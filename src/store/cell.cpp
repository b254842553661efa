/*
 * Brings single values into the form a column can hold: first a change of type, then a fit to its
 * decimals and width. converted is lenient and makes something of any value, while wholeConverted
 * throws a ColumnError where the meaning would be lost. storable rounds or trims and throws if the
 * result is still too wide; its overloads for a Number or a QString also write that form back into
 * the caller's object.
 */
#include "store/cell.h"

#include "core/text.h"

namespace zan {

namespace {

/// Fractions are kept as SQLite's REAL, which gives this many digits back exactly.
constexpr int exactFractionDigits = 15;
// A qint64 holds any number of 18 digits, but not every one of 19.
constexpr int exactWholeDigits = 18;

// The "T" and "F" are among the texts that meansYes and meansNo know, so a logical survives the
// way into a text and back.
QString plainText(const Value& value)
{
    if (value.isNumber())
        return value.number().toString();
    if (value.isDate())
        return value.date().toIso();
    if (value.isLogical())
        return value.logical() ? "T" : "F";
    return value.text();
}

bool meansYes(const QString& text)
{
    return QStringList{"true", "t", ".t.", "y", "i", "1"}.contains(text.trimmed(), Qt::CaseInsensitive);
}

Date dateIn(const QString& text)
{
    return Date::fromDigits(digitsOf(text));
}

// Counts the digits of the number scaled to a whole one against the room left by the point and the
// minus sign. With width 6 and 2 decimals, -12.34 becomes -1234 and has room for 6 - 1 - 1 = 4
// digits, so it fits; -123.45 needs five and does not. A Currency column ignores its width and is
// held only to the exact digits.
bool fits(const Number& number, const Column& column)
{
    const std::optional<qint64> units = number.toScaled(column.decimals);
    if (!units)
        return false;
    int room = column.decimals > 0 ? exactFractionDigits : exactWholeDigits;
    if (column.type != FieldType::Currency)
        room = std::min(room, column.width - (column.decimals > 0 ? 1 : 0) - (*units < 0 ? 1 : 0));
    for (qint64 rest = *units; rest != 0; rest /= 10)
        --room;
    return room >= 0;
}

// Needed beside meansYes so that wholeInto can tell a written no from a text that means neither,
// such as "x".
bool meansNo(const QString& text)
{
    return QStringList{"false", "f", ".f.", "n", "h", "0", "?"}.contains(text.trimmed(), Qt::CaseInsensitive);
}

/// A date as a dBase file writes it, yyyymmdd; blanks or zeros for an empty one.
std::optional<Date> writtenDate(const QString& text)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty() || digits == "00000000")
        return Date();
    const Date date = isDigits(digits) ? Date::fromDigits(digits) : Date();
    // An empty date at this point means the digits made no date, which is a failure, unlike the
    // empty Date returned above for blanks or zeros.
    return date.isEmpty() ? std::nullopt : std::optional(date);
}

/// Nothing where the value would come into the column as another value than it is, or as none.
std::optional<Value> wholeInto(const Value& value, const Column& column)
{
    const Value blank = blankValue(column.type);
    if (value.isNull() || value.hasTypeOf(blank) || blank.isText())
        return converted(value, column.type);
    // Must come before the parsing below, which could turn an empty value down instead of giving
    // the column's own blank.
    if (value.isBlank())
        return blank;
    if (blank.isNumber()) {
        if (value.isLogical())
            return converted(value, column.type);
        if (value.isText())
            if (const std::optional<Number> number = Number::parseWritten(value.text(), column.decimals))
                return *number;
        // A date that is not empty ends here too, as it has no reading as a number.
        return std::nullopt;
    }
    if (blank.isDate()) {
        if (value.isText())
            if (const std::optional<Date> date = writtenDate(value.text()))
                return *date;
        if (value.isNumber() && value.number().isInteger())
            if (const std::optional<Date> date = writtenDate(value.number().toString()))
                return *date;
        return std::nullopt;
    }
    if (value.isText() && (meansYes(value.text()) || meansNo(value.text())))
        return meansYes(value.text());
    // Stricter than converted, which takes any number that is not blank as true: here a 2 is
    // refused.
    if (value.isNumber() && value.number() == Number(1))
        return true;
    return std::nullopt;
}

// The words carry the case ending that the sentence in wholeConverted needs, so a new type must
// bring its word in the same form.
QString typeName(FieldType type)
{
    switch (type) {
    case FieldType::Number:
    case FieldType::Currency: return "számként";
    case FieldType::Date: return "dátumként";
    case FieldType::Logical: return "logikai értékként";
    case FieldType::Text:
    case FieldType::Memo: break;
    }
    return "szövegként";
}

QString placeOf(const Column& column, const QString& table)
{
    const QString name = table + "." + column.name;
    return column.caption.isEmpty() ? name : QString("%1 (%2)").arg(column.caption, name);
}

// The column's name goes along apart from the message, so that ColumnError::refusal() can name the
// column.
[[noreturn]] void throwTooWide(const QString& what, const Column& column, const QString& table)
{
    throw ColumnError(ErrorKind::Overflow,
                      QString("%1 nem fér el ebben az adatmezőben: %2").arg(what, placeOf(column, table)), column.name);
}

} // namespace

Value converted(const Value& value, FieldType type)
{
    const Value blank = blankValue(type);
    if (value.hasTypeOf(blank))
        return value;
    if (blank.isText())
        return plainText(value);
    if (blank.isNumber())
        return value.isLogical() ? Number(value.logical() ? 1 : 0) : Number::parseLeading(plainText(value).trimmed());
    if (blank.isDate())
        return dateIn(plainText(value));
    return value.isText() ? meansYes(value.text()) : !value.isBlank();
}

Value wholeConverted(const Value& value, const Column& column, const QString& table)
{
    if (std::optional<Value> whole = wholeInto(value, column))
        return *std::move(whole);
    throw ColumnError(ErrorKind::Refused,
                      QString("A(z) \"%1\" érték nem olvasható %2: %3")
                          .arg(plainText(value).trimmed(), typeName(column.type), placeOf(column, table)),
                      column.name);
}

Value storable(const Value& value, const Column& column, const QString& table)
{
    switch (column.type) {
    case FieldType::Text: {
        // Trimmed before it is measured, so trailing blanks do not count: "abcde  " goes into a
        // width of 5.
        const QString text = trimRight(value.text());
        if (text.size() > column.width)
            throwTooWide(QString("A szöveg (%1 betű, legfeljebb %2 lehet)").arg(text.size()).arg(column.width), column,
                         table);
        return text;
    }
    case FieldType::Number:
    case FieldType::Currency: {
        // Rounding comes first because it can add a digit: with width 5 and 2 decimals, 99.996
        // becomes 100.00 and is refused, while 99.994 becomes 99.99 and fits.
        const Number number = round(value.number(), column.decimals);
        if (!fits(number, column))
            throwTooWide(QString("A szám (%1)").arg(number.toString().replace('.', ',')), column, table);
        return number;
    }
    // A memo has no width to check and keeps its trailing blanks.
    case FieldType::Memo: return value.text();
    case FieldType::Date: return value.date();
    case FieldType::Logical: break;
    }
    return value.logical();
}

Number storable(Number& number, const Column& column, const QString& table)
{
    // Most cells of a wide row are 0, which every column of a width takes as it is.
    if (number.isZero() && column.width >= 1)
        return number;
    const Number stored = round(number, column.decimals);
    if (!fits(stored, column))
        throwTooWide(QString("A szám (%1)").arg(stored.toString().replace('.', ',')), column, table);
    // Reached only when the number fits, so a throw leaves the caller's number as it was.
    if (stored != number)
        number = stored;
    return stored;
}

QString storable(QString& text, const Column& column, const QString& table)
{
    const QString stored = trimRight(text);
    if (stored.size() > column.width)
        throwTooWide(QString("A szöveg (%1 betű, legfeljebb %2 lehet)").arg(stored.size()).arg(column.width), column,
                     table);
    // Trimming only shortens the text, so equal sizes mean equal texts and comparing the letters
    // is not needed.
    if (stored.size() != text.size())
        text = stored;
    return stored;
}

} // namespace zan
