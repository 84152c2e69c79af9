#pragma once

#include <chrono>
#include <functional>

class QObject;

namespace dovrinel {

using Continuation = std::function<void()>;

// Waits for a while, then runs the continuation on the UI thread.
using PauseFunction = std::function<void(std::chrono::milliseconds, Continuation)>;

// The real pause: a one-shot timer on the UI thread. The continuation is dropped if
// `context` is destroyed first.
PauseFunction timerPause(QObject* context);

}  // namespace dovrinel
