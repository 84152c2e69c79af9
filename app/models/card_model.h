#pragma once

#include <string>
#include <vector>

namespace dovrinel {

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
