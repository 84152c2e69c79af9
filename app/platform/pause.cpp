/*
 * Wraps a one-shot timer in a function whose guard turns null with its context, so later calls do
 * nothing.
 */
#include "platform/pause.h"

#include <QPointer>
#include <QTimer>

namespace dovrinel {

PauseFunction timerPause(QObject* context)
{
    return [guard = QPointer<QObject>(context)](std::chrono::milliseconds delay, Continuation next) {
        if (!guard)
            return;
        QTimer::singleShot(delay, guard.data(), std::move(next));
    };
}

}  // namespace dovrinel
