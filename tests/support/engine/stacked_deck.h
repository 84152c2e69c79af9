#pragma once

#include "models/card_model.h"
#include "models/game_state.h"
#include "providers/game_provider.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace dovrinel::testing {

// Whether a stacked deck is filled up with the rest of the real deck.
enum class Fill { rest, none };

// A deck whose top cards have the given values, top card first. The first card of a value
// gets the id of that value, the second the id + 12 (as in the real deck), any further one an
// id from 100 up. With Fill::rest the unused cards of the real deck follow in their fixed order,
// so a stacked deck of real values is still the 24 cards.
CardList stackedDeck(const QList<int>& values, Fill fill = Fill::rest);

// A deck source that hands out the given decks one per round and keeps repeating the last.
DeckSource deckSequence(std::vector<CardList> decks);

// A chance source that always answers the same number and counts how often it was asked.
struct FixedChance {
    explicit FixedChance(double value);
    ChanceSource function();
    int calls() const { return *calls_; }
    void setValue(double value) { *value_ = value; }

private:
    std::shared_ptr<double> value_;
    std::shared_ptr<int> calls_;
};

// "10 9 12": the values of a hand, for readable comparisons.
QString valuesOf(const CardList& cards);

QString phaseName(GamePhase phase);
// "RoundOutcome.instantWin", or "none".
QString outcomeName(const std::optional<RoundOutcome>& outcome);

// One line that names every field a round scenario checks, e.g.
// "dealerTurn bank=100 bet=10 round=1 player=[10 9] dealer=[5 6] deck=19 revealed=1 elvP=0 elvD=0 none"
QString summary(const GameState& state);

}  // namespace dovrinel::testing
