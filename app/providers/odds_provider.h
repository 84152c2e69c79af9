#pragma once

#include "models/card_model.h"

#include <QObject>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace dovrinel {

class Preferences;

// The player's choice to see the odds on the table, and the chances at the deal that the table
// shows while betting. Those take a few milliseconds each, so they are worked out on a worker
// thread, each card value once, and kept for the run: they depend on the first card alone.
class OddsNotifier : public QObject {
    Q_OBJECT

public:
    // The chance to win a round that starts with the card; runs on a worker thread.
    using DealChance = std::function<std::optional<double>(PlayingCard)>;

    // An empty `dealChance` uses the exact one of the engine.
    explicit OddsNotifier(Preferences& preferences, DealChance dealChance = {}, QObject* parent = nullptr);
    ~OddsNotifier() override;

    bool showOdds() const { return showOdds_; }
    // Publishes the choice at once, then stores it.
    void setShowOdds(bool show);

    // The chance to win a round that starts with `firstCard`, once it is known. The first ask
    // for a value starts its work; dealChanceReady tells when it is done. Nothing for a value
    // outside 1 to 12.
    std::optional<double> dealChance(const PlayingCard& firstCard);

signals:
    void showOddsChanged(bool show);
    // The chance for `value` is known now.
    void dealChanceReady(int value);

private:
    struct Pending;

    void store(int value, std::optional<double> chance);

    Preferences& preferences_;
    DealChance dealChance_;
    bool showOdds_ = false;
    // Index value - 1: the chance, once known.
    std::array<std::optional<double>, highestCardValue> known_{};
    std::array<bool, highestCardValue> asked_{};
    // Shared with the workers, so an answer that arrives after the notifier is gone is dropped.
    std::shared_ptr<Pending> pending_;
};

}  // namespace dovrinel
