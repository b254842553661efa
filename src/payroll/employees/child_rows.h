#pragma once

#include "rows/berado.h"
#include "rows/zangyer.h"
#include "rows/zanlevon.h"
#include "rows/zanpot.h"
#include "rows/zantovar.h"
#include "store/edit_buffer.h"

// An employee's allowances, deductions, tax allowances and dependants, which are saved together with the employee.
// Until then they stand under the stored identifier, or under an empty one for a new person, whatever is being typed.
namespace zan {
class Rulebook;
}

namespace zan::employees {

/// In stored order.
template <class Child>
Query<Child> childRowsOf(const Database& db, const QString& personId)
{
    return db.from<Child>().where(&Child::zan11, personId);
}

/// The identifier under which the person's child rows stand in the buffer.
QString childKey(const EditBuffer& buffer, const Zantovar& employee);

/// Whether this year's database keeps dependants and the spouse.
bool hasFamilyData(const Database& db);

/// Counts the child rows, pending ones included, into the employee's row (`childupdate`).
void countChildRows(const EditBuffer& buffer, Zantovar& employee);

/// Deletes the child rows that a deleted or transferred person left under an identifier that is being given out again.
void dropOrphanedChildRows(Database& db, const QString& personId);

// The steps of the transaction that saves a person, before and after the rows are written.

/// A new person who is under 25 in a month of the year gets that allowance unasked where the grid offers it to him, and
/// the first-marriage allowance then goes on after it; so does one whose corrected identifier tells another birth date,
/// or whose citizenship was changed to one whose people may claim it. The row has no amount: it exempts up to each
/// year's average earnings.
void addUnder25Allowance(EditBuffer& buffer, const Rulebook& rules, const Zantovar& employee);
/// Gives a new person's child rows the identifier.
void adoptChildRows(EditBuffer& buffer, const Zantovar& employee);
/// Makes all of the person's rows follow a changed identifier.
Verdict followIdentifier(EditBuffer& buffer, const Zantovar& employee);

} // namespace zan::employees
