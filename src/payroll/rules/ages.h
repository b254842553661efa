#pragma once

#include "core/month.h"

// What follows from the birth date in a person identifier.
namespace zan {

/// Whether the person has reached the retirement age on the date. One without a birth date has.
bool nyugjog_2009(const QString& personId, Date date);
/// Whether the person is entitled to an old-age pension on the date. One without a birth date is not.
bool nyugjog(const QString& personId, Date date);

/// Younger than 14 on the date. One without a birth date is not.
bool kiskoru(const QString& personId, Date date);

/// Whether the month is before the one in which the person turns `years`. Never for one without a birth date.
bool isYoungerThan(const QString& personId, int years, Month month);
/// Whether an allowance of those under `years` holds in the month: it lasts to the end of the month of the birthday.
/// Never for one without a birth date.
bool isUnderAllowanceAge(const QString& personId, int years, Month month);

} // namespace zan
