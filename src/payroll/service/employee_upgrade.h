#pragma once

#include "payroll/service/upgrade.h"

// What the upgrade does to the employees and their tax allowances.
namespace zan::service {

/// The pensioner status of those who retired under the rules in force until `earlyPensionsUntil`.
constexpr int earlyPensioner = 2;
constexpr Date earlyPensionsUntil{2007, 12, 31};

/// In 2013, moves the employees from the statuses of 2012 to the new ones. Only for a database whose dictionary was
/// still that of 2012: a second shift would give everyone a wrong status.
void renumberPensionerStatuses(const Upgrade& upgrade);

/// Fills what is missing and clears what cannot hold, in every year.
void correctEmployees(const Upgrade& upgrade, Date today);

/// The raises and the changes of the tax allowances that belong to one tax year.
void changePayOfYear(const Upgrade& upgrade, Date today);

} // namespace zan::service
