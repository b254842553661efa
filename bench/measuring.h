#pragma once

#include <QElapsedTimer>
#include <QFile>

#include <functional>

#include <malloc.h>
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

/// A line of /proc/self/status in megabytes: VmRSS now, VmHWM the most since the last reset.
inline double statusMegabytes(const QByteArray& name)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').front().toDouble() / 1024;
    return 0;
}

/// Gives back what was freed, so that later work takes fresh pages, and starts VmHWM again from what is held now.
inline void restartPeak()
{
    malloc_trim(0);
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

/// How much the work adds to the memory at its most, whatever the process held before: what was freed goes back
/// first, so that the work's own memory comes from fresh pages, and the peak starts again from what is held now.
inline double addedMegabytes(const std::function<void()>& work)
{
    restartPeak();
    const double before = statusMegabytes("VmRSS");
    work();
    return statusMegabytes("VmHWM") - before;
}

/// The process's peak while the work runs, in megabytes: what it holds as the work starts counts, what earlier work
/// held and freed does not.
inline double processPeakMegabytes(const std::function<void()>& work)
{
    restartPeak();
    work();
    return statusMegabytes("VmHWM");
}

} // namespace zan::test
