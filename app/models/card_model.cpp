/*
 * Builds the deck and derives each card's text and image path from its id and value alone.
 */
#include "models/card_model.h"

namespace dovrinel {

std::string PlayingCard::toString() const
{
    return "Card(id: " + std::to_string(id) + ", value: " + std::to_string(value) + ")";
}

std::string PlayingCard::imagePath() const
{
    return cardImagePath(value);
}

std::string cardImagePath(int value)
{
    return "assets/cards/dovrinel_card_" + std::to_string(value) + ".png";
}

CardList buildDeck()
{
    CardList deck;
    deck.reserve(deckSize);
    constexpr int values = highestCardValue - lowestCardValue + 1;
    for (int value = lowestCardValue; value <= highestCardValue; ++value) {
        // Value 3 gets ids 3 + 0 * 12 = 3 and 3 + 1 * 12 = 15, so ids never collide.
        for (int copy = 0; copy < copiesOfEachValue; ++copy)
            deck.push_back({value + copy * values, value});
    }
    return deck;
}

}  // namespace dovrinel
