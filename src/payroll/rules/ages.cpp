/*
 * Derives age conditions from the birth date that szuldate() reads from an identifier: pension and
 * the age of 14 by the day, allowances by whole months.
 */
#include "payroll/rules/ages.h"

#include "core/identifiers.h"

#include <algorithm>

namespace zan {
namespace {

/// The retirement age rose from 62 to 65 by half a year with each birth year from 1952 to 1957.
Date retirementDay(Date birth)
{
    constexpr int halfYear = 183;
    const int steps = std::clamp(birth.year() - 1951, 0, 6);
    // Each step is half a year: 1954 gives 3 steps, 63 years and 183 days; 1957 and later give 65
    // years.
    return birth.addYears(62 + steps / 2) + steps % 2 * halfYear;
}

} // namespace

bool nyugjog_2009(const QString& personId, Date date)
{
    return date >= retirementDay(szuldate(personId));
}

bool nyugjog(const QString& personId, Date date)
{
    return !szuldate(personId).isEmpty() && nyugjog_2009(personId, date);
}

bool kiskoru(const QString& personId, Date date)
{
    return !date.isEmpty() && date < szuldate(personId).addYears(14);
}

bool isYoungerThan(const QString& personId, int years, Month month)
{
    const Date birth = szuldate(personId);
    return !birth.isEmpty() && month - Month::of(birth) < 12 * years;
}

bool isUnderAllowanceAge(const QString& personId, int years, Month month)
{
    // Asking about the month before keeps the birthday's own month within the allowance.
    return isYoungerThan(personId, years, month.previous());
}

} // namespace zan
