#pragma once

#include "models/card_model.h"

#include <array>

namespace dovrinel {

// All the hand rules need to know of a hand: the sum of its cards other than 12s, and how
// many 12s it holds. The odds walk through many thousands of hands, so they carry this in
// place of a list of cards.
struct HandShape {
    int fixedPart = 0;
    int twelves = 0;

    static HandShape of(const CardList& hand);

    // The hand after one more card.
    constexpr HandShape plus(int value) const
    {
        return value == flexibleValue ? HandShape{fixedPart, twelves + 1} : HandShape{fixedPart + value, twelves};
    }

    friend bool operator==(const HandShape&, const HandShape&) = default;
};

// The game's hand rules for every hand shape the odds meet, worked out once by the rules
// themselves and read from tables afterwards. Read-only once built, so any thread may use it.
class HandRules {
public:
    // Enough for every hand the odds meet: a hand below 21 takes at most an 11 at a time.
    static constexpr int fixedPartLimit = 64;
    static constexpr int twelvesLimit = 4;

    static const HandRules& instance();

    // calculateBestSum of a hand of this shape.
    int bestTotal(HandShape hand) const { return bestTotal_[index(hand)]; }

    // isElvarunAvailable of a hand of this shape, with elvarun not yet used.
    bool offersElvarun(HandShape hand) const { return offersElvarun_[index(hand)]; }

    // checkInstantWin of the two-card hand with these values.
    bool isInstantPair(int firstValue, int secondValue) const { return instantPair_[firstValue][secondValue]; }

private:
    static constexpr int valueSlots = highestCardValue + 1;  // indexed by value
    static constexpr int shapeSlots = fixedPartLimit * twelvesLimit;

    HandRules();

    static int index(HandShape hand) { return hand.fixedPart * twelvesLimit + hand.twelves; }

    std::array<int, shapeSlots> bestTotal_{};
    std::array<bool, shapeSlots> offersElvarun_{};
    std::array<std::array<bool, valueSlots>, valueSlots> instantPair_{};
};

}  // namespace dovrinel
