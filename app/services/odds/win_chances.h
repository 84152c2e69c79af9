#pragma once

#include "models/card_model.h"
#include "services/odds/dealer_odds.h"
#include "services/odds/seen_cards.h"

#include <optional>
#include <vector>

namespace dovrinel {

// The exact chance of winning the round, worked out from what the player has seen and
// nothing else: every order of the unseen cards, the dealer's hidden card among them, is
// equally likely. A round is won by a player's win, a dealer's bust or an instant win. Each
// chance is that of the move followed by the best play afterwards, the play that wins most
// often; as a bet pays even money, it is also the play worth the most.
//
// The functions keep nothing between calls and may run on any thread.

enum class PlayerMove { stop, draw, elvarun };

// Chances closer than this are the same chance written with other rounding: a tie.
inline constexpr double chanceTieTolerance = 1e-12;

struct TurnChances {
    double stop = 0;
    double draw = 0;
    std::optional<double> elvarun;  // only when elvarun is offered
    // The move with the highest chance. Chances that tie (within chanceTieTolerance) go to the
    // first of stop, draw, elvarun: the move that takes fewer cards.
    PlayerMove best = PlayerMove::stop;

    double chanceOf(PlayerMove move) const;
    double bestChance() const { return chanceOf(best); }
};

// While betting: the chance to win this round with the best play, knowing only the player's
// first card. None for a value outside 1 to 12.
std::optional<double> chanceAtDeal(PlayingCard firstCard);

// In the player's turn: the chance to win after each move. None when the seen cards are not a
// turn the player can be in: fewer than two cards, a two-card instant win, a best total of 21
// or more, a value outside 1 to 12 or seen more than twice, or an 11 set aside without elvarun.
std::optional<TurnChances> turnChances(const SeenCards& seen);

// One way the cards of a draw can fall: the card that joins the player's hand, its chance, and
// the chance to win from there on with the best play (1 after a 21, 0 after a bust). The
// chances of all the ways of one draw add up to 1, and the chances to win after them, weighed
// by those, add up to the chance of the draw itself.
struct DrawnCard {
    int value = 0;  // 0 only for an elvarun whose set-aside 11 left no card to draw
    // Elvarun met an 11, set it aside and drew this card in its place.
    bool afterSetAsideEleven = false;
    double chance = 0;
    double winChanceAfter = 0;
};

// While betting: every second card the player may be dealt after this first card, an instant
// win among them. None for a value outside 1 to 12.
std::optional<std::vector<DrawnCard>> secondCards(PlayingCard firstCard);

// In the player's turn: every card that drawing (PlayerMove::draw) or drawing with elvarun
// brings. None where turnChances has none, for a stop, or for elvarun when it is not offered.
std::optional<std::vector<DrawnCard>> cardsDrawnBy(const SeenCards& seen, PlayerMove move);

// How the dealer's turn ends, seen from the player's side of the table. None when the seen
// cards cannot come from one deck (a value outside 1 to 12 or seen more than twice, an 11 set
// aside without elvarun), or are so many that the deck could run out in the dealer's turn,
// which no round allows.
std::optional<DealerOutcomes> dealerOutcomes(const SeenCards& seen);

}  // namespace dovrinel
