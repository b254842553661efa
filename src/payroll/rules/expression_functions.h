#pragma once

#include "expr/scope.h"

namespace zan {

class CompanyYear;
struct Row;

/// The procedures that need no company: those of the field rules, and the others.
const expr::Functions& generalFunctions();

/// Every shared procedure that layouts, own lists and field definitions may call. Get these anew for each operation:
/// they read the company's rules once.
///
/// What a procedure takes from its surroundings comes from the calling scope: the employee is `zantovar.zan11` (or
/// `zan11`), the month `m.ho`, and the parameters are the row that `m.par_modat` names, or else those of that month.
expr::Functions companyFunctions(CompanyYear& company);

/// What every expression about a company sees: `ev`, `eveleje`, `evvege`, the employer's columns, the `par_` values,
/// `ho`, `hoeleje`, `hovege` and the procedures. Put the scope of the rows at hand around it.
class CompanyScope : public expr::Variables {
public:
    CompanyScope(CompanyYear& company, const Clock& clock, int month = 1);

private:
    void setColumns(const Row& row);
};

} // namespace zan
