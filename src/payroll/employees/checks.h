#pragma once

#include "core/error.h"
#include "rows/berado.h"
#include "rows/zangyer.h"
#include "rows/zantovar.h"

#include <span>

namespace zan {
class Company;
class Database;
class Prompter;
} // namespace zan

// What an employee's data are refused for. A check that asks a question is silent when the answer is no.
namespace zan::employees {

// On leaving a field

/// Against the other employees and, for a new person, the contractors.
Verdict checkIdentifierIsFree(const Database& db, const Zantovar& employee);
Verdict checkName(const Zantovar& employee);
Verdict checkOwnCode(const Database& db, const Zantovar& employee);
/// One well-formed address, or none.
Verdict checkEmail(const QString& address);
Verdict checkStart(const Zantovar& employee);
/// Also on saving, since the start may be typed before an end that comes earlier.
Verdict checkEnd(const Zantovar& employee);
/// The same for the long absence.
Verdict checkLongAbsenceEnd(const Zantovar& employee);
Verdict checkFixedTerm(const Zantovar& employee);
/// Asks about a date outside the tax year that was typed into an empty field.
Verdict confirmOtherYear(Prompter& prompter, const QString& warning, Date before, Date typed, int ev);
/// An empty account passes.
Verdict checkBankAccount(const QString& account);
/// A kind that can no longer be chosen is also taken out of the row.
Verdict checkContributionAllowance(Zantovar& employee, int ev);
/// An unfinished identifier passes.
Verdict checkDependantsTaxId(const Zangyer& dependant);

// On saving

/// A person's tax identifier, an employee's or a contractor's: empty, or with its right check digit, since the
/// authority refuses a return that names a wrong one. The refusal names the field.
Verdict checkTaxId(const QString& taxId, const QString& field);
/// The person's own tax identifier and TAJ number, each as above.
Verdict checkOwnIdentifiers(const Zantovar& employee);
/// Asks about each datum whose lack would spoil the payroll or the return.
Verdict confirmMissingData(const Company& company, const Zantovar& employee, Prompter& prompter);
/// The row that the user has to mend first, having been told why; null when the person may be saved.
const Berado* unfitTaxAllowance(const Database& db, std::span<const Berado> rows, Prompter& prompter);

} // namespace zan::employees
