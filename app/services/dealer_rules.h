#pragma once

#include "services/game_logic.h"

namespace dovrinel {

// How the dealer plays its hand. The table's dealer and the odds both play by these, so a change
// here changes both.
namespace dealer_rules {

// Below this total the dealer always draws; from it on it may stand.
inline constexpr int mayStandFrom = 15;
// From this total on the dealer always stands, a 21 included.
inline constexpr int standsFrom = 17;
// In between, the dealer draws when a fresh chance in [0, 1) falls below this.
inline constexpr double drawChance = 0.6;

}  // namespace dealer_rules

enum class DealerMove {
    draw,             // takes the top card
    drawWithElvarun,  // takes the top card, but an 11 is set aside and the next card taken instead
    drawOrStand,      // draws when the chance says so (dealerDrawsOn), otherwise stands
    stand,
};

// The dealer's move for a hand that has not busted and is not an instant win, by its best total.
constexpr DealerMove dealerMoveAt(int bestTotal, bool elvarunUsed)
{
    if (bestTotal >= dealer_rules::standsFrom)
        return DealerMove::stand;
    if (bestTotal >= dealer_rules::mayStandFrom)
        return DealerMove::drawOrStand;
    if (bestTotal == elvarunTotal && !elvarunUsed)
        return DealerMove::drawWithElvarun;
    return DealerMove::draw;
}

// Whether the dealer draws on a move of DealerMove::drawOrStand, given a chance in [0, 1).
constexpr bool dealerDrawsOn(double chance)
{
    return chance < dealer_rules::drawChance;
}

}  // namespace dovrinel
