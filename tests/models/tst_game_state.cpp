/*
 * Checks the game's state snapshot: how it starts, how altered copies are made from it, when two
 * snapshots are equal, and how the phase and outcome enums turn into text. Most state tests begin
 * with busyState(), change a few fields through copyWith() and compare the result with the source
 * by ==. The copy tests lean on that ==, so the test that alters one field at a time also guards
 * what they prove. The text tests are table-driven: a _data slot supplies the rows, and its
 * namesake runs once for each.
 */
#include "models/game_state.h"

#include <QTest>

using namespace dovrinel;

// Lets QTest::addColumn and QFETCH carry the enums as values. The macro belongs at global scope,
// hence the qualified names.
Q_DECLARE_METATYPE(dovrinel::GamePhase)
Q_DECLARE_METATYPE(dovrinel::RoundOutcome)

namespace {

// A snapshot with every field away from its initial value.
GameState busyState()
{
    // Designated initialisers must follow the order in which GameState declares its fields. A
    // field added there but not here silently keeps its default, and the copy tests would then no
    // longer notice it being lost.
    return GameState{.bank = 480,
                     .currentBet = 25,
                     .roundNumber = 3,
                     .phase = GamePhase::roundResult,
                     .deck = {{4, 4}, {16, 4}},
                     .playerHand = {{10, 10}, {9, 9}},
                     .dealerHand = {{7, 7}, {19, 7}, {5, 5}},
                     .dealerCardRevealed = true,
                     .elvarunUsedByPlayer = true,
                     .elvarunUsedByDealer = true,
                     .roundOutcome = RoundOutcome::playerWins};
}

}  // namespace

// Qt Test calls the private slots in the order declared, except those ending in _data, which it
// calls just before the test they feed.
class TestGameState : public QObject {
    Q_OBJECT

private slots:
    void initialHoldsOnlyTheBank();
    void copyWithoutChangesIsEqual();
    void copyWithReplacesOnlyWhatIsGiven();
    void outcomeSurvivesUnlessCleared();
    void equalityComparesEveryField();
    void phaseText_data();
    void phaseText();
    void outcomeText_data();
    void outcomeText();
};

void TestGameState::initialHoldsOnlyTheBank()
{
    const GameState state = GameState::initial(250);
    QCOMPARE(state.bank, 250);
    QCOMPARE(state.currentBet, 0);
    QCOMPARE(state.roundNumber, 1);
    QVERIFY(state.phase == GamePhase::setup);
    QVERIFY(state.deck.empty());
    QVERIFY(state.playerHand.empty());
    QVERIFY(state.dealerHand.empty());
    QVERIFY(!state.dealerCardRevealed);
    QVERIFY(!state.elvarunUsedByPlayer);
    QVERIFY(!state.elvarunUsedByDealer);
    // The outcome is optional: a new game holds none at all, rather than some neutral value.
    QVERIFY(!state.roundOutcome.has_value());
}

void TestGameState::copyWithoutChangesIsEqual()
{
    const GameState state = busyState();
    const GameState copy = state.copyWith();
    QVERIFY(copy == state);
    // Ids alone decide card equality, so check the values of the hands came along too.
    QCOMPARE(copy.dealerHand.size(), std::size_t(3));
    // Index 2 is within bounds, because a failed size check above has already returned from the
    // test.
    QCOMPARE(copy.dealerHand[2].value, 5);
}

void TestGameState::copyWithReplacesOnlyWhatIsGiven()
{
    const GameState state = busyState();

    const GameState betOnly = state.copyWith({.currentBet = 40});
    QCOMPARE(betOnly.currentBet, 40);
    // Putting the bet back from 40 to 25 must give the source again, so a single == shows that no
    // other field moved.
    QVERIFY(betOnly.copyWith({.currentBet = 25}) == state);

    // Replaces all eleven fields. The false flags and empty lists matter most: a copyWith() that
    // took them for "not given" would keep the busy values true and non-empty.
    const GameState everything = state.copyWith({.bank = 9,
                                                 .currentBet = 8,
                                                 .roundNumber = 7,
                                                 .phase = GamePhase::playerTurn,
                                                 .deck = CardList{},
                                                 .playerHand = CardList{{1, 1}},
                                                 .dealerHand = CardList{},
                                                 .dealerCardRevealed = false,
                                                 .elvarunUsedByPlayer = false,
                                                 .elvarunUsedByDealer = false,
                                                 .roundOutcome = RoundOutcome::dealerBust});
    QCOMPARE(everything.bank, 9);
    QCOMPARE(everything.currentBet, 8);
    QCOMPARE(everything.roundNumber, 7);
    QVERIFY(everything.phase == GamePhase::playerTurn);
    QVERIFY(everything.deck.empty());
    // The parentheses around CardList keep the comma in its braces from splitting the macro's
    // argument.
    QVERIFY(everything.playerHand == (CardList{{1, 1}}));
    QVERIFY(everything.dealerHand.empty());
    QVERIFY(!everything.dealerCardRevealed);
    QVERIFY(!everything.elvarunUsedByPlayer);
    QVERIFY(!everything.elvarunUsedByDealer);
    // An empty optional never equals a value, so this also shows that an outcome is present.
    QVERIFY(everything.roundOutcome == RoundOutcome::dealerBust);

    // The source snapshot is untouched.
    QVERIFY(state == busyState());
}

void TestGameState::outcomeSurvivesUnlessCleared()
{
    const GameState state = busyState();

    QVERIFY(state.copyWith({.phase = GamePhase::gameOver}).roundOutcome == RoundOutcome::playerWins);
    // Leaving the outcome out of the changes means "keep it", so emptying it takes the separate
    // second argument.
    QVERIFY(!state.copyWith({}, true).roundOutcome.has_value());
    // Clearing wins over a replacement given at the same time.
    QVERIFY(!state.copyWith({.roundOutcome = RoundOutcome::instantWin}, true).roundOutcome.has_value());
    QVERIFY(GameState::initial(5).copyWith({.roundOutcome = RoundOutcome::dealerWins}).roundOutcome
            == RoundOutcome::dealerWins);
}

void TestGameState::equalityComparesEveryField()
{
    const GameState state = busyState();
    // Each entry differs from the source in one field; the outcome has two, one replaced and one
    // cleared, which makes twelve. A new field needs its own entry, as nothing else here would
    // reveal that == ignores it. The replaced player hand swaps card {9, 9} for {21, 9}, so only
    // the id tells them apart.
    const std::vector<GameState> changed{
        state.copyWith({.bank = 481}),
        state.copyWith({.currentBet = 24}),
        state.copyWith({.roundNumber = 4}),
        state.copyWith({.phase = GamePhase::gameOver}),
        state.copyWith({.deck = CardList{{4, 4}}}),
        state.copyWith({.playerHand = CardList{{10, 10}, {21, 9}}}),
        state.copyWith({.dealerHand = CardList{{7, 7}, {19, 7}}}),
        state.copyWith({.dealerCardRevealed = false}),
        state.copyWith({.elvarunUsedByPlayer = false}),
        state.copyWith({.elvarunUsedByDealer = false}),
        state.copyWith({.roundOutcome = RoundOutcome::dealerWins}),
        state.copyWith({}, true),
    };
    for (std::size_t i = 0; i < changed.size(); ++i) {
        // QFAIL returns at the first miss, and its number is the entry's position from 0: "change
        // 4" is the deck.
        if (changed[i] == state)
            QFAIL(qPrintable(QStringLiteral("change %1 went unnoticed").arg(i)));
    }
}

// The column names and types must match the QFETCH calls in phaseText(). A phase without a row
// here goes untested.
void TestGameState::phaseText_data()
{
    QTest::addColumn<GamePhase>("phase");
    QTest::addColumn<QString>("text");
    QTest::newRow("setup") << GamePhase::setup << "GamePhase.setup";
    QTest::newRow("dealing") << GamePhase::dealing << "GamePhase.dealing";
    QTest::newRow("playerBetting") << GamePhase::playerBetting << "GamePhase.playerBetting";
    QTest::newRow("playerTurn") << GamePhase::playerTurn << "GamePhase.playerTurn";
    QTest::newRow("dealerTurn") << GamePhase::dealerTurn << "GamePhase.dealerTurn";
    QTest::newRow("roundResult") << GamePhase::roundResult << "GamePhase.roundResult";
    QTest::newRow("gameOver") << GamePhase::gameOver << "GamePhase.gameOver";
}

void TestGameState::phaseText()
{
    QFETCH(GamePhase, phase);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(toString(phase)), text);
}

void TestGameState::outcomeText_data()
{
    QTest::addColumn<RoundOutcome>("outcome");
    QTest::addColumn<QString>("text");
    QTest::newRow("playerWins") << RoundOutcome::playerWins << "RoundOutcome.playerWins";
    QTest::newRow("dealerWins") << RoundOutcome::dealerWins << "RoundOutcome.dealerWins";
    QTest::newRow("playerBust") << RoundOutcome::playerBust << "RoundOutcome.playerBust";
    QTest::newRow("dealerBust") << RoundOutcome::dealerBust << "RoundOutcome.dealerBust";
    QTest::newRow("instantWin") << RoundOutcome::instantWin << "RoundOutcome.instantWin";
}

void TestGameState::outcomeText()
{
    QFETCH(RoundOutcome, outcome);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(toString(outcome)), text);
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestGameState)
#include "tst_game_state.moc"
