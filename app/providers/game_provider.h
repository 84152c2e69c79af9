#pragma once

#include "models/game_state.h"
#include "platform/pause.h"

#include <QObject>

#include <cstdint>
#include <functional>

namespace dovrinel {

using DeckSource = std::function<CardList()>;
using ChanceSource = std::function<double()>;

// The round controller: holds the current GameState and is the only thing that changes it.
// Every operation checks its own precondition and silently does nothing when it fails.
// Every change is published whole through stateChanged, before the operation goes on.
class GameNotifier : public QObject {
    Q_OBJECT

public:
    // Empty sources pick the real ones: a shuffled deck per round, a freshly seeded
    // chance per dealer decision and one-shot timers on the UI thread.
    explicit GameNotifier(DeckSource deckSource = {}, ChanceSource chanceSource = {},
                          PauseFunction pause = {}, QObject* parent = nullptr);
    ~GameNotifier() override;

    const GameState& state() const { return state_; }

    void startGame(std::int64_t bank);
    void addToBet(std::int64_t amount);
    void clearBet();
    void confirmBet();
    void playerDrawCard();
    void playerDrawWithElvarun();
    void playerStop();
    void nextRound();
    void restartGame();

signals:
    void stateChanged(const dovrinel::GameState& state);

private:
    // (private steps and the dealer's turn are declared here by the implementation)
    void publish(GameState next);

    DeckSource deckSource_;
    ChanceSource chanceSource_;
    PauseFunction pause_;
    GameState state_;
};

}  // namespace dovrinel
