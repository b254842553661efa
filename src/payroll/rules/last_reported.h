#pragma once

#include "core/number.h"

// What was last known or reported of a person. Month 0 asks for the end of the previous year.
namespace zan {

class Rulebook;

/// The occupation code of the latest return row up to the posting month.
QString get_adj162a(const Rulebook& rules, const QString& personId, int month, const QString& fallback);
/// The daily hours of the latest payslip up to the month, else those of that month's return row.
Number get_blt53(const Rulebook& rules, const QString& personId, int month, const Number& fallback);
/// "I" if last year's return had the tax authority assess the person's tax, else "N".
QString allami_ado(const Rulebook& rules, const QString& personId);

} // namespace zan
