#pragma once

#include "models/game_state.h"
#include "platform/sound/sound_cue.h"

#include <vector>

namespace dovrinel {

// The sounds that mark the step from one published state to the next, in the order they are
// played: a new game's shuffle (which stands for its first deal too), the dealer's card turned,
// elvarun, a card laid down, a chip placed or the bet cleared, the round's outcome, and the
// game's end. A state that changes nothing the player would hear gives none.
std::vector<SoundCue> soundsBetween(const GameState& before, const GameState& after);

}  // namespace dovrinel
