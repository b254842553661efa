#pragma once

#include "core/prompter.h"
#include "payroll/rules/company_year.h"

namespace zan::master {

/// Brings a calendar that was made before a change of the law up to it, and tells the clerk once, when no
/// transaction is open. A month that is open and as it was made takes the new days; one that is closed or was changed
/// by hand stays as it is, and the clerk learns what the law changed. A database that cannot be written from here
/// is left as it is, silently. Called whenever a company is opened.
void amendCalendar(CompanyYear& company, Prompter& prompter);

} // namespace zan::master
