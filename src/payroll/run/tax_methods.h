#pragma once

#include "payroll/run/payroll_state.h"

// The methods of the income-tax advance (zan132). Each shows its steps on the result page.
namespace zan::run {

// From the month's income alone
Advance monthlyWithCredit(const PayrollState& s, ResultPage& page);
Advance monthlyWithoutCredit(const PayrollState& s, ResultPage& page);
Advance atFlatRate(const PayrollState& s, ResultPage& page);

// From the income of the year so far
Advance cumulativeWithCredit(const PayrollState& s, ResultPage& page);
Advance cumulativeWithoutCredit(const PayrollState& s, ResultPage& page);
Advance balancedOverYear(const PayrollState& s, ResultPage& page);
Advance balancedOverYearUntil1995(const PayrollState& s, ResultPage& page);

/// The month's base with the income that bears no tax but decides the band.
Number incomeOfMonth(const PayrollState& s);
/// The plain credit on a wage, up to its monthly maximum.
Number creditOn(const PayrollState& s, const Number& wage);
/// The credit of 1997 to 1999, which was not taken back gradually. In 1999 it ended at an income limit.
Number earlyCredit(const PayrollState& s, const Number& wage);
/// The special tax is due on the yearly income above this.
Number specialTaxThreshold(const PayrollState& s);

} // namespace zan::run
