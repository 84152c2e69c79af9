#include "services/game_logic.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>

namespace dovrinel {

namespace {

std::mt19937 freshGenerator()
{
    // A full seed sequence rather than one 32-bit word, so that every shuffle is reachable.
    std::random_device device;
    std::array<std::random_device::result_type, 8> words{};
    for (auto& word : words)
        word = device();
    std::seed_seq seed(words.begin(), words.end());
    return std::mt19937(seed);
}

struct HandParts {
    int flexibleCount = 0;  // how many 12s
    int fixedPart = 0;      // sum of every other card
};

HandParts splitHand(const CardList& hand)
{
    HandParts parts;
    for (const PlayingCard& card : hand) {
        if (card.value == flexibleValue)
            ++parts.flexibleCount;
        else
            parts.fixedPart += card.value;
    }
    return parts;
}

// Every total the 12s allow, with repeats removed. A total depends only on how many 12s
// count as 12, 10 and 9, so the combinations are walked instead of all 3^k choices; the
// set of totals is the same and the work stays small for any hand.
std::vector<int> totalsOf(const HandParts& parts)
{
    std::vector<int> totals;
    const int k = parts.flexibleCount;
    for (int asTwelve = 0; asTwelve <= k; ++asTwelve) {
        for (int asTen = 0; asTen <= k - asTwelve; ++asTen) {
            const int asNine = k - asTwelve - asTen;
            totals.push_back(parts.fixedPart + flexibleCounts[0] * asTwelve + flexibleCounts[1] * asTen
                             + flexibleCounts[2] * asNine);
        }
    }
    std::sort(totals.begin(), totals.end());
    totals.erase(std::unique(totals.begin(), totals.end()), totals.end());
    return totals;
}

}  // namespace

CardList shuffledDeck()
{
    CardList deck = buildDeck();
    std::mt19937 generator = freshGenerator();
    // Fisher-Yates from the end: n cards are still unfixed.
    for (std::size_t n = deck.size(); n > 1;) {
        std::uniform_int_distribution<std::size_t> position(0, n - 1);
        const std::size_t p = position(generator);
        --n;
        std::swap(deck[n], deck[p]);
    }
    return deck;
}

std::pair<CardList, PlayingCard> drawCard(const CardList& deck)
{
    return {CardList(deck.begin() + 1, deck.end()), deck.front()};
}

double randomChance()
{
    std::mt19937 generator = freshGenerator();
    // 53 random bits scaled by 2^-53: every double step in [0, 1), and never 1 itself.
    const std::uint64_t high = generator() >> 5;  // 27 bits
    const std::uint64_t low = generator() >> 6;   // 26 bits
    return static_cast<double>((high << 26) | low) * 0x1.0p-53;
}

int calculateBestSum(const CardList& hand)
{
    const HandParts parts = splitHand(hand);
    if (parts.flexibleCount == 0)
        return parts.fixedPart;
    const std::vector<int> totals = totalsOf(parts);
    const auto firstAbove = std::upper_bound(totals.begin(), totals.end(), targetTotal);
    if (firstAbove == totals.begin())
        return totals.front();  // every total is a bust: the lowest
    return *std::prev(firstAbove);
}

std::vector<int> allPossibleSums(const CardList& hand)
{
    return totalsOf(splitHand(hand));
}

bool checkInstantWin(const CardList& hand)
{
    if (hand.size() != 2)
        return false;
    const auto isHand = [&hand](CardPair pair) {
        return (hand[0].value == pair.first && hand[1].value == pair.second)
            || (hand[0].value == pair.second && hand[1].value == pair.first);
    };
    return std::any_of(twentyOnePairs.begin(), twentyOnePairs.end(), isHand)
        || std::any_of(framePairs.begin(), framePairs.end(), isHand);
}

bool isElvarunAvailable(const CardList& hand, bool alreadyUsed)
{
    if (alreadyUsed)
        return false;
    const std::vector<int> totals = allPossibleSums(hand);
    if (std::find(totals.begin(), totals.end(), elvarunTotal) == totals.end())
        return false;
    CardList withProbe = hand;
    withProbe.push_back({-1, setAsideValue});
    return isBust(calculateBestSum(withProbe));
}

bool canRaiseBet(std::int64_t bank, std::int64_t currentBet, std::int64_t amount)
{
    if (amount <= 0 || currentBet > bank)
        return false;
    // bank - currentBet cannot overflow when 0 <= currentBet <= bank; a negative stake
    // plus a positive amount cannot overflow either.
    if (currentBet >= 0)
        return amount <= bank - currentBet;
    return currentBet + amount <= bank;
}

std::int64_t bankAfterWin(std::int64_t bank, std::int64_t stake)
{
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t smallest = std::numeric_limits<std::int64_t>::min();
    if (stake > 0 && bank > largest - stake)
        return largest;
    if (stake < 0 && bank < smallest - stake)
        return smallest;
    return bank + stake;
}

std::int64_t bankAfterLoss(std::int64_t bank, std::int64_t stake)
{
    if (stake >= bank)
        return 0;
    if (stake >= 0)
        return bank - stake;  // 0 <= stake < bank: cannot overflow
    // A negative stake would pay out; saturate rather than overflow.
    const std::int64_t payout =
        stake == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max() : -stake;
    return std::max<std::int64_t>(0, bankAfterWin(bank, payout));
}

}  // namespace dovrinel
