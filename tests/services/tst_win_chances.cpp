#include "services/odds/win_chances.h"

#include "engine/stacked_deck.h"
#include "engine/table.h"
#include "providers/game_provider.h"
#include "services/dealer_rules.h"
#include "services/game_logic.h"

#include <QSet>
#include <QTest>

#include <chrono>
#include <cmath>
#include <map>
#include <thread>
#include <tuple>
#include <type_traits>

using namespace dovrinel;
using namespace dovrinel::testing;

Q_DECLARE_METATYPE(dovrinel::PlayerMove)

namespace {

// Nothing the player has not seen can reach the odds: they are given the player's cards and
// two flags, and no deck, no dealer's card and no source of chance.
static_assert(std::is_same_v<decltype(&chanceAtDeal), std::optional<double> (*)(PlayingCard)>);
static_assert(std::is_same_v<decltype(&turnChances), std::optional<TurnChances> (*)(const SeenCards&)>);
static_assert(std::is_same_v<decltype(&dealerOutcomes), std::optional<DealerOutcomes> (*)(const SeenCards&)>);
// SeenCards is exactly the player's hand and the two elvarun flags: a fourth member would not bind.
static_assert(std::is_same_v<decltype([] {
                  auto [hand, elvarunUsed, elevenSetAside] = SeenCards{};
                  return std::tuple{hand, elvarunUsed, elevenSetAside};
              }()),
                             std::tuple<CardList, bool, bool>>);

CardList handOf(const QList<int>& values)
{
    CardList hand;
    QMap<int, int> copies;
    for (int value : values)
        hand.push_back({copies[value]++ == 0 ? value : value + 12, value});
    return hand;
}

SeenCards seenHand(const QList<int>& values)
{
    return {.hand = handOf(values)};
}

// The real controller after the deal and the player's moves, from a deck whose top cards have
// these values: the player's first card, the dealer's hidden card, then the player's later
// cards (an 11 that elvarun sets aside included) and what the dealer draws.
GameState playedTo(const QList<int>& deckTop, const QString& moves, const ChanceSource& chance)
{
    GameNotifier game(deckSequence({stackedDeck(deckTop)}), chance,
                      [](std::chrono::milliseconds, Continuation next) { next(); });
    play(game, QStringLiteral("start:1000 bet:1 confirm ") + moves);
    return game.state();
}

// Where the dealer's turn ends and how often the player wins by stopping, counted exactly by
// playing the turn through the real controller for every order of the unseen cards that makes
// a difference: each hidden card of the dealer, each card it goes on to draw, and both answers
// of each decision left to chance. Each line of play is weighed by its chance. The answers are
// the chances on either side of the rules' draw chance, so a controller that draws on any other
// chance than the odds assume plays other lines here.
struct CountedTurn {
    double instantWin = 0;
    double bust = 0;
    std::map<int, double> standsOn;
    double playerWins = 0;
    int rounds = 0;
};

class TurnCounter {
public:
    // The cards the player meets, in order, and the moves that take them before the stop.
    TurnCounter(QList<int> seenInOrder, QString moves)
        : seen_(std::move(seenInOrder))
        , moves_(std::move(moves))
    {
        for (int value = lowestCardValue; value <= highestCardValue; ++value)
            unseen_[value] = copiesOfEachValue - int(seen_.count(value));
    }

    CountedTurn count()
    {
        for (int hidden = lowestCardValue; hidden <= highestCardValue; ++hidden) {
            if (unseen_[hidden] > 0)
                follow({hidden}, {}, double(unseen_[hidden]) / unseenCount());
        }
        return counted_;
    }

private:
    static inline const double justDraws = std::nextafter(dealer_rules::drawChance, 0.0);
    static inline const double justStands = dealer_rules::drawChance;

    void follow(const QList<int>& dealerCards, const QList<bool>& draws, double chance)
    {
        std::size_t asked = 0;
        bool unanswered = false;
        const QList<int> deckTop = QList<int>{seen_.front(), dealerCards.front()} + seen_.mid(1) + dealerCards.mid(1);
        const GameState state = playedTo(deckTop, moves_ + QStringLiteral(" stop"), [&] {
            if (asked < std::size_t(draws.size()))
                return draws[qsizetype(asked++)] ? justDraws : justStands;
            unanswered = true;
            return justStands;  // take no more cards
        });
        ++counted_.rounds;
        QCOMPARE(phaseName(state.phase), QStringLiteral("GamePhase.roundResult"));

        const qsizetype taken = qsizetype(state.dealerHand.size()) + (state.elvarunUsedByDealer ? 1 : 0);
        if (taken > dealerCards.size()) {
            // The dealer took a card this line has not chosen yet: try each unseen value.
            const int left = unseenCount() - int(dealerCards.size());
            for (int value = lowestCardValue; value <= highestCardValue; ++value) {
                const int copies = unseen_[value] - int(dealerCards.count(value));
                if (copies > 0)
                    follow(dealerCards + QList<int>{value}, draws, chance * copies / left);
            }
            return;
        }
        if (unanswered) {
            follow(dealerCards, draws + QList<bool>{true}, chance * dealer_rules::drawChance);
            follow(dealerCards, draws + QList<bool>{false}, chance * (1 - dealer_rules::drawChance));
            return;
        }

        const RoundOutcome outcome = *state.roundOutcome;
        if (outcome == RoundOutcome::playerWins || outcome == RoundOutcome::dealerBust)
            counted_.playerWins += chance;
        if (outcome == RoundOutcome::dealerBust)
            counted_.bust += chance;
        else if (checkInstantWin(state.dealerHand))
            counted_.instantWin += chance;
        else
            counted_.standsOn[calculateBestSum(state.dealerHand)] += chance;
    }

    int unseenCount() const
    {
        int count = 0;
        for (const auto& [value, copies] : unseen_)
            count += copies;
        return count;
    }

    QList<int> seen_;
    QString moves_;
    std::map<int, int> unseen_;
    CountedTurn counted_;
};

}  // namespace

class TestWinChances : public QObject {
    Q_OBJECT

private slots:
    void refusesViewsNoRoundShows_data()
    {
        QTest::addColumn<QList<int>>("hand");
        QTest::addColumn<bool>("elvarunUsed");
        QTest::addColumn<bool>("elevenSetAside");

        QTest::newRow("one card: still betting") << QList<int>{7} << false << false;
        QTest::newRow("a two-card instant win") << QList<int>{10, 11} << false << false;
        QTest::newRow("a frame pair") << QList<int>{2, 2} << false << false;
        QTest::newRow("a 21 of three cards") << QList<int>{7, 7, 7} << false << false;
        QTest::newRow("a bust") << QList<int>{10, 9, 5} << false << false;
        QTest::newRow("a value seen three times") << QList<int>{1, 1, 1, 4} << false << false;
        QTest::newRow("no such value") << QList<int>{0, 5} << false << false;
        QTest::newRow("an 11 set aside without elvarun") << QList<int>{5, 6, 3} << false << true;
        QTest::newRow("a third 11 set aside") << QList<int>{11, 11, 3} << true << true;
    }

    void refusesViewsNoRoundShows()
    {
        QFETCH(QList<int>, hand);
        QFETCH(bool, elvarunUsed);
        QFETCH(bool, elevenSetAside);
        QVERIFY(!turnChances({.hand = handOf(hand), .elvarunUsed = elvarunUsed, .elevenSetAside = elevenSetAside}));
    }

    void betsOnlyOnCardsOfTheDeck()
    {
        QVERIFY(!chanceAtDeal({1, 0}));
        QVERIFY(!chanceAtDeal({1, 13}));
        QVERIFY(chanceAtDeal({1, 1}));
        // The id does not matter, only the value.
        QCOMPARE(*chanceAtDeal({7, 7}), *chanceAtDeal({19, 7}));
    }

    // The deck cannot run out for the dealer, however many cards the player has seen.
    void theDealerAlwaysHasCardsToDraw()
    {
        // Hidden card, seven draws and one 11 set aside: 1+1+2+2+3+3+4 and then an eighth card
        // from 15 or 16, with an 11 set aside on the way at 11.
        QCOMPARE(DealerOdds::fewestUnseen(), 9);
        // The most a player's turn can show: 1+1+2+2+3+3+4+4 = 20 and an 11 set aside.
        const SeenCards most{.hand = handOf({1, 1, 2, 2, 3, 3, 4, 4}), .elvarunUsed = true, .elevenSetAside = true};
        QVERIFY(turnChances(most));
        QVERIFY(24 - 9 >= DealerOdds::fewestUnseen());
    }

    // The dealer's first two cards win at once for these pairs, counted by hand over the
    // ordered pairs of unseen cards: 10+11, 12+9, 12+11, 12+12 and the frame pairs 2+2, 2+11
    // and 11+11, each either way round.
    void dealerInstantPairsCountedByHand_data()
    {
        QTest::addColumn<QList<int>>("hand");
        QTest::addColumn<int>("pairs");
        QTest::addColumn<int>("outOf");

        // 22 unseen, no 10s: 12+9 8, 12+11 8, 12+12 2, 2+2 2, 2+11 8, 11+11 2.
        QTest::newRow("player 10 10") << QList<int>{10, 10} << 30 << 22 * 21;
        // One 11 held: 10+11 4, 12+9 8, 12+11 4, 12+12 2, 2+2 2, 2+11 4, and no 11+11.
        QTest::newRow("player 11 5 3") << QList<int>{11, 5, 3} << 24 << 21 * 20;
        // Both 12s held: 10+11 8, 2+2 2, 2+11 8, 11+11 2.
        QTest::newRow("player 12 12 1") << QList<int>{12, 12, 1} << 20 << 21 * 20;
        // Both 11s held: 12+9 8, 12+12 2, and the 2s: 2+2 2.
        QTest::newRow("player 11 11 (seen)") << QList<int>{11, 11} << 12 << 22 * 21;
    }

    void dealerInstantPairsCountedByHand()
    {
        QFETCH(QList<int>, hand);
        QFETCH(int, pairs);
        QFETCH(int, outOf);
        const std::optional<DealerOutcomes> dealer = dealerOutcomes(seenHand(hand));
        QVERIFY(dealer);
        QCOMPARE(dealer->instantWin, double(pairs) / outOf);
    }

    // The whole of the dealer's turn and the chance of a stop, against every line of play of
    // the real controller, weighed exactly. The player holds many small cards, so that the
    // dealer's lines are few enough to play them all.
    void dealerMatchesTheControllerExactly_data()
    {
        QTest::addColumn<QList<int>>("seenInOrder");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<int>("total");

        // The dealer may meet 11+11, 10+11, 12+9, 12+11, 12+12, its elvarun at 5+6, and a tie.
        QTest::newRow("stop on 20 after eight cards")
            << QList<int>{1, 1, 2, 2, 3, 3, 4, 4} << QStringLiteral("draw draw draw draw draw draw") << 20;
        // Both 2s unseen: the frame pairs 2+2 and 2+11.
        QTest::newRow("stop on 16, the 2s unseen")
            << QList<int>{1, 1, 3, 3, 4, 4} << QStringLiteral("draw draw draw draw") << 16;
        // One 2 unseen.
        QTest::newRow("stop on 18") << QList<int>{1, 1, 2, 3, 3, 4, 4} << QStringLiteral("draw draw draw draw draw")
                                    << 18;
        // The player's elvarun set an 11 aside: no 11+11 for the dealer.
        QTest::newRow("stop on 20, an 11 set aside")
            << QList<int>{1, 1, 2, 3, 4, 11, 4, 2, 3} << QStringLiteral("draw draw draw elvarun draw draw") << 20;
    }

    void dealerMatchesTheControllerExactly()
    {
        QFETCH(QList<int>, seenInOrder);
        QFETCH(QString, moves);
        QFETCH(int, total);

        // The player's view before the stop, whatever the dealer holds.
        const QList<int> deckTop = QList<int>{seenInOrder.front(), 12} + seenInOrder.mid(1);
        const GameState before = playedTo(deckTop, moves, [] { return 0.5; });
        QCOMPARE(phaseName(before.phase), QStringLiteral("GamePhase.playerTurn"));
        QCOMPARE(calculateBestSum(before.playerHand), total);
        const SeenCards seen = seenCardsOf(before);

        const CountedTurn counted = TurnCounter(seenInOrder, moves).count();
        qInfo("%d rounds played", counted.rounds);
        const DealerOutcomes dealer = *dealerOutcomes(seen);
        QVERIFY(std::abs(dealer.instantWin - counted.instantWin) < 1e-12);
        QVERIFY(std::abs(dealer.bust - counted.bust) < 1e-12);
        double standing = 0;
        for (int stand = 0; stand <= targetTotal; ++stand) {
            const double expected = counted.standsOn.count(stand) ? counted.standsOn.at(stand) : 0.0;
            QVERIFY2(std::abs(dealer.standsOn(stand) - expected) < 1e-12, qPrintable(QString::number(stand)));
            standing += expected;
        }
        QVERIFY(std::abs(counted.instantWin + counted.bust + standing - 1) < 1e-12);

        const TurnChances chances = *turnChances(seen);
        QVERIFY2(std::abs(chances.stop - counted.playerWins) < 1e-12,
                 qPrintable(QStringLiteral("%1 against %2").arg(chances.stop, 0, 'g', 17).arg(counted.playerWins, 0,
                                                                                              'g', 17)));
    }

    // The player's side of the same rules: every card a draw can bring, played through the real
    // controller, ends the round where the odds end it (a bust, a drawn 21) or leaves a turn the
    // odds value as that turn's best play. With the tie of a stop above, the controller and the
    // odds take the target total and the showdown from one place.
    void playerDrawMatchesTheController_data()
    {
        QTest::addColumn<QList<int>>("seenInOrder");
        QTest::addColumn<QString>("moves");

        QTest::newRow("10 10") << QList<int>{10, 10} << QString();
        QTest::newRow("12 8, the 12 counting three ways") << QList<int>{12, 8} << QString();
        QTest::newRow("7 6") << QList<int>{7, 6} << QString();
        QTest::newRow("16 of seven cards")
            << QList<int>{1, 1, 2, 2, 3, 3, 4} << QStringLiteral("draw draw draw draw draw");
    }

    void playerDrawMatchesTheController()
    {
        QFETCH(QList<int>, seenInOrder);
        QFETCH(QString, moves);

        const std::vector<DrawnCard> cards = *cardsDrawnBy(seenHand(seenInOrder), PlayerMove::draw);
        QSet<QString> endings;
        for (const DrawnCard& card : cards) {
            const QList<int> held = seenInOrder + QList<int>{card.value};
            int hidden = lowestCardValue;
            while (held.count(hidden) >= copiesOfEachValue)
                ++hidden;
            const QList<int> deckTop =
                QList<int>{seenInOrder.front(), hidden} + seenInOrder.mid(1) + QList<int>{card.value};
            const GameState after = playedTo(deckTop, moves + QStringLiteral(" draw"), [] { return 0.5; });
            const QByteArray row = QByteArray::number(card.value);
            if (after.phase == GamePhase::playerTurn) {
                endings << QStringLiteral("plays on");
                const double bestAfter = turnChances(seenCardsOf(after))->bestChance();
                QVERIFY2(std::abs(card.winChanceAfter - bestAfter) < 1e-12, row);
                continue;
            }
            QVERIFY2(after.roundOutcome, row);
            if (*after.roundOutcome == RoundOutcome::instantWin) {
                endings << QStringLiteral("wins");
                QVERIFY2(card.winChanceAfter == 1.0, row);
            } else {
                endings << QStringLiteral("busts");
                QVERIFY2(*after.roundOutcome == RoundOutcome::playerBust, row);
                QVERIFY2(card.winChanceAfter == 0.0, row);
            }
        }
        // Every hand here can still win at once on a draw and can break.
        QVERIFY(endings.contains(QStringLiteral("wins")));
        QVERIFY(endings.contains(QStringLiteral("busts")));
    }

    // Stopping on 20 wins when the dealer busts or stands on 15 to 19; its 20, its 21 and its
    // instant pairs win for it.
    void stoppingOnTwenty()
    {
        const TurnChances chances = *turnChances(seenHand({10, 10}));
        const DealerOutcomes dealer = *dealerOutcomes(seenHand({10, 10}));
        double lower = 0;
        for (int stand = 15; stand <= 19; ++stand)
            lower += dealer.standsOn(stand);
        qInfo("stop on 20: %.4f = bust %.4f + stands on 15..19 %.4f; the dealer wins with 20 %.4f, 21 %.4f and "
              "an instant pair %.4f (5/77)",
              chances.stop, dealer.bust, lower, dealer.standsOn(20), dealer.standsOn(21), dealer.instantWin);
        QCOMPARE(chances.stop, dealer.bust + lower);
        QVERIFY(std::abs(dealer.instantWin - 5.0 / 77) < 1e-15);
        QVERIFY(std::abs(chances.stop + dealer.standsOn(20) + dealer.standsOn(21) + dealer.instantWin - 1) < 1e-12);
        // Only a 1 saves a draw from 20 (a 21 that wins at once); 2 of 22 cards.
        QVERIFY(std::abs(chances.draw - 2.0 / 22) < 1e-15);
        QCOMPARE(int(chances.best), int(PlayerMove::stop));
    }

    // From 12 8 (20, the 12 counting 12) a draw wins at once on a 1, 3 or 4, the 12 counting 12,
    // 10 or 9: six of the 22 unseen cards. On a 2 the 12 counts 10 and the player plays on at 20
    // with 12 8 2, where a draw wins only on a 1 or the last 2 (3 of 21). Everything else breaks
    // the hand, the last 12 too (8 + 9 + 9 = 26).
    void drawFromTwelveAndEightCountedByHand()
    {
        const TurnChances atTwenty = *turnChances(seenHand({12, 8, 2}));
        QVERIFY(std::abs(atTwenty.draw - 3.0 / 21) < 1e-15);
        const double playOnAtTwenty = std::max(atTwenty.stop, 3.0 / 21);

        const SeenCards twelveEight = seenHand({12, 8});
        const TurnChances chances = *turnChances(twelveEight);
        QVERIFY(!chances.elvarun);
        QVERIFY2(std::abs(chances.draw - (6.0 / 22 + 2.0 / 22 * playOnAtTwenty)) < 1e-15,
                 qPrintable(QString::number(chances.draw, 'g', 17)));

        const std::vector<DrawnCard> cards = *cardsDrawnBy(twelveEight, PlayerMove::draw);
        QCOMPARE(cards.size(), std::size_t(highestCardValue));
        double winsAtOnce = 0;
        for (const DrawnCard& card : cards) {
            const int copies = card.value == 12 || card.value == 8 ? 1 : 2;
            const double winAfter = card.value == 2 ? playOnAtTwenty
                : card.value == 1 || card.value == 3 || card.value == 4 ? 1.0
                                                                         : 0.0;
            QVERIFY2(std::abs(card.chance - copies / 22.0) < 1e-15, qPrintable(QString::number(card.value)));
            QVERIFY2(std::abs(card.winChanceAfter - winAfter) < 1e-15, qPrintable(QString::number(card.value)));
            QVERIFY(!card.afterSetAsideEleven);
            if (card.winChanceAfter == 1.0)
                winsAtOnce += card.chance;
        }
        QVERIFY(std::abs(winsAtOnce - 6.0 / 22) < 1e-15);
    }

    // Elvarun differs from a draw only when the top card is an 11: a draw breaks the hand,
    // elvarun sets the 11 aside and draws again, which is where the view with the 11 set
    // aside stands. Drawing from a hand that may use elvarun can never use it later, so
    // elvarun is never the worse of the two.
    void elvarunWhenItIsOffered_data()
    {
        QTest::addColumn<QList<int>>("hand");
        QTest::addColumn<int>("elevensUnseen");

        QTest::newRow("1 10") << QList<int>{1, 10} << 2;
        QTest::newRow("2 9") << QList<int>{2, 9} << 2;
        QTest::newRow("3 8") << QList<int>{3, 8} << 2;
        QTest::newRow("4 7") << QList<int>{4, 7} << 2;
        QTest::newRow("5 6") << QList<int>{5, 6} << 2;
        QTest::newRow("2 12") << QList<int>{2, 12} << 2;
        QTest::newRow("4 4 3") << QList<int>{4, 4, 3} << 2;
    }

    void elvarunWhenItIsOffered()
    {
        QFETCH(QList<int>, hand);
        QFETCH(int, elevensUnseen);
        const TurnChances chances = *turnChances(seenHand(hand));
        QVERIFY(chances.elvarun);
        QVERIFY(*chances.elvarun > chances.draw);
        QCOMPARE(int(chances.best), int(PlayerMove::elvarun));

        const SeenCards afterSetAside{.hand = handOf(hand), .elvarunUsed = true, .elevenSetAside = true};
        const double topIsEleven = double(elevensUnseen) / (24 - int(hand.size()));
        QVERIFY(std::abs(*chances.elvarun - chances.draw - topIsEleven * turnChances(afterSetAside)->draw) < 1e-12);
        // Once used, it is not offered again.
        QVERIFY(!turnChances(afterSetAside)->elvarun);
    }

    void bestMoveHasTheHighestChance_data()
    {
        QTest::addColumn<QList<int>>("hand");
        QTest::addColumn<PlayerMove>("best");

        QTest::newRow("12 1: draw from 13") << QList<int>{12, 1} << PlayerMove::draw;
        QTest::newRow("10 9: stop on 19") << QList<int>{10, 9} << PlayerMove::stop;
        QTest::newRow("3 2: draw, nothing breaks it") << QList<int>{3, 2} << PlayerMove::draw;
        QTest::newRow("5 6: elvarun") << QList<int>{5, 6} << PlayerMove::elvarun;
    }

    void bestMoveHasTheHighestChance()
    {
        QFETCH(QList<int>, hand);
        QFETCH(PlayerMove, best);
        const TurnChances chances = *turnChances(seenHand(hand));
        QCOMPARE(int(chances.best), int(best));
        QCOMPARE(chances.bestChance(), std::max({chances.stop, chances.draw, chances.elvarun.value_or(0.0)}));
        for (double chance : {chances.stop, chances.draw, chances.elvarun.value_or(0.0)})
            QVERIFY(chance >= 0.0 && chance <= 1.0);
    }

    // The issue that asked for the odds says: with best play the player wins about 38 % of the
    // rounds that start with a 5 and about 70 % of those that start with a 12.
    void dealChancesOfTheIssue()
    {
        const double five = *chanceAtDeal({5, 5});
        const double twelve = *chanceAtDeal({12, 12});
        qInfo("a 5 first: %.2f %%, a 12 first: %.2f %%", 100 * five, 100 * twelve);
        QVERIFY(std::abs(five - 0.38) < 0.005);
        QVERIFY(std::abs(twelve - 0.70) < 0.005);
    }

    // A betting chance is the second card's chance: an instant win, or the best of the turn.
    void dealIsTheAverageOverTheSecondCard()
    {
        const int first = 2;
        double average = 0;
        for (int second = 1; second <= 12; ++second) {
            const int copies = second == first ? 1 : 2;
            const SeenCards seen = seenHand({first, second});
            const double chance = checkInstantWin(seen.hand) ? 1.0 : turnChances(seen)->bestChance();
            average += copies * chance / 23;
        }
        QVERIFY(std::abs(*chanceAtDeal({first, first}) - average) < 1e-12);
    }

    void threadsGetTheSameAnswers()
    {
        std::vector<double> alone;
        for (int value = 1; value <= 12; value += 3)
            alone.push_back(*chanceAtDeal({value, value}));
        std::vector<std::vector<double>> together(3);
        std::vector<std::thread> threads;
        for (auto& answers : together) {
            threads.emplace_back([&answers] {
                for (int value = 1; value <= 12; value += 3)
                    answers.push_back(*chanceAtDeal({value, value}));
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        for (const auto& answers : together)
            QCOMPARE(answers, alone);
    }
};

QTEST_GUILESS_MAIN(TestWinChances)
#include "tst_win_chances.moc"
