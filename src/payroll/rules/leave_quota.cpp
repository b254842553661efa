/*
 * Works out yearly leave and sick leave in whole days: each function picks a full quota, and
 * inProportion() then cuts it to the days employed within the year.
 */
#include "payroll/rules/leave_quota.h"

#include "core/identifiers.h"
#include "payroll/rules/dictionaries.h"

#include <algorithm>

namespace zan {
namespace {

constexpr int baseLeave = 20;

// At 34 four steps are reached, which gives 24 days; from 45 on it is 30.
int leaveOfAge(int age)
{
    // A day more from each of these ages on.
    constexpr int steps[] = {25, 28, 31, 33, 35, 37, 39, 41, 43, 45};
    return baseLeave + static_cast<int>(std::ranges::count_if(steps, [&](int step) { return age >= step; }));
}

int inProportion(int quota, int ev, Date start, Date end)
{
    if (start.year() != ev && end.year() != ev)
        return quota;
    const Date eveleje(ev, 1, 1);
    const Date evvege(ev, 12, 31);
    // Both end days count, and an empty end means employed through December. From 1 July of a
    // 365-day year that is 184 days, so 20 becomes 10.
    const int employed = (end.isEmpty() ? evvege : std::min(end, evvege)) - std::max(start, eveleje) + 1;
    return round(Number(quota) * std::max(employed, 0) / (evvege - eveleje + 1)).toInt();
}

} // namespace

int fizszab_nap(int ev, const QString& personId, Date start, Date end, LeaveQuota quota)
{
    const int days = quota == LeaveQuota::BaseOnly ? baseLeave : leaveOfAge(ev - szuldate(personId).year());
    return inProportion(days, ev, start, end);
}

int betszab_nap(const Dictionaries& dictionaries, int ev, Date start, Date end, int zan46)
{
    const bool isApprentice = dictionaries.employmentCode(zan46).startsWith("46");
    return inProportion(isApprentice ? 10 : 15, ev, start, end);
}

} // namespace zan
