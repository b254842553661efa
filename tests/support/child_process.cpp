/*
 * Work is run in forked children, and their wait status is turned into plain answers. A child
 * never returns into the test that started it: it ends with 0 for true, 1 for false and 2 for an
 * exception. Stops and timers let a caller start several children together or end one in the
 * middle of its work.
 */
#include "support/child_process.h"

#include <csignal>
#include <ctime>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zan::test {
namespace {

int statusOf(pid_t child)
{
    // If the wait fails, -1 stays, which can't be taken for success.
    int status = -1;
    waitpid(child, &status, 0);
    return status;
}

} // namespace

pid_t startProcess(const std::function<bool()>& work)
{
    const pid_t child = fork();
    if (child != 0)
        return child;
    try {
        // _exit leaves out the exit handlers and buffered output that the child has copied from
        // the test program; those are for the parent to deal with.
        _exit(work() ? 0 : 1);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        _exit(2);
    }
}

bool succeeded(pid_t child)
{
    return statusOf(child) == 0;
}

std::vector<bool> atOneMoment(const std::vector<std::function<bool()>>& works)
{
    std::vector<pid_t> children;
    for (const auto& work : works)
        children.push_back(startProcess([&] { return raise(SIGSTOP) == 0 && work(); }));
    // All must have stopped before any is let go: a SIGCONT that came before the stop would be
    // lost, and that child would stay stopped for good.
    for (const pid_t child : children)
        EXPECT_EQ(waitpid(child, nullptr, WUNTRACED), child);
    for (const pid_t child : children)
        kill(child, SIGCONT);
    std::vector<bool> succeededEach;
    for (const pid_t child : children)
        succeededEach.push_back(succeeded(child));
    return succeededEach;
}

bool killAfter(std::chrono::microseconds time, const std::function<void()>& work)
{
    const int status = statusOf(startProcess([&] {
        sigevent event = {};
        event.sigev_notify = SIGEV_SIGNAL;
        event.sigev_signo = SIGKILL;
        timer_t timer;
        // 2,500,000 microseconds become 2 seconds and 500,000,001 nanoseconds. The extra
        // nanosecond matters for a time of 0, since a timer set to zero is not started at all.
        const itimerspec once = {{}, {time.count() / 1'000'000, time.count() % 1'000'000 * 1000 + 1}};
        // The timer is made in the child because fork doesn't pass timers on. If it can't be set,
        // the child ends with 1 and the check below fails.
        if (timer_create(CLOCK_MONOTONIC, &event, &timer) != 0 || timer_settime(timer, 0, &once, nullptr) != 0)
            return false;
        work();
        return true;
    }));
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    EXPECT_TRUE(killed || status == 0) << "The process failed by itself";
    return killed;
}

} // namespace zan::test
