#include "engine/seeded_sources.h"

#include "models/card_model.h"

#include <utility>

namespace dovrinel::testing {

namespace {

// A whole number in [0, count), without the bias of a bare remainder.
std::uint64_t below(std::mt19937_64& random, std::uint64_t count)
{
    const std::uint64_t limit = std::mt19937_64::max() - std::mt19937_64::max() % count;
    std::uint64_t draw = random();
    while (draw >= limit)
        draw = random();
    return draw % count;
}

std::shared_ptr<std::mt19937_64> generator(std::uint64_t seed, std::uint64_t stream)
{
    // The seed and the stream mixed, so that the two generators of one seed do not coincide.
    return std::make_shared<std::mt19937_64>(seed * 0x9e3779b97f4a7c15ULL + stream);
}

}  // namespace

SeededSources::SeededSources(std::uint64_t seed)
    : deckRandom_(generator(seed, 1))
    , chanceRandom_(generator(seed, 2))
{
}

DeckSource SeededSources::deck() const
{
    return [random = deckRandom_] {
        CardList deck = buildDeck();
        for (std::size_t n = deck.size(); n > 1; --n)
            std::swap(deck[n - 1], deck[below(*random, n)]);
        return deck;
    };
}

ChanceSource SeededSources::chance() const
{
    // The top 53 bits scaled by 2^-53: every double step in [0, 1).
    return [random = chanceRandom_] { return static_cast<double>((*random)() >> 11) * 0x1.0p-53; };
}

}  // namespace dovrinel::testing
