#pragma once

#include "core/data_table.h"
#include "core/month.h"
#include "payroll/employees/attendance_sheet.h"
#include "rows/zanalk.h"

namespace zan {
class Rulebook;
struct Zanparm;
} // namespace zan

// The documents printed of a contractor: the income lists `calkjov` and the attendance sheet of simplified employment.
namespace zan::master {

/// The exempt daily amount of simplified employment: the base wage over 174, rounded up, times 8, rounded to tens,
/// times 1.3. The base is the minimum wage for basis 1, and for no basis when the occupation is empty or begins with 8
/// or 9; otherwise the guaranteed wage minimum.
Number exemptDailyAmount(const Zanparm& par, int basis, const QString& feor);

/// The older income list's one exempt daily amount of the person: the same from the minimum wage for an empty
/// occupation or one beginning with 8 or 9, else from the guaranteed wage minimum, and times 1.3 only from 2017.
Number personsExemptDailyAmount(const Zanparm& par, const QString& feor, int ev);

/// The name of a kind of simplified employment ("06" gives "Alkalmi munka"); empty for no kind.
QString simplifiedKindName(int ev, const QString& code);

/// The pages of a contractor's declaration, two copies and the filling guide: the cost declaration 5 from 2022 and 4
/// before, the young person's 5, the EKHO one 3.
int contractorDeclarationPages(const QString& layout, int ev);

/// The simplified-employment worker's occasional items whose period lies in the range, by subject month and start,
/// with each item's public burden (by the item's own kind, else the contractor's) and exempt daily amount `ber49`.
/// A refusal when there is none.
struct IncomeList {
    DataTable rows;
    QString refusal; ///< Why nothing is printed; empty otherwise.
};
IncomeList simplifiedIncomeList(const Rulebook& rules, const Zanalk& contractor, Date from, Date until);
/// Another contractor's EKHO payments, by subject month; refused while one is not yet on a payslip.
IncomeList ekhoIncomeList(const Rulebook& rules, const Zanalk& contractor);
/// A person's column that stands in every row of an income list.
struct PersonColumn {
    QString name;
    Value value;
};
/// The EKHO payments of any person, with these columns of the person.
IncomeList ekhoIncomeList(const Rulebook& rules, const QString& person, const std::vector<PersonColumn>& columns);

/// The attendance sheet `jelefhavi` of a month, within the period: "B" before it, "K" after it, "." on a ticked
/// weekday and "T" on any other day.
employees::DayTable contractorDays(const Zanalk& contractor, Month month);

} // namespace zan::master
