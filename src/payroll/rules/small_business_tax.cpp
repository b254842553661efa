#include "payroll/rules/small_business_tax.h"

#include "payroll/rules/vocabulary.h"
#include "rows/alkalmazo.h"

#include <algorithm>

namespace zan {

Number kivaRate(const Alkalmazo& employer, int ev)
{
    // The employer's own rate is that of his present taxation; one who has left this tax paid the year's rate of it.
    if (employer.adokulcs != 0 && employer.adotipus == Taxation::Kiva)
        return employer.adokulcs;
    struct Rate {
        int since;
        int percent;
    };
    static constexpr Rate latestFirst[] = {{2021, 11}, {2020, 12}, {2018, 13}, {2017, 14}, {0, 16}};
    return std::ranges::find_if(latestFirst, [ev](const Rate& rate) { return ev >= rate.since; })->percent;
}

} // namespace zan
