#pragma once

#include "models/card_model.h"
#include "services/odds/seen_cards.h"
#include "services/odds/win_chances.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace dovrinel {

// One decision of the player's turn: what they had seen when they made it, and the move.
struct PlayerDecision {
    SeenCards seen{};
    PlayerMove move = PlayerMove::stop;
};

// A round as the player played it, from the deal to its end.
struct RoundPlay {
    PlayingCard firstCard{};
    // Every decision of the turn, in order; none when the deal was an instant win.
    std::vector<PlayerDecision> decisions{};
    bool won = false;
};

// A decision weighed by the engine. Both chances are those of the move followed by the best
// play afterwards.
struct WeighedDecision {
    PlayerMove chosen = PlayerMove::stop;
    // The best move (of moves that tie, the one that takes fewer cards).
    PlayerMove best = PlayerMove::stop;
    // The hand's best total when the decision was made.
    int handTotal = 0;
    double chosenChance = 0;
    // The highest chance of the moves on offer.
    double bestChance = 0;

    // The wins this choice gave up, on average: 0 when it was the best move.
    double cost() const { return bestChance - chosenChance; }
    // True when no move on offer had a better chance (chances that differ by rounding alone tie).
    bool wasBest() const;
};

// A round taken apart into what the cards promised, what the choices gave up and luck:
//
//     won (1 or 0) = chanceAtDeal - choiceCost() + luck
//
// exactly, up to the rounding of sums. Luck is what the random steps of the round did beyond
// what was expected before each: the rest of the deal (the second card, an instant win
// included), every card the player drew (with elvarun, the set-aside 11 and the card in its
// place are one step), and the dealer's play after a stop. Each step moves the chance to win
// with best play from its expected value to what the cards made of it, so luck's expected
// value is 0 whatever the player chooses. Its variance is the sum of the steps' variances.
struct RoundReckoning {
    // The chance to win with the best play, knowing the first card.
    double chanceAtDeal = 0;
    std::vector<WeighedDecision> decisions{};
    double luck = 0;
    double luckVariance = 0;

    double choiceCost() const;
};

// Takes rounds apart with the engine's exact chances. Remembers what it has worked out, so
// the turns and deals that come back often cost nothing the second time. Not for sharing
// between threads.
class RoundReckoner {
public:
    // None when the round cannot be taken apart: the decisions do not follow one another (a
    // hand that does not grow by one card each time, a move after a stop, a move not on
    // offer), a round without decisions that was not won at the deal, or cards no deck holds.
    std::optional<RoundReckoning> reckon(const RoundPlay& round);

private:
    struct DealOdds {
        double chance = 0;
        double variance = 0;
    };
    struct TurnOdds {
        TurnChances chances{};
        // The variance of the chance to win after each move that draws, once worked out.
        std::optional<double> drawVariance{};
        std::optional<double> elvarunVariance{};
    };

    std::optional<DealOdds> dealOdds(PlayingCard firstCard);
    // The turn's chances, or none when it is no turn the player can be in.
    TurnOdds* turnOdds(const SeenCards& seen);
    std::optional<double> varianceAfter(const SeenCards& seen, TurnOdds& odds, PlayerMove move);

    std::unordered_map<int, std::optional<DealOdds>> deals_;
    std::unordered_map<std::uint32_t, std::optional<TurnOdds>> turns_;
};

// The round's costliest choice, for a word on it after the round: none when every choice was
// the best one or there was none to make.
std::optional<WeighedDecision> costliestDecision(const RoundReckoning& round);

}  // namespace dovrinel
