/*
 * Writes numbers, dates and logicals as Hungarian text, either plainly or laid over a picture.
 * Numbers arrive from Number::toString() already rounded and with a decimal point; the comma and
 * the grouping are put in here. formatPicture() splits the picture into option letters and a mask,
 * lays the value out by its type, and then applies the remaining letters in a fixed order.
 * numberPicture() and pictureDecimals() both measure the mask with DigitPlaces, so they agree on
 * the decimals.
 */
#include "core/format.h"

#include "core/text.h"

#include <QDateTime>

#include <algorithm>

namespace zan {
namespace {

/// A picture taken apart: the letters after its @, and the mask.
struct Picture {
    explicit Picture(const QString& picture) : mask(picture)
    {
        if (!picture.startsWith(u'@'))
            return;
        // "@Z 999,999" gives the options "@Z" and the mask "999,999". Small letters count too, and
        // without a blank the mask is empty.
        options = picture.section(u' ', 0, 0).toUpper();
        mask = picture.section(u' ', 1);
    }

    bool has(char16_t option) const { return options.contains(option); }

    QString options;
    QString mask;
};

bool isDigitPlace(QChar mark)
{
    return mark == u'9' || mark == u'#';
}

/// Where the digits of a numeric mask begin, where its whole part ends, and how many decimals follow.
struct DigitPlaces {
    explicit DigitPlaces(const QString& mask)
    {
        while (first < mask.size() && !isDigitPlace(mask[first]))
            ++first;
        const auto isDigitAt = [&](qsizetype i) { return i < mask.size() && isDigitPlace(mask[i]); };
        wholeEnd = first;
        // A mark belongs to the whole part only if a digit place follows it directly and it is not
        // the point. In "99,999.99" the whole part ends at index 6 and two decimals follow;
        // "9-999999-9999" is whole to its end.
        while (isDigitAt(wholeEnd) || (isDigitAt(wholeEnd + 1) && mask[wholeEnd] != u'.'))
            ++wholeEnd;
        while (wholeEnd < mask.size() && mask[wholeEnd] == u'.' && isDigitAt(wholeEnd + 1 + decimals))
            ++decimals;
    }

    qsizetype end() const { return wholeEnd + (decimals > 0 ? decimals + 1 : 0); }

    qsizetype first = 0;
    qsizetype wholeEnd = 0;
    int decimals = 0;
};

QString grouped(QString digits)
{
    const qsizetype first = digits.startsWith(u'-') ? 1 : 0;
    // `first` keeps a separator from landing right after the minus sign: "-123" starts with `at`
    // at 1 and stays as it is.
    for (qsizetype at = digits.size() - 3; at > first; at -= 3)
        digits.insert(at, groupSeparator);
    return digits;
}

/// Lays a signed whole number over the whole part of a mask, from the right.
QString overWholeMask(const QString& whole, QStringView mask, bool leadingZeros)
{
    const bool negative = whole.startsWith(u'-');
    QString digits = whole.mid(negative);
    const auto places = std::count_if(mask.begin(), mask.end(), isDigitPlace);
    // The minus sign takes one of the places: -5 over "9999" becomes "-005".
    if (leadingZeros)
        digits = digits.rightJustified(places - negative, u'0');
    // A number with more digits than places is not cut. It loses the mask's layout and keeps at
    // most the grouping.
    if (digits.size() > places)
        return mask.contains(u',') || mask.contains(u' ') ? grouped(whole) : whole;

    QString result;
    // Ends with the last digit, so a short number has no stray separators in front; the caller
    // pads it.
    for (; !digits.isEmpty(); mask.chop(1)) {
        const QChar mark = mask.back();
        if (isDigitPlace(mark)) {
            result.prepend(digits.back());
            digits.chop(1);
        } else {
            result.prepend(mark == u',' || mark == u' ' ? groupSeparator : mark);
        }
    }
    return negative ? u'-' + result : result;
}

QString numberPicture(const Number& number, const Picture& picture)
{
    const QString& mask = picture.mask;
    const DigitPlaces places(mask);
    if (places.first == mask.size())
        return formatValue(number);

    // 1234.5 over "99,999.99" comes as "1234.50". Its whole part is padded to the six characters
    // of "99,999", and the comma and "50" make up the nine of the mask.
    const QString digits = number.toString(places.decimals);
    const QStringView wholeMask = QStringView(mask).sliced(places.first, places.wholeEnd - places.first);
    QString result = overWholeMask(digits.section(u'.', 0, 0), wholeMask, picture.has(u'L'));
    result = result.rightJustified(wholeMask.size());
    if (places.decimals > 0)
        result += decimalComma + digits.right(places.decimals);
    return mask.left(places.first) + result + mask.mid(places.end());
}

QString textPicture(const QString& text, const Picture& picture)
{
    if (picture.mask.isEmpty())
        return text;
    QString result;
    qsizetype next = 0;
    // "ABCD" over "XX-XX" gives "AB-CD" with R; without it the dash uses up the C, which leaves
    // "AB-D" and a blank. Text beyond the mask is dropped.
    for (const QChar mark : picture.mask) {
        const QChar c = next < text.size() ? text[next] : u' ';
        const bool isPlace = QStringView(u"9#XAN!").contains(mark);
        result += !isPlace ? mark : mark == u'!' ? c.toUpper() : c;
        if (isPlace || !picture.has(u'R'))
            ++next;
    }
    return result;
}

template <std::size_t Count>
QString nameAt(const char* const (&names)[Count], int number)
{
    return number >= 1 && number <= static_cast<int>(Count) ? names[number - 1] : "";
}

} // namespace

QString formatNumber(const Number& number, int decimals)
{
    const QString digits = number.toString(decimals);
    if (decimals <= 0)
        return grouped(digits);
    return grouped(digits.chopped(decimals + 1)) + decimalComma + digits.right(decimals);
}

QString formatForints(const Number& amount)
{
    return formatNumber(amount) + " Ft";
}

QString formatPlain(const Number& number, int decimals, int width)
{
    return number.toString(decimals).replace(u'.', decimalComma).rightJustified(width);
}

QString formatValue(const Value& value)
{
    if (value.isNumber()) {
        constexpr int mostDecimals = 6;
        // Rounding first bounds the decimals: a third shows as 0,333333, while 2.5 needs only one.
        const Number number = round(value.number(), mostDecimals);
        return formatNumber(number, static_cast<int>(number.toString().section(u'.', 1).size()));
    }
    if (value.isDate())
        return value.date().toString();
    if (value.isLogical())
        return value.logical() ? "Igen" : "Nem";
    return value.text();
}

QString formatPicture(const Value& value, const QString& pictureText)
{
    const Picture picture(pictureText);
    QString text = value.isNumber() ? numberPicture(value.number(), picture)
                   : value.isText() ? textPicture(value.text(), picture)
                                    : formatValue(value);
    if (picture.has(u'$'))
        text += " Ft";
    // Follows the suffix, so " Ft" is blanked with the rest and the width stays the same.
    if (picture.has(u'Z') && value.isBlank())
        text.fill(u' ');
    if (picture.has(u'!'))
        text = text.toUpper();
    if (picture.has(u'B'))
        text = trimLeft(text).leftJustified(text.size());
    return picture.has(u'T') ? trim(text) : text;
}

int pictureDecimals(const QString& picture)
{
    return DigitPlaces(Picture(picture).mask).decimals;
}

QString monthName(int month)
{
    return nameAt({"január", "február", "március", "április", "május", "június", "július", "augusztus", "szeptember",
                   "október", "november", "december"},
                  month);
}

QString dayName(int dayOfWeek)
{
    return nameAt({"hétfő", "kedd", "szerda", "csütörtök", "péntek", "szombat", "vasárnap"}, dayOfWeek);
}

QString formatLongDate(Date date)
{
    // Without this the empty date would show its zeros as year and day.
    if (date.isEmpty())
        return {};
    return QString("%1. %2 %3.").arg(date.year()).arg(monthName(date.month())).arg(date.day());
}

QString formatDateTime(const QDateTime& time)
{
    return time.toString("yyyy.MM.dd HH:mm:ss");
}

} // namespace zan
