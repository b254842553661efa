#pragma once

#include "payroll/company/registry.h"

namespace zan {

class Clock;
class Prompter;

/// Searches one table of every company of the year and writes the hits into a fresh found.txt. Returns that file's
/// path, or nothing when there was no hit. A company for which the filter is no condition is passed over; one that
/// cannot be opened is reported.
std::optional<QString> FindAll(const Registry& registry, int year, const RowType& table, const QString& filter,
                               const Clock& clock, Prompter& prompter);

} // namespace zan
