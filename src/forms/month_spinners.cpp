/*
 * Makes the month spinners of a form and ties the subject month to the workspace, so that a choice
 * changes both.
 */
#include "forms/month_spinners.h"

#include "forms/workspace.h"

namespace zan {
namespace {

Binding subjectMonth(Workspace& workspace, WorkMonths& months)
{
    const auto choose = [&workspace, &months](int month) {
        months.choose(month);
        workspace.state().ho = month;
    };
    // The lambdas keep references, so the months and the workspace must outlive the spinner.
    return computed(
        "spBer12", [&months] { return months.ho; }, choose);
}

} // namespace

MonthSpinners::MonthSpinners(Window& window, Workspace& workspace, WorkMonths& months)
    : spBer12(window.monthSpinner(subjectMonth(workspace, months))),
      spBer10(window.monthSpinner(variable("spBer10", months.felho)))
{
    spBer12.label("Tárgyhó:");
    // The lower bound is asked from the months through a function, not fixed when the spinner is
    // made.
    spBer10.bounds([&months] { return std::pair(months.lowestPosting(), 12); }).label("Feladás:");
}

Spinner& subjectMonthSpinner(Window& window, Workspace& workspace, int& month)
{
    // Assigned from right to left: the form's month first, then the workspace's.
    const auto choose = [&workspace, &month](int chosen) { workspace.state().ho = month = chosen; };
    Spinner& spinner = window.monthSpinner(computed(
        "spBer12", [&month] { return month; }, choose));
    spinner.label("Tárgyhó:").browsingOnly();
    return spinner;
}

} // namespace zan
