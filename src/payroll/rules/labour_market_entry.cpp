#include "payroll/rules/labour_market_entry.h"

#include "payroll/rules/law.h"

namespace zan {

namespace {

constexpr int year = 365;

/// Whether the days are at most so many half years of 365 days: a year and a half is 547.5 days.
bool within(int days, int halfYears)
{
    return 2 * days <= halfYears * year;
}

/// Whether the days are fewer than so many half years.
bool before(int days, int halfYears)
{
    return 2 * days < halfYears * year;
}

} // namespace

EntryBand entryBand(int kind, int days, Date hired)
{
    // From August 2024 a new employment has the new entrant's allowance whole for one year and at half for half a year
    // more; one that started before keeps two years whole and a third at half.
    const bool earlierRules = !hired.isEmpty() && hired < law::shorterEntrantAllowanceFrom.firstDay();
    switch (kind) {
    case 40: {
        const int whole = earlierRules ? 4 : 2;
        const int all = earlierRules ? 6 : 3;
        if (!within(days, all))
            return EntryBand::None;
        return before(days, whole) ? EntryBand::Full : EntryBand::Half;
    }
    case 41:
        // A mother of three or more has the whole band for three years, and half of it for the fourth and fifth.
        if (!within(days, 10))
            return EntryBand::None;
        return before(days, 6) ? EntryBand::Full : EntryBand::Half;
    default: return EntryBand::None;
    }
}

} // namespace zan
