#pragma once

#include "models/game_state.h"
#include "platform/sound/sound_cue.h"

#include <chrono>
#include <vector>

namespace dovrinel {

// The sounds that mark the step from one published state to the next, in the order they are
// played: a new game's shuffle (which stands for its first deal too), elvarun, a card laid
// down, the dealer's card turned, a chip placed or the bet cleared, the round's outcome, and
// the game's end. A state that changes nothing the player would hear gives none. A round lost
// with the last of the bank ends the game: the end says it, without the loss before it.
std::vector<SoundCue> soundsBetween(const GameState& before, const GameState& after);

// How a cue's sound lies in time: where its landing (a card or chip meeting the table) or its
// attack falls, and how long the longest of its files lasts. The files are made to match.
struct CueShape {
    std::chrono::milliseconds landing;
    std::chrono::milliseconds length;
};
CueShape cueShape(SoundCue cue);

// A sound to start `delay` after the state that brought it was published.
struct PlannedSound {
    SoundCue cue;
    std::chrono::milliseconds delay;
    friend bool operator==(const PlannedSound&, const PlannedSound&) = default;
};

// When each sound of the table starts, so that the player hears one event at a time, in step
// with the picture:
// - a card, a chip or the turned card sounds as it is shown (the turned card's landing is where
//   its flip ends);
// - an outcome waits until the cards that brought it have landed, and a short beat more;
// - never more than two sounds at once: one that cannot start in step with its picture is
//   left out, one that may wait (an outcome, the game's end) waits for room.
class TableSoundPlan {
public:
    using Moment = std::chrono::milliseconds;

    // The sounds for the step from `before` to `after`, published at `now` (on any steady
    // clock), each with its delay from now.
    std::vector<PlannedSound> next(const GameState& before, const GameState& after, Moment now);

    // A picture's sound may start this much late and still be in step.
    static constexpr std::chrono::milliseconds inStep{30};
    // After the last card lands, before the outcome.
    static constexpr std::chrono::milliseconds beat{200};
    static constexpr int mostAtOnce = 2;

private:
    struct Playing {
        Moment start;
        Moment end;
    };

    // How many planned sounds play at some moment of [start, end).
    int mostPlayingDuring(Moment start, Moment end) const;

    std::vector<Playing> playing_;
    // The latest landing of a card, played or not, so an outcome comes after it.
    Moment lastLanding_{-1'000'000};
};

}  // namespace dovrinel
