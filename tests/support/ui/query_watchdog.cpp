/*
 * Times one call at a time on the thread that builds the watchdog and ends the process if the call
 * overruns. Arming stores the call's name and its two start times under the mutex; the watcher
 * thread wakes every few milliseconds and compares both clocks with those starts. Disarming keeps
 * the longest processor time for longestCall().
 */
#include "query_watchdog.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>

namespace dovrinel::testing {

namespace {

std::chrono::nanoseconds readClock(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace

QueryWatchdog::QueryWatchdog(std::chrono::milliseconds cpuLimit, std::chrono::milliseconds wallLimit)
    : cpuLimit_(cpuLimit)
    , wallLimit_(wallLimit)
{
    // Taken in the constructor because pthread_self() must name the thread to watch, not the
    // watcher. On the fallback clock, cpuLimit_ bounds elapsed time instead.
    if (pthread_getcpuclockid(pthread_self(), &callerClock_) != 0)
        callerClock_ = CLOCK_MONOTONIC;
    // Started last, since watch() reads callerClock_ without the lock.
    watcher_ = std::thread([this] { watch(); });
}

QueryWatchdog::~QueryWatchdog()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    watcher_.join();
}

std::chrono::nanoseconds QueryWatchdog::callerCpuTime() const
{
    return readClock(callerClock_);
}

void QueryWatchdog::arm(const std::string& what)
{
    const auto cpuNow = callerCpuTime();
    std::lock_guard lock(mutex_);
    what_ = what;
    cpuAtArm_ = cpuNow;
    wallAtArm_ = std::chrono::steady_clock::now();
    armed_ = true;
}

void QueryWatchdog::disarm()
{
    const auto cpuNow = callerCpuTime();
    std::lock_guard lock(mutex_);
    armed_ = false;
    if (cpuNow - cpuAtArm_ > longest_)
        longest_ = cpuNow - cpuAtArm_;
}

std::chrono::microseconds QueryWatchdog::longestCall() const
{
    std::lock_guard lock(mutex_);
    return std::chrono::duration_cast<std::chrono::microseconds>(longest_);
}

void QueryWatchdog::watch()
{
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        // Waiting releases the mutex, so arm() and disarm() can get in; an early wake only brings
        // the next check forward.
        wake_.wait_for(lock, std::chrono::milliseconds(5));
        if (!armed_)
            continue;
        const auto cpu = callerCpuTime() - cpuAtArm_;
        const auto wall = std::chrono::steady_clock::now() - wallAtArm_;
        if (cpu > cpuLimit_ || wall > wallLimit_) {
            using std::chrono::duration_cast;
            using std::chrono::milliseconds;
            std::fprintf(stderr, "FAIL! %s did not answer: %lld ms of processor time, %lld ms in all\n",
                         what_.c_str(), static_cast<long long>(duration_cast<milliseconds>(cpu).count()),
                         static_cast<long long>(duration_cast<milliseconds>(wall).count()));
            std::fflush(stderr);
            // The stuck call cannot be unwound, so the process leaves without running destructors
            // or exit handlers.
            std::_Exit(EXIT_FAILURE);
        }
    }
}

}  // namespace dovrinel::testing
