#pragma once

#include "providers/game_provider.h"

#include <cstdint>
#include <memory>
#include <random>

namespace dovrinel::testing {

// The controller's deck source and chance source, both driven by one seed, so that a run can
// be dealt again card for card and decision for decision. The deck and the chances come from
// generators of their own: how often the dealer decides does not move the decks that follow.
// Only generators whose output the standard fixes are used, and the draws are made here, so
// a seed deals the same cards with every standard library.
class SeededSources {
public:
    explicit SeededSources(std::uint64_t seed);

    // The 24 cards, shuffled anew for every round. The functions share this object's
    // generators and may outlive it.
    DeckSource deck() const;
    // Numbers in [0, 1), one per decision of the dealer.
    ChanceSource chance() const;

private:
    std::shared_ptr<std::mt19937_64> deckRandom_;
    std::shared_ptr<std::mt19937_64> chanceRandom_;
};

}  // namespace dovrinel::testing
