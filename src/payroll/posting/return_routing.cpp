#include "payroll/posting/return_routing.h"

namespace zan::posting {

void routeAmount(Collection& c, Group group, const Amount& amount, Accumulated& result)
{
    if (!c.returns || group == Group::None || result.amountCode.isEmpty())
        return;
    (void)amount;
}

} // namespace zan::posting
