// How long the exact odds take, with QtTest's benchmark support:
//   dovrinel_odds_bench -median 9          (bench/run.sh does this)
// - atDeal: while betting, one row per first card; the hardest position of all is here, the
//   first card that leaves the most hands to play (targets: 20 ms, the hardest; 2 ms, a turn);
// - inTurn: typical turns of the player, among them the one with the most play left;
// - secondCards and cardsDrawn: what each card of the deal's rest or of a draw leaves, which
//   the record's luck needs (the same targets).
// Every call starts from nothing: nothing is kept from one call to the next.

#include "services/win_chances.h"

#include <QTest>

using namespace dovrinel;

Q_DECLARE_METATYPE(dovrinel::SeenCards)

namespace {

SeenCards seen(std::initializer_list<int> values, bool elevenSetAside = false)
{
    SeenCards view;
    int copy = 0;
    for (int value : values)
        view.hand.push_back({value + 12 * (copy++ % 2), value});
    view.elvarunUsed = elevenSetAside;
    view.elevenSetAside = elevenSetAside;
    return view;
}

}  // namespace

class OddsBench : public QObject {
    Q_OBJECT

private slots:
    void atDeal_data()
    {
        QTest::addColumn<int>("firstValue");
        for (int value = 1; value <= 12; ++value)
            QTest::addRow("first card %d", value) << value;
    }

    void atDeal()
    {
        QFETCH(int, firstValue);
        double chance = 0;
        QBENCHMARK {
            chance = *chanceAtDeal({firstValue, firstValue});
        }
        QVERIFY(chance > 0 && chance < 1);
    }

    void inTurn_data()
    {
        QTest::addColumn<SeenCards>("view");
        QTest::newRow("10 6") << seen({10, 6});
        QTest::newRow("9 4") << seen({9, 4});
        QTest::newRow("5 6, elvarun offered") << seen({5, 6});
        QTest::newRow("12 3") << seen({12, 3});
        QTest::newRow("3 4 6, an 11 set aside") << seen({3, 4, 6}, true);
        QTest::newRow("1 1, the most play left") << seen({1, 1});
    }

    void inTurn()
    {
        QFETCH(SeenCards, view);
        std::optional<TurnChances> chances;
        QBENCHMARK {
            chances = turnChances(view);
        }
        QVERIFY(chances);
    }

    void secondCards_data() { atDeal_data(); }

    void secondCards()
    {
        QFETCH(int, firstValue);
        std::optional<std::vector<DrawnCard>> cards;
        QBENCHMARK {
            cards = dovrinel::secondCards({firstValue, firstValue});
        }
        QVERIFY(cards);
    }

    void cardsDrawn_data()
    {
        QTest::addColumn<SeenCards>("view");
        QTest::addColumn<int>("move");
        QTest::newRow("10 6, a draw") << seen({10, 6}) << int(PlayerMove::draw);
        QTest::newRow("5 6, elvarun") << seen({5, 6}) << int(PlayerMove::elvarun);
        QTest::newRow("12 3, a draw") << seen({12, 3}) << int(PlayerMove::draw);
        QTest::newRow("1 1, a draw, the most play left") << seen({1, 1}) << int(PlayerMove::draw);
    }

    void cardsDrawn()
    {
        QFETCH(SeenCards, view);
        QFETCH(int, move);
        std::optional<std::vector<DrawnCard>> cards;
        QBENCHMARK {
            cards = cardsDrawnBy(view, PlayerMove(move));
        }
        QVERIFY(cards);
    }
};

QTEST_GUILESS_MAIN(OddsBench)
#include "odds_bench.moc"
