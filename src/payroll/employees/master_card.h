#pragma once

#include "report/report_data.h"
#include "rows/zantovar.h"

namespace zan {
class Database;
}

namespace zan::employees {

/// What the layouts `zantovar` and `potszab` read: these employees with their child rows.
ReportData masterCardData(const Database& db, const std::vector<Zantovar>& employees);

} // namespace zan::employees
