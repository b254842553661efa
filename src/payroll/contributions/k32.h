#pragma once

#include "payroll/contributions/sheet_prints.h"

namespace zan::contributions {

/// Whether a person of the selection has a K32 sheet: a base in the year (an employee also as a pensioner or with a
/// return row), and not the owner, whose name stands in the employer's.
bool isK32Selected(PersonKind kind, const SheetPerson& person, const returns::Jarlap& summary,
                   const QString& employerName);

/// The cursors of the K32 sheet: `mv`, the lost time of each person, and `bizt`, his insured periods.
struct K32Cursors {
    DataTable mv;
    DataTable bizt;
};
K32Cursors k32Cursors(const Rulebook& rules, PersonKind kind, const std::vector<SheetPerson>& persons,
                      const SheetCursor& sheets);

} // namespace zan::contributions
