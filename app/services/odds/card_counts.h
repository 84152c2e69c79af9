#pragma once

#include "models/card_model.h"

#include <bit>
#include <cstdint>

namespace dovrinel {

// A bag of card values: how many cards of each value 1 to 12 it holds (0 to 3), packed two
// bits a value, so that a bag is small and cheap to use as part of a memo key. Which card of
// a value is which does not matter to the odds, only how many there are.
class CardCounts {
public:
    static constexpr int lowestValue = lowestCardValue;
    static constexpr int highestValue = highestCardValue;
    // Wide enough to hold every bag: two bits for each of the twelve values.
    static constexpr int keyBits = 2 * (highestValue - lowestValue + 1);

    constexpr CardCounts() = default;

    // The whole deck.
    static constexpr CardCounts fullDeck()
    {
        CardCounts deck;
        for (int value = lowestValue; value <= highestValue; ++value) {
            for (int copy = 0; copy < copiesOfEachValue; ++copy)
                deck = deck.with(value);
        }
        return deck;
    }

    constexpr int count(int value) const { return int((bits_ >> shiftOf(value)) & 3U); }

    constexpr int size() const
    {
        // Each two-bit field adds its low bit once and its high bit twice.
        return std::popcount(bits_ & lowBits) + 2 * std::popcount(bits_ & highBits);
    }

    constexpr bool empty() const { return bits_ == 0; }

    // The bag with one more card of `value`; the caller keeps the count at 3 or less.
    constexpr CardCounts with(int value) const { return CardCounts(bits_ + (1U << shiftOf(value))); }

    // The bag with one card of `value` fewer; the caller takes only a value the bag holds.
    constexpr CardCounts without(int value) const { return CardCounts(bits_ - (1U << shiftOf(value))); }

    // The packed counts, below 2^keyBits; equal bags have equal keys.
    constexpr std::uint32_t key() const { return bits_; }

    friend constexpr bool operator==(CardCounts, CardCounts) = default;

private:
    static constexpr std::uint32_t lowBits = 0x555555U;
    static constexpr std::uint32_t highBits = 0xAAAAAAU;

    constexpr explicit CardCounts(std::uint32_t bits)
        : bits_(bits)
    {
    }

    static constexpr int shiftOf(int value) { return 2 * (value - lowestValue); }

    std::uint32_t bits_ = 0;
};

}  // namespace dovrinel
