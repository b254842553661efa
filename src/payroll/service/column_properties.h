#pragma once

#include "payroll/service/upgrade.h"

namespace zan::service {

/// Puts on the columns the defaults, input masks and validation rules that belong to the trigger. A structure file
/// cannot carry these.
void setColumnProperties(const Upgrade& upgrade, Trigger trigger);

} // namespace zan::service
