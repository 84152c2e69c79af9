#pragma once

#include "models/card_model.h"
#include "services/odds/seen_cards.h"

#include <array>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

namespace dovrinel {

// The chance to win a round from its first card, kept once for the whole run. The table's odds
// and the record's fairness tallies read the same numbers from here, and each value is worked
// out once whoever asks first. The work takes a few milliseconds, so it is done on worker
// threads only: any of them may ask, several at once, while the UI thread reads what is known
// or waits for work already under way (OddsNotifier does its asking).
class OddsSource {
public:
    using DealChance = std::function<std::optional<double>(PlayingCard)>;

    // An empty `dealChance` uses the exact one of the engine. Also starts building the engine's
    // one-off tables on the thread pool, so that no caller pays for them later, on whatever
    // thread it asks.
    explicit OddsSource(DealChance dealChance = {});

    OddsSource(const OddsSource&) = delete;
    OddsSource& operator=(const OddsSource&) = delete;

    // The chance at the deal if it is known by now; never waits. Nothing for a value outside
    // 1 to 12.
    std::optional<double> knownDealChance(PlayingCard firstCard) const;

    // The chance at the deal: worked out on the calling thread, or, when another thread is
    // already at it, waited for. Not for the UI thread.
    std::optional<double> dealChance(PlayingCard firstCard);

    // Waits until another thread has worked the chance out, and works out nothing itself: for
    // a caller that has already set that work going (OddsNotifier::awaitDealChance).
    std::optional<double> awaitDealChance(PlayingCard firstCard) const;

private:
    enum class Stage { unknown, working, known };
    struct Slot {
        Stage stage = Stage::unknown;
        std::optional<double> chance;
    };

    const DealChance dealChance_;
    mutable std::mutex mutex_;
    mutable std::condition_variable workedOut_;
    // One slot for each card value, lowest first.
    std::array<Slot, highestCardValue> slots_{};
};

// The chance to win the player had on stopping with what they had seen: that of standing on the
// hand. None when the seen cards are not a turn the player can stop in.
std::optional<double> chanceWhenStopped(const SeenCards& stopped);

}  // namespace dovrinel
