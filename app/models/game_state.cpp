/*
 * Turns phases and outcomes into text, and makes new game states from old ones. A state starts
 * from initial; copyWith then merges optional replacements with the current fields and returns a
 * separate value, leaving its source untouched.
 */
#include "models/game_state.h"

namespace dovrinel {

std::string toString(GamePhase phase)
{
    switch (phase) {
    case GamePhase::setup:
        return "GamePhase.setup";
    case GamePhase::dealing:
        return "GamePhase.dealing";
    case GamePhase::playerBetting:
        return "GamePhase.playerBetting";
    case GamePhase::playerTurn:
        return "GamePhase.playerTurn";
    case GamePhase::dealerTurn:
        return "GamePhase.dealerTurn";
    case GamePhase::roundResult:
        return "GamePhase.roundResult";
    case GamePhase::gameOver:
        return "GamePhase.gameOver";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "GamePhase.unknown";
}

std::string toString(RoundOutcome outcome)
{
    switch (outcome) {
    case RoundOutcome::playerWins:
        return "RoundOutcome.playerWins";
    case RoundOutcome::dealerWins:
        return "RoundOutcome.dealerWins";
    case RoundOutcome::playerBust:
        return "RoundOutcome.playerBust";
    case RoundOutcome::dealerBust:
        return "RoundOutcome.dealerBust";
    case RoundOutcome::instantWin:
        return "RoundOutcome.instantWin";
    }
    return "RoundOutcome.unknown";
}

GameState GameState::initial(std::int64_t bank)
{
    GameState state;
    state.bank = bank;
    return state;
}

GameState GameState::copyWith(const GameStateChanges& changes, bool clearOutcome) const
{
    // Starts from the defaults, not from a copy of this state, so a field added to GameState must
    // also be carried over here or it silently resets.
    GameState next;
    // Zero and false count as replacements: a currentBet of 0 sets the bet to 0, while an empty
    // optional keeps the old bet.
    next.bank = changes.bank.value_or(bank);
    next.currentBet = changes.currentBet.value_or(currentBet);
    next.roundNumber = changes.roundNumber.value_or(roundNumber);
    next.phase = changes.phase.value_or(phase);
    // A replacement holding an empty list empties the deck.
    next.deck = changes.deck ? *changes.deck : deck;
    next.playerHand = changes.playerHand ? *changes.playerHand : playerHand;
    next.dealerHand = changes.dealerHand ? *changes.dealerHand : dealerHand;
    next.dealerCardRevealed = changes.dealerCardRevealed.value_or(dealerCardRevealed);
    next.elvarunUsedByPlayer = changes.elvarunUsedByPlayer.value_or(elvarunUsedByPlayer);
    next.elvarunUsedByDealer = changes.elvarunUsedByDealer.value_or(elvarunUsedByDealer);
    if (clearOutcome)
        next.roundOutcome.reset();
    else
        next.roundOutcome = changes.roundOutcome ? changes.roundOutcome : roundOutcome;
    return next;
}

}  // namespace dovrinel
