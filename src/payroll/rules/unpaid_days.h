#pragma once

#include "rows/berall.h"
#include "rows/berlist.h"

// Unpaid days entered by hand. The payslip shows the larger of them and the working days that the payroll finds
// missing; once the payroll has computed the month, the month's cumulative row keeps the entered ones apart, so that a
// repeat over corrected data counts its own days afresh while the entry still holds.
namespace zan {

class EditBuffer;

/// What a run of the month takes as entered: the payslip's own figure until the payroll has computed it, and the
/// cumulative row's from then on.
Number enteredUnpaidDays(const Berlist& payslip, const Berall& totals);

/// Makes the unpaid days typed into pending computed payslips the entry of their months. Call it in the save's
/// transaction.
void keepEnteredUnpaidDays(EditBuffer& buffer);

} // namespace zan
