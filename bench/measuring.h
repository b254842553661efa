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

/// How much the work adds to the memory at its most, whatever the process held before: what was freed goes back
/// first, so that the work's own memory comes from fresh pages, and the peak starts again from what is held now.
inline double addedMegabytes(const std::function<void()>& work)
{
    malloc_trim(0);
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    clear.close();
    const double before = statusMegabytes("VmRSS");
    work();
    return statusMegabytes("VmHWM") - before;
}

} // namespace zan::test
