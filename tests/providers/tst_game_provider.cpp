/*
 * Plays the card game through its controller and checks which states it publishes, how rounds
 * settle and which moves it refuses. Most tests give a Table one or more stacked decks, drive it
 * with a script of moves such as "start:100 bet:10 confirm stop", and compare a one-line summary
 * of the resulting state with the expected text. Where the number of publications matters, the
 * opening moves are played first and a signal spy is attached afterwards, so it counts just the
 * move under test. The tests share no state, so one can be run alone, which the short-deck test
 * relies on when it starts this program again as a child process.
 */
#include "providers/game_provider.h"
#include "services/game_logic.h"

#include "engine/table.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <limits>

using namespace dovrinel;
using namespace dovrinel::testing;

namespace {

// The top of the signed 64-bit range, 9223372036854775807. The two overflow tests at the end work
// from it, so that adding one more to an amount would leave the range.
constexpr qint64 largest = std::numeric_limits<qint64>::max();

// Looks a card up by its id and not by its value, because a deck may hold several cards of one
// value: a stacked deck here can contain two 11s. A test that follows one particular card must
// therefore ask for its id.
bool containsId(const CardList& cards, int id)
{
    return std::any_of(cards.begin(), cards.end(), [id](const PlayingCard& card) { return card.id == id; });
}

}  // namespace

// Qt Test runs the private slots, and calls a slot whose name ends in _data before the test of the
// same name to fill its table of rows; the test body then runs once per row. The class has no data
// members, so a new test has to build its own table and cannot count on what an earlier one left
// behind.
class TestGameProvider : public QObject {
    Q_OBJECT

private slots:
    void startsInSetupWithoutPublishing();
    void startGameDealsOneCardEach();
    void realDeckIsDealtByDefault();
    void settlesEveryOutcome_data();
    void settlesEveryOutcome();
    void refusedOperationsPublishNothing_data();
    void refusedOperationsPublishNothing();
    void chipsMayFillTheBankExactly();
    void everyPublicationNotifies();
    void confirmDealsTheSecondCard();
    void elvarunSetsAnElevenAside();
    void elvarunKeepsAnyOtherCard();
    void elevenAfterSetAsideElevenBusts();
    void bustThatEmptiesBankEndsGameAtNextRound();
    void nextRoundDealsAFreshRound();
    void restartAfterGameOver();
    void startGameAlwaysBeginsAfresh();
    void emptyDecksAreNeverDrawnFrom();
    void shortDeckStopsTheProgram_data();
    void shortDeckStopsTheProgram();
    void winsSaturateAtLargestAmount();
    void hugeChipsDoNotOverflow();
};

// Building the controller must have no effect beyond the initial state with a bank of 1000. The
// deck source counts its calls, and the chance and pause objects record theirs, so a deal or a
// wait begun too early shows up even if nothing was published.
void TestGameProvider::startsInSetupWithoutPublishing()
{
    int decksAsked = 0;
    FixedChance chance(0.5);
    RecordingPause pause;
    GameNotifier game(
        [&decksAsked] {
            ++decksAsked;
            return stackedDeck({});
        },
        chance.function(), pause.function());
    QSignalSpy spy(&game, &GameNotifier::stateChanged);
    // Anything the controller had left for later would run now.
    QCoreApplication::processEvents();
    QCOMPARE(spy.count(), 0);
    QVERIFY(game.state() == GameState::initial(1000));
    QVERIFY(game.state().phase == GamePhase::setup);
    // Nothing was dealt, decided or waited for.
    QCOMPARE(decksAsked, 0);
    QCOMPARE(chance.calls(), 0);
    QCOMPARE(pause.delays(), QList<int>{});
}

// Starting a game publishes twice: first a dealing state that has the new bank but empty hands and
// an empty deck, then the betting state with one card each. Watchers rely on the first to clear
// the old table before cards appear.
void TestGameProvider::startGameDealsOneCardEach()
{
    Table table({stackedDeck({3, 12, 7})});
    table.play(QStringLiteral("start:250"));

    QCOMPARE(table.published.size(), 2);
    const GameState& dealing = table.published[0];
    QCOMPARE(phaseName(dealing.phase), QStringLiteral("GamePhase.dealing"));
    QCOMPARE(dealing.bank, 250);
    QVERIFY(dealing.playerHand.empty() && dealing.dealerHand.empty() && dealing.deck.empty());

    // A stacked deck is filled up to 24 cards, so two dealt cards leave 22. The same sum explains
    // the other deck counts in these tests: 21 after the player's second card, 20 after one draw.
    QCOMPARE(summary(table.state()),
             QStringLiteral("playerBetting bank=250 bet=0 round=1 player=[3] dealer=[12] deck=22 revealed=0 elvP=0 "
                            "elvD=0 none"));
    // Top card to the player, next to the dealer, the rest stays in order.
    QCOMPARE(table.state().playerHand[0].id, 3);
    QCOMPARE(table.state().dealerHand[0].id, 12);
    QCOMPARE(table.state().deck[0].id, 7);
}

// Uses the controller with its default arguments, so its own deck is dealt. The order of that deck
// is unknown here, which is why the test checks the set of cards and not the hands.
void TestGameProvider::realDeckIsDealtByDefault()
{
    GameNotifier game;
    QSignalSpy spy(&game, &GameNotifier::stateChanged);
    game.startGame(500);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(phaseName(spy.last().at(0).value<GameState>().phase), QStringLiteral("GamePhase.playerBetting"));

    // Puts the 22 cards left in the deck and the two dealt ones back together. Sorted by id they
    // must read 1 to 24 without a gap, so a card lost or doubled by the deal fails either the size
    // check or the comparison of ids.
    CardList all = game.state().deck;
    all.insert(all.end(), game.state().playerHand.begin(), game.state().playerHand.end());
    all.insert(all.end(), game.state().dealerHand.begin(), game.state().dealerHand.end());
    std::sort(all.begin(), all.end(), [](const PlayingCard& a, const PlayingCard& b) { return a.id < b.id; });
    QCOMPARE(all.size(), std::size_t(24));
    for (std::size_t i = 0; i < all.size(); ++i)
        QCOMPARE(all[i].id, int(i) + 1);
}

// A row holds the deck in dealing order, the script, the value given to the chance source and the
// summary expected at the end. The bank in the summary is already settled: a win adds the stake
// and a loss takes it, so 100 with a bet of 10 ends at 110 or 90.
void TestGameProvider::settlesEveryOutcome_data()
{
    QTest::addColumn<QList<int>>("deck");
    QTest::addColumn<QString>("script");
    QTest::addColumn<double>("chance");
    QTest::addColumn<QString>("expected");

    // Deck: player, dealer, player's second card, then the draws in order.
    QTest::newRow("instant win on the deal") << QList<int>{10, 5, 11} << "start:100 bet:10 confirm" << 0.99
        << "roundResult bank=110 bet=10 round=1 player=[10 11] dealer=[5] deck=21 revealed=1 elvP=0 elvD=0 instantWin";
    // Two 2s add up to 4, yet the pair wins at once. The row keeps this rule apart from the hands
    // that win by reaching 21.
    QTest::newRow("frame pair 2 2") << QList<int>{2, 5, 2} << "start:100 bet:25 confirm" << 0.99
        << "roundResult bank=125 bet=25 round=1 player=[2 2] dealer=[5] deck=21 revealed=1 elvP=0 elvD=0 instantWin";
    // 5 + 6 + 10 = 21 ends the round on the draw itself; the script has no stop, and the dealer
    // stays at one card.
    QTest::newRow("third card makes 21") << QList<int>{5, 7, 6, 10} << "start:100 bet:10 confirm draw" << 0.99
        << "roundResult bank=110 bet=10 round=1 player=[5 6 10] dealer=[7] deck=20 revealed=1 elvP=0 elvD=0 instantWin";
    QTest::newRow("flexible 12 makes 21") << QList<int>{12, 7, 4, 5} << "start:100 bet:10 confirm draw" << 0.99
        << "roundResult bank=110 bet=10 round=1 player=[12 4 5] dealer=[7] deck=20 revealed=1 elvP=0 elvD=0 instantWin";
    // Same cards as the third-card row, but taken through elvarun. A drawn 10 stays in the hand
    // like an ordinary draw, so the two results differ only in the elvP flag.
    QTest::newRow("elvarun card makes 21") << QList<int>{5, 7, 6, 10} << "start:100 bet:10 confirm elvarun" << 0.99
        << "roundResult bank=110 bet=10 round=1 player=[5 6 10] dealer=[7] deck=20 revealed=1 elvP=1 elvD=0 instantWin";
    QTest::newRow("player bust") << QList<int>{10, 7, 8, 5} << "start:100 bet:10 confirm draw" << 0.99
        << "roundResult bank=90 bet=10 round=1 player=[10 8 5] dealer=[7] deck=20 revealed=1 elvP=0 elvD=0 playerBust";
    // The three chips add up to the whole bank of 40, and 10 + 8 + 5 = 23 loses it. The phase is
    // still roundResult with a bank of 0: after a player's bust the game ends at the next round,
    // unlike the row further down where the dealer's win empties the bank.
    QTest::newRow("player bust takes the bank") << QList<int>{10, 7, 8, 5} << "start:40 bet:25 bet:10 bet:5 confirm draw"
        << 0.99
        << "roundResult bank=0 bet=40 round=1 player=[10 8 5] dealer=[7] deck=20 revealed=1 elvP=0 elvD=0 playerBust";
    QTest::newRow("player wins") << QList<int>{10, 10, 9, 7} << "start:100 bet:10 confirm stop" << 0.99
        << "roundResult bank=110 bet=10 round=1 player=[10 9] dealer=[10 7] deck=20 revealed=1 elvP=0 elvD=0 playerWins";
    // The dealer holds 10 + 5 = 15, and with a chance value of 0.0 draws the 9 and busts at 24.
    // The rows where the dealer stands on 17 or 19 use 0.99.
    QTest::newRow("dealer bust") << QList<int>{10, 10, 9, 5, 9} << "start:100 bet:10 confirm stop" << 0.0
        << "roundResult bank=110 bet=10 round=1 player=[10 9] dealer=[10 5 9] deck=19 revealed=1 elvP=0 elvD=0 dealerBust";
    QTest::newRow("dealer wins higher") << QList<int>{10, 10, 8, 9} << "start:100 bet:10 confirm stop" << 0.99
        << "roundResult bank=90 bet=10 round=1 player=[10 8] dealer=[10 9] deck=20 revealed=1 elvP=0 elvD=0 dealerWins";
    // Both sides hold 19. Equal totals lose the player's stake, so the bank falls to 90; there is
    // no draw that returns it.
    QTest::newRow("tie goes to dealer") << QList<int>{10, 10, 9, 9} << "start:100 bet:10 confirm stop" << 0.99
        << "roundResult bank=90 bet=10 round=1 player=[10 9] dealer=[10 9] deck=20 revealed=1 elvP=0 elvD=0 dealerWins";
    // The stake of 30 is the whole bank and 18 loses to 19, so the state goes straight to gameOver
    // without waiting for the next round.
    QTest::newRow("dealer win takes the bank") << QList<int>{10, 10, 8, 9} << "start:30 bet:25 bet:5 confirm stop" << 0.99
        << "gameOver bank=0 bet=30 round=1 player=[10 8] dealer=[10 9] deck=20 revealed=1 elvP=0 elvD=0 dealerWins";
    // A chip added after the second card counts in full: 10 + 25 = 35 is at stake, and the loss
    // leaves 65.
    QTest::newRow("stake raised in turn") << QList<int>{10, 10, 8, 9} << "start:100 bet:10 confirm bet:25 stop" << 0.99
        << "roundResult bank=65 bet=35 round=1 player=[10 8] dealer=[10 9] deck=20 revealed=1 elvP=0 elvD=0 dealerWins";
}

// The state is compared as soon as the script returns, without running an event loop. That works
// because the pause is in its immediate mode, so the dealer's turn is finished within the last
// move.
void TestGameProvider::settlesEveryOutcome()
{
    QFETCH(QList<int>, deck);
    QFETCH(QString, script);
    QFETCH(double, chance);
    QFETCH(QString, expected);

    Table table({stackedDeck(deck)}, RecordingPause::Mode::immediate, chance);
    table.play(script);
    QCOMPARE(summary(table.state()), expected);
}

// A row gives the moves that lead up to a state and then one move that must be refused there. An
// empty lead-up leaves the controller in setup, before any game is started.
void TestGameProvider::refusedOperationsPublishNothing_data()
{
    QTest::addColumn<QList<int>>("deck");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("refused");

    const QList<int> plain{10, 7, 9};      // player 19 after the second card
    const QList<int> bust{10, 7, 8, 5};    // player busts on the first draw
    const QList<int> elevenFirst{11, 7, 8};  // a lone 11 could take elvarun

    QTest::newRow("chip in setup") << plain << "" << "bet:10";
    QTest::newRow("clear in setup") << plain << "" << "clear";
    QTest::newRow("confirm in setup") << plain << "" << "confirm";
    QTest::newRow("draw in setup") << plain << "" << "draw";
    QTest::newRow("stop in setup") << plain << "" << "stop";
    QTest::newRow("confirm without stake") << plain << "start:100" << "confirm";
    QTest::newRow("confirm after clearing") << plain << "start:100 bet:10 clear" << "confirm";
    QTest::newRow("draw while betting") << plain << "start:100 bet:10" << "draw";
    // The lone 11 is there so that the hand itself would allow elvarun; the refusal must then come
    // from the phase. With an ordinary hand the row would pass even if the phase were not checked.
    QTest::newRow("elvarun while betting") << elevenFirst << "start:100 bet:10" << "elvarun";
    QTest::newRow("stop while betting") << plain << "start:100 bet:10" << "stop";
    // The lead-up stakes 25 + 10 + 10 = 45 of 50, so the refused chip of 10 would make 55. The
    // limit is on the whole stake and not on the single chip, which the bank could cover by
    // itself.
    QTest::newRow("chip past the bank") << plain << "start:50 bet:25 bet:10 bet:10" << "bet:10";
    QTest::newRow("chip on a full stake") << plain << "start:50 bet:25 bet:25" << "bet:1";
    // The limit holds during the player's turn too: 25 before the second card and 25 after it fill
    // the bank of 50, and a chip of 1 is already too much.
    QTest::newRow("chip past the bank in turn") << plain << "start:50 bet:25 confirm bet:25" << "bet:1";
    QTest::newRow("zero chip") << plain << "start:100" << "bet:0";
    QTest::newRow("negative chip") << plain << "start:100 bet:10" << "bet:-5";
    QTest::newRow("clear in turn") << plain << "start:100 bet:10 confirm" << "clear";
    QTest::newRow("confirm in turn") << plain << "start:100 bet:10 confirm" << "confirm";
    // The player holds 10 + 9 = 19 here, and elvarun is refused although it has not been used in
    // this round.
    QTest::newRow("elvarun not available") << plain << "start:100 bet:10 confirm" << "elvarun";
    QTest::newRow("chip after the round") << bust << "start:100 bet:10 confirm draw" << "bet:1";
    QTest::newRow("draw after the round") << bust << "start:100 bet:10 confirm draw" << "draw";
    QTest::newRow("stop after the round") << bust << "start:100 bet:10 confirm draw" << "stop";
    QTest::newRow("clear after the round") << bust << "start:100 bet:10 confirm draw" << "clear";
    // The bust takes the whole bank of 10, and the following "next" turns the result into
    // gameOver. Without that move the row would test the roundResult phase once more.
    QTest::newRow("chip after game over") << bust << "start:10 bet:10 confirm draw next" << "bet:1";
    QTest::newRow("confirm after game over") << bust << "start:10 bet:10 confirm draw next" << "confirm";
}

// A refused move has to leave no trace: no signal and a state equal to the copy taken before it.
// The spy is created after the lead-up moves, whose publications would otherwise be counted.
void TestGameProvider::refusedOperationsPublishNothing()
{
    QFETCH(QList<int>, deck);
    QFETCH(QString, before);
    QFETCH(QString, refused);

    Table table({stackedDeck(deck)});
    table.play(before);
    const GameState snapshot = table.state();
    QSignalSpy spy(table.notifier.get(), &GameNotifier::stateChanged);

    table.play(refused);
    QCOMPARE(spy.count(), 0);
    QVERIFY(table.state() == snapshot);
    QCOMPARE(summary(table.state()), summary(snapshot));
}

// The stake may equal the bank but not pass it. From 45 of 50 a chip of 10 is refused as a whole,
// not cut down to the 5 that would fit, and a chip of 5 is then accepted.
void TestGameProvider::chipsMayFillTheBankExactly()
{
    Table table({stackedDeck({10, 7, 9})});
    table.play(QStringLiteral("start:50 bet:25 bet:10 bet:10"));
    QCOMPARE(table.state().currentBet, 45);

    QSignalSpy spy(table.notifier.get(), &GameNotifier::stateChanged);
    table.play(QStringLiteral("bet:10"));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(table.state().currentBet, 45);

    table.play(QStringLiteral("bet:5"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(table.state().currentBet, 50);
    QCOMPARE(table.state().bank, 50);  // the stake is not taken out of the bank
}

// A publication is not dropped because the new state equals the old one. Code that watches the
// signal must therefore not take it as proof that something changed, and a shortcut that skips
// equal states would break this test.
void TestGameProvider::everyPublicationNotifies()
{
    Table table({stackedDeck({10, 7, 9})});
    table.play(QStringLiteral("start:100"));
    QSignalSpy spy(table.notifier.get(), &GameNotifier::stateChanged);
    // Clearing an empty stake changes nothing, yet watchers still hear of it.
    table.play(QStringLiteral("clear"));
    QCOMPARE(spy.count(), 1);
    QVERIFY(spy.at(0).at(0).value<GameState>() == table.state());
}

// Confirming deals the player's second card and leaves the bank at 100 with the stake of 15 beside
// it, since money moves only when the round is settled. An ordinary hand gives one publication; a
// winning one gives two, so the second card can be seen before the result.
void TestGameProvider::confirmDealsTheSecondCard()
{
    Table table({stackedDeck({10, 7, 9, 4})});
    table.play(QStringLiteral("start:100 bet:10 bet:5"));
    QSignalSpy spy(table.notifier.get(), &GameNotifier::stateChanged);
    table.play(QStringLiteral("confirm"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(summary(table.state()),
             QStringLiteral("playerTurn bank=100 bet=15 round=1 player=[10 9] dealer=[7] deck=21 revealed=0 elvP=0 elvD=0 "
                            "none"));

    // The deal publishes the two-card hand before the instant win settles it.
    Table instant({stackedDeck({11, 7, 11})});
    instant.play(QStringLiteral("start:100 bet:10"));
    QSignalSpy instantSpy(instant.notifier.get(), &GameNotifier::stateChanged);
    instant.play(QStringLiteral("confirm"));
    QCOMPARE(instantSpy.count(), 2);
    QCOMPARE(summary(instantSpy.at(0).at(0).value<GameState>()),
             QStringLiteral("playerTurn bank=100 bet=10 round=1 player=[11 11] dealer=[7] deck=21 revealed=0 elvP=0 "
                            "elvD=0 none"));
    QCOMPARE(summary(instant.state()),
             QStringLiteral("roundResult bank=110 bet=10 round=1 player=[11 11] dealer=[7] deck=21 revealed=1 elvP=0 "
                            "elvD=0 instantWin"));
}

// The player holds 5 + 6 = 11 and elvarun turns up an 11. That card goes out of play and the next
// one, the 8, joins the hand for 19. Two publications show the steps apart: first the flag is set
// and the deck is one shorter with the hand unchanged, then the 8 arrives.
void TestGameProvider::elvarunSetsAnElevenAside()
{
    Table table({stackedDeck({5, 7, 6, 11, 8})});
    table.play(QStringLiteral("start:100 bet:10 confirm"));
    QVERIFY(isElvarunAvailable(table.state().playerHand, table.state().elvarunUsedByPlayer));
    const std::size_t deckBefore = table.state().deck.size();

    // Reading the log also empties it. This call drops the lines of the opening moves, so the next
    // one returns just what elvarun published.
    table.takeLog();
    table.play(QStringLiteral("elvarun"));
    QCOMPARE(table.takeLog(),
             (QStringList{
                 "publish playerTurn bank=100 bet=10 round=1 player=[5 6] dealer=[7] deck=20 revealed=0 elvP=1 elvD=0 none",
                 "publish playerTurn bank=100 bet=10 round=1 player=[5 6 8] dealer=[7] deck=19 revealed=0 elvP=1 elvD=0 none",
             }));
    QCOMPARE(table.state().deck.size(), deckBefore - 2);
    QCOMPARE(table.state().playerHand.size(), std::size_t(3));
    // The 11 (id 11) has left the deck and joined no hand.
    QVERIFY(!containsId(table.state().deck, 11));
    QVERIFY(!containsId(table.state().playerHand, 11));
    QVERIFY(!containsId(table.state().dealerHand, 11));

    // Once per round.
    QSignalSpy spy(table.notifier.get(), &GameNotifier::stateChanged);
    table.play(QStringLiteral("elvarun"));
    QCOMPARE(spy.count(), 0);
}

// The first publication marks elvarun as used while the deck still has 21 cards; the 4 is drawn in
// the second. With an 11 on top the deck is already one shorter in the first, which is how the log
// tells the two cases apart.
void TestGameProvider::elvarunKeepsAnyOtherCard()
{
    Table table({stackedDeck({5, 7, 6, 4})});
    table.play(QStringLiteral("start:100 bet:10 confirm"));
    table.takeLog();
    table.play(QStringLiteral("elvarun"));
    QCOMPARE(table.takeLog(),
             (QStringList{
                 "publish playerTurn bank=100 bet=10 round=1 player=[5 6] dealer=[7] deck=21 revealed=0 elvP=1 elvD=0 none",
                 "publish playerTurn bank=100 bet=10 round=1 player=[5 6 4] dealer=[7] deck=20 revealed=0 elvP=1 elvD=0 none",
             }));

    // A 12 in the hand: 12 + 2 may stand at 11; the 11 is set aside, then 7 counts 12 + 2 + 7 = 21.
    Table flexible({stackedDeck({12, 7, 2, 11, 7})});
    flexible.play(QStringLiteral("start:100 bet:10 confirm elvarun"));
    QCOMPARE(summary(flexible.state()),
             QStringLiteral("roundResult bank=110 bet=10 round=1 player=[12 2 7] dealer=[7] deck=19 revealed=1 elvP=1 "
                            "elvD=0 instantWin"));
}

// An 11 is set aside once per elvarun. The second 11 joins the hand, 5 + 6 + 11 = 22 busts, and
// the settled round follows as a third publication with the stake taken from the bank.
void TestGameProvider::elevenAfterSetAsideElevenBusts()
{
    Table table({stackedDeck({5, 7, 6, 11, 11})});
    table.play(QStringLiteral("start:100 bet:10 confirm"));
    table.takeLog();
    table.play(QStringLiteral("elvarun"));
    QCOMPARE(table.takeLog(),
             (QStringList{
                 "publish playerTurn bank=100 bet=10 round=1 player=[5 6] dealer=[7] deck=20 revealed=0 elvP=1 elvD=0 none",
                 "publish playerTurn bank=100 bet=10 round=1 player=[5 6 11] dealer=[7] deck=19 revealed=0 elvP=1 elvD=0 none",
                 "publish roundResult bank=90 bet=10 round=1 player=[5 6 11] dealer=[7] deck=19 revealed=1 elvP=1 elvD=0 "
                 "playerBust",
             }));
}

// The bust leaves the phase at roundResult with a bank of 0, so the player can still see the
// result. Asking for the next round then publishes gameOver once and deals nothing: the hands, the
// bet and the round number stay as they were.
void TestGameProvider::bustThatEmptiesBankEndsGameAtNextRound()
{
    Table table({stackedDeck({10, 7, 8, 5})});
    table.play(QStringLiteral("start:40 bet:25 bet:10 bet:5 confirm draw"));
    QCOMPARE(phaseName(table.state().phase), QStringLiteral("GamePhase.roundResult"));
    QCOMPARE(table.state().bank, 0);

    QSignalSpy spy(table.notifier.get(), &GameNotifier::stateChanged);
    table.play(QStringLiteral("next"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(summary(table.state()),
             QStringLiteral("gameOver bank=0 bet=40 round=1 player=[10 8 5] dealer=[7] deck=20 revealed=1 elvP=0 elvD=0 "
                            "playerBust"));
}

void TestGameProvider::nextRoundDealsAFreshRound()
{
    // Round one: the player takes elvarun and the dealer takes elvarun, then the dealer busts.
    Table table({stackedDeck({5, 5, 6, 3, 6, 11, 11}), stackedDeck({4, 9, 2})});
    // The player's 5 + 6 takes the 3 through elvarun and stops on 14. The dealer's 5 draws a 6 for
    // 11, sets the first 11 aside and takes the second, which makes 22. Seven cards have left the
    // deck by then, hence 17.
    table.play(QStringLiteral("start:100 bet:10 confirm elvarun stop"));
    QCOMPARE(summary(table.state()),
             QStringLiteral("roundResult bank=110 bet=10 round=1 player=[5 6 3] dealer=[5 6 11] deck=17 revealed=1 elvP=1 "
                            "elvD=1 dealerBust"));

    // The next round is published like the start of a game, first as dealing and then as betting.
    // The bank of 110 is carried over and the round number goes up, while the bet, the hands and
    // both elvarun flags start again from nothing.
    QSignalSpy spy(table.notifier.get(), &GameNotifier::stateChanged);
    table.play(QStringLiteral("next"));
    QCOMPARE(spy.count(), 2);
    const GameState dealing = spy.at(0).at(0).value<GameState>();
    QCOMPARE(phaseName(dealing.phase), QStringLiteral("GamePhase.dealing"));
    QCOMPARE(dealing.roundNumber, 2);
    QCOMPARE(summary(table.state()),
             QStringLiteral("playerBetting bank=110 bet=0 round=2 player=[4] dealer=[9] deck=22 revealed=0 elvP=0 elvD=0 "
                            "none"));
}

// Restarting goes back to setup with the initial bank of 1000, not the 30 this game began with. It
// deals nothing, so there is a single publication and the deck is empty until a game is started.
void TestGameProvider::restartAfterGameOver()
{
    Table table({stackedDeck({10, 10, 8, 9})});
    table.play(QStringLiteral("start:30 bet:25 bet:5 confirm stop"));
    QCOMPARE(phaseName(table.state().phase), QStringLiteral("GamePhase.gameOver"));

    QSignalSpy spy(table.notifier.get(), &GameNotifier::stateChanged);
    table.play(QStringLiteral("restart"));
    QCOMPARE(spy.count(), 1);
    QVERIFY(table.state() == GameState::initial(1000));
    QCOMPARE(summary(table.state()),
             QStringLiteral("setup bank=1000 bet=0 round=1 player=[] dealer=[] deck=0 revealed=0 elvP=0 elvD=0 none"));
}

// Starting is accepted in the middle of a round, here with 5 already staked in round two, and
// drops the bank, the stake and the round number. This is the third deal from a list of two decks;
// the table deals the last one again, so the hands are 3 and 4.
void TestGameProvider::startGameAlwaysBeginsAfresh()
{
    Table table({stackedDeck({10, 7, 8, 5}), stackedDeck({3, 4})});
    table.play(QStringLiteral("start:100 bet:10 confirm draw next bet:5"));
    QCOMPARE(table.state().roundNumber, 2);

    table.play(QStringLiteral("start:300"));
    QCOMPARE(summary(table.state()),
             QStringLiteral("playerBetting bank=300 bet=0 round=1 player=[3] dealer=[4] deck=22 revealed=0 elvP=0 elvD=0 "
                            "none"));
}

void TestGameProvider::emptyDecksAreNeverDrawnFrom()
{
    // A real deck cannot run dry on the player's side, but a short one must not be read past its end.
    Table table({stackedDeck({5, 7, 6}, Fill::none)});
    // The deck has no filler, so the two opening cards and the player's second card use it up. The
    // hand of 5 + 6 would allow elvarun, so both moves must be refused because of the empty deck,
    // without a publication.
    table.play(QStringLiteral("start:100 bet:10 confirm"));
    QVERIFY(table.state().deck.empty());
    QSignalSpy spy(table.notifier.get(), &GameNotifier::stateChanged);
    table.play(QStringLiteral("draw elvarun"));
    QCOMPARE(spy.count(), 0);
}

void TestGameProvider::shortDeckStopsTheProgram_data()
{
    QTest::addColumn<int>("cards");
    QTest::newRow("no card") << 0;
    QTest::newRow("one card") << 1;
}

// A deck source that cannot deal a round is a fault of the program: the controller stops it
// with a message rather than play on with some other deck. A second run of this test program
// deals the short deck and must not survive it.
void TestGameProvider::shortDeckStopsTheProgram()
{
    QFETCH(int, cards);
    static const char* const childVariable = "DOVRINEL_DEAL_SHORT_DECK";
    // This branch runs in the child process, where the variable is set. The deal is expected to
    // end the process; if it returns, the failure below makes the child exit normally, which the
    // parent does not accept as a crash.
    if (qEnvironmentVariableIsSet(childVariable)) {
        Table table({stackedDeck(QList<int>(cards, 7), Fill::none)});
        table.play(QStringLiteral("start:100"));
        QFAIL("a short deck was dealt");
    }

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The child runs just this test and just the current row, picked by its data tag, so the
    // parent knows which deck was dealt. Qt Test's own crash handler is turned off so that it does
    // not step in when the process aborts.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("-nocrashhandler"),
                 QStringLiteral("shortDeckStopsTheProgram:") + QString::fromLatin1(QTest::currentDataTag())});
    QVERIFY(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    // Both checks are needed: the first rejects a child that ended normally, and the second
    // rejects one that crashed for some other reason. The message is found in this output because
    // the child's error channel was merged into its standard output.
    QVERIFY2(child.exitStatus() == QProcess::CrashExit, qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("the deck source dealt %1 card(s)").arg(cards)), qPrintable(output));
}

// Three kinds of win are played in turn: an instant win, a higher hand and a dealer bust. The
// first would bring the bank to 95 past the largest amount; the other two start with the bank
// already there, so each must hold it at the limit.
void TestGameProvider::winsSaturateAtLargestAmount()
{
    // A bank this large can be typed in; the win keeps it at the largest amount, not negative.
    Table table({stackedDeck({10, 7, 11}), stackedDeck({10, 10, 9, 7}), stackedDeck({10, 10, 9, 5, 9})});
    table.play(QStringLiteral("start:%1 bet:100 confirm").arg(largest - 5));
    // Takes the first two words of the summary, the phase and the bank, and leaves the rest of the
    // text out of the comparison.
    QCOMPARE(summary(table.state()).section(QLatin1Char(' '), 0, 1), QStringLiteral("roundResult bank=%1").arg(largest));
    QCOMPARE(outcomeName(table.state().roundOutcome), QStringLiteral("RoundOutcome.instantWin"));

    table.play(QStringLiteral("next bet:100 confirm stop"));
    QCOMPARE(outcomeName(table.state().roundOutcome), QStringLiteral("RoundOutcome.playerWins"));
    QCOMPARE(table.state().bank, largest);

    // The last deck gives the dealer 10 + 5 = 15. The value of 0.0 makes the dealer go on and draw
    // the 9, which busts at 24.
    table.chance.setValue(0.0);
    table.play(QStringLiteral("next bet:100 confirm stop"));
    QCOMPARE(outcomeName(table.state().roundOutcome), QStringLiteral("RoundOutcome.dealerBust"));
    QCOMPARE(table.state().bank, largest);
}

// With one unit of the bank still free, the refused chips would take the stake past the 64-bit
// range if they were simply added to it. A check of the form "stake plus chip is within the bank"
// would overflow before it could refuse them. The last chip of 1 shows that the exact limit can
// still be reached.
void TestGameProvider::hugeChipsDoNotOverflow()
{
    Table table({stackedDeck({10, 7, 9})});
    table.play(QStringLiteral("start:%1 bet:%2").arg(largest).arg(largest - 1));
    QSignalSpy spy(table.notifier.get(), &GameNotifier::stateChanged);

    // The sanitizers stop the run on a signed overflow, so these also prove none happens.
    table.play(QStringLiteral("bet:100 bet:%1").arg(largest));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(table.state().currentBet, largest - 1);

    table.play(QStringLiteral("bet:1"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(table.state().currentBet, largest);
}

// Builds a main function with a QCoreApplication and no GUI. The tests need that object to process
// events and to find the path of the program they start again.
QTEST_GUILESS_MAIN(TestGameProvider)
#include "tst_game_provider.moc"
