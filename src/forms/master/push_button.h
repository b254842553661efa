#pragma once

#include "kit/data_form.h"
#include "payroll/master/push.h"

namespace zan::master {

/// Adds `cmdRun`, the "!" of the button bar: it runs the push out of edit mode and shows its summary.
Button& addPushButton(DataForm& form, std::function<Pushed()> push);

} // namespace zan::master
