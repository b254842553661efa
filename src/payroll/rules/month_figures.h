#pragma once

#include "core/value.h"

// A person's figures of one month or quarter, as the export definitions and report layouts read them. A row that is
// missing gives 0.
namespace zan {

class Database;
class Rulebook;
struct Zanparm;
struct Zantovar;

/// The employer's health contribution (blt38) of the person's payslip of the month.
Number havi_eho(const Database& db, const QString& personId, int month);

/// A column of the person's return row of the month in adjbev, where the year's table has that column.
Value havi_jar(const Database& db, const QString& personId, int month, const QString& column);

/// A contribution of the employee over the months of a quarter (1 to 4), named by the rate that the caller passes:
/// `par_nyug1` (or, for a member of a private fund, `par_nyug1` - `par_nyug2`) the pension contribution,
/// `par_eujar` the health contribution, `par_tb0` or `par_tb1` - `par_tb0` that share of the social contribution when
/// the base pay's title bears it, `par_tb2` the supplementary activity's health-service contribution.
Number negyedevi(const Rulebook& rules, const Zanparm& par, const Zantovar& employee, int quarter, const Number& rate,
                 bool fundMember);

} // namespace zan
