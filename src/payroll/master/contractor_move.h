#pragma once

#include "core/date.h"

namespace zan {
class Company;
class Database;
class Prompter;
struct Zanalk;
} // namespace zan

// A contractor becomes an employee. Each of these is all or nothing, and tells its own outcome.
namespace zan::master {

/// Asks twice, and then moves the contractor, or copies them under a new identifier where the old one must stay.
/// False when nothing was done.
bool moveToEmployees(Database& db, const Zanalk& contractor, Date today, Prompter& prompter);

/// Copies all, or the marked, contractors whom the company in that folder does not yet employ.
void copyToEmployeesOf(const Company& company, const QString& folder, bool onlyMarked, Date today, Prompter& prompter);

} // namespace zan::master
