#pragma once

#include "core/value.h"

#include <QString>

class QDateTime;

namespace zan {

inline constexpr QChar decimalComma = u',';
inline constexpr QChar groupSeparator = u'\u00a0';

/// "-1 234 567,50": rounded, grouped by no-break spaces.
QString formatNumber(const Number& number, int decimals = 0);
/// "1 234 567 Ft".
QString formatForints(const Number& amount);
/// "-1234567,50": rounded, not grouped, and right-aligned in `width`. A wider number is not cut.
QString formatPlain(const Number& number, int decimals = 0, int width = 0);

/// A value as the user reads it: a number grouped and with the decimals it needs, a logical as "Igen" or "Nem".
QString formatValue(const Value& value);

/// A value laid over a picture such as "99,999,999", "999.99", "9-999999-9999" or "@Z 999,999".
///
/// For a number, 9 and # are digits, the point is the decimal comma, a comma or a blank between digits is a group
/// separator, and anything else stands for itself. The result is as wide as the picture, or wider if the number needs
/// it. For a text, 9 # X A N take a character as it is and ! in upper case; any other mark replaces the character
/// under it. The picture may begin with @, some of these letters and a blank:
///   Z  zero and the empty date show as blanks     L  leading zeros     B  flush left     T  trimmed
///   R  the marks go between the text's characters instead of replacing them     !  upper case     $  " Ft" after it
QString formatPicture(const Value& value, const QString& picture);

/// The number of decimals that a numeric picture shows.
int pictureDecimals(const QString& picture);

/// "január" to "december"; empty for any other number.
QString monthName(int month);
/// "hétfő" (1) to "vasárnap" (7); empty for any other number.
QString dayName(int dayOfWeek);
/// "2025. március 1."
QString formatLongDate(Date date);
/// "2025.03.01 14:05:09"
QString formatDateTime(const QDateTime& time);

} // namespace zan
