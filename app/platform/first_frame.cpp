/*
 * Delays work until the first paint has been handled, and uses that same delay for the start-up
 * report. A watch installed on the application sees the first paint event, removes itself as a
 * filter and queues the action with a zero timer. After the action it schedules its own deletion.
 */
#include "platform/first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <utility>

namespace dovrinel {

namespace {

// Watches the application's events for the first paint, then runs its action once the paint
// events of that frame have all been delivered.
class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(std::function<void()> action, QObject* parent)
        : QObject(parent)
        , action_(std::move(action))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            // Removed at once, so further paint events of the same frame cannot queue the action
            // again.
            QCoreApplication::instance()->removeEventFilter(this);
            // The filter runs before the widget receives the event, so calling the action here
            // would come ahead of the painting.
            QTimer::singleShot(0, this, [this] {
                action_();
                deleteLater();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

}  // namespace

void afterFirstFrame(std::function<void()> action)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    // The application as parent frees the watch even if nothing is ever painted.
    application->installEventFilter(new FirstFrameWatch(std::move(action), application));
}

void reportFirstFrameIfAsked()
{
    if (!qEnvironmentVariableIsSet("DOVRINEL_FIRST_FRAME_REPORT"))
        return;
    const bool quitAfter = qEnvironmentVariable("DOVRINEL_FIRST_FRAME_REPORT") == QLatin1String("quit");
    afterFirstFrame([quitAfter] {
        // Wall-clock time lets an outside process subtract its own launch time.
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::fprintf(stderr, "first-frame-ns %lld peak-rss-kb %ld\n",
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                     usage.ru_maxrss);
        std::fflush(stderr);
        if (quitAfter)
            QCoreApplication::quit();
    });
}

}  // namespace dovrinel
