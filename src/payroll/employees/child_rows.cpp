/*
 * Keeps an employee's child rows in step with his identifier while he is edited and saved. In the
 * edit buffer they stand under the key that the stored row gives, so counting and adding use that
 * key and not the identifier being typed. On saving, a new person's pending rows are given his
 * identifier, while a stored person's rows follow from the old identifier to the new one. In both
 * cases leftovers under the new identifier have to go first, or they would become his.
 */
#include "payroll/employees/child_rows.h"

#include "core/identifiers.h"
#include "payroll/employees/proposals.h"
#include "payroll/rules/ages.h"
#include "payroll/rules/law.h"
#include "payroll/rules/persons.h"
#include "payroll/rules/rulebook.h"
#include "payroll/rules/vocabulary.h"

namespace zan::employees {
namespace {

std::array<ColumnRef, 4> childKeyColumns()
{
    return {&Zanpot::zan11, &Zanlevon::zan11, &Berado::zan11, &Zangyer::zan11};
}

/// A new person has no stored child rows, even if some stand under an empty identifier.
template <class Child>
int countOf(const EditBuffer& buffer, const Zantovar& employee)
{
    const std::vector<Child> rows = buffer.peek(childRowsOf<Child>(buffer.db(), childKey(buffer, employee)));
    return int(std::ranges::count_if(rows, [&](const Child& row) { return employee.isStored() || !row.isStored(); }));
}

/// A new person, or one whose identifier tells another birth date than before, or whose citizenship changed. A
/// person's stored allowances are otherwise his own to keep or delete.
bool isNewToTheAllowance(const EditBuffer& buffer, const Zantovar& employee)
{
    if (!employee.isStored())
        return true;
    const Zantovar* stored = buffer.original(employee);
    // Birth dates are compared, not identifiers, so a correction that leaves the birth date as it
    // was does not bring back an allowance the person deleted.
    return stored && (szuldate(stored->zan11) != szuldate(employee.zan11) || stored->zan22 != employee.zan22);
}

} // namespace

QString childKey(const EditBuffer& buffer, const Zantovar& employee)
{
    // The original row comes first, since the employee's own field may already hold a changed
    // identifier under which no child row stands yet.
    if (const Zantovar* stored = buffer.original(employee))
        return stored->zan11;
    return employee.isStored() ? employee.zan11 : QString();
}

bool hasFamilyData(const Database& db)
{
    return db.has<Zangyer>() && db.has(&Zantovar::zan29) && db.has(&Zantovar::zan142) && db.has(&Zantovar::zan148);
}

void countChildRows(const EditBuffer& buffer, Zantovar& employee)
{
    employee.zan121 = countOf<Zanpot>(buffer, employee);
    employee.zan122 = countOf<Zanlevon>(buffer, employee);
    employee.zan131 = countOf<Berado>(buffer, employee);
    // Without the family tables and columns the number of dependants already in the row is left as
    // it is.
    if (hasFamilyData(buffer.db()))
        employee.zan29 = countOf<Zangyer>(buffer, employee);
}

void dropOrphanedChildRows(Database& db, const QString& personId)
{
    for (const ColumnRef key : childKeyColumns()) {
        if (db.has(key))
            db.removeAll(db.from(key.rowType()).where(key, Is::Equal, personId));
    }
}

void addUnder25Allowance(EditBuffer& buffer, const Rulebook& rules, const Zantovar& employee)
{
    const Month january = rules.month(1);
    if (january < law::under25From || !isNewToTheAllowance(buffer, employee)
        || !isUnderAllowanceAge(employee.zan11, 25, january)
        || !isTaxAllowanceOffered(rules, employee, TaxAllowance::Under25))
        return;
    const QString key = childKey(buffer, employee);
    const std::vector<Berado*> rows = buffer.rows(childRowsOf<Berado>(buffer.db(), key));
    // An allowance that is already there is kept with its own dates, so saving twice does not add
    // a second one.
    if (std::ranges::find(rows, TaxAllowance::Under25, &Berado::ado12) != rows.end())
        return;

    Berado& added = buffer.add<Berado>();
    added.zan11 = key;
    added.ado12 = TaxAllowance::Under25;
    added.ado15 = endOfBirthdayMonth(employee.zan11, 25);

    const auto marriage = std::ranges::find_if(rows, [&](const Berado* row) {
        return row->ado12 == TaxAllowance::FirstMarriage && row->ado15 > january.firstDay();
    });
    // The first-marriage allowance keeps the length it has left from 1 January, moved behind the
    // new one. If it ran to 30 June 2025, 180 days on, and the new one ends on 31 March, it now
    // runs to 27 September.
    if (marriage != rows.end())
        (*marriage)->ado15 = added.ado15 + ((*marriage)->ado15 - january.firstDay());
}

void adoptChildRows(EditBuffer& buffer, const Zantovar& employee)
{
    if (employee.isStored())
        return;
    // Rows under the identifier are leftovers only if no employee has it; otherwise they belong to
    // that person and must stay.
    if (!findEmployee(buffer.db(), employee.zan11))
        dropOrphanedChildRows(buffer.db(), employee.zan11);
    for (const ColumnRef key : childKeyColumns()) {
        for (Row* row : buffer.pendingRows(key.rowType()))
            key.set(*row, employee.zan11);
    }
}

Verdict followIdentifier(EditBuffer& buffer, const Zantovar& employee)
{
    const Zantovar* before = buffer.original(employee);
    if (!before || before->zan11 == employee.zan11)
        return {};
    Database& db = buffer.db();
    // The identifier must already have been found free, for whatever stands under it is deleted
    // here. This has to come before the move, after which the person's own rows stand there too.
    dropOrphanedChildRows(db, employee.zan11);
    return followEditedId(db, PersonKind::Employee, before->zan11, employee.zan11);
}

} // namespace zan::employees
