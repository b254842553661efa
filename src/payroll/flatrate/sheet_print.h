#pragma once

#include "payroll/flatrate/parameters.h"
#include "payroll/flatrate/sheet.h"
#include "report/report_data.h"

namespace zan::flatrate {

/// The parameters in force, as the print heads the sheet with them: one line each.
QStringList parameterLines(const SheetParameters& parameters);

/// What the layout `atalkot` prints: the rows shown, in their order, and the second parts of the split months.
ReportData sheetReport(const Sheet& first, const Sheet& second, const std::vector<bool>& visible,
                       const SheetParameters& parameters, int ev);

} // namespace zan::flatrate
