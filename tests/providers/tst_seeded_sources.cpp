#include "engine/seeded_sources.h"

#include "models/card_model.h"

#include <QTest>

#include <algorithm>
#include <vector>

using namespace dovrinel;
using namespace dovrinel::testing;

namespace {

std::vector<int> ids(const CardList& cards)
{
    std::vector<int> result;
    for (const PlayingCard& card : cards)
        result.push_back(card.id);
    return result;
}

// A few rounds' decks and a few chances drawn in turn, as the controller draws them.
struct Draws {
    std::vector<std::vector<int>> decks;
    std::vector<double> chances;
};

Draws draw(std::uint64_t seed)
{
    const SeededSources sources(seed);
    const DeckSource deck = sources.deck();
    const ChanceSource chance = sources.chance();
    Draws draws;
    for (int round = 0; round < 5; ++round) {
        draws.decks.push_back(ids(deck()));
        draws.chances.push_back(chance());
        draws.chances.push_back(chance());
    }
    return draws;
}

}  // namespace

// The monkey's replays rest on these sources: a seed must deal again exactly what it dealt.
class TestSeededSources : public QObject {
    Q_OBJECT

private slots:
    void oneSeedDealsTheSameAgain()
    {
        const Draws first = draw(1234);
        const Draws again = draw(1234);
        QCOMPARE(again.decks, first.decks);
        QCOMPARE(again.chances, first.chances);

        std::vector<int> whole = ids(buildDeck());
        std::sort(whole.begin(), whole.end());
        for (std::vector<int> deck : first.decks) {
            std::sort(deck.begin(), deck.end());
            QCOMPARE(deck, whole);  // a shuffle of the 24 cards, none lost or doubled
        }
        for (double chance : first.chances)
            QVERIFY2(chance >= 0.0 && chance < 1.0, qPrintable(QString::number(chance)));
        // Each round is shuffled anew, and the chances are not one number repeated.
        QVERIFY(first.decks[0] != first.decks[1]);
        QVERIFY(first.chances[0] != first.chances[1]);
    }

    void anotherSeedDealsAnotherFirstDeck()
    {
        QVERIFY(draw(1234).decks.front() != draw(4321).decks.front());
        QVERIFY(draw(0).decks.front() != draw(1).decks.front());
    }

    void chancesDoNotMoveTheDecks()
    {
        // However often the dealer decides, the next round's deck is the same.
        const SeededSources quiet(77);
        const SeededSources busy(77);
        const ChanceSource busyChance = busy.chance();
        for (int n = 0; n < 10; ++n)
            busyChance();
        QCOMPARE(ids(busy.deck()()), ids(quiet.deck()()));
    }
};

QTEST_GUILESS_MAIN(TestSeededSources)
#include "tst_seeded_sources.moc"
