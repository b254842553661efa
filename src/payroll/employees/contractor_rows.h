#pragma once

#include "core/error.h"
#include "rows/zantovar.h"

namespace zan {
class Database;
class Rulebook;
} // namespace zan

// An employee as a contractor: instead of the employment, or beside it.
namespace zan::employees {

/// Deleted contractors count too.
bool isContractorsId(const Database& db, const QString& personId);

/// Makes the contractor and deletes the employee, or does neither. The employee's child rows stay where they are.
Verdict transferToContractors(const Rulebook& rules, const Zantovar& employee, const QString& contractorId);

/// Sees to it that there is a contractor under the employee's identifier: made, brought back, or left as it is.
Verdict ensureFurtherRelationship(Database& db, const Zantovar& employee);

} // namespace zan::employees
