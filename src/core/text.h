#pragma once

#include <QCollatorSortKey>
#include <QString>

namespace zan {

/// Negative, zero or positive by the Hungarian alphabet (cs after c, ö after o). Case and trailing blanks are ignored.
int compareHungarian(QStringView a, QStringView b);

/// The same order for sorting and for ordered containers.
struct HungarianLess {
    bool operator()(const QString& a, const QString& b) const { return compareHungarian(a, b) < 0; }
};

/// A key whose `<` and `compare` give the same order, faster when a text is compared many times.
QCollatorSortKey hungarianSortKey(const QString& text);

/// Each word with a capital first letter and the rest small; only blanks part words.
QString proper(QStringView text);
/// The same, sharing the text itself when it is in proper case already.
QString proper(const QString& text);
/// With a capital first letter, and the rest as it is.
QString capitalised(const QString& text);
/// "Árvíztűrő" becomes "Arvizturo".
QString withoutAccents(const QString& text);

/// Empty, or nothing but white space.
bool isBlank(QStringView text);
/// 0-9, and no digit of another script.
inline bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
/// One or more of 0-9, and nothing else.
bool isDigits(QStringView text);
/// The digits of a text: "12345678-1-42" gives "12345678142".
QString digitsOf(QStringView text);

// These take off blanks only; QString::trimmed() takes line ends, tabs and no-break spaces too.
QString trimLeft(const QString& text);
QString trimRight(const QString& text);
QString trim(const QString& text);
/// trim() without making a text.
QStringView trimView(QStringView text);

// Exactly `width` characters: the fill goes on the named side, and a longer text loses its end.
QString padLeft(const QString& text, int width, QChar fill = u' ');
QString padRight(const QString& text, int width, QChar fill = u' ');
QString padCentre(const QString& text, int width, QChar fill = u' ');

/// zeroPadded(7, 2) is "07". A wider number is not cut.
QString zeroPadded(qint64 number, int width);

} // namespace zan
