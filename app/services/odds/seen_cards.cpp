/*
 * Builds the player's view of a round, taking only card counts from the deck and the dealer's
 * hand.
 */
#include "services/odds/seen_cards.h"

namespace dovrinel {

SeenCards seenCardsOf(const GameState& state)
{
    const int inPlay = int(state.deck.size() + state.playerHand.size() + state.dealerHand.size());
    const int setAside = deckSize - inPlay - (state.elvarunUsedByDealer ? 1 : 0);
    // elevenSetAside also requires the player's elvarun, because unseenBy rejects it alone.
    return {.hand = state.playerHand,
            .elvarunUsed = state.elvarunUsedByPlayer,
            .elevenSetAside = state.elvarunUsedByPlayer && setAside > 0};
}

}  // namespace dovrinel
