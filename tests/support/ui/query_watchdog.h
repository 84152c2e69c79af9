#pragma once

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>

namespace dovrinel::testing {

// Catches calls that hang, on the thread that creates it. A call that spins (a loop that never
// ends) cannot be failed from inside, so a watcher thread ends the whole process with a message
// naming the call: a test fails at once rather than hanging until CTest's limit.
//
// It catches hangs, not slowness: its bounds are seconds, which no answer of a working call takes
// even under the sanitizers on a loaded machine, and which a loop that never ends passes soon.
// How fast an answer is belongs in a benchmark (bench/text_query_bench.cpp has the text queries').
// The bound is on the calling thread's processor time, which a spinning call burns and a busy
// machine does not; a larger bound on the clock catches a call that blocks.
inline constexpr std::chrono::seconds hangCpuLimit{5};
inline constexpr std::chrono::seconds hangWallLimit{30};

class QueryWatchdog {
public:
    explicit QueryWatchdog(std::chrono::milliseconds cpuLimit = hangCpuLimit,
                           std::chrono::milliseconds wallLimit = hangWallLimit);
    ~QueryWatchdog();
    QueryWatchdog(const QueryWatchdog&) = delete;
    QueryWatchdog& operator=(const QueryWatchdog&) = delete;

    // Runs `call` under the bound; `what` names it in the message if it overruns.
    template <typename Call>
    decltype(auto) run(const std::string& what, Call&& call)
    {
        arm(what);
        struct Disarm {
            QueryWatchdog& watchdog;
            ~Disarm() { watchdog.disarm(); }
        } disarm{*this};
        return call();
    }

    // The longest processor time a call took so far.
    std::chrono::microseconds longestCall() const;

private:
    void arm(const std::string& what);
    void disarm();
    void watch();
    std::chrono::nanoseconds callerCpuTime() const;

    const std::chrono::milliseconds cpuLimit_;
    const std::chrono::milliseconds wallLimit_;
    clockid_t callerClock_{};

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool armed_ = false;
    std::string what_;
    std::chrono::nanoseconds cpuAtArm_{};
    std::chrono::steady_clock::time_point wallAtArm_{};
    std::chrono::nanoseconds longest_{};
    std::thread watcher_;
};

}  // namespace dovrinel::testing
