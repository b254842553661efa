#pragma once

#include <functional>

namespace zan {

using Action = std::function<void()>;

/// Runs what the user asked for as an event of its own. An exception from it thus goes straight to the error handler
/// in QApplication::notify, which may run it again, and does not unwind through Qt's widgets. False if it failed.
bool guarded(const Action& action);

} // namespace zan
