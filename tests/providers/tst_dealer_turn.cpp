/*
 * Plays rounds on stacked decks up to the player's stop, then follows the dealer's turn and
 * compares the published states, the pauses asked for and the settlement. In queued mode a pause
 * only holds its continuation, so the turn moves on when a test runs the next step; the last two
 * tests use real timers instead. The expected rhythm is 800 ms before the dealer's second card,
 * 600 after it, 700 before an ordinary draw, 500 after an 11 is set aside and 400 before a
 * standing hand is settled. An instant win or a bust settles without that last pause.
 */
#include "providers/game_provider.h"

#include "engine/table.h"
#include "services/dealer_rules.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace dovrinel;
using namespace dovrinel::testing;

namespace {

// The chances that just make the dealer draw and just make it stand at 15 or 16.
const double justDraws = std::nextafter(dealer_rules::drawChance, 0.0);
// A chance below drawChance draws and one equal to it stands. nextafter gives the closest smaller
// double, so the two constants touch the boundary from both sides, and a comparison that let
// equality draw would fail the rows using this one.
const double justStands = dealer_rules::drawChance;

// Log lines of a round played with bank 100 and stake 10.
QString during(const QString& player, const QString& dealer, int deck, int elvarunByDealer = 0)
{
    // The two-string arg call fills %1 and %2 in one pass; the later calls each fill the lowest
    // marker left, so their order must follow the numbering.
    return QStringLiteral("publish dealerTurn bank=100 bet=10 round=1 player=[%1] dealer=[%2] deck=%3 revealed=1 "
                          "elvP=0 elvD=%4 none")
        .arg(player, dealer)
        .arg(deck)
        .arg(elvarunByDealer);
}

// The bank is the one after settlement: 90 when the dealer wins, 110 when the player wins or the
// dealer busts. Until then the log still shows 100, because the stake is not taken off when it is
// placed.
QString settled(qint64 bank, const QString& player, const QString& dealer, int deck, const QString& outcome,
                int elvarunByDealer = 0)
{
    return QStringLiteral("publish roundResult bank=%1 bet=10 round=1 player=[%2] dealer=[%3] deck=%4 revealed=1 "
                          "elvP=0 elvD=%5 %6")
        .arg(bank)
        .arg(player, dealer)
        .arg(deck)
        .arg(elvarunByDealer)
        .arg(outcome);
}

// Pauses are logged in the same list as published states, so comparing a whole list also fixes
// which came first.
QString pauseOf(int milliseconds)
{
    return QStringLiteral("pause %1").arg(milliseconds);
}

// A table in queued mode where the player has staked 10 of 100 and taken the second card.
std::unique_ptr<Table> tableBeforeStop(const QList<int>& deck, double chance = 0.99, Fill fill = Fill::rest)
{
    // Cards leave the deck in list order: player, dealer, player, then everything the dealer
    // takes. With Fill::rest 21 cards remain once these three are dealt. The default chance of
    // 0.99 makes the dealer stand at 15 and 16.
    auto table = std::make_unique<Table>(std::vector<CardList>{stackedDeck(deck, fill)}, RecordingPause::Mode::queued,
                                         chance);
    table->play(QStringLiteral("start:100 bet:10 confirm"));
    // Drops the lines of the deal and the bet, so a test's first takeLog begins with the player's
    // stop.
    table->takeLog();
    return table;
}

// Runs the next waiting step of the dealer's turn and returns what it logged.
QStringList step(Table& table)
{
    // A marker text is returned instead of an empty list, which would look the same as a step that
    // ran and logged nothing.
    if (!table.pause.step())
        return {QStringLiteral("(nothing was waiting)")};
    return table.takeLog();
}

}  // namespace

// Each test builds its own table or notifier, so no state passes between tests or data rows. A
// slot ending in _data supplies the rows for the slot of the same name, which Qt Test runs once
// per row.
class TestDealerTurn : public QObject {
    Q_OBJECT

private slots:
    void instantWinPairSettlesAfterTwoPauses_data();
    void instantWinPairSettlesAfterTwoPauses();
    void standsAfterFirstDraw();
    void drawsToBustWithPauseBeforeEachDraw();
    void decisionByTotal_data();
    void decisionByTotal();
    void playerStoppingLowDoesNotStopTheDealer_data();
    void playerStoppingLowDoesNotStopTheDealer();
    void elvarunSetsElevenAsideThenDraws();
    void bothElevensOnTopBust();
    void twelveUnderSetAsideElevenStandsAt21();
    void tiesGoToDealer_data();
    void tiesGoToDealer();
    void dealerWinThatTakesBankEndsGame();
    void playerOperationsRefusedDuringTurn();
    void emptyDeckEndsDrawing_data();
    void emptyDeckEndsDrawing();
    void destroyedNotifierDropsRemainingSteps();
    void newRoundAbandonsOldTurn_data();
    void newRoundAbandonsOldTurn();
    void runsOnRealTimers();
    void destroyedPauseContextDropsTheStep();
};

void TestDealerTurn::instantWinPairSettlesAfterTwoPauses_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    // The first three rows reach 21 by count: 10 + 11, 12 + 9 with the 12 as 12, and 12 + 11 with
    // the 12 as 10.
    QTest::newRow("10 11") << 10 << 11;
    QTest::newRow("12 9") << 12 << 9;
    QTest::newRow("12 11") << 12 << 11;
    // These pairs win as pairs, whatever they add up to: 2 + 2 is only 4 and 2 + 11 only 13, where
    // the dealer would otherwise draw, and 11 + 11 is 22, which would otherwise be a bust.
    QTest::newRow("12 12") << 12 << 12;
    QTest::newRow("2 2") << 2 << 2;
    QTest::newRow("2 11") << 2 << 11;
    QTest::newRow("11 11") << 11 << 11;
}

void TestDealerTurn::instantWinPairSettlesAfterTwoPauses()
{
    QFETCH(int, first);
    QFETCH(int, second);
    const QString dealerOne = QString::number(first);
    const QString dealerTwo = QStringLiteral("%1 %2").arg(first).arg(second);

    auto table = tableBeforeStop({10, first, 9, second});
    table->play(QStringLiteral("stop"));
    QCOMPARE(table->takeLog(), (QStringList{during("10 9", dealerOne, 21), pauseOf(800)}));
    QCOMPARE(step(*table), (QStringList{during("10 9", dealerTwo, 20), pauseOf(600)}));
    // Whatever the player holds, even a 2 + 2 of the dealer wins.
    QCOMPARE(step(*table), (QStringList{settled(90, "10 9", dealerTwo, 20, "dealerWins")}));
    QCOMPARE(table->pause.pending(), 0);
    QCOMPARE(table->pause.delays(), (QList<int>{800, 600}));
    // The pair is recognised before any decision to draw, so the chance is never asked.
    QCOMPARE(table->chance.calls(), 0);
}

void TestDealerTurn::standsAfterFirstDraw()
{
    auto table = tableBeforeStop({10, 10, 9, 7});
    table->play(QStringLiteral("stop"));
    QCOMPARE(table->takeLog(), (QStringList{during("10 9", "10", 21), pauseOf(800)}));
    QCOMPARE(step(*table), (QStringList{during("10 9", "10 7", 20), pauseOf(600)}));
    // Deciding to stand changes nothing visible, so this step publishes no state and only asks for
    // the pause before settlement.
    QCOMPARE(step(*table), (QStringList{pauseOf(400)}));
    QCOMPARE(step(*table), (QStringList{settled(110, "10 9", "10 7", 20, "playerWins")}));
    QCOMPARE(table->pause.pending(), 0);
    QCOMPARE(table->chance.calls(), 0);
}

void TestDealerTurn::drawsToBustWithPauseBeforeEachDraw()
{
    // The dealer goes 5 + 4 = 9, then 12 with the 3, then 22 with the 10.
    auto table = tableBeforeStop({10, 5, 9, 4, 3, 10});
    table->play(QStringLiteral("stop"));
    QCOMPARE(table->takeLog(), (QStringList{during("10 9", "5", 21), pauseOf(800)}));
    QCOMPARE(step(*table), (QStringList{during("10 9", "5 4", 20), pauseOf(600)}));
    QCOMPARE(step(*table), (QStringList{pauseOf(700)}));
    // One step both shows the drawn card and decides on the new total. 12 is still too low, so the
    // next 700 ms pause is asked for at once, with no 600 ms pause between.
    QCOMPARE(step(*table), (QStringList{during("10 9", "5 4 3", 19), pauseOf(700)}));
    // At 22 there is nothing left to decide, so the last card and the settlement are published in
    // the same step.
    QCOMPARE(step(*table),
             (QStringList{during("10 9", "5 4 3 10", 18), settled(110, "10 9", "5 4 3 10", 18, "dealerBust")}));
    QCOMPARE(table->pause.pending(), 0);
    QCOMPARE(table->pause.delays(), (QList<int>{800, 600, 700, 700}));
}

void TestDealerTurn::decisionByTotal_data()
{
    QTest::addColumn<QList<int>>("dealer");  // first card, second card, the card that may be drawn
    QTest::addColumn<double>("chance");
    QTest::addColumn<QList<int>>("delays");
    QTest::addColumn<QString>("finalDealer");
    QTest::addColumn<int>("chanceCalls");

    // At 14 or less the dealer draws without asking the chance; 0.99 would have made it stand had
    // it been asked. The 3 makes 17, where it stops, again unasked.
    QTest::newRow("14 draws without chance") << QList<int>{10, 4, 3} << 0.99 << QList<int>{800, 600, 700, 400}
                                             << "10 4 3" << 0;
    QTest::newRow("15 draws just below the draw chance")
        << QList<int>{10, 5, 2} << justDraws << QList<int>{800, 600, 700, 400} << "10 5 2" << 1;
    QTest::newRow("15 stands at the draw chance")
        << QList<int>{10, 5, 2} << justStands << QList<int>{800, 600, 400} << "10 5" << 1;
    // The 1 makes 17, so the dealer stops there and the chance is asked once, not once per card.
    QTest::newRow("16 draws at 0") << QList<int>{10, 6, 1} << 0.0 << QList<int>{800, 600, 700, 400} << "10 6 1" << 1;
    QTest::newRow("16 stands at 0.99") << QList<int>{10, 6, 1} << 0.99 << QList<int>{800, 600, 400} << "10 6" << 1;
    // A chance of 0.0 would draw if it were asked, so standing here shows that 17 is decided by
    // the total alone.
    QTest::newRow("17 stands without chance") << QList<int>{10, 7, 1} << 0.0 << QList<int>{800, 600, 400} << "10 7"
                                              << 0;
    QTest::newRow("12 as 10 makes 16") << QList<int>{12, 4, 1} << justStands << QList<int>{800, 600, 400} << "12 4"
                                       << 1;
    // Elvarun needs a best total of exactly 11; otherwise an 11 on top is drawn as usual.
    QTest::newRow("9 takes the 11 on top") << QList<int>{5, 4, 11} << 0.99 << QList<int>{800, 600, 700, 400}
                                           << "5 4 11" << 0;
    QTest::newRow("13 that may count 11 takes it") << QList<int>{12, 1, 11} << 0.99
                                                   << QList<int>{800, 600, 700, 400} << "12 1 11" << 0;
    QTest::newRow("draw to 21 stands") << QList<int>{8, 5, 8} << 0.0 << QList<int>{800, 600, 700, 400} << "8 5 8" << 0;
}

void TestDealerTurn::decisionByTotal()
{
    QFETCH(QList<int>, dealer);
    QFETCH(double, chance);
    QFETCH(QList<int>, delays);
    QFETCH(QString, finalDealer);
    QFETCH(int, chanceCalls);

    // The player holds 10 + 9; the card after the dealer's possible draw is a 1, which it must not take.
    auto table = tableBeforeStop({10, dealer[0], 9, dealer[1], dealer[2], 1}, chance);
    table->play(QStringLiteral("stop"));
    table->pause.runAll();
    QCOMPARE(table->pause.delays(), delays);
    QCOMPARE(valuesOf(table->state().dealerHand), finalDealer);
    QCOMPARE(table->chance.calls(), chanceCalls);
    // At the stop the dealer holds one card and 21 are left; each further card in its hand must be
    // one fewer in the deck. 10 4 3 leaves 21 - 2 = 19.
    QCOMPARE(table->state().deck.size(), std::size_t(21 - (table->state().dealerHand.size() - 1)));
    QCOMPARE(phaseName(table->state().phase), QStringLiteral("GamePhase.roundResult"));
    QVERIFY(!table->state().elvarunUsedByDealer);
}

void TestDealerTurn::playerStoppingLowDoesNotStopTheDealer_data()
{
    QTest::addColumn<QList<int>>("player");
    QTest::addColumn<QList<int>>("dealer");  // the dealer's cards in the order they come off the deck
    QTest::addColumn<double>("chance");
    QTest::addColumn<QString>("finalDealer");
    QTest::addColumn<int>("chanceCalls");
    QTest::addColumn<QString>("outcome");

    // Each dealer below is already ahead of the player, yet plays on by its own total.
    const QList<int> eight{5, 3};
    // Both player hands are so low that a dealer comparing totals would stop at once: even its 13
    // beats 12.
    const QList<int> twelve{4, 8};
    QTest::newRow("8: dealer 14 draws") << eight << QList<int>{10, 4, 3} << 0.99 << "10 4 3" << 0 << "dealerWins";
    // 13 takes the 1 and becomes 14, still a forced draw, then the 4 makes 18 and it stands. The
    // chance is not asked at either draw.
    QTest::newRow("12: dealer 13 draws twice") << twelve << QList<int>{10, 3, 1, 4} << 0.99 << "10 3 1 4" << 0
                                               << "dealerWins";
    // Playing on can cost the dealer a round it was winning: 14 against 8 becomes 23 and the
    // player is paid.
    QTest::newRow("8: dealer 14 draws to bust") << eight << QList<int>{10, 4, 9} << 0.99 << "10 4 9" << 0
                                                << "dealerBust";
    QTest::newRow("8: dealer 15 draws just below the draw chance")
        << eight << QList<int>{10, 5, 2} << justDraws << "10 5 2" << 1 << "dealerWins";
    QTest::newRow("12: dealer 16 draws at 0") << twelve << QList<int>{10, 6, 1} << 0.0 << "10 6 1" << 1
                                              << "dealerWins";
    QTest::newRow("12: dealer 16 stands at the draw chance")
        << twelve << QList<int>{10, 6, 1} << justStands << "10 6" << 1 << "dealerWins";
    QTest::newRow("8: dealer 17 stands") << eight << QList<int>{10, 7, 1} << 0.0 << "10 7" << 0 << "dealerWins";
}

void TestDealerTurn::playerStoppingLowDoesNotStopTheDealer()
{
    QFETCH(QList<int>, player);
    QFETCH(QList<int>, dealer);
    QFETCH(double, chance);
    QFETCH(QString, finalDealer);
    QFETCH(int, chanceCalls);
    QFETCH(QString, outcome);

    // Dealt player, dealer, player, dealer; then the dealer's draws and a 1 it must not take.
    QList<int> deck{player[0], dealer[0], player[1]};
    // The dealer's first card is already in place between the player's two, so only the rest is
    // appended.
    deck += dealer.mid(1);
    deck.append(1);
    auto table = tableBeforeStop(deck, chance);
    QCOMPARE(valuesOf(table->state().playerHand), QStringLiteral("%1 %2").arg(player[0]).arg(player[1]));
    table->play(QStringLiteral("stop"));
    table->pause.runAll();
    QCOMPARE(valuesOf(table->state().dealerHand), finalDealer);
    QCOMPARE(table->chance.calls(), chanceCalls);
    QCOMPARE(outcomeName(table->state().roundOutcome), QStringLiteral("RoundOutcome.") + outcome);
    // The expected outcomes here are dealerWins and dealerBust, and a bust pays the player the
    // stake of 10.
    QCOMPARE(table->state().bank, outcome == QLatin1String("dealerWins") ? 90 : 110);
}

void TestDealerTurn::elvarunSetsElevenAsideThenDraws()
{
    // 5 + 6 is exactly 11 with an 11 on top, so that card is set aside and the 8 beneath it is
    // drawn: 19 against the player's 20.
    auto table = tableBeforeStop({10, 5, 10, 6, 11, 8});
    table->play(QStringLiteral("stop"));
    QCOMPARE(table->takeLog(), (QStringList{during("10 10", "5", 21), pauseOf(800)}));
    QCOMPARE(step(*table), (QStringList{during("10 10", "5 6", 20), pauseOf(600)}));
    // The 11 leaves the deck and the mark is published before the 500 ms pause.
    QCOMPARE(step(*table), (QStringList{during("10 10", "5 6", 19, 1), pauseOf(500)}));
    // The card after the 11 is taken without a new decision. It is followed by a 600 ms pause,
    // unlike an ordinary draw, and only then does the dealer decide whether to stand.
    QCOMPARE(step(*table), (QStringList{during("10 10", "5 6 8", 18, 1), pauseOf(600)}));
    QCOMPARE(step(*table), (QStringList{pauseOf(400)}));
    QCOMPARE(step(*table), (QStringList{settled(110, "10 10", "5 6 8", 18, "playerWins", 1)}));
    QCOMPARE(table->pause.delays(), (QList<int>{800, 600, 500, 600, 400}));

    // The hand no longer shows where the 11 went, so the deck is searched to make sure it was not
    // put back.
    const CardList& deck = table->state().deck;
    QVERIFY(std::none_of(deck.begin(), deck.end(), [](const PlayingCard& card) { return card.id == 11; }));
}

void TestDealerTurn::bothElevensOnTopBust()
{
    // Only the first 11 is set aside. The second is drawn into the hand and makes 22, which
    // settles at once without the 600 ms pause.
    auto table = tableBeforeStop({10, 5, 10, 6, 11, 11});
    table->play(QStringLiteral("stop"));
    step(*table);
    QCOMPARE(step(*table), (QStringList{during("10 10", "5 6", 19, 1), pauseOf(500)}));
    QCOMPARE(step(*table),
             (QStringList{during("10 10", "5 6 11", 18, 1), settled(110, "10 10", "5 6 11", 18, "dealerBust", 1)}));
    QCOMPARE(table->pause.pending(), 0);
    QCOMPARE(table->pause.delays(), (QList<int>{800, 600, 500}));
}

void TestDealerTurn::twelveUnderSetAsideElevenStandsAt21()
{
    // 5 + 6 + 12 counts 21 with the 12 as 10; the 1 below must stay in the deck.
    auto table = tableBeforeStop({10, 5, 10, 6, 11, 12, 1}, 0.0);
    table->play(QStringLiteral("stop"));
    step(*table);
    step(*table);
    QCOMPARE(step(*table), (QStringList{during("10 10", "5 6 12", 18, 1), pauseOf(600)}));
    QCOMPARE(step(*table), (QStringList{pauseOf(400)}));
    QCOMPARE(step(*table), (QStringList{settled(90, "10 10", "5 6 12", 18, "dealerWins", 1)}));
    QCOMPARE(table->state().deck.front().value, 1);
    // Had 21 been left to chance, the 0.0 given to this table would have drawn the 1.
    QCOMPARE(table->chance.calls(), 0);
}

void TestDealerTurn::tiesGoToDealer_data()
{
    QTest::addColumn<QList<int>>("deck");
    QTest::addColumn<QString>("player");
    QTest::addColumn<QString>("dealer");
    QTest::addColumn<int>("deckLeft");

    // The three ties are 9 + 11 against 10 + 10, 10 + 7 against 5 + 4 + 8, and 12 + 6 against 9 +
    // 9. The second uses one more card, so it leaves 19 in the deck instead of 20.
    QTest::newRow("20 after the first draw") << QList<int>{9, 10, 11, 10} << "9 11" << "10 10" << 20;
    QTest::newRow("17 after a drawn card") << QList<int>{10, 5, 7, 4, 8} << "10 7" << "5 4 8" << 19;
    QTest::newRow("18 against a 12 counted 12") << QList<int>{12, 9, 6, 9} << "12 6" << "9 9" << 20;
}

void TestDealerTurn::tiesGoToDealer()
{
    QFETCH(QList<int>, deck);
    QFETCH(QString, player);
    QFETCH(QString, dealer);
    QFETCH(int, deckLeft);

    Table table({stackedDeck(deck)}, RecordingPause::Mode::queued, 0.99);
    table.play(QStringLiteral("start:100 bet:10 confirm stop"));
    table.pause.runAll();
    QCOMPARE(valuesOf(table.state().playerHand), player);
    QCOMPARE(valuesOf(table.state().dealerHand), dealer);
    QCOMPARE(table.state().deck.size(), std::size_t(deckLeft));
    QCOMPARE(outcomeName(table.state().roundOutcome), QStringLiteral("RoundOutcome.dealerWins"));
    QCOMPARE(table.state().bank, 90);
}

void TestDealerTurn::dealerWinThatTakesBankEndsGame()
{
    Table table({stackedDeck({10, 10, 8, 9})}, RecordingPause::Mode::queued);
    // The two chips stake the whole bank of 30, so losing 18 to 19 leaves nothing.
    table.play(QStringLiteral("start:30 bet:25 bet:5 confirm stop"));
    table.pause.runAll();
    // With the bank at 0 the settlement publishes gameOver in place of roundResult, after the same
    // pauses as any standing hand.
    QCOMPARE(table.takeLog().last(),
             QStringLiteral("publish gameOver bank=0 bet=30 round=1 player=[10 8] dealer=[10 9] deck=20 revealed=1 "
                            "elvP=0 elvD=0 dealerWins"));
    QCOMPARE(table.pause.delays(), (QList<int>{800, 600, 400}));
}

void TestDealerTurn::playerOperationsRefusedDuringTurn()
{
    // The player stops at 5 + 6, where elvarun would still be open.
    auto table = tableBeforeStop({5, 10, 6, 7, 11});
    table->play(QStringLiteral("stop"));
    table->takeLog();
    int steps = 0;
    while (table->pause.pending() > 0) {
        // A copy of the state, taken before each step, so that every waiting point of the turn is
        // checked against every player operation.
        const GameState before = table->state();
        table->play(QStringLiteral("bet:1 clear confirm draw elvarun stop"));
        QCOMPARE(table->takeLog(), QStringList{});
        QVERIFY(table->state() == before);
        // Still exactly one waiting step: a second stop must not start another turn beside the
        // running one.
        QCOMPARE(table->pause.pending(), 1);
        table->pause.step();
        table->takeLog();
        ++steps;
    }
    // The dealer's 10 + 7 stands at once, so the steps are the second card, the decision and the
    // settlement.
    QCOMPARE(steps, 3);
    QCOMPARE(summary(table->state()),
             QStringLiteral("roundResult bank=90 bet=10 round=1 player=[5 6] dealer=[10 7] deck=20 revealed=1 elvP=0 "
                            "elvD=0 dealerWins"));
}

void TestDealerTurn::emptyDeckEndsDrawing_data()
{
    QTest::addColumn<QList<int>>("deck");
    QTest::addColumn<QList<int>>("delays");
    QTest::addColumn<QString>("dealer");
    QTest::addColumn<bool>("elvarunByDealer");

    // 2 + 3 is far below the drawing limit, so only the empty deck can make the dealer stand. It
    // then settles with what it has, after the usual 400 ms.
    QTest::newRow("after the first draw") << QList<int>{10, 2, 9, 3} << QList<int>{800, 600, 400} << "2 3" << false;
    // The set-aside 11 was the last card. Its mark stays on although no card follows, and the hand
    // counts 11.
    QTest::newRow("after setting an 11 aside") << QList<int>{10, 5, 9, 6, 11} << QList<int>{800, 600, 500, 400}
                                               << "5 6" << true;
    // With no second card to take, the 600 ms pause is skipped and the single 2 is settled against
    // 19.
    QTest::newRow("before the first draw") << QList<int>{10, 2, 9} << QList<int>{800, 400} << "2" << false;
}

void TestDealerTurn::emptyDeckEndsDrawing()
{
    QFETCH(QList<int>, deck);
    QFETCH(QList<int>, delays);
    QFETCH(QString, dealer);
    QFETCH(bool, elvarunByDealer);

    // Fill::none leaves just the listed cards, so the deck runs out where each row says.
    auto table = tableBeforeStop(deck, 0.0, Fill::none);
    table->play(QStringLiteral("stop"));
    table->pause.runAll();
    QCOMPARE(table->pause.delays(), delays);
    QCOMPARE(valuesOf(table->state().dealerHand), dealer);
    QVERIFY(table->state().deck.empty());
    QCOMPARE(table->state().elvarunUsedByDealer, elvarunByDealer);
    QCOMPARE(outcomeName(table->state().roundOutcome), QStringLiteral("RoundOutcome.playerWins"));
}

void TestDealerTurn::destroyedNotifierDropsRemainingSteps()
{
    auto table = tableBeforeStop({10, 10, 9, 5, 1, 1});
    table->play(QStringLiteral("stop"));
    step(*table);
    QCOMPARE(table->pause.pending(), 1);
    // The recording pause belongs to the table, so the queued step outlives the notifier and can
    // still be run.
    table->notifier.reset();
    table->takeLog();
    // The waiting step finds its notifier gone and does nothing.
    QCOMPARE(table->pause.runAll(), 1);
    QCOMPARE(table->takeLog(), QStringList{});
}

void TestDealerTurn::newRoundAbandonsOldTurn_data()
{
    QTest::addColumn<QString>("interruption");
    QTest::addColumn<QString>("phase");
    QTest::newRow("restart") << "restart" << "GamePhase.setup";
    QTest::newRow("new game") << "start:200" << "GamePhase.playerBetting";
    QTest::newRow("next round") << "next" << "GamePhase.playerBetting";
}

void TestDealerTurn::newRoundAbandonsOldTurn()
{
    QFETCH(QString, interruption);
    QFETCH(QString, phase);

    // No screen offers these during the dealer's turn; if one is called anyway, the old turn
    // must not write its cards into the new state.
    auto table = tableBeforeStop({10, 5, 9, 4, 3, 2, 1});
    table->play(QStringLiteral("stop"));
    // The dealer now holds 5 + 4 and its 600 ms step is waiting when the interruption comes.
    step(*table);
    table->play(interruption);
    const GameState after = table->state();
    QCOMPARE(phaseName(after.phase), phase);
    table->takeLog();
    // After a restart there is no new round to play, so it is enough that running the stale step
    // publishes nothing and leaves the state alone.
    if (after.phase == GamePhase::setup) {
        table->pause.runAll();
        QCOMPARE(table->takeLog(), QStringList{});
        QVERIFY(table->state() == after);
        return;
    }

    // The new round's own turn runs alone, even while the old step is still waiting.
    const qsizetype pausesBefore = table->pause.delays().size();
    // The new round is dealt from the same stacked deck. The old step was queued first, so it runs
    // ahead of the new turn's steps.
    table->play(QStringLiteral("bet:10 confirm stop"));
    table->pause.runAll();
    // The new turn draws from 9 through 12 and 14 to 15, where 0.99 makes it stand: three draws
    // and one stand. A surviving old turn would add pauses of its own to this list.
    QCOMPARE(table->pause.delays().mid(pausesBefore), (QList<int>{800, 600, 700, 700, 700, 400}));
    QCOMPARE(valuesOf(table->state().dealerHand), QStringLiteral("5 4 3 2 1"));
    QCOMPARE(outcomeName(table->state().roundOutcome), QStringLiteral("RoundOutcome.playerWins"));
}

void TestDealerTurn::runsOnRealTimers()
{
    FixedChance chance(0.99);
    // No pause function is given, so the notifier uses its real timers, and the turn advances only
    // while the event loop runs.
    GameNotifier game(deckSequence({stackedDeck({10, 10, 9, 7})}), chance.function());
    QSignalSpy spy(&game, &GameNotifier::stateChanged);
    play(game, QStringLiteral("start:100 bet:10 confirm"));

    QElapsedTimer clock;
    clock.start();
    // The stop is handled before this call returns, so the phase and the single dealer card can be
    // checked without waiting.
    game.playerStop();
    QCOMPARE(phaseName(game.state().phase), QStringLiteral("GamePhase.dealerTurn"));
    QCOMPARE(game.state().dealerHand.size(), std::size_t(1));  // nothing happens before the first pause

    QTRY_COMPARE_WITH_TIMEOUT(phaseName(game.state().phase), QStringLiteral("GamePhase.roundResult"), 15000);
    // 800 + 600 + 400 ms of pauses; the one-shot timers for these are precise.
    QVERIFY2(clock.elapsed() >= 1750, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(summary(game.state()),
             QStringLiteral("roundResult bank=110 bet=10 round=1 player=[10 9] dealer=[10 7] deck=20 revealed=1 elvP=0 "
                            "elvD=0 playerWins"));
    // Starting the game signals twice; the decision to stand adds no signal because it changes no
    // state.
    QCOMPARE(spy.count(), 2 + 1 + 1 + 1 + 1 + 1);  // deal, chip, confirm, stop, dealer's card, settlement
}

void TestDealerTurn::destroyedPauseContextDropsTheStep()
{
    // The real pause with a context of its own, so the step it holds can be watched after the
    // context has gone (the notifier itself would take its signals with it).
    auto* context = new QObject;
    const PauseFunction timers = timerPause(context);
    int stepsRun = 0;
    GameNotifier game(deckSequence({stackedDeck({10, 5, 9, 4, 3, 2})}), FixedChance(0.99).function(),
                      [&](std::chrono::milliseconds delay, Continuation next) {
                          // Wraps each continuation to count it as it runs, while the real pause
                          // does the timing. The count tells a step that never ran from one that
                          // ran and changed nothing.
                          timers(delay, [&stepsRun, next = std::move(next)] {
                              ++stepsRun;
                              next();
                          });
                      });
    play(game, QStringLiteral("start:100 bet:10 confirm stop"));
    QTRY_COMPARE_WITH_TIMEOUT(game.state().dealerHand.size(), std::size_t(2), 10000);
    // 5 + 4 = 9: the 600 ms pause before the dealer's next decision is waiting.
    QCOMPARE(stepsRun, 1);
    const GameState waiting = game.state();
    QCOMPARE(phaseName(waiting.phase), QStringLiteral("GamePhase.dealerTurn"));

    // The notifier is still alive here, so it is the loss of the context alone that must stop the
    // waiting step.
    delete context;
    // Past that pause and the 700 ms one before the next draw: the step never runs.
    QTest::qWait(2000);
    // The count stays at the one step that brought the second card.
    QCOMPARE(stepsRun, 1);
    QVERIFY(game.state() == waiting);

    // A pause asked for once its context is gone never runs either.
    bool late = false;
    timers(std::chrono::milliseconds(0), [&late] { late = true; });
    QTest::qWait(100);
    QVERIFY(!late);
}

QTEST_GUILESS_MAIN(TestDealerTurn)
#include "tst_dealer_turn.moc"
