#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace dovrinel {

// Most of the time before the first frame goes into fonts: reading the system's font
// configuration, listing the installed faces, choosing the interface font and reading the
// icon outlines. StartupWarmUp does that work on a second thread while the main thread
// connects to the window system and builds the first screen. Everything it fills is shared by
// all threads and safe to fill from any of them, so the main thread simply finds it done (or,
// when it gets there first, does it itself).
//
//     StartupWarmUp warmUp;                         // first thing in main()
//     QApplication application(argc, argv);
//     const auto warmingUp = warmUp.applicationReady();
//
class StartupWarmUp {
public:
    // Waits for the thread when destroyed; keep it inside the application's lifetime.
    class ApplicationPhase {
    public:
        ~ApplicationPhase() { owner_.finish(); }
        ApplicationPhase(const ApplicationPhase&) = delete;
        ApplicationPhase& operator=(const ApplicationPhase&) = delete;

    private:
        friend class StartupWarmUp;
        explicit ApplicationPhase(StartupWarmUp& owner)
            : owner_(owner)
        {
        }
        StartupWarmUp& owner_;
    };

    // Starts the thread, which reads the font configuration. Needs no Qt.
    StartupWarmUp();
    ~StartupWarmUp();
    StartupWarmUp(const StartupWarmUp&) = delete;
    StartupWarmUp& operator=(const StartupWarmUp&) = delete;

    // Call once the QApplication exists: the thread goes on with the work that needs it.
    [[nodiscard]] ApplicationPhase applicationReady();

private:
    enum class Go { waiting, withApplication, stop };

    void run();
    void release(Go go);
    void finish();

    std::mutex mutex_;
    std::condition_variable released_;
    Go go_ = Go::waiting;
    std::thread thread_;
};

}  // namespace dovrinel
