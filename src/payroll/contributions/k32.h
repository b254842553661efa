#pragma once

#include "payroll/contributions/sheet_prints.h"
#include "rows/adobev.h"
#include "rows/berlist.h"
#include "rows/zanlevon.h"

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

/// What the K32 import file reads of each employee besides his sheet: his payslips, his private pension fund rows and
/// his rows of the monthly return, each in the store's order of the person. A contractor has none of them; a fund
/// kind that was not found matches no deduction.
struct K32Rows {
    std::vector<Berlist> payslips;
    std::vector<Zanlevon> funds;
    std::vector<Adobev> returns;
};
K32Rows k32Rows(const Database& db, PersonKind kind, const std::vector<SheetPerson>& persons, const FundKinds& funds);

} // namespace zan::contributions
