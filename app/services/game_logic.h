#pragma once

#include "models/card_model.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace dovrinel {

// --- Deck operations -------------------------------------------------------

// The 24 cards in random order: Fisher-Yates from the end, with a freshly and
// unpredictably seeded generator for every shuffle.
CardList shuffledDeck();

// The rest of the deck (a new list) and its top card. The deck must not be empty.
std::pair<CardList, PlayingCard> drawCard(const CardList& deck);

// A uniform number in [0, 1) from a freshly and unpredictably seeded generator.
double randomChance();

// --- Hand rules -------------------------------------------------------------

// Two card values; which card came first does not matter to the rules.
struct CardPair {
    int first = 0;
    int second = 0;
};

// The two-card hands that win at once, as the rules guide shows them: the 21s of two cards...
inline constexpr std::array<CardPair, 4> twentyOnePairs{{{10, 11}, {12, 9}, {12, 11}, {12, 12}}};
// ...and the frame pairs of 2s and 11s.
inline constexpr std::array<CardPair, 3> framePairs{{{2, 2}, {2, 11}, {11, 11}}};

// Elvarun is offered at a total of 11: a drawn 11 is set aside and the next card taken instead.
inline constexpr int elvarunTotal = 11;
inline constexpr int setAsideValue = 11;

// --- Round rules -------------------------------------------------------------

// The total every hand plays for.
inline constexpr int targetTotal = 21;

// A hand whose best total passes the target has lost its round (a bust).
constexpr bool isBust(int bestTotal)
{
    return bestTotal > targetTotal;
}

// A card drawn by the player that brings the best total to exactly the target wins the round
// at once, however many cards the hand holds. (A dealer that reaches it simply stands.)
constexpr bool winsOnDraw(int bestTotal)
{
    return bestTotal == targetTotal;
}

// The showdown of two hands that stand without a bust: the player wins only with the higher
// total; a tie goes to the dealer.
constexpr bool playerWinsShowdown(int playerTotal, int dealerTotal)
{
    return playerTotal > dealerTotal;
}

// The highest total of at most targetTotal (each 12 counting 12, 10 or 9), else the lowest total.
int calculateBestSum(const CardList& hand);

// Every distinct total of the hand, ascending (totals above targetTotal included).
std::vector<int> allPossibleSums(const CardList& hand);

// True for the two-card hands that win at once: twentyOnePairs and framePairs, in either order.
bool checkInstantWin(const CardList& hand);

// True when the hand can stand at exactly 11 and a drawn 11 would break it whatever
// the 12s count, and elvarun has not been used in this round.
bool isElvarunAvailable(const CardList& hand, bool alreadyUsed);

// --- Amounts ----------------------------------------------------------------

// Whether a stake of `currentBet` may grow by `amount` without passing `bank`.
// Written so that no sum can overflow; a non-positive amount never qualifies.
bool canRaiseBet(std::int64_t bank, std::int64_t currentBet, std::int64_t amount);

// The bank after a won stake; saturates at the largest amount instead of overflowing.
std::int64_t bankAfterWin(std::int64_t bank, std::int64_t stake);

// The bank after a lost stake; never below 0.
std::int64_t bankAfterLoss(std::int64_t bank, std::int64_t stake);

}  // namespace dovrinel
