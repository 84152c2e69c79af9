#pragma once

#include "models/card_model.h"

#include <QObject>

#include <array>
#include <memory>
#include <optional>

namespace dovrinel {

class OddsSource;
class Preferences;

// The player's choice to see the odds on the table, and the chances at the deal that the table
// shows while betting. Those take a few milliseconds each, so the notifier has them worked out
// on the thread pool and tells when each is known; they come from the run's one OddsSource,
// which keeps each card value's for the run (they depend on the first card alone).
class OddsNotifier : public QObject {
    Q_OBJECT

public:
    // Without a source the notifier has one of its own, with the engine's exact chances.
    explicit OddsNotifier(Preferences& preferences, std::shared_ptr<OddsSource> chances = {},
                          QObject* parent = nullptr);
    ~OddsNotifier() override;

    bool showOdds() const { return showOdds_; }
    // Publishes the choice at once, then stores it.
    void setShowOdds(bool show);

    // The chance to win a round that starts with `firstCard`, once it is known. The first ask
    // for a value starts its work; dealChanceReady tells when it is done. Nothing for a value
    // outside 1 to 12.
    std::optional<double> dealChance(const PlayingCard& firstCard);
    // The same, waiting for the work when it is not done yet: a few milliseconds at most, once
    // per value, for a question that cannot wait (the best move asked for at once after the
    // deal). The waiting thread works out nothing itself.
    std::optional<double> awaitDealChance(const PlayingCard& firstCard);

signals:
    void showOddsChanged(bool show);
    // The chance for `value` is known now.
    void dealChanceReady(int value);

private:
    struct Pending;

    Preferences& preferences_;
    std::shared_ptr<OddsSource> chances_;
    bool showOdds_ = false;
    // Index value - 1: the work for the value has been set going, and dealChanceReady follows.
    std::array<bool, highestCardValue> asked_{};
    // Shared with the workers, so an answer that arrives after the notifier is gone is dropped.
    std::shared_ptr<Pending> pending_;
};

}  // namespace dovrinel
