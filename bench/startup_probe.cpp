// Starts like the real program (or, with "empty", as a bare Qt window) and prints, at the
// first painted frame, the wall-clock time in nanoseconds and the peak resident memory.
// bench/run.sh compares the time with the moment it launched the process.

#include "main.h"
#include "main_window.h"
#include "platform/preferences.h"
#include "startup_warm_up.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

class FirstFrameWatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Report once the frame that holds this paint has been finished.
            QTimer::singleShot(0, [] {
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                std::printf("first_frame_ns %lld\npeak_rss_kb %ld\n",
                            static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                            usage.ru_maxrss);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

// A bare window: what any Qt program pays before its first frame.
int runEmptyWindow(int argc, char* argv[])
{
    QApplication application(argc, argv);
    FirstFrameWatcher watcher;
    application.installEventFilter(&watcher);
    QWidget window;
    window.resize(1024, 820);
    window.show();
    return application.exec();
}

// The game's own start-up, step for step as in host/main.cpp.
int runGame(int argc, char* argv[])
{
    dovrinel::StartupWarmUp warmUp;
    QApplication application(argc, argv);
    const auto warmingUp = warmUp.applicationReady();
    FirstFrameWatcher watcher;
    application.installEventFilter(&watcher);
    dovrinel::prepareApplication(application);
    dovrinel::SettingsPreferences preferences;
    dovrinel::MainWindow window(preferences);
    window.show();
    return application.exec();
}

}  // namespace

int main(int argc, char* argv[])
{
    const bool empty = argc > 1 && std::strcmp(argv[1], "empty") == 0;
    return empty ? runEmptyWindow(argc, argv) : runGame(argc, argv);
}
