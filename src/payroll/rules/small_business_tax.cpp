#include "payroll/rules/small_business_tax.h"

#include "payroll/rules/lookup_arrays.h"
#include "payroll/rules/vocabulary.h"
#include "rows/alkalmazo.h"

namespace zan {

Number kivaRate(const Alkalmazo& employer, int ev)
{
    // The employer's own rate is that of his present taxation; one who has left this tax paid the year's rate of it.
    if (employer.adokulcs != 0 && employer.adotipus == Taxation::Kiva)
        return employer.adokulcs;
    return gakulcs(Taxation::Kiva, ev);
}

} // namespace zan
