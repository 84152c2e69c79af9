/*
 * Builds predictable inputs for a round and readable text of its state. Chosen values become
 * decks, deckSequence deals such decks in order, and FixedChance answers with one value. Both
 * sources keep their state behind shared pointers, so copies of a source advance together.
 */
#include "engine/stacked_deck.h"

#include <QMap>
#include <QSet>
#include <QStringList>

#include <memory>

namespace dovrinel::testing {

CardList stackedDeck(const QList<int>& values, Fill fill)
{
    CardList deck;
    QMap<int, int> seen;
    QSet<int> usedIds;
    int spareId = 100;
    for (int value : values) {
        const int copy = seen[value]++;
        // The values 5, 5, 5 get the ids 5, 17 and 100: the first two copies lie 12 apart, and
        // further ones draw on the spare ids. The fill below leaves out cards by these ids, not by
        // value.
        const int id = copy == 0 ? value : copy == 1 ? value + 12 : spareId++;
        deck.push_back({id, value});
        usedIds.insert(id);
    }
    if (fill == Fill::rest) {
        for (const PlayingCard& card : buildDeck()) {
            if (!usedIds.contains(card.id))
                deck.push_back(card);
        }
    }
    return deck;
}

DeckSource deckSequence(std::vector<CardList> decks)
{
    auto shared = std::make_shared<std::vector<CardList>>(std::move(decks));
    auto next = std::make_shared<std::size_t>(0);
    return [shared, next] {
        // The last deck repeats once the list runs out: two decks are dealt as 0, 1, 1, 1. The
        // list needs at least one deck, or at() throws.
        const std::size_t index = std::min(*next, shared->size() - 1);
        ++*next;
        return shared->at(index);
    };
}

FixedChance::FixedChance(double value)
    : value_(std::make_shared<double>(value))
    , calls_(std::make_shared<int>(0))
{
}

ChanceSource FixedChance::function()
{
    return [value = value_, calls = calls_] {
        ++*calls;
        return *value;
    };
}

QString valuesOf(const CardList& cards)
{
    QStringList parts;
    for (const PlayingCard& card : cards)
        parts << QString::number(card.value);
    return parts.join(QLatin1Char(' '));
}

QString phaseName(GamePhase phase)
{
    return QString::fromStdString(toString(phase));
}

QString outcomeName(const std::optional<RoundOutcome>& outcome)
{
    return outcome ? QString::fromStdString(toString(*outcome)) : QStringLiteral("none");
}

QString summary(const GameState& state)
{
    // The phase loses everything up to its first dot; the outcome keeps what follows its last, so
    // "none", which has no dot, stays whole.
    return QStringLiteral("%1 bank=%2 bet=%3 round=%4 player=[%5] dealer=[%6] deck=%7 revealed=%8 elvP=%9 elvD=%10 %11")
        .arg(phaseName(state.phase).section(QLatin1Char('.'), 1))
        .arg(state.bank)
        .arg(state.currentBet)
        .arg(state.roundNumber)
        .arg(valuesOf(state.playerHand), valuesOf(state.dealerHand))
        .arg(state.deck.size())
        .arg(int(state.dealerCardRevealed))
        .arg(int(state.elvarunUsedByPlayer))
        .arg(int(state.elvarunUsedByDealer))
        .arg(outcomeName(state.roundOutcome).section(QLatin1Char('.'), -1));
}

}  // namespace dovrinel::testing
