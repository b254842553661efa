#pragma once

#include "core/date.h"

#include <QString>

namespace zan {
class Database;
class Installation;
struct Zantovar;
} // namespace zan

// The notice T1011 of a long absence: the employer takes over the health-service contribution, or stops paying it.
namespace zan::employees {

/// "25T1011" while its field definitions ship, else empty.
QString absenceNoticeCode(const Installation& installation, int ev);

/// Whether today lies in the long absence, and the reason's pension-registry code (characters 3 and 4 of `kod42`) is
/// "71".
bool offersAbsenceNotice(const Database& db, const Zantovar& employee, Date today);

/// The record number as the field definitions read it: five characters.
QString recordText(qint64 recno);

} // namespace zan::employees
