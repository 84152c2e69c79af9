#pragma once

#include <array>
#include <string>
#include <vector>

namespace dovrinel {

// The deck: the values 1 to 12, two cards of each.
inline constexpr int lowestCardValue = 1;
inline constexpr int highestCardValue = 12;
inline constexpr int copiesOfEachValue = 2;
inline constexpr int deckSize = (highestCardValue - lowestCardValue + 1) * copiesOfEachValue;

// The flexible card and the ways it may count; every other card counts its value.
inline constexpr int flexibleValue = 12;
inline constexpr std::array<int, 3> flexibleCounts{12, 10, 9};

// Whether the deck holds cards of this value.
constexpr bool isCardValue(int value)
{
    return value >= lowestCardValue && value <= highestCardValue;
}

// One card of the 24-card deck: ids 1..24, values 1..12, two cards of each value.
struct PlayingCard {
    int id = 0;
    int value = 0;

    // Cards are the same card when their ids match; the values are not compared.
    friend bool operator==(const PlayingCard& a, const PlayingCard& b) { return a.id == b.id; }

    // "Card(id: 13, value: 1)"
    std::string toString() const;

    // "assets/cards/dovrinel_card_<value>.png"; both cards of a value share one image.
    std::string imagePath() const;
};

// An ordered list of cards. For a deck the first element is the top card.
using CardList = std::vector<PlayingCard>;

// The asset path of the face image for a bare card value.
std::string cardImagePath(int value);

// The asset path of the card back.
inline constexpr const char* cardBackImagePath = "assets/cards/dovrinel_card_back.png";

// The 24 cards in their fixed order: (1,1), (13,1), (2,2), (14,2) ... (12,12), (24,12) as (id, value).
CardList buildDeck();

}  // namespace dovrinel
