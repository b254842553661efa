#pragma once

#include "kit/window.h"

namespace zan {

/// The perpetual calendar.
class CalendarWindow : public Window {
public:
    explicit CalendarWindow(const WindowContext& context);
};

} // namespace zan
