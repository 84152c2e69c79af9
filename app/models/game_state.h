#pragma once

#include "models/card_model.h"

#include <cstdint>
#include <optional>
#include <string>

namespace dovrinel {

enum class GamePhase { setup, dealing, playerBetting, playerTurn, dealerTurn, roundResult, gameOver };

enum class RoundOutcome { playerWins, dealerWins, playerBust, dealerBust, instantWin };

// Whether the round went to the player, who then takes the stake: a higher total, the dealer's
// bust or an instant win.
constexpr bool isWinForPlayer(RoundOutcome outcome)
{
    switch (outcome) {
    case RoundOutcome::playerWins:
    case RoundOutcome::dealerBust:
    case RoundOutcome::instantWin:
        return true;
    case RoundOutcome::dealerWins:
    case RoundOutcome::playerBust:
        return false;
    }
    return false;
}

// "GamePhase.playerTurn", "RoundOutcome.instantWin"
std::string toString(GamePhase phase);
std::string toString(RoundOutcome outcome);

// The replacements for GameState::copyWith; a field left empty keeps its old value.
// Every member has an initializer so designated initializers may name only some of them.
struct GameStateChanges {
    std::optional<std::int64_t> bank{};
    std::optional<std::int64_t> currentBet{};
    std::optional<int> roundNumber{};
    std::optional<GamePhase> phase{};
    std::optional<CardList> deck{};
    std::optional<CardList> playerHand{};
    std::optional<CardList> dealerHand{};
    std::optional<bool> dealerCardRevealed{};
    std::optional<bool> elvarunUsedByPlayer{};
    std::optional<bool> elvarunUsedByDealer{};
    std::optional<RoundOutcome> roundOutcome{};
};

// The bank the setup screen offers, and the one a game holds before it starts and after a restart.
inline constexpr std::int64_t startingBank = 1000;

// The complete, immutable snapshot of one game.
struct GameState {
    std::int64_t bank = 0;
    std::int64_t currentBet = 0;
    int roundNumber = 1;
    GamePhase phase = GamePhase::setup;
    CardList deck;
    CardList playerHand;
    CardList dealerHand;
    bool dealerCardRevealed = false;
    bool elvarunUsedByPlayer = false;
    bool elvarunUsedByDealer = false;
    std::optional<RoundOutcome> roundOutcome;

    // A game that has not started yet, holding the given bank.
    static GameState initial(std::int64_t bank);

    // A copy with the given fields replaced. `clearOutcome` removes the outcome
    // whatever replacement was given; it is the only way to remove one.
    GameState copyWith(const GameStateChanges& changes = {}, bool clearOutcome = false) const;

    friend bool operator==(const GameState&, const GameState&) = default;
};

}  // namespace dovrinel
