#pragma once

#include "payroll/run/person_month.h"
#include "payroll/run/result_page.h"

#include <QStringList>

namespace zan::run {

struct RunBasis;

/// What only the user can say.
struct Decisions {
    /// Stay with the grade pay of the month's earlier computation, though the base pay has changed since.
    bool keepStoredGradePay = false;
    /// Stands in for the computed tax advance.
    std::optional<Number> advance = {};
};

struct Payslip {
    PersonRows rows;
    ResultPage page;
    /// What the tax method gave: the amount that an override replaces.
    Number computedAdvance;
    /// For the `wendrik` client: the deductions that differ from their fixed amount.
    QStringList deviations;
};

/// Whether the month was computed with another grade pay than today's base pay, and nothing says which one holds.
bool needsGradePayDecision(const PersonMonth& person, Month month);

/// One employee's month, from the master data and the recorded items to the net pay. It touches neither the database
/// nor the user, and throws an Error that says why when the person cannot be computed.
Payslip berszamfejtes(const RunBasis& basis, const PersonMonth& person, const Decisions& decisions = {});

} // namespace zan::run
