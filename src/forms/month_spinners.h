#pragma once

#include "kit/window.h"
#include "payroll/rules/work_months.h"

namespace zan {

class Workspace;

/// The subject-month and the posting-month spinner of a form, over the form's own months. A chosen subject month also
/// becomes the month on which the next form starts. The form places them, and may set their onChange().
struct MonthSpinners {
    MonthSpinners(Window& window, Workspace& workspace, WorkMonths& months);

    Spinner& spBer12;
    Spinner& spBer10;
};

/// For a form that posts nothing. It takes input out of edit mode only.
Spinner& subjectMonthSpinner(Window& window, Workspace& workspace, int& month);

} // namespace zan
