#pragma once

#include "payroll/company/company.h"

namespace zan::test {

/// A month-end run of everybody, by a user who agrees to whatever is asked. It throws if anyone is not computed.
void runMonth(Company& company, int month);
void closeMonth(Database& db, int month);

} // namespace zan::test
