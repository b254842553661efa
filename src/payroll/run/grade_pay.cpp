#include "payroll/rules/persons.h"
#include "payroll/run/phases.h"
#include "payroll/run/terms.h"

#include <algorithm>

namespace zan::run {
namespace {

/// Whether a cumulative row tells the grade pay of its month. One that the payroll filled does, also a 0 of a month
/// paid without a base pay; a row made by hand, or left by a deleted payslip, holds one only where it was typed in.
bool holdsGradePay(const Berall& row, const Berlist* payslip)
{
    return row.isStored() && (!row.ho_09.isZero() || (payslip && isComputed(*payslip)));
}

/// While today's base pay has not yet taken effect, the grade pay last computed with holds.
std::optional<Number> gradePayBeforeChange(const PayrollState& s)
{
    if (s.employee.zan115 <= s.hovege)
        return std::nullopt;
    const std::vector<Berall>& earlier = s.history.totals;
    if (!holdsGradePay(s.totals, &s.payslip)) {
        const std::vector<Berlist>& payslips = s.history.payslips;
        const auto last = std::ranges::find_if(earlier.rbegin(), earlier.rend(), [&](const Berall& row) {
            const auto payslip = std::ranges::find(payslips, row.ho_00, &Berlist::blt00);
            return holdsGradePay(row, payslip == payslips.end() ? nullptr : &*payslip);
        });
        return last == earlier.rend() ? std::nullopt : std::optional(last->ho_09);
    }
    // A first month was computed with the base pay itself, and is so again.
    if (earlier.empty() && s.totals.ho_09 == s.employee.zan116)
        return std::nullopt;
    return s.totals.ho_09;
}

bool hasCurrentAverage(const PayrollState& s)
{
    const int averageYear = s.employee.zan104.toInt();
    const bool firstQuarter = s.month.number() <= 3;
    return s.employee.zan111 > 0 && (averageYear == s.ev || (firstQuarter && averageYear == s.ev - 1));
}

Number monthlyAmount(const PayrollState& s, const Number& besorolas)
{
    const bool byAverage = s.employee.zan134 == PayForm::Performance && hasCurrentAverage(s);
    return byAverage ? s.employee.zan111 : monthAtGradePay(s, besorolas);
}

} // namespace

Number monthAtGradePay(const PayrollState& s, const Number& besorolas)
{
    if (PayForm::isGradedByTheHour(s.employee.zan134))
        return besorolas * s.employee.zan53 * s.terms.payableDays();
    return besorolas;
}

bool needsGradePayDecision(const PersonMonth& person, Month month)
{
    const Number& stored = person.rows.totals.ho_09;
    const Zantovar& employee = person.rows.employee;
    return !stored.isZero() && stored != employee.zan116 && employee.zan115 <= month.lastDay();
}

GradePay gradePay(const PayrollState& s, const Decisions& decisions)
{
    const std::optional<Number> stored = decisions.keepStoredGradePay ? s.totals.ho_09 : gradePayBeforeChange(s);
    GradePay grade;
    grade.isStored = stored.has_value();
    grade.besorolas = when(!s.employee.zan116.isZero(), stored.value_or(s.employee.zan116));
    grade.atlagber = monthlyAmount(s, grade.besorolas);
    return grade;
}

} // namespace zan::run
