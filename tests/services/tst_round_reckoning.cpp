#include "services/record/round_reckoning.h"

#include "engine/seeded_sources.h"
#include "providers/game_provider.h"
#include "services/game_logic.h"
#include "services/record/player_record.h"
#include "services/odds/seen_cards.h"
#include "services/odds/win_chances.h"

#include <QElapsedTimer>
#include <QTest>

#include <chrono>
#include <cmath>

using namespace dovrinel;
using namespace dovrinel::testing;

Q_DECLARE_METATYPE(dovrinel::PlayerMove)

namespace {

struct Step {
    QList<int> hand;
    PlayerMove move = PlayerMove::stop;
    bool elvarunUsed = false;
    bool elevenSetAside = false;
};
using Steps = QList<Step>;

}  // namespace

Q_DECLARE_METATYPE(Steps)

namespace {

CardList handOf(const QList<int>& values)
{
    CardList hand;
    QMap<int, int> copies;
    for (int value : values)
        hand.push_back({copies[value]++ == 0 ? value : value + 12, value});
    return hand;
}

SeenCards seenOf(const Step& step)
{
    return {.hand = handOf(step.hand), .elvarunUsed = step.elvarunUsed, .elevenSetAside = step.elevenSetAside};
}

RoundPlay playOf(int first, const Steps& steps, bool won)
{
    RoundPlay play{.firstCard = {first, first}, .won = won};
    for (const Step& step : steps)
        play.decisions.push_back({.seen = seenOf(step), .move = step.move});
    return play;
}

double highest(const TurnChances& chances)
{
    return std::max({chances.stop, chances.draw, chances.elvarun.value_or(0.0)});
}

// The variance of the chance to win over one step's cards, about what was expected before it.
double spreadOf(const std::vector<DrawnCard>& cards, double expected)
{
    double variance = 0;
    for (const DrawnCard& card : cards)
        variance += card.chance * (card.winChanceAfter - expected) * (card.winChanceAfter - expected);
    return variance;
}

double totalChance(const std::vector<DrawnCard>& cards)
{
    double total = 0;
    for (const DrawnCard& card : cards)
        total += card.chance;
    return total;
}

double averageAfter(const std::vector<DrawnCard>& cards)
{
    double average = 0;
    for (const DrawnCard& card : cards)
        average += card.chance * card.winChanceAfter;
    return average;
}

const DrawnCard* cardOf(const std::vector<DrawnCard>& cards, int value, bool afterSetAsideEleven = false)
{
    for (const DrawnCard& card : cards) {
        if (card.value == value && card.afterSetAsideEleven == afterSetAsideEleven)
            return &card;
    }
    return nullptr;
}

}  // namespace

class TestRoundReckoning : public QObject {
    Q_OBJECT

private slots:
    // What a draw brings is a whole distribution whose average is the draw's own chance, and
    // each card leaves the chance the engine gives the turn it makes.
    void drawnCardsAverageToTheMove_data()
    {
        QTest::addColumn<QList<int>>("hand");
        QTest::addColumn<PlayerMove>("move");
        QTest::addColumn<bool>("elvarunUsed");
        QTest::addColumn<bool>("elevenSetAside");

        QTest::newRow("12 5: a draw at 17") << QList<int>{12, 5} << PlayerMove::draw << false << false;
        QTest::newRow("5 6: elvarun") << QList<int>{5, 6} << PlayerMove::elvarun << false << false;
        QTest::newRow("12 2: elvarun on a 12") << QList<int>{12, 2} << PlayerMove::elvarun << false << false;
        QTest::newRow("5 6 3, an 11 set aside: a draw") << QList<int>{5, 6, 3} << PlayerMove::draw << true << true;
        QTest::newRow("1 1 2 2 3 3 4: a draw of the eighth card")
            << QList<int>{1, 1, 2, 2, 3, 3, 4} << PlayerMove::draw << false << false;
    }

    void drawnCardsAverageToTheMove()
    {
        QFETCH(QList<int>, hand);
        QFETCH(PlayerMove, move);
        QFETCH(bool, elvarunUsed);
        QFETCH(bool, elevenSetAside);
        const SeenCards seen{.hand = handOf(hand), .elvarunUsed = elvarunUsed, .elevenSetAside = elevenSetAside};
        const std::vector<DrawnCard> cards = *cardsDrawnBy(seen, move);
        QVERIFY(std::abs(totalChance(cards) - 1) < 1e-12);
        QVERIFY(std::abs(averageAfter(cards) - turnChances(seen)->chanceOf(move)) < 1e-12);

        for (const DrawnCard& card : cards) {
            SeenCards after = seen;
            after.hand.push_back({card.value, card.value});
            after.elvarunUsed = seen.elvarunUsed || move == PlayerMove::elvarun;
            after.elevenSetAside = seen.elevenSetAside || card.afterSetAsideEleven;
            const int best = calculateBestSum(after.hand);
            const double expected = best > 21 ? 0.0 : best == 21 ? 1.0 : highest(*turnChances(after));
            QVERIFY2(std::abs(card.winChanceAfter - expected) < 1e-12, qPrintable(QString::number(card.value)));
        }
    }

    void secondCardsAverageToTheDeal()
    {
        for (int first = 1; first <= 12; ++first) {
            const std::vector<DrawnCard> cards = *secondCards({first, first});
            QCOMPARE(int(cards.size()), 12);
            QVERIFY(std::abs(totalChance(cards) - 1) < 1e-12);
            QVERIFY(std::abs(averageAfter(cards) - *chanceAtDeal({first, first})) < 1e-12);
        }
        // After a 12, a 9, an 11 or the other 12 wins at once.
        const std::vector<DrawnCard> afterTwelve = *secondCards({12, 12});
        for (int second : {9, 11, 12})
            QCOMPARE(cardOf(afterTwelve, second)->winChanceAfter, 1.0);
        QCOMPARE(cardOf(afterTwelve, 12)->chance, 1.0 / 23);
        QCOMPARE(cardOf(afterTwelve, 9)->chance, 2.0 / 23);
        QVERIFY(!secondCards({1, 0}));
    }

    // 12 and 5 stand at 17. Each count of the 12 has its own card to 21: a 4 with the 12 as 12,
    // a 6 with it as 10, a 7 with it as 9. An 8, 9, 10, 11 or 12 breaks the hand whatever the
    // 12 counts (the least a second 12 makes is 9 + 5 + 9 = 23).
    void aTwelveCountsEveryWay()
    {
        const SeenCards seen{.hand = handOf({12, 5})};
        const std::vector<DrawnCard> cards = *cardsDrawnBy(seen, PlayerMove::draw);
        for (int value : {4, 6, 7})
            QCOMPARE(cardOf(cards, value)->winChanceAfter, 1.0);
        for (int value : {8, 9, 10, 11, 12})
            QCOMPARE(cardOf(cards, value)->winChanceAfter, 0.0);
        for (int value : {1, 2, 3, 5})
            QVERIFY(cardOf(cards, value)->winChanceAfter > 0 && cardOf(cards, value)->winChanceAfter < 1);
        // 22 cards unseen: one 12 and one 5 left, two of every other value.
        QCOMPARE(cardOf(cards, 12)->chance, 1.0 / 22);
        QCOMPARE(cardOf(cards, 4)->chance, 2.0 / 22);
        QVERIFY(!cardsDrawnBy(seen, PlayerMove::stop));
        QVERIFY(!cardsDrawnBy(seen, PlayerMove::elvarun));
    }

    // Elvarun on 5 6: an 11 on top is set aside and the card under it taken; the one 11 left
    // can only come after the first, and 5 6 11 = 22 breaks the hand.
    void elvarunSetsTheElevenAside()
    {
        const std::vector<DrawnCard> cards = *cardsDrawnBy({.hand = handOf({5, 6})}, PlayerMove::elvarun);
        QVERIFY(!cardOf(cards, 11));
        QCOMPARE(cardOf(cards, 11, true)->winChanceAfter, 0.0);
        QCOMPARE(cardOf(cards, 11, true)->chance, 2.0 / 22 * 1.0 / 21);
        QCOMPARE(cardOf(cards, 10)->chance, 2.0 / 22);
        QCOMPARE(cardOf(cards, 10, true)->chance, 2.0 / 22 * 2.0 / 21);
        QCOMPARE(cardOf(cards, 10)->winChanceAfter, 1.0);  // 5 6 10 = 21
    }

    // Rounds worked by hand from the engine's own numbers: each decision costs the best
    // chance less the chosen one; luck is each random step's result less what was expected
    // before it; its variance is each step's spread.
    void handWorkedRounds_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<bool>("won");
        QTest::addColumn<QList<int>>("totals");

        QTest::newRow("a 12 and a 5, a draw at 17 that a 7 makes 21")
            << 12 << Steps{{{12, 5}, PlayerMove::draw}} << true << QList<int>{17};
        QTest::newRow("a 12 and a 5, a 2 drawn, stopped on 19 and lost")
            << 12 << Steps{{{12, 5}, PlayerMove::draw}, {{12, 5, 2}, PlayerMove::stop}} << false << QList<int>{17, 19};
        QTest::newRow("elvarun on 5 6 meets an 11, a 3 in its place, stopped on 14 and won")
            << 5 << Steps{{{5, 6}, PlayerMove::elvarun}, {{5, 6, 3}, PlayerMove::stop, true, true}} << true
            << QList<int>{11, 14};
        QTest::newRow("stopped at once on 10 8 and lost") << 10 << Steps{{{10, 8}, PlayerMove::stop}} << false
                                                            << QList<int>{18};
        QTest::newRow("stopped at once on 3 2, a poor choice, and won")
            << 3 << Steps{{{3, 2}, PlayerMove::stop}} << true << QList<int>{5};
        QTest::newRow("a draw on 10 9 breaks the hand") << 10 << Steps{{{10, 9}, PlayerMove::draw}} << false
                                                         << QList<int>{19};
        QTest::newRow("a 12 and a 9: an instant win at the deal") << 12 << Steps{} << true << QList<int>{};
    }

    void handWorkedRounds()
    {
        QFETCH(int, first);
        QFETCH(Steps, steps);
        QFETCH(bool, won);
        QFETCH(QList<int>, totals);

        const double atDeal = *chanceAtDeal({first, first});
        double expectedLuck = 0;
        double expectedVariance = spreadOf(*secondCards({first, first}), atDeal);
        double before = atDeal;
        double costs = 0;
        for (const Step& step : steps) {
            const TurnChances chances = *turnChances(seenOf(step));
            const double chosen = chances.chanceOf(step.move);
            expectedLuck += highest(chances) - before;
            costs += highest(chances) - chosen;
            expectedVariance += step.move == PlayerMove::stop ? chosen * (1 - chosen)
                                                              : spreadOf(*cardsDrawnBy(seenOf(step), step.move), chosen);
            before = chosen;
        }
        expectedLuck += (won ? 1 : 0) - before;

        RoundReckoner reckoner;
        const std::optional<RoundReckoning> reckoning = reckoner.reckon(playOf(first, steps, won));
        QVERIFY(reckoning);
        QCOMPARE(reckoning->chanceAtDeal, atDeal);
        QCOMPARE(int(reckoning->decisions.size()), int(steps.size()));
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const WeighedDecision& decision = reckoning->decisions[std::size_t(i)];
            const TurnChances chances = *turnChances(seenOf(steps[i]));
            QCOMPARE(int(decision.chosen), int(steps[i].move));
            QCOMPARE(int(decision.best), int(chances.best));
            QCOMPARE(decision.handTotal, totals[i]);
            QCOMPARE(decision.chosenChance, chances.chanceOf(steps[i].move));
            QCOMPARE(decision.bestChance, highest(chances));
            QVERIFY(decision.cost() >= 0);
        }
        QVERIFY(std::abs(reckoning->luck - expectedLuck) < 1e-12);
        QVERIFY(std::abs(reckoning->luckVariance - expectedVariance) < 1e-12);
        QVERIFY(std::abs(reckoning->choiceCost() - costs) < 1e-12);
        // The identity: the result is the promise, less the choices, plus luck.
        QVERIFY(std::abs((won ? 1 : 0) - (reckoning->chanceAtDeal - reckoning->choiceCost() + reckoning->luck))
                < 1e-12);

        // A reckoner that has met the round before gives the same answer from its memory.
        const std::optional<RoundReckoning> again = reckoner.reckon(playOf(first, steps, won));
        QCOMPARE(again->luck, reckoning->luck);
        QCOMPARE(again->luckVariance, reckoning->luckVariance);
    }

    // Three rounds from a 12 and an 8 (20, the 12 counting 12), worked by hand as in the odds'
    // own count of that hand. Of the 22 unseen cards a draw wins at once on a 1, 3 or 4 (6 of
    // 22); on a 2 (2 of 22) the player plays on at 20 with 12 8 2, where a draw wins only on a
    // 1 or the last 2 (3 of 21); every other card breaks the hand. With S the engine's chance
    // of stopping on 12 8, P the best chance on 12 8 2 and D = 6/22 + 2/22 P the chance of the
    // draw, luck is each step's result less what was expected before it.
    void luckOfTwelveAndEightByHand_data()
    {
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<bool>("won");
        QTest::addColumn<int>("row");
        QTest::newRow("stopped at once and lost: luck is the deal's chance lost")
            << Steps{{{12, 8}, PlayerMove::stop}} << false << 0;
        QTest::newRow("drew a 1: an instant win, luck 1 - D on top of the second card's")
            << Steps{{{12, 8}, PlayerMove::draw}} << true << 1;
        QTest::newRow("drew a 2, drew the last 2: 3 of 21 came off")
            << Steps{{{12, 8}, PlayerMove::draw}, {{12, 8, 2}, PlayerMove::draw}} << true << 2;
    }

    void luckOfTwelveAndEightByHand()
    {
        QFETCH(Steps, steps);
        QFETCH(bool, won);
        QFETCH(int, row);
        const double atDeal = *chanceAtDeal({12, 12});
        const double dealVariance = spreadOf(*secondCards({12, 12}), atDeal);
        const TurnChances twenty = *turnChances(seenOf({{12, 8}}));
        const TurnChances twentyAgain = *turnChances(seenOf({{12, 8, 2}}));
        const double stop = twenty.stop;
        QVERIFY(std::abs(twentyAgain.draw - 3.0 / 21) < 1e-15);
        const double playOn = std::max(twentyAgain.stop, 3.0 / 21);
        const double draw = 6.0 / 22 + 2.0 / 22 * playOn;
        QVERIFY(std::abs(twenty.draw - draw) < 1e-15);
        QCOMPARE(int(twenty.best), int(PlayerMove::stop));  // 20 is worth keeping
        const double drawVariance = 6.0 / 22 * (1 - draw) * (1 - draw) + 2.0 / 22 * (playOn - draw) * (playOn - draw)
                                  + 14.0 / 22 * draw * draw;

        double luck = 0;
        double variance = 0;
        double cost = 0;
        switch (row) {
        case 0:
            // (S - deal) + (0 - S): the stop was the best move, and the loss is all luck.
            luck = -atDeal;
            variance = dealVariance + stop * (1 - stop);
            break;
        case 1:
            luck = (stop - atDeal) + (1 - draw);
            variance = dealVariance + drawVariance;
            cost = stop - draw;
            break;
        default:
            luck = (stop - atDeal) + (playOn - draw) + (1 - 3.0 / 21);
            variance = dealVariance + drawVariance + 3.0 / 21 * 18.0 / 21;
            cost = (stop - draw) + (playOn - 3.0 / 21);
            break;
        }
        RoundReckoner reckoner;
        const std::optional<RoundReckoning> reckoning = reckoner.reckon(playOf(12, steps, won));
        QVERIFY(reckoning);
        QVERIFY2(std::abs(reckoning->luck - luck) < 1e-12, qPrintable(QString::number(reckoning->luck - luck)));
        QVERIFY(std::abs(reckoning->luckVariance - variance) < 1e-12);
        QVERIFY(std::abs(reckoning->choiceCost() - cost) < 1e-12);
    }

    // Stopping on 3 2, where nothing can break the hand, gives up a good part of a round.
    void theCostliestDecision()
    {
        RoundReckoner reckoner;
        const RoundReckoning poor = *reckoner.reckon(playOf(3, Steps{{{3, 2}, PlayerMove::stop}}, false));
        const std::optional<WeighedDecision> costliest = costliestDecision(poor);
        QVERIFY(costliest);
        QCOMPARE(int(costliest->chosen), int(PlayerMove::stop));
        QCOMPARE(int(costliest->best), int(PlayerMove::draw));
        QCOMPARE(costliest->handTotal, 5);
        QVERIFY(costliest->cost() > 0.05);

        // Of several decisions, the one that gave up most.
        const RoundReckoning several = *reckoner.reckon(playOf(
            12, Steps{{{12, 1}, PlayerMove::stop}}, false));
        const RoundReckoning longer = *reckoner.reckon(
            playOf(3, Steps{{{3, 2}, PlayerMove::draw}, {{3, 2, 10}, PlayerMove::stop}}, true));
        RoundReckoning both = longer;
        both.decisions.insert(both.decisions.begin(), several.decisions.begin(), several.decisions.end());
        const WeighedDecision most = *std::max_element(
            both.decisions.begin(), both.decisions.end(),
            [](const WeighedDecision& a, const WeighedDecision& b) { return a.cost() < b.cost(); });
        QVERIFY(most.cost() > 0);
        QCOMPARE(costliestDecision(both)->handTotal, most.handTotal);
        QCOMPARE(costliestDecision(both)->cost(), most.cost());

        // Best choices, or none to make, have nothing to say.
        QVERIFY(!costliestDecision(*reckoner.reckon(playOf(10, Steps{{{10, 9}, PlayerMove::stop}}, true))));
        QVERIFY(!costliestDecision(*reckoner.reckon(playOf(12, Steps{}, true))));
    }

    void refusesRoundsThatCannotBe_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<bool>("won");

        QTest::newRow("a round lost without a decision") << 5 << Steps{} << false;
        QTest::newRow("a first decision on another first card") << 5 << Steps{{{6, 2}, PlayerMove::stop}} << true;
        QTest::newRow("a hand that does not grow by one card")
            << 5 << Steps{{{5, 2}, PlayerMove::draw}, {{5, 2, 3, 1}, PlayerMove::stop}} << true;
        QTest::newRow("a hand that changes a card")
            << 5 << Steps{{{5, 2}, PlayerMove::draw}, {{5, 3, 3}, PlayerMove::stop}} << true;
        QTest::newRow("a move after a stop")
            << 5 << Steps{{{5, 2}, PlayerMove::stop}, {{5, 2, 3}, PlayerMove::stop}} << true;
        QTest::newRow("elvarun where it is not offered") << 5 << Steps{{{5, 2}, PlayerMove::elvarun}} << true;
        QTest::newRow("a decision on an instant win") << 10 << Steps{{{10, 11}, PlayerMove::stop}} << true;
        QTest::newRow("a card no deck holds") << 13 << Steps{} << true;
        QTest::newRow("a value three times") << 5 << Steps{{{5, 5}, PlayerMove::draw}, {{5, 5, 5}, PlayerMove::stop}}
                                               << true;
    }

    void refusesRoundsThatCannotBe()
    {
        QFETCH(int, first);
        QFETCH(Steps, steps);
        QFETCH(bool, won);
        RoundReckoner reckoner;
        QVERIFY(!reckoner.reckon(playOf(first, steps, won)));
    }

    // A player who stops on every two-card hand gives up many rounds, but luck, once the
    // choices are taken out, stays within what luck alone does. Luck's variance is the expected square of
    // each round's luck, so the squares add up to about the variances too.
    void luckOfAPoorPlayerStaysWithinItsSpread()
    {
        constexpr int rounds = 10000;
        SeededSources sources(20240527);
        GameNotifier game(sources.deck(), sources.chance(),
                          [](std::chrono::milliseconds, Continuation next) { next(); });
        RoundReckoner reckoner;
        QElapsedTimer timer;
        timer.start();

        game.startGame(std::int64_t(1) << 40);
        int wins = 0;
        double promised = 0;
        double givenUp = 0;
        double luck = 0;
        double variance = 0;
        double squares = 0;
        for (int round = 0; round < rounds; ++round) {
            game.addToBet(1);
            game.confirmBet();
            RoundPlay play{.firstCard = game.state().playerHand.front()};
            if (game.state().phase == GamePhase::playerTurn) {
                play.decisions.push_back({.seen = seenCardsOf(game.state()), .move = PlayerMove::stop});
                game.playerStop();
            }
            QCOMPARE(int(game.state().phase), int(GamePhase::roundResult));
            play.won = isWinForPlayer(*game.state().roundOutcome);
            const RoundReckoning reckoning = *reckoner.reckon(play);
            wins += play.won ? 1 : 0;
            promised += reckoning.chanceAtDeal;
            givenUp += reckoning.choiceCost();
            luck += reckoning.luck;
            variance += reckoning.luckVariance;
            squares += reckoning.luck * reckoning.luck;
            game.nextRound();
        }
        // Four standard deviations: a change in the random stream does not break the check, and a
        // luck that leans on the choices still would (their cost is many times this).
        const double bound = 4 * std::sqrt(variance);
        qInfo("%d rounds in %lld ms: won %d, with the best moves %.1f, choices cost %.1f, luck %.1f within %.1f, "
              "squares of luck %.1f against its variance %.1f",
              rounds, qint64(timer.elapsed()), wins, promised, givenUp, luck, bound, squares, variance);
        QVERIFY(std::abs(luck) <= bound);
        // Against the best moves alone the same player seems to meet bad luck far beyond that
        // bound: the choices are what lost those rounds.
        QVERIFY(promised - wins > 2 * bound);
        QVERIFY(std::abs(squares / variance - 1) < 0.1);
    }
};

QTEST_GUILESS_MAIN(TestRoundReckoning)
#include "tst_round_reckoning.moc"
