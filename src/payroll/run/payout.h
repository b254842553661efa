#pragma once

#include "payroll/run/payroll_state.h"

namespace zan::run {

/// The pay on its way from gross to net.
struct Payout {
    Number kifiz; ///< Still to be paid
    Number netto; ///< The net wage, of which percentages and limits are taken
    /// The deduction that takes whatever the others leave; null for none.
    Zanlevon* remainderRow = nullptr;

    /// A negative net pay leaves nothing to deduct from.
    Number available() const { return atLeastZero(kifiz); }
};

/// Takes the person's deductions and garnishments, in their stored order.
void takeDeductions(PayrollState& s, Payout& payout);

/// Moves an amount from the pay to the total of the deductions.
void withhold(PayrollState& s, Payout& payout, const Number& amount);
/// Books an amount on its deduction row: in the month's column, and against the debt.
void recordDeducted(const PayrollState& s, Zanlevon& row, const Number& amount);
/// Nothing for a deduction without a total debt; never negative.
std::optional<Number> restOfDebt(const Zanlevon& row);

} // namespace zan::run
