#pragma once

#include "core/error.h"
#include "rows/berlist.h"
#include "rows/zanalk.h"
#include "rows/zanber.h"
#include "rows/zantavol.h"
#include "rows/zantovar.h"

#include <QSet>
#include <optional>
#include <vector>

// A person's rows, each found by a tag.
namespace zan {

class Database;
class Selection;

enum class PersonKind { Employee, Contractor };

std::optional<Zantovar> findEmployee(const Database& db, const QString& personId);
std::optional<Zanalk> findContractor(const Database& db, const QString& personId);
std::optional<Berlist> findPayslip(const Database& db, const QString& personId, int month);
/// Whether the payroll has computed the payslip, rather than the monthly entry or the wage posting only made it.
bool isComputed(const Berlist& payslip);

/// The payment items of a subject month, in work-number order.
std::vector<Zanber> itemsOf(const Database& db, const QString& personId, int month);
/// The absences of a month, in sequence order.
std::vector<Zantavol> absencesOf(const Database& db, const QString& personId, int year, int month);

/// Whose rows these are.
QSet<QString> personIdsIn(const Selection& rows, ColumnRef key);

/// Every column outside zantovar and zanalk that holds a person's key.
const std::vector<ColumnRef>& personKeyColumns();

/// Makes the person's other rows follow an edited identifier. Call it in the transaction that saves the person, before
/// any other row is stored under the new identifier: it throws rather than mix two persons' rows. Rows under a key
/// that an employee and a contractor share are the employee's.
void followPersonId(Database& db, PersonKind kind, const QString& oldId, const QString& newId);
/// The same, with another person's rows under the new identifier as a refusal.
Verdict followEditedId(Database& db, PersonKind kind, const QString& oldId, const QString& newId);

} // namespace zan
