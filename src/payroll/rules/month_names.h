#pragma once

#include <QString>

namespace zan {

/// "07", as the tables hold a month.
QString monthText(int month);
/// The number in "07" or " 7"; 0 for a text without one.
int monthNumber(const QString& text);

/// The month itself, as one that has a column. Throws for a month outside 1 to 12.
int columnMonth(int month);
/// The name of a month's column: bermezo(1, "30") is "Jan30". Throws in the same way.
QString bermezo(int month, const QString& suffix = {});
/// A numeric suffix stands right in two characters.
QString bermezo(int month, int suffix);

enum class MonthLanguage { Hungarian, English };

/// "Január", padded or cut to the length; length 0 is the month's own fixed width.
QString hava(int month, int length = 0, MonthLanguage language = MonthLanguage::Hungarian);

} // namespace zan
