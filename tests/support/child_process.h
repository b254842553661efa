#pragma once

#include <chrono>
#include <functional>
#include <sys/types.h>
#include <vector>

namespace zan::test {

/// Starts a second process that runs `work` and ends with whether it returned true. It must open its own databases.
pid_t startProcess(const std::function<bool()>& work);
/// Waits for its end.
bool succeeded(pid_t child);

/// Starts a process for each work, holds them back until all of them are there and lets them go at one moment, so
/// that they meet in what they do; whether each of them returned true.
std::vector<bool> atOneMoment(const std::vector<std::function<bool()>>& works);

/// Runs `work` in a second process that is killed after so long. False if the work was done before that.
bool killAfter(std::chrono::microseconds time, const std::function<void()>& work);

} // namespace zan::test
