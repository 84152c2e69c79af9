#pragma once

#include "models/card_model.h"
#include "models/game_state.h"

namespace dovrinel {

// Everything the player has seen of a round, and nothing more: their own cards, whether
// they drew with elvarun, and the 11 that draw set aside, if it met one. The dealer's hidden
// card and the order of the deck are not here, so nothing worked out from this can depend
// on them.
struct SeenCards {
    CardList hand;                // the player's cards, in the order drawn
    bool elvarunUsed = false;     // the player has drawn with elvarun in this round
    bool elevenSetAside = false;  // that draw met an 11 and set it aside
};

// The player's view of a round dealt from the whole deck. Whether the player's elvarun set an
// 11 aside is told by counting, as the player can: the cards of the deck that are neither in
// the deck, in a hand, nor the dealer's own set-aside 11.
SeenCards seenCardsOf(const GameState& state);

}  // namespace dovrinel
