/*
 * Stands in for a timer without waiting: function() hands out a callable that records each pause
 * in shared state, and step() and runAll() later run what it queued.
 */
#include "engine/recording_pause.h"

namespace dovrinel::testing {

RecordingPause::RecordingPause(Mode mode, QStringList* log)
    : state_(std::make_shared<State>(State{mode, log, {}, {}}))
{
}

PauseFunction RecordingPause::function()
{
    return [state = state_](std::chrono::milliseconds delay, Continuation next) {
        state->delays << int(delay.count());
        if (state->log)
            *state->log << QStringLiteral("pause %1").arg(delay.count());
        if (state->mode == Mode::immediate)
            next();
        else
            state->queue.push_back(std::move(next));
    };
}

bool RecordingPause::step()
{
    if (state_->queue.empty())
        return false;
    // Taken off the queue before it runs, since next() may itself ask for a pause and push onto
    // this queue.
    Continuation next = std::move(state_->queue.front());
    state_->queue.pop_front();
    next();
    return true;
}

int RecordingPause::runAll()
{
    int ran = 0;
    while (step())
        ++ran;
    return ran;
}

}  // namespace dovrinel::testing
