#pragma once

#include "payroll/run/payroll_state.h"

// The phases of berszamfejtes(), in the order in which they run. Each may read all that the earlier ones made.
namespace zan::run {

/// Takes out the items that an earlier run of the month made, and clears its marks on the recorded ones.
void undoEarlierRun(PayrollState& s);

Terms termsOfEmployment(const PayrollState& s);
GradePay gradePay(const PayrollState& s, const Decisions& decisions);
/// The month's pay at a grade pay: one by the hour is paid for the hours of the working days and paid holidays.
Number monthAtGradePay(const PayrollState& s, const Number& besorolas);
YearSoFar yearSoFar(const PayrollState& s);
InsuredDays insuredDays(const PayrollState& s);
Pension pensionFigures(const PayrollState& s);

/// Clears the payslip and the cumulative row of all that a run computes, and heads them.
void startRows(PayrollState& s);
/// Also enters the counts on the payslip.
Days countDays(PayrollState& s);

/// Adds the items that nobody records: base pay, paid holidays and paid leave.
void addAutomaticItems(PayrollState& s);
/// Puts the items on the payslip. Makes `bases` and `income`.
void takeMonthlyItems(PayrollState& s);
/// Puts the standing allowances on the payslip. Adds to `bases` and `income`.
void takeAllowances(PayrollState& s);

/// Holds `bases` between their floors and ceilings, and enters the employer's charges.
void settleContributionBases(PayrollState& s);
/// One step of that, between the employer's contribution and the ceilings.
void applyEmployerAllowance(PayrollState& s);
Contributions employeeContributions(const PayrollState& s);

/// Applies the person's tax reliefs. Makes `tax`.
void settleTaxBase(PayrollState& s);
/// One step of that: the rows of berado.
void applyReliefRows(PayrollState& s);
/// Takes a relief off the income itself: off the wages, or until 1995 off the whole base.
void lowerTaxBase(PayrollState& s, const Number& relief);
/// Makes `advance`.
void withholdTaxAdvance(PayrollState& s, const Decisions& decisions);
/// Enters the employee's contributions, their reliefs, and the parts that the employer takes over.
void enterContributions(PayrollState& s);

/// Deductions and net pay.
void payOut(PayrollState& s);

} // namespace zan::run
