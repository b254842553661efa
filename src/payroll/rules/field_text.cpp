/*
 * Turns stored values into the text of fixed-width lists. One trans_form fetches a row's value and
 * column; the other completes the format from the column and then branches on the value's type.
 * Numbers go through a dictionary or a digit picture, texts through a mask, and most results are
 * padded at the end. The kartossz overloads instead choose their layout by a marker in the row
 * title.
 */
#include "payroll/rules/field_text.h"

#include "core/format.h"
#include "core/text.h"
#include "payroll/rules/rulebook.h"

namespace zan {
namespace {

/// Digit positions for the whole length, the point among them, with up to three separators put in between.
QString groupedPicture(int length, int decimals)
{
    const bool hasPoint = decimals >= 1 && decimals <= length;
    // The separators come on top of the length: 10 with 2 decimals leaves 7 whole digits and gives
    // "9,999,999.99".
    const int wholeDigits = hasPoint ? std::max(length - decimals - 1, 0) : length;
    QString picture(wholeDigits, u'9');
    // Goes from right to left, so that an inserted separator does not shift the position of the
    // next one.
    for (const int digitsAfter : {3, 6, 9}) {
        if (wholeDigits > digitsAfter)
            picture.insert(wholeDigits - digitsAfter, u',');
    }
    return hasPoint ? picture + u'.' + QString(decimals, u'9') : picture;
}

QString numberText(const Number& number, const FieldFormat& format)
{
    // A mask wins over length and decimals, which then have no effect.
    if (!format.mask.isEmpty())
        return formatPicture(number, format.mask);
    if (!format.length)
        return formatValue(number);
    const int decimals = format.decimals.value_or(0);
    if (*format.length < 3)
        return formatPlain(number, decimals, *format.length);
    return formatPicture(number, groupedPicture(*format.length, decimals));
}

QString maskedText(const QString& text, const QString& mask)
{
    return formatPicture(text, mask.startsWith(u'@') ? mask : "@R " + mask);
}

QString fitted(const QString& text, const FieldFormat& format)
{
    // Without a length the text keeps its own.
    return format.length ? padRight(text, *format.length) : text;
}

QString codedText(const Rulebook& rules, const Number& number, const QString& dictionary, const FieldFormat& format)
{
    // Title names return here and so are not padded to the format's length.
    if (dictionary.startsWith(Dictionary::Titles))
        return rules.titles().name(number.toInt());
    const QString text = rules.dictionaries().szoertek(number.toInt(), dictionary);
    // A code without a dictionary text shows as its number, so it stays visible in the list.
    return fitted(text.isEmpty() ? number.toString() : text, format);
}

} // namespace

QString trans_form(const Rulebook& rules, const Value& value, const Column* column, FieldFormat format)
{
    // A mask of blanks alone becomes empty here, so the column's mask can take its place.
    format.mask = trimRight(format.mask);
    if (column && format.mask.isEmpty())
        format.mask = column->mask;
    // Length and decimals go as a pair: if either is not given, both come from the column. A date
    // takes the length of its display text, measured on a sample, not the column's width.
    if (column && (!format.length || !format.decimals)) {
        format.length = column->type == FieldType::Date ? Date(2000, 1, 1).toString().size() : column->width;
        format.decimals = column->decimals;
    }

    if (value.isNumber()) {
        const QString dictionary = column ? dictionaryOf(*column) : QString();
        return dictionary.isEmpty() ? numberText(value.number(), format)
                                    : codedText(rules, value.number(), dictionary, format);
    }
    if (value.isLogical())
        return value.logical() ? "Igen" : "Nem ";
    if (value.isDate())
        return fitted(value.date().toString(), format);
    // A mask as long as its column is stored with the text.
    const bool needsMask = !format.mask.isEmpty() && !(column && column->width == format.mask.size());
    return fitted(value.isText() && needsMask ? maskedText(value.text(), format.mask) : value.text(), format);
}

QString trans_form(const Rulebook& rules, const Row& row, ColumnRef column, const FieldFormat& format)
{
    return trans_form(rules, column.get(row), &rules.db().column(column), format);
}

QString kartossz(const QString& rowTitle, const Number& osszesen)
{
    // Two decimals put the quota behind the decimal sign, which then becomes the divider: 5.20
    // reads "5/ 20".
    const auto usedAndQuota = [&](int width) { return formatPlain(osszesen, 2, width).replace(decimalComma, "/ "); };
    if (rowTitle.contains(u"/maradék")) {
        // For 5.20 the days used are 5 and the quota is 20, so 15 remain.
        const Number used = trunc(osszesen);
        return usedAndQuota(6) + "/" + formatPlain((osszesen - used) * 100 - used, 0, 3);
    }
    return rowTitle.contains(u"/keret") ? usedAndQuota(9) : formatPlain(osszesen, 0, 9);
}

QString kartossz(const QString& rowTitle, const Number& ossz, const Number& keret, const Number& marad)
{
    // Since the sums come separately, a quota of 100 days or more cannot carry over into the days
    // used.
    const QString usedAndQuota = formatPlain(ossz, 0, 4) + "/" + formatPlain(keret * 100, 0, 4);
    if (rowTitle.contains(u"/maradék"))
        return usedAndQuota + "/" + formatPlain(marad, 0, 4);
    return rowTitle.contains(u"/keret") ? usedAndQuota : formatPlain(ossz, 0, 9);
}

QString tele_num(QString phone)
{
    return phone.removeIf([](QChar c) { return QStringView(u"()-/ ").contains(c); });
}

QString onespace(const QString& text)
{
    // Blanks at either end or in a row yield empty parts, which are skipped; tabs and line breaks
    // stay.
    return text.split(u' ', Qt::SkipEmptyParts).join(u' ');
}

} // namespace zan
