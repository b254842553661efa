#pragma once

#include "rows/zanparm.h"

namespace zan {
class Database;
}

// The choices of the payslip form that are kept, in the year's first row of parameters.
namespace zan::lists {

Zanparm loadPayslipSettings(const Database& db);
/// Writes just those five columns, over whatever they hold by now.
void storePayslipSettings(Database& db, const Zanparm& settings);

} // namespace zan::lists
