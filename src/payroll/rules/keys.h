#pragma once

#include "core/error.h"

#include <QStringList>

#include <optional>

// New keys that no row holds yet.
namespace zan {

class Database;

/// The prefix and the first serial from "01" to "99" with which it is none of the keys. Throws when all are taken.
QString ujkulcs(const QString& prefix, const QStringList& keys);

/// The first eight characters of the work number, and the first serial that the person's items of the subject month
/// do not have under them.
QString nextWorkNumber(const Database& db, const QString& personId, int month, const QString& workNumber);

/// The lowest item number that the dictionary lacks; nothing when all 99 are taken.
std::optional<int> nextItemNumber(const Database& db, const QString& dictionary);

/// The code after the highest that a payment title, even a deleted one, has. Nothing above 98: a payslip's lines read
/// 99 as the base pay.
std::optional<int> nextTitleCode(const Database& db);

/// The rows whose serials a derived identifier follows.
enum class SerialSource {
    LiveEmployees,  ///< For a leaver who enters again.
    AllEmployees,   ///< For a contractor who is copied to the employees.
    AllContractors, ///< For an employee who is moved to the contractors.
};

/// A further key for a person who has one: the first seven characters and the number after the source's greatest
/// serial, or the next one that no employee or contractor holds. Nothing when none up to 999 is free.
std::optional<QString> derivedPersonId(const Database& db, const QString& personId, SerialSource source);
/// What to tell the user then.
Refusal noDerivedPersonId(const QString& personId);

} // namespace zan
