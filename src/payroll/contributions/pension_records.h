#pragma once

#include "payroll/contributions/pension_lists.h"
#include "payroll/returns/nyenyi_export.h"

namespace zan::contributions {

/// The pension-insurance records file of the tax year from 2010 on: the lists handed to the XML writer, each in the
/// order of a key that begins with the person's, by the definition table `reports\nyenyi<yyyy>_mezodef`.
returns::NyenyiExport exportPensionRecords(const returns::Exporting& exporting, int ev, const PensionLists& lists);

/// The definition table of the year's records file, as the writers name it.
QString pensionRecordsDefinition(int ev);

} // namespace zan::contributions
