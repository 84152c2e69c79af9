#pragma once

#include "models/game_state.h"
#include "platform/pause.h"

#include <QObject>

#include <chrono>
#include <cstdint>
#include <functional>

namespace dovrinel {

// Hands over a whole deck for each round, top card first. It must hold at least the two
// cards of a deal: the controller stops the program with a message (qFatal) when it does not.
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
    // The dealer's turn as a chain of steps, each run after the pause before it.
    enum class DealerStep { firstDraw, settleInstantWin, decide, elvarunReplacement, ordinaryDraw, compare };

    // The dealer's working values while its turn runs.
    struct DealerTurn {
        CardList hand;
        CardList deck;
        bool elvarunUsed = false;
        // Which turn this is; a step of an older turn (abandoned by a new deal or a
        // restart) finds a different number and does nothing.
        std::uint64_t serial = 0;
    };

    void publish(GameState next);

    void dealNewRound();
    void drawPlayerSecondCard();
    void handlePlayerInstantWin();
    void handlePlayerBust();
    // Settles a player's draw by its new best total: a bust, the target total, or nothing yet.
    void settlePlayerDraw(const CardList& hand);

    void runDealerTurn();
    void runDealerStep(DealerStep step);
    void pauseThenDealerStep(std::chrono::milliseconds pause, DealerStep step);
    void runDealerFirstDraw();
    void decideDealerMove();
    void setAsideDealerEleven();
    void drawDealerReplacement();
    void drawDealerOrdinaryCard();
    void leaveDealerLoop();
    void drawDealerCard();
    void publishDealerCards(bool elvarunUsedByDealer = false);
    void compareHands();
    void handlePlayerWins();
    void handleDealerBust();
    void handleDealerWins();
    // The bank once the round has ended this way: the stake won or lost.
    std::int64_t bankAfterSettling(RoundOutcome outcome) const;

    DeckSource deckSource_;
    ChanceSource chanceSource_;
    PauseFunction pause_;
    GameState state_;
    DealerTurn dealer_;
};

}  // namespace dovrinel
