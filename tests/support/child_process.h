#pragma once

#include <chrono>
#include <functional>
#include <sys/types.h>

namespace zan::test {

/// Starts a second process that runs `work` and ends with whether it returned true. It must open its own databases.
pid_t startProcess(const std::function<bool()>& work);
/// Waits for its end.
bool succeeded(pid_t child);

/// Runs `work` in a second process that is killed after so long. False if the work was done before that.
bool killAfter(std::chrono::microseconds time, const std::function<void()>& work);

} // namespace zan::test
