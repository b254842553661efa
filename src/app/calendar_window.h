#pragma once

#include "kit/window.h"

namespace zan {

/// The perpetual calendar.
class CalendarWindow : public Window {
public:
    explicit CalendarWindow(const WindowContext& context);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace zan
