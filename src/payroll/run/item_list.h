#pragma once

#include "payroll/run/payroll_state.h"

// What the three phases of the gross pay share.
namespace zan::run {

/// The monthly items of the subject month, in work-number order. Adding an item ends the pointers' validity.
std::vector<Zanber*> monthlyItems(PayrollState& s);

/// A regular monthly item made by the run, under the current work number; it is not added yet.
Zanber automaticItem(const PayrollState& s, int title, const Number& amount);

/// Moves the current work number on to the first serial that no item of the month has.
void drawWorkNumber(PayrollState& s);
/// The same, but only if a monthly item has the current one.
void avoidTakenWorkNumber(PayrollState& s);

/// Adds pay to the bases of the contributions that its title bears.
void addToBases(PayrollState& s, const Berjogcm& title, const Number& amount);
/// Adds taxable pay to the cumulative row, as wage or as other income.
void addToTaxableTotals(PayrollState& s, const Berjogcm& title, const Number& amount);
/// Adds taxable pay to the sums of the exemptions that the person holds and that cover its title.
void addToExemptions(PayrollState& s, const Berjogcm& title, const Number& amount);

} // namespace zan::run
