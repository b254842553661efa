#include "payroll/run/phases.h"
#include "payroll/run/terms.h"

#include <algorithm>

namespace zan::run {
namespace {

/// While today's base pay has not yet taken effect, the grade pay last computed with holds. A row without one, as a row
/// made by hand or left by a deleted payslip, tells nothing of it.
std::optional<Number> gradePayBeforeChange(const PayrollState& s)
{
    if (s.employee.zan115 <= s.hovege)
        return std::nullopt;
    const auto withGradePay = [](const Berall& row) { return !row.ho_09.isZero(); };
    const std::vector<Berall>& earlier = s.history.totals;
    if (!withGradePay(s.totals)) {
        const auto last = std::ranges::find_if(earlier.rbegin(), earlier.rend(), withGradePay);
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
    if (PayForm::isGradedByTheHour(s.employee.zan134))
        return besorolas * s.employee.zan53 * s.terms.payableDays();
    return s.employee.zan134 == PayForm::Performance && hasCurrentAverage(s) ? s.employee.zan111 : besorolas;
}

} // namespace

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
