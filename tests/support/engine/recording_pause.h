#pragma once

#include "platform/pause.h"

#include <QList>
#include <QStringList>

#include <deque>
#include <memory>

namespace dovrinel::testing {

// A pause function for tests: records every pause and either runs its continuation at once
// or queues it, to be stepped one at a time. Each pause is also noted in an optional shared
// log ("pause 800"), so it can be read in order with what was published around it.
class RecordingPause {
public:
    enum class Mode { immediate, queued };

    explicit RecordingPause(Mode mode = Mode::queued, QStringList* log = nullptr);

    // The function to hand to the controller. It keeps the recording alive on its own, so it
    // may outlive this object.
    PauseFunction function();

    // Every pause asked for so far, in milliseconds, in order.
    QList<int> delays() const { return state_->delays; }
    // Continuations still waiting (queued mode).
    int pending() const { return int(state_->queue.size()); }

    // Runs the oldest waiting continuation; false when none waits.
    bool step();
    // Steps until nothing waits; returns how many continuations ran.
    int runAll();

private:
    struct State {
        Mode mode;
        QStringList* log;
        QList<int> delays;
        std::deque<Continuation> queue;
    };
    std::shared_ptr<State> state_;
};

}  // namespace dovrinel::testing
