#include "providers/odds/odds_advice.h"

#include "providers/odds/odds_source.h"
#include "providers/odds/odds_provider.h"
#include "services/odds/seen_cards.h"

namespace dovrinel {

namespace {

AdvisedMove advisedMoveOf(PlayerMove move)
{
    switch (move) {
    case PlayerMove::stop:
        return AdvisedMove::stop;
    case PlayerMove::draw:
        return AdvisedMove::draw;
    case PlayerMove::elvarun:
        return AdvisedMove::elvarun;
    }
    return AdvisedMove::stop;
}

}  // namespace

std::optional<TurnChances> turnChancesOf(const GameState& state)
{
    return turnChances(seenCardsOf(state));
}

std::optional<double> chanceWhenStopped(const GameState& state)
{
    return chanceWhenStopped(seenCardsOf(state));
}

std::optional<Advice> adviceFor(const GameState& state, OddsNotifier& odds)
{
    switch (state.phase) {
    case GamePhase::playerBetting: {
        std::optional<double> chance;
        if (!state.playerHand.empty())
            chance = odds.awaitDealChance(state.playerHand.front());
        // Nothing can be confirmed before something is staked: the smallest chip comes first.
        return Advice{state.currentBet > 0 ? AdvisedMove::confirmBet : AdvisedMove::smallestChip, chance};
    }
    case GamePhase::playerTurn: {
        const std::optional<TurnChances> chances = turnChancesOf(state);
        if (!chances)
            return std::nullopt;
        return Advice{advisedMoveOf(chances->best), chances->bestChance()};
    }
    case GamePhase::roundResult:
        // The chance had when stopping is the odds line's to show; said with "to win" on the
        // next round's button it would read as that round's.
        return Advice{AdvisedMove::nextRound, std::nullopt};
    default:
        return std::nullopt;
    }
}

}  // namespace dovrinel
