/*
 * Builds the report data of the master card: the employees as parent rows, with four child tables
 * tied to them by zan11.
 */
#include "payroll/employees/master_card.h"

#include "payroll/employees/child_rows.h"

namespace zan::employees {
namespace {

template <class Child>
void addChildRows(ReportData& data, const Database& db, const std::vector<Zantovar>& employees)
{
    // One employee needs only his own rows; for several, or none, the whole table is read and the
    // key pair below ties rows to persons.
    const Query<Child> rows =
        employees.size() == 1 ? childRowsOf<Child>(db, employees.front().zan11) : db.from<Child>();
    data.child(Child::rowType().name(), rows.all(), "zan11", "zantovar.zan11");
}

} // namespace

ReportData masterCardData(const Database& db, const std::vector<Zantovar>& employees)
{
    ReportData data("zantovar", employees);
    addChildRows<Zanpot>(data, db, employees);
    addChildRows<Berado>(data, db, employees);
    addChildRows<Zanlevon>(data, db, employees);
    addChildRows<Zangyer>(data, db, employees);
    return data;
}

} // namespace zan::employees
