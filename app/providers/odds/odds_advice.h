#pragma once

#include "models/game_state.h"
#include "services/odds/win_chances.h"

#include <optional>

namespace dovrinel {

class OddsNotifier;

// The chances of the player's turn a state shows: those of each move, or none outside a turn
// the player can be in.
std::optional<TurnChances> turnChancesOf(const GameState& state);

// The chance to win the player had on stopping: that of the hand they stood on. None when
// they did not stop (a bust, an instant win or a 21 ends the turn by itself).
std::optional<double> chanceWhenStopped(const GameState& state);

// What the odds advise pressing.
enum class AdvisedMove { smallestChip, confirmBet, stop, draw, elvarun, nextRound };

struct Advice {
    AdvisedMove move = AdvisedMove::nextRound;
    // None where there is none to give.
    std::optional<double> chance;
};

// The move to make now, if the player has one: while betting, confirming the stake (or, with
// nothing staked yet, the smallest chip) with the chance at the deal, waited for if its work is
// not done yet; in the player's turn, the best of stop, draw and elvarun; on a round's result,
// the next round, without a chance (the one the player had when stopping is not the next
// round's). Nothing in the dealer's turn, when there is nothing to press.
std::optional<Advice> adviceFor(const GameState& state, OddsNotifier& odds);

}  // namespace dovrinel
