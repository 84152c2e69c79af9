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
    deck.reserve(24);
    for (int value = 1; value <= 12; ++value) {
        deck.push_back({value, value});
        deck.push_back({value + 12, value});
    }
    return deck;
}

}  // namespace dovrinel
