#include "services/odds/hand_rules.h"

#include "services/game_logic.h"

namespace dovrinel {

namespace {

constexpr int highestFixedValue = 11;

// A real hand of the given shape, for the game's own rules to judge: the fixed part made of
// 11s and one smaller card, followed by the 12s.
CardList handOfShape(HandShape shape)
{
    CardList hand;
    int id = 1;
    for (int left = shape.fixedPart; left > 0; left -= highestFixedValue)
        hand.push_back({id++, left < highestFixedValue ? left : highestFixedValue});
    for (int i = 0; i < shape.twelves; ++i)
        hand.push_back({id++, flexibleValue});
    return hand;
}

}  // namespace

HandShape HandShape::of(const CardList& hand)
{
    HandShape shape;
    for (const PlayingCard& card : hand)
        shape = shape.plus(card.value);
    return shape;
}

HandRules::HandRules()
{
    for (int fixedPart = 0; fixedPart < fixedPartLimit; ++fixedPart) {
        for (int twelves = 0; twelves < twelvesLimit; ++twelves) {
            const HandShape shape{fixedPart, twelves};
            const CardList hand = handOfShape(shape);
            bestTotal_[index(shape)] = calculateBestSum(hand);
            offersElvarun_[index(shape)] = isElvarunAvailable(hand, false);
        }
    }
    for (int first = lowestCardValue; first <= highestCardValue; ++first) {
        for (int second = lowestCardValue; second <= highestCardValue; ++second)
            instantPair_[first][second] = checkInstantWin({{1, first}, {2, second}});
    }
}

const HandRules& HandRules::instance()
{
    // Built on first use; C++ makes that safe when several threads ask at once.
    static const HandRules rules;
    return rules;
}

}  // namespace dovrinel
