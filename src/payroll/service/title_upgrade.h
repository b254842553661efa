#pragma once

#include "payroll/service/upgrade.h"

// What changes in the law do to the payment titles.
namespace zan::service {

/// Fills the contribution flags that this year's table has from the older ones that they replace.
void convertTitleFlags(const Upgrade& upgrade);

/// The changes that belong to one tax year.
void changeTitlesOfYear(const Upgrade& upgrade);

} // namespace zan::service
