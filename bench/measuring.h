#pragma once

#include <QElapsedTimer>

#include <functional>

#include <sys/resource.h>

namespace zan::test {

/// How long the work takes, in milliseconds.
inline double milliseconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

/// The most memory that the process has held so far, in megabytes.
inline double peakMegabytes()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

} // namespace zan::test
