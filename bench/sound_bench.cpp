// The table's sound, measured from outside the game's code:
//   dovrinel_sound_bench [plays]
// run against a sound server (bench/run.sh runs it under tests/sound/with_null_sink.sh).
//
// Delay: parec records the default sink's monitor, the sound server's own output, with 2 ms
// fragments; a reader thread stamps each fragment as it arrives on the steady clock. Each
// play() is stamped on the same clock, and the delay is the time to the first fragment that
// holds a sample of the sound. That is the sound leaving the server's mixer, a little later
// than its first sample reaching the server, so the figure is an upper bound.
//
// Idle: with the recorder stopped and nothing playing, the CPU time and context switches of
// every thread but the measuring one (the sound module's own thread among them) over five
// seconds, as the scheduler counts them in /proc.

#include "platform/sound/sound_effects.h"

#include <QCoreApplication>

#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using namespace dovrinel;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr double kTargetMs = 50.0;

// Reads the recorder's output and notes when the first loud fragment comes after `armed`.
struct Listener {
    int fd = -1;
    std::atomic<bool> armed{false};
    std::atomic<Clock::rep> heardAt{0};
    std::atomic<bool> stop{false};
    std::atomic<long> bytes{0};

    void run()
    {
        std::vector<short> buffer(4096);
        while (!stop) {
            const ssize_t got = read(fd, buffer.data(), buffer.size() * sizeof(short));
            if (got <= 0)
                return;
            const auto now = Clock::now().time_since_epoch().count();
            bytes += got;
            if (!armed)
                continue;
            for (ssize_t i = 0; i < got / 2; ++i) {
                if (std::abs(buffer[static_cast<std::size_t>(i)]) > 300) {
                    armed = false;
                    heardAt = now;
                    break;
                }
            }
        }
    }
};

// CPU time (the scheduler's own count, in ns) and context switches of every thread of the
// process but the calling one, from /proc.
struct ThreadCosts {
    long long cpuNs = 0;
    long long switches = 0;
};

ThreadCosts otherThreadCosts()
{
    ThreadCosts costs;
    const std::string self = std::to_string(gettid());
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == self)
            continue;
        std::ifstream schedstat(task.path() / "schedstat");
        long long ns = 0;
        schedstat >> ns;
        costs.cpuNs += ns;
        std::ifstream status(task.path() / "status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                costs.switches += std::stoll(line.substr(line.find(':') + 1));
        }
    }
    return costs;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int plays = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;

    SoundEffects effects;
    const auto loadStart = Clock::now();
    effects.start();
    const auto started = Clock::now();
    while (!effects.isOpen() && Clock::now() - started < 10s) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(1ms);
    }
    const auto loaded = Clock::now();
    while (!effects.isReady() && Clock::now() - loaded < 10s)
        std::this_thread::sleep_for(5ms);
    if (!effects.isReady()) {
        std::printf("sound: no sound server ready; nothing measured\n");
        return 1;
    }
    const auto ready = Clock::now();
    std::printf("sound: start() took %.2f ms of the UI thread; the module was loaded on a worker in %.1f ms "
                "and the sounds were with the server %.1f ms later\n",
                std::chrono::duration<double, std::milli>(started - loadStart).count(),
                std::chrono::duration<double, std::milli>(loaded - loadStart).count(),
                std::chrono::duration<double, std::milli>(ready - loaded).count());

    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return 1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    char* recorder[] = {const_cast<char*>("parec"), const_cast<char*>("-d"), const_cast<char*>("@DEFAULT_MONITOR@"),
                        const_cast<char*>("--raw"), const_cast<char*>("--format=s16le"), const_cast<char*>("--rate=44100"),
                        const_cast<char*>("--channels=1"), const_cast<char*>("--latency-msec=2"), nullptr};
    pid_t recorderPid = 0;
    if (posix_spawnp(&recorderPid, "parec", &actions, nullptr, recorder, environ) != 0) {
        std::printf("sound: parec did not start\n");
        return 1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    Listener listener;
    listener.fd = pipeFds[0];
    std::thread reader([&] { listener.run(); });
    while (listener.bytes < 44100 / 5)
        std::this_thread::sleep_for(10ms);

    std::vector<double> delays;
    int unheard = 0;
    for (int i = 0; i < plays; ++i) {
        std::this_thread::sleep_for(400ms);  // the chip before has died away
        listener.heardAt = 0;
        listener.armed = true;
        const auto played = Clock::now();
        effects.play(SoundCue::chipPlaced);
        while (listener.heardAt == 0 && Clock::now() - played < 1s)
            std::this_thread::sleep_for(1ms);
        if (listener.heardAt == 0) {
            listener.armed = false;
            ++unheard;
            continue;
        }
        const Clock::time_point heard{Clock::duration(listener.heardAt.load())};
        delays.push_back(std::chrono::duration<double, std::milli>(heard - played).count());
    }
    kill(recorderPid, SIGINT);
    listener.stop = true;
    reader.join();
    waitpid(recorderPid, nullptr, 0);
    close(pipeFds[0]);

    std::sort(delays.begin(), delays.end());
    if (delays.empty()) {
        std::printf("sound delay: nothing heard in %d plays: missed\n", plays);
        return 1;
    }
    const double median = delays[delays.size() / 2];
    std::printf("sound delay, play() to the server's output, %zu plays (%d unheard): median %.1f ms, "
                "90th percentile %.1f ms, longest %.1f ms; target at most %.0f ms median: %s\n",
                delays.size(), unheard, median, delays[delays.size() * 9 / 10], delays.back(), kTargetMs,
                median <= kTargetMs && unheard == 0 ? "met" : "missed");

    // The recorder's end and the last chip settle first.
    std::this_thread::sleep_for(1s);
    const ThreadCosts before = otherThreadCosts();
    std::this_thread::sleep_for(5s);
    const ThreadCosts after = otherThreadCosts();
    const double cpuMs = static_cast<double>(after.cpuNs - before.cpuNs) / 1e6;
    const long long wakeUps = after.switches - before.switches;
    std::printf("sound idle, 5 s with the sound module connected, every thread but the one measuring: "
                "%.3f ms of CPU, %lld wake-ups; target 0: %s\n",
                cpuMs, wakeUps, after.cpuNs == before.cpuNs && wakeUps == 0 ? "met" : "missed");
    return 0;
}
