/*
 * Computes one person's month by passing a single PayrollState through the phases in turn. Each
 * phase leaves its figures in the state for the later ones, so the order of the calls is part of
 * the calculation.
 */
#include "payroll/run/berszamfejtes.h"

#include "payroll/run/phases.h"

namespace zan::run {

Payslip berszamfejtes(const RunBasis& basis, const PersonMonth& person, const Decisions& decisions)
{
    // The phases work on this copy of the rows, so the caller's person stays unchanged.
    Payslip result{.rows = person.rows, .page = {}, .computedAdvance = {}, .deviations = {}};
    PayrollState s(basis, person.history, result);

    // Where the person stands
    undoEarlierRun(s);
    s.terms = termsOfEmployment(s);
    s.grade = gradePay(s, decisions);
    s.soFar = yearSoFar(s);
    s.insured = insuredDays(s);
    s.pension = pensionFigures(s);
    startRows(s);
    s.days = countDays(s);

    // Gross pay
    addAutomaticItems(s);
    takeMonthlyItems(s);
    takeAllowances(s);

    // Contributions and tax
    settleContributionBases(s);
    s.contributions = employeeContributions(s);
    settleTaxBase(s);
    withholdTaxAdvance(s, decisions);
    enterContributions(s);

    // Net pay
    payOut(s);
    return result;
}

} // namespace zan::run
