#pragma once

#include "engine/recording_pause.h"
#include "engine/stacked_deck.h"
#include "providers/game_provider.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <vector>

namespace dovrinel::testing {

// A controller on stacked decks with a fixed chance and a recorded pause, plus a log that
// reads every publication and every pause in the order they happened:
//   "publish dealerTurn bank=100 bet=10 ... none", "pause 800", ...
struct Table {
    explicit Table(std::vector<CardList> decks, RecordingPause::Mode mode = RecordingPause::Mode::immediate,
                   double chance = 0.99);

    GameNotifier& game() { return *notifier; }
    const GameState& state() const { return notifier->state(); }

    // Runs a script of operations separated by spaces: "start:100 bet:10 clear confirm draw
    // elvarun stop next restart".
    void play(const QString& script);

    // The log so far, emptied.
    QStringList takeLog();

    QStringList log;
    RecordingPause pause;
    FixedChance chance;
    std::unique_ptr<GameNotifier> notifier;
    QList<GameState> published;
};

// Applies one script of operations to a controller (see Table::play).
void play(GameNotifier& game, const QString& script);

}  // namespace dovrinel::testing
