#pragma once

#include "core/month.h"

namespace zan {

/// Whether two periods share a day. Bounds are included, an empty bound is open, and a period with both bounds empty
/// overlaps everything.
bool ido_atfedes(Date from1, Date to1, Date from2, Date to2);
bool ido_atfedes(Month from1, Month to1, Month from2, Month to2);
/// For texts of one width, such as "202503".
bool ido_atfedes(const QString& from1, const QString& to1, const QString& from2, const QString& to2);

/// The distance from the first common day to the last, plus `extra`: with 1, the number of common days. It is 0 for
/// periods that do not meet, and -1 when neither has an end or one has no bound at all.
int ido_atfedes(Date from1, Date to1, Date from2, Date to2, int extra);
int ido_atfedes(Date, Date, Date, Date, bool) = delete;

/// Whether the period reaches into the month.
bool overlaps(Date from, Date to, Month month);

} // namespace zan
