#pragma once

#include "payroll/posting/accumulation.h"

// The routing of an amount into the monthly return tables: in a run over one month, into the field that its summary
// row names, with the allowances of the social contribution tax; in a run over several months, the corrections of the
// amounts by what the stored returns of their subject months hold.
namespace zan::posting {

void routeAmount(Collection& c, Group group, const Amount& amount, Accumulated& result);

} // namespace zan::posting
