#pragma once

#include "payroll/rules/persons.h"
#include "rows/adjbev.h"
#include "rows/adjbev2.h"
#include "rows/beralk.h"
#include "rows/berall.h"
#include "rows/berlist.h"
#include "rows/zanalk.h"
#include "rows/zanber.h"
#include "rows/zanlevon.h"
#include "rows/zantavol.h"
#include "rows/zantovar.h"

#include <vector>

namespace zan {
class Rulebook;
}

namespace zan::contributions {

/// What the contribution sheet of a person is computed from: his own row and his rows of the tax year, each in stored
/// order but the occasional items, which stand in order of month and work number.
struct PersonYear {
    PersonKind kind = PersonKind::Employee;
    Zantovar employee; ///< Of an employee.
    Zanalk contractor; ///< Of a contractor.
    std::vector<Berlist> payslips;
    std::vector<Berall> cumulative;
    std::vector<Beralk> occasionalTotals;
    std::vector<Zanber> occasionalItems; ///< Only those paid outside the monthly payroll that are not small amounts.
    std::vector<Zantavol> absences;
    std::vector<Zanlevon> deductions;
    std::vector<Adjbev> returns;         ///< Of every posting month but those of the second half of 2009.
    std::vector<Adjbev2> reducedReturns; ///< Of the second half of 2009.

    const QString& azon() const { return kind == PersonKind::Employee ? employee.zan11 : contractor.alk11; }
};

/// The year of one person; nothing when there is no such person of the kind.
std::optional<PersonYear> readPersonYear(const Rulebook& rules, PersonKind kind, const QString& personId);
/// The years of many persons, in the order given, read with one query a table. Persons that are not found are left
/// out. For a long list, read it in parts: each part's query names its persons.
std::vector<PersonYear> readPersonYears(const Rulebook& rules, PersonKind kind, const std::vector<QString>& personIds);

} // namespace zan::contributions
