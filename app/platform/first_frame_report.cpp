/*
 * Measures the moment of the first paint and the peak memory used up to then. The entry function
 * reads the environment and installs a single filter on the application; the filter reacts to one
 * paint event, and a queued call prints the line and may end the program.
 */
#include "platform/first_frame_report.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

namespace dovrinel {

namespace {

class FirstFrameReport : public QObject {
public:
    FirstFrameReport(bool quitAfter, QObject* parent)
        : QObject(parent)
        , quitAfter_(quitAfter)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            QCoreApplication::instance()->removeEventFilter(this);
            // The paint events of one frame are delivered together: once they are done, the
            // frame is out.
            QTimer::singleShot(0, this, [this] { report(); });
        }
        // The base filter returns false, so the paint event still reaches its receiver.
        return QObject::eventFilter(watched, event);
    }

private:
    void report()
    {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        rusage usage{};
        // On Linux ru_maxrss is already in kilobytes, so it is printed without conversion.
        getrusage(RUSAGE_SELF, &usage);
        std::fprintf(stderr, "first-frame-ns %lld peak-rss-kb %ld\n",
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                     usage.ru_maxrss);
        std::fflush(stderr);
        if (quitAfter_)
            QCoreApplication::quit();
        // Deletion is deferred because this object's own timer callback is still running.
        deleteLater();
    }

    bool quitAfter_;
};

}  // namespace

void reportFirstFrameIfAsked()
{
    // A variable set to an empty text still asks for the report; only the exact value "quit" also
    // ends the program.
    if (!qEnvironmentVariableIsSet("DOVRINEL_FIRST_FRAME_REPORT") || !QCoreApplication::instance())
        return;
    const bool quitAfter = qEnvironmentVariable("DOVRINEL_FIRST_FRAME_REPORT") == QLatin1String("quit");
    QCoreApplication::instance()->installEventFilter(new FirstFrameReport(quitAfter, QCoreApplication::instance()));
}

}  // namespace dovrinel
