#pragma once

#include "payroll/company/company.h"
#include "payroll/run/batch.h"

namespace zan::test {

/// A month-end run of everybody, by a user who agrees to whatever is asked. It throws if anyone is not computed. By
/// default each person is committed at once, as when the run form waits between persons.
void runMonth(Company& company, int month, std::optional<run::CommitGroup> grouping = {});
void closeMonth(Database& db, int month);

} // namespace zan::test
