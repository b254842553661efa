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
    return computed(
        "spBer12", [&months] { return months.ho; }, choose);
}

} // namespace

MonthSpinners::MonthSpinners(Window& window, Workspace& workspace, WorkMonths& months)
    : spBer12(window.monthSpinner(subjectMonth(workspace, months))),
      spBer10(window.monthSpinner(variable("spBer10", months.felho)))
{
    spBer12.label("Tárgyhó:");
    spBer10.bounds([&months] { return std::pair(months.lowestPosting(), 12); }).label("Feladás:");
}

} // namespace zan
