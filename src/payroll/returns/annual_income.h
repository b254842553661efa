#pragma once

#include "payroll/returns/return_row.h"
#include "rows/adobev.h"
#include "rows/adolap.h"
#include "rows/beralk.h"
#include "rows/berall.h"
#include "rows/zanber.h"
#include "rows/zanlevon.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace zan {
class Clock;
class Progress;
class Rulebook;
} // namespace zan

// A person's income of the tax year, one total for each numeric column of `adobev`, gathered into the person's row
// of that table: for an employee from the payroll's months, the occasional payments and the items; for a contractor
// from the occasional payments and the items.
namespace zan::returns {

/// What the collection reads of one person. The collection changes the items' contributions and the income row, and
/// the caller's copies with them.
struct AnnualSources {
    std::vector<Berall> months;       ///< By month.
    std::vector<Beralk> occasional;   ///< By month.
    std::vector<Zanber> items;        ///< In stored order.
    std::vector<Zanlevon> deductions; ///< In stored order.
    std::optional<Adolap> previousEmployer;
    /// The person's rows of `adobev`, deleted ones too, by month and then in stored order: the first is the one
    /// that receives the totals. A run over many persons reads only the rows of each person's first month.
    std::vector<Adobev> incomeRows;
    /// The year's adobev, shared by a run over many persons; read by the collection when null.
    std::shared_ptr<const ReturnColumns> columns;
};

AnnualSources annualSourcesOf(const Database& db, const QString& person);
/// Every person's, with one query a table: for a run over many persons. A person appears with any row of any table.
std::map<QString, AnnualSources> annualSourcesOfAll(const Database& db);

struct EmployeeCollection {
    /// Take in the income sheet brought from the previous employer, when the person has one. The totals then go on
    /// from the row as the sheet makes it.
    bool previousEmployer = false;
    /// Start every total from 0 rather than from the row's values.
    bool fromZero = false;
    /// Whose parameters the rules take: the month that the caller works on.
    int month = 12;
};
/// As the callers pass it: without arguments neither; with one, that one and totals from 0.
EmployeeCollection allgyujtArgs();
EmployeeCollection allgyujtArgs(bool previousEmployer);
EmployeeCollection allgyujtArgs(bool previousEmployer, bool fromZero);

struct ContractorCollection {
    /// Write the totals into the row; without it they are only returned.
    bool store = true;
    bool fromZero = false;
    /// The first month of the range: the occasional payments are taken from it on.
    int firstMonth = 1;
    /// The person is also an employee, whose payroll months count too.
    bool alsoEmployee = false;
    int month = 12;
};
/// Without arguments the totals are stored and go on from the row; with one, they start from 0.
ContractorCollection alkgyujtArgs();
ContractorCollection alkgyujtArgs(bool store);
ContractorCollection alkgyujtArgs(bool store, bool fromZero);

/// Gathers an employee's year into the row and stores the row and the items' completed contributions in one
/// transaction, which joins the caller's. Returns the totals, which are also the row's.
Adobev allgyujt(const Rulebook& rules, const Clock& clock, const QString& person, AnnualSources& sources,
                const EmployeeCollection& how, Progress& progress);
Adobev allgyujt(const Rulebook& rules, const Clock& clock, const QString& person, const EmployeeCollection& how,
                Progress& progress);

/// Gathers a contractor's year. A row that is missing is made, and a deleted one recalled, even when the totals are
/// not stored.
Adobev alkgyujt(const Rulebook& rules, const Clock& clock, const QString& person, AnnualSources& sources,
                const ContractorCollection& how, Progress& progress);
Adobev alkgyujt(const Rulebook& rules, const Clock& clock, const QString& person, const ContractorCollection& how,
                Progress& progress);

/// The part of an item's gross that bears tax: the cost ratio, at least 10 %, left out and the rest rounded.
Number taxablePart(const Zanber& item);

/// "Adatgyüjtés és mentés" with so many full stops.
QString collectionProgress(int stops);

} // namespace zan::returns
