/*
 * Checks the rules of a card game: hand totals, two-card wins, drawing, shuffling, random chances,
 * bet limits and bank settlement. The hand tests turn plain values into cards with handOf, ask the
 * engine for totals and verdicts, and compare these with fixed tables or with referenceTotals, a
 * separate brute-force count. The shuffle and chance tests take many samples and accept results
 * within wide statistical bounds, so they need no known seed. The money tests run table rows that
 * reach both ends of the 64-bit range. The tests keep no shared state, so each can run alone.
 */
#include "services/game_logic.h"

#include <QSet>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

using namespace dovrinel;

namespace {

// Top of the signed 64-bit range, used in the money rows where a plain sum or difference would
// overflow.
constexpr qint64 largest = std::numeric_limits<qint64>::max();

// Numbers the cards 1, 2, 3 and so on in list order, so equal values still give distinct cards.
// The ids need not match those of a real deck.
CardList handOf(const QList<int>& values)
{
    CardList hand;
    int id = 1;
    for (int value : values)
        hand.push_back({id++, value});
    return hand;
}

// Copies into the list type that the test tables use, so QCOMPARE gets the same type on both
// sides.
QList<int> toList(const std::vector<int>& values)
{
    return QList<int>(values.begin(), values.end());
}

// Every total of the hand, walking all 3^k choices of count for its 12s as base-3 digits;
// kept apart from the engine's own walk so each checks the other.
std::set<int> referenceTotals(const QList<int>& values)
{
    // Cards other than 12 have one count, so they are summed once and only the 12s are varied.
    int fixed = 0;
    int twelves = 0;
    for (int value : values) {
        if (value == 12)
            ++twelves;
        else
            fixed += value;
    }
    // One choice per base-3 number of k digits. An int holds 3^19 but not 3^20, so a hand passed
    // here must have fewer than twenty 12s; the largest one used has four, giving 81 choices.
    int choices = 1;
    for (int i = 0; i < twelves; ++i)
        choices *= 3;
    std::set<int> totals;
    for (int choice = 0; choice < choices; ++choice) {
        int total = fixed;
        int digits = choice;
        // Reads one digit per 12: 0 counts it as 12, 1 as 10 and 2 as 9. For the hand 12 5, fixed
        // is 5 and the choices 0, 1, 2 give 17, 15 and 14.
        for (int i = 0; i < twelves; ++i, digits /= 3)
            total += digits % 3 == 0 ? 12 : digits % 3 == 1 ? 10 : 9;
        // Different choices can reach the same total, such as 9 + 12 and 12 + 9; the set keeps one
        // of each and holds them in ascending order.
        totals.insert(total);
    }
    return totals;
}

}  // namespace

// Qt Test finds the tests through the meta-object, so a test must be a private slot to run. A slot
// ending in _data fills the table for the slot of the same name, which then runs once per row.
class TestGameLogic : public QObject {
    Q_OBJECT

private slots:
    void handRules_data();
    void handRules();
    void crossCheckOverSmallHands();
    void elvarunOfferedForExactlyTheseTwoCardHands();
    void instantWinsAreTwentyOnesAndFramePairs();
    void manyTwelvesStayQuick();

    void drawTakesTheTopCard();
    void drawFromOneCardDeck();
    void shuffleIsPermutation();
    void shufflesDiffer();
    void shuffleMovesCardsUniformly();
    void chanceStaysInUnitInterval();

    void canRaiseBet_data();
    void canRaiseBet();
    void settlementAmounts_data();
    void settlementAmounts();
};

// Each row gives a hand, its best total, its full ascending list of totals and the two verdicts.
// The column names must match the QFETCH names in handRules.
void TestGameLogic::handRules_data()
{
    QTest::addColumn<QList<int>>("hand");
    QTest::addColumn<int>("best");
    QTest::addColumn<QList<int>>("totals");
    QTest::addColumn<bool>("instantWin");
    QTest::addColumn<bool>("elvarun");

    // A hand without cards still has one total, 0, rather than an empty list.
    QTest::newRow("empty") << QList<int>{} << 0 << QList<int>{0} << false << false;
    QTest::newRow("12") << QList<int>{12} << 12 << QList<int>{9, 10, 12} << false << false;
    QTest::newRow("12 5") << QList<int>{12, 5} << 17 << QList<int>{14, 15, 17} << false << false;
    QTest::newRow("10 12") << QList<int>{10, 12} << 20 << QList<int>{19, 20, 22} << false << false;
    QTest::newRow("12 9") << QList<int>{12, 9} << 21 << QList<int>{18, 19, 21} << true << false;
    // The best total can need a 12 to count low: 12 + 11 is 23, but 10 + 11 is 21.
    QTest::newRow("12 11") << QList<int>{12, 11} << 21 << QList<int>{20, 21, 23} << true << false;
    // Two 12s may count differently in one hand: 9 + 12 makes the 21. Nine choices leave six
    // distinct totals, since the mixed ones come up twice.
    QTest::newRow("12 12") << QList<int>{12, 12} << 21 << QList<int>{18, 19, 20, 21, 22, 24} << true << false;
    // An instant win that doesn't rest on the total: 22 is over 21, yet this pair wins, as do 2 2
    // and 2 11 below.
    QTest::newRow("11 11") << QList<int>{11, 11} << 22 << QList<int>{22} << true << false;
    QTest::newRow("10 11") << QList<int>{10, 11} << 21 << QList<int>{21} << true << false;
    QTest::newRow("2 2") << QList<int>{2, 2} << 4 << QList<int>{4} << true << false;
    QTest::newRow("2 11") << QList<int>{2, 11} << 13 << QList<int>{13} << true << false;
    QTest::newRow("2 9") << QList<int>{2, 9} << 11 << QList<int>{11} << false << true;
    QTest::newRow("4 4 3") << QList<int>{4, 4, 3} << 11 << QList<int>{11} << false << true;
    // The total 11 is reachable here as 1 + 10, yet elvarun is not offered. The next row reaches
    // 11 as 2 + 9 and is offered it, so a search for 11 among the totals would not be enough.
    QTest::newRow("12 1") << QList<int>{12, 1} << 13 << QList<int>{10, 11, 13} << false << false;
    QTest::newRow("12 2") << QList<int>{12, 2} << 14 << QList<int>{11, 12, 14} << false << true;
    QTest::newRow("12 12 1") << QList<int>{12, 12, 1} << 21 << QList<int>{19, 20, 21, 22, 23, 25} << false << false;
    // Reaching 21 with three cards is no instant win.
    QTest::newRow("7 7 7") << QList<int>{7, 7, 7} << 21 << QList<int>{21} << false << false;
    // When every total is over 21 the best is the lowest one, here 9 + 9 + 9 = 27.
    QTest::newRow("9 12 12") << QList<int>{9, 12, 12} << 27 << QList<int>{27, 28, 29, 30, 31, 33} << false << false;
    QTest::newRow("10 11 5") << QList<int>{10, 11, 5} << 26 << QList<int>{26} << false << false;
    QTest::newRow("10 1") << QList<int>{10, 1} << 11 << QList<int>{11} << false << true;
    QTest::newRow("10 2") << QList<int>{10, 2} << 12 << QList<int>{12} << false << false;
    QTest::newRow("5 6") << QList<int>{5, 6} << 11 << QList<int>{11} << false << true;
    QTest::newRow("1 1 12") << QList<int>{1, 1, 12} << 14 << QList<int>{11, 12, 14} << false << true;
    QTest::newRow("5 5 11") << QList<int>{5, 5, 11} << 21 << QList<int>{21} << false << false;
}

void TestGameLogic::handRules()
{
    QFETCH(QList<int>, hand);
    QFETCH(int, best);
    QFETCH(QList<int>, totals);
    QFETCH(bool, instantWin);
    QFETCH(bool, elvarun);

    // The order of the cards never matters.
    QList<int> reversed = hand;
    std::reverse(reversed.begin(), reversed.end());
    for (const QList<int>& order : {hand, reversed}) {
        const CardList cards = handOf(order);
        QCOMPARE(calculateBestSum(cards), best);
        QCOMPARE(toList(allPossibleSums(cards)), totals);
        QCOMPARE(checkInstantWin(cards), instantWin);
        QCOMPARE(isElvarunAvailable(cards, false), elvarun);
        // With the second argument true the answer must be no, even for hands that qualify
        // otherwise.
        QVERIFY(!isElvarunAvailable(cards, true));
    }
}

// Compares the engine with referenceTotals on each hand of one to four cards, ignoring order. Card
// order is left to handRules, which tries its hands reversed as well.
void TestGameLogic::crossCheckOverSmallHands()
{
    // Every multiset of up to four values: the best total is the highest total of at most 21,
    // else the lowest, and the list of totals is the full set, ascending.
    int checked = 0;
    for (int size = 1; size <= 4; ++size) {
        // Starts from all 1s, the smallest non-decreasing sequence; the loop ends after all 12s,
        // the largest.
        QList<int> values(size, 1);
        while (true) {
            const CardList cards = handOf(values);
            const std::set<int> expected = referenceTotals(values);
            const QList<int> expectedList(expected.begin(), expected.end());
            const QList<int> actual = toList(allPossibleSums(cards));
            // Compared by hand rather than with QCOMPARE so that the failure names the cards at
            // fault.
            if (actual != expectedList) {
                QStringList hand;
                for (int value : values)
                    hand << QString::number(value);
                QFAIL(qPrintable(QStringLiteral("totals of %1").arg(hand.join(QLatin1Char(' ')))));
            }
            // upper_bound gives the first total over 21, so the one before it is the best. For 12
            // 11 the totals are 20, 21, 23: it points at 23 and the best is 21. If it points at
            // the start, all totals are over 21 and the lowest counts.
            auto atMost21 = expected.upper_bound(21);
            const int bestExpected = atMost21 == expected.begin() ? *expected.begin() : *std::prev(atMost21);
            QCOMPARE(calculateBestSum(cards), bestExpected);
            // An instant win needs exactly two cards; the pairs themselves are checked in
            // instantWinsAreTwentyOnesAndFramePairs.
            if (size != 2)
                QVERIFY(!checkInstantWin(cards));
            ++checked;

            // Next non-decreasing sequence of values.
            int i = size - 1;
            // Finds the rightmost value that can still grow. After 1 12 that is the 1, and raising
            // it and copying it to the right gives 2 2, which skips 2 1 as a reordering of 1 2.
            while (i >= 0 && values[i] == 12)
                --i;
            if (i < 0)
                break;
            ++values[i];
            for (int j = i + 1; j < size; ++j)
                values[j] = values[i];
        }
    }
    // The number of multisets of size n from 12 values is C(11 + n, n). This guards against a
    // stepping error that would skip hands and let the test pass on fewer of them.
    QCOMPARE(checked, 12 + 78 + 364 + 1365);
}

void TestGameLogic::elvarunOfferedForExactlyTheseTwoCardHands()
{
    // Pairs are stored smaller value first. Five add up to 11 at face value; 2 and 12 get there
    // with the 12 counted as 9.
    const QSet<QPair<int, int>> offered{{1, 10}, {2, 9}, {3, 8}, {4, 7}, {5, 6}, {2, 12}};
    for (int a = 1; a <= 12; ++a) {
        for (int b = 1; b <= 12; ++b) {
            // Both orders of a pair are dealt, but the lookup needs the smaller value first to
            // match the set.
            const QPair<int, int> pair{std::min(a, b), std::max(a, b)};
            const CardList hand = handOf({a, b});
            if (isElvarunAvailable(hand, false) != offered.contains(pair))
                QFAIL(qPrintable(QStringLiteral("elvarun for %1 + %2").arg(a).arg(b)));
            QVERIFY(!isElvarunAvailable(hand, true));
        }
    }
}

void TestGameLogic::instantWinsAreTwentyOnesAndFramePairs()
{
    const QSet<QPair<int, int>> framePairs{{2, 2}, {2, 11}, {11, 11}};
    int wins = 0;
    for (int a = 1; a <= 12; ++a) {
        // Starting b at a visits each unordered pair once, 78 in all, and keeps the smaller value
        // first as framePairs needs.
        for (int b = a; b <= 12; ++b) {
            const CardList hand = handOf({a, b});
            const bool expected = calculateBestSum(hand) == 21 || framePairs.contains({a, b});
            if (checkInstantWin(hand) != expected)
                QFAIL(qPrintable(QStringLiteral("instant win for %1 + %2").arg(a).arg(b)));
            wins += expected ? 1 : 0;
        }
    }
    // Four pairs reach 21, namely 9 12, 10 11, 11 12 and 12 12, and the three frame pairs join
    // them. The fixed count also catches an error in calculateBestSum, on which the expected value
    // above relies.
    QCOMPARE(wins, 7);
}

// Trying each choice in turn would mean 3^40 steps, so this finishes only if the engine merges
// equal totals as it goes.
void TestGameLogic::manyTwelvesStayQuick()
{
    // Only two 12s exist in a deck, but the rules take any list.
    const CardList hand = handOf(QList<int>(40, 12));
    // Even the lowest total, 360, is over 21, so it is also the best.
    QCOMPARE(calculateBestSum(hand), 40 * 9);
    const std::vector<int> totals = allPossibleSums(hand);
    QCOMPARE(totals.front(), 40 * 9);
    QCOMPARE(totals.back(), 40 * 12);
    QVERIFY(std::is_sorted(totals.begin(), totals.end()));
    // In a sorted list equal totals stand side by side, so finding no equal neighbours proves
    // there are no duplicates.
    QVERIFY(std::adjacent_find(totals.begin(), totals.end()) == totals.end());
}

// The top card is the front of the list. drawCard hands back the remaining cards and the drawn
// card, and must leave the deck it was given as it was.
void TestGameLogic::drawTakesTheTopCard()
{
    const CardList deck = buildDeck();
    const CardList before = deck;
    const auto [rest, card] = drawCard(deck);
    QCOMPARE(card.id, 1);
    QCOMPARE(card.value, 1);
    QCOMPARE(rest.size(), std::size_t(23));
    QVERIFY(std::equal(rest.begin(), rest.end(), deck.begin() + 1));
    QVERIFY(deck == before);
    QCOMPARE(deck.size(), std::size_t(24));
}

// The smallest deck that can give a card: the rest must come back empty.
void TestGameLogic::drawFromOneCardDeck()
{
    const CardList deck{{17, 5}};
    const auto [rest, card] = drawCard(deck);
    QVERIFY(rest.empty());
    QCOMPARE(card.id, 17);
    QCOMPARE(card.value, 5);
    QCOMPARE(deck.size(), std::size_t(1));
}

void TestGameLogic::shuffleIsPermutation()
{
    for (int round = 0; round < 20; ++round) {
        CardList deck = shuffledDeck();
        QCOMPARE(deck.size(), std::size_t(24));
        // Sorting by id undoes the shuffle, so a lost, doubled or altered card shows up as a
        // mismatch against the built deck.
        std::sort(deck.begin(), deck.end(), [](const PlayingCard& a, const PlayingCard& b) { return a.id < b.id; });
        const CardList ordered = buildDeck();
        CardList orderedById = ordered;
        std::sort(orderedById.begin(), orderedById.end(),
                  [](const PlayingCard& a, const PlayingCard& b) { return a.id < b.id; });
        for (std::size_t i = 0; i < deck.size(); ++i) {
            QCOMPARE(deck[i].id, orderedById[i].id);
            QCOMPARE(deck[i].value, orderedById[i].value);
        }
    }
}

void TestGameLogic::shufflesDiffer()
{
    // 24! orders: two equal shuffles in a row would mean a shared or fixed seed.
    QSet<QString> orders;
    constexpr int shuffles = 10;
    for (int i = 0; i < shuffles; ++i) {
        QString order;
        // The comma keeps orders apart: without it, ids 1, 12 and 11, 2 would both read 112.
        for (const PlayingCard& card : shuffledDeck())
            order += QString::number(card.id) + QLatin1Char(',');
        orders.insert(order);
    }
    QCOMPARE(orders.size(), shuffles);
}

void TestGameLogic::shuffleMovesCardsUniformly()
{
    // Each card should land on top about equally often, and some shuffles must leave a card in
    // its place (a shuffle that always moves every card is a different, biased algorithm).
    constexpr int shuffles = 4800;
    // Ids run from 1 to 24, so 25 slots let an id be its own index; slot 0 stays unused.
    QList<int> onTop(25, 0);
    int withFixedPoint = 0;
    const CardList ordered = buildDeck();
    for (int i = 0; i < shuffles; ++i) {
        const CardList deck = shuffledDeck();
        ++onTop[deck.front().id];
        bool fixedPoint = false;
        for (std::size_t p = 0; p < deck.size(); ++p)
            fixedPoint = fixedPoint || deck[p] == ordered[p];
        withFixedPoint += fixedPoint ? 1 : 0;
    }
    for (int id = 1; id <= 24; ++id) {
        // 200 expected; a spread of about 14.
        QVERIFY2(onTop[id] > 120 && onTop[id] < 280, qPrintable(QStringLiteral("card %1 on top %2 times")
                                                                    .arg(id)
                                                                    .arg(onTop[id])));
    }
    // About 63% of uniform shuffles keep at least one card in place.
    QVERIFY2(withFixedPoint > shuffles / 2 && withFixedPoint < shuffles * 3 / 4,
             qPrintable(QString::number(withFixedPoint)));
}

void TestGameLogic::chanceStaysInUnitInterval()
{
    constexpr int samples = 20000;
    int belowDrawLine = 0;
    double sum = 0;
    for (int i = 0; i < samples; ++i) {
        const double chance = randomChance();
        QVERIFY(chance >= 0.0);
        QVERIFY(chance < 1.0);
        sum += chance;
        belowDrawLine += chance < 0.6 ? 1 : 0;
    }
    QVERIFY(std::abs(sum / samples - 0.5) < 0.02);
    QVERIFY(std::abs(double(belowDrawLine) / samples - 0.6) < 0.02);
}

// A raise is allowed when the amount is positive and the stake plus the amount does not exceed the
// bank.
void TestGameLogic::canRaiseBet_data()
{
    QTest::addColumn<qint64>("bank");
    QTest::addColumn<qint64>("currentBet");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("to the whole bank") << qint64(50) << qint64(45) << qint64(5) << true;
    QTest::newRow("past the bank") << qint64(50) << qint64(45) << qint64(10) << false;
    QTest::newRow("first chip") << qint64(1000) << qint64(0) << qint64(100) << true;
    QTest::newRow("zero chip") << qint64(1000) << qint64(0) << qint64(0) << false;
    QTest::newRow("negative chip") << qint64(1000) << qint64(500) << qint64(-100) << false;
    QTest::newRow("empty bank") << qint64(0) << qint64(0) << qint64(1) << false;
    QTest::newRow("stake already above bank") << qint64(10) << qint64(20) << qint64(1) << false;
    // Stake plus amount does not fit in 64 bits here; a wrapped, negative sum would look as if it
    // were within the bank.
    QTest::newRow("huge chip on huge stake") << largest << largest - 1 << largest << false;
    QTest::newRow("last unit of the largest bank") << largest << largest - 1 << qint64(1) << true;
    QTest::newRow("largest chip on empty stake") << largest << qint64(0) << largest << true;
    QTest::newRow("largest chip on a stake of 1") << largest << qint64(1) << largest << false;
    // Here it is bank minus stake that does not fit, while the sum does. Together with the huge
    // chip row this rules out relying on either plain form alone.
    QTest::newRow("negative stake") << largest << qint64(-5) << largest << true;
    QTest::newRow("lowest stake") << largest << std::numeric_limits<qint64>::min() << largest << true;
}

void TestGameLogic::canRaiseBet()
{
    QFETCH(qint64, bank);
    QFETCH(qint64, currentBet);
    QFETCH(qint64, amount);
    QFETCH(bool, allowed);
    // The sanitizers stop the run on a signed overflow, so passing also proves none happens.
    QCOMPARE(dovrinel::canRaiseBet(bank, currentBet, amount), allowed);
}

// A win adds the stake and stops at the largest value; a loss subtracts it and stops at 0, so 5
// minus 9 leaves 0.
void TestGameLogic::settlementAmounts_data()
{
    QTest::addColumn<qint64>("bank");
    QTest::addColumn<qint64>("stake");
    QTest::addColumn<qint64>("afterWin");
    QTest::addColumn<qint64>("afterLoss");

    QTest::newRow("ordinary") << qint64(100) << qint64(10) << qint64(110) << qint64(90);
    QTest::newRow("whole bank") << qint64(50) << qint64(50) << qint64(100) << qint64(0);
    QTest::newRow("no stake") << qint64(70) << qint64(0) << qint64(70) << qint64(70);
    QTest::newRow("stake above bank") << qint64(5) << qint64(9) << qint64(14) << qint64(0);
    QTest::newRow("win reaches the limit") << largest - 10 << qint64(10) << largest << largest - 20;
    QTest::newRow("win passes the limit") << largest - 5 << qint64(10) << largest << largest - 15;
    QTest::newRow("largest both") << largest << largest << largest << qint64(0);
    QTest::newRow("negative stake") << qint64(10) << qint64(-3) << qint64(7) << qint64(13);
    // The win is the exact sum, -1, and is not raised to 0. The loss would be largest plus 2^63,
    // so it stops at the largest value.
    QTest::newRow("lowest stake") << largest << std::numeric_limits<qint64>::min() << qint64(-1) << largest;
}

void TestGameLogic::settlementAmounts()
{
    QFETCH(qint64, bank);
    QFETCH(qint64, stake);
    QFETCH(qint64, afterWin);
    QFETCH(qint64, afterLoss);
    // The casts give QCOMPARE one type on both sides, since qint64 and std::int64_t are distinct
    // types on some platforms.
    QCOMPARE(qint64(bankAfterWin(bank, stake)), afterWin);
    QCOMPARE(qint64(bankAfterLoss(bank, stake)), afterLoss);
}

// Runs the tests with a core application and no GUI. The moc file has to be included at the end
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestGameLogic)
#include "tst_game_logic.moc"
