/*
 * Tests the pure functions that keep a player's record: settling a round, starting a game, finding
 * the costliest kind of choice and judging whether a record is consistent. Most cases start from
 * the small hand-made record of gameUnderWay, apply one change, and compare the result with the
 * expected record through differences or ask isConsistent about it. The last two tests go further,
 * through the JSON codec and through a RecordNotifier that follows a scripted table and saves to a
 * file. The test class has no fields, so its tests share no state and may run in any order.
 */
#include "services/record/player_record.h"

#include "engine/table.h"
#include "providers/record/record_codec.h"
#include "providers/record/record_provider.h"
#include "services/game_logic.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <limits>

using namespace dovrinel;
using namespace dovrinel::testing;

// Test data columns are found by metatype, so the types used as columns are declared here. The
// macro has to stand outside any namespace. The third line also covers Edit below, which is an
// alias of the same std::function.
Q_DECLARE_METATYPE(dovrinel::PlayerRecord)
Q_DECLARE_METATYPE(dovrinel::SettledRound)
Q_DECLARE_METATYPE(std::function<void(dovrinel::PlayerRecord&)>)

namespace {

// The lowest value of the type is -largest - 1, one further from zero than largest. The last sums
// in hugeAmountsSaturate depend on that difference.
constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();

using Edit = std::function<void(PlayerRecord&)>;

// A game of 100 under way: one round won (100 -> 110), one lost (110 -> 100).
PlayerRecord gameUnderWay()
{
    // This record must itself be consistent, as the "as played" row requires. The rows below
    // depend on its exact numbers (two rounds, one of them won, best bank 110), so a change here
    // moves the expected values and limits in many of them.
    PlayerRecord record;
    record.gamesStarted = 1;
    record.outcomes.playerWins = 1;
    record.outcomes.dealerWins = 1;
    record.bestBank = 110;
    record.biggestWin = 10;
    record.totalStaked = 20;
    record.net = 0;
    record.longestStreak = 1;
    record.currentStreak = 0;
    record.longestLosingStreak = 1;
    record.currentLosingStreak = 1;
    record.currentGameBanks = {100, 110, 100};
    record.lastGameBanks = {50, 0};
    // The two promises are 0.5 and 0.25, which add up to 0.75. A round promised p adds p * (1 - p)
    // to the variance, so this is 0.25 + 0.1875 = 0.4375.
    record.dealt = {.rounds = 2, .wins = 1, .promised = 0.75, .variance = 0.4375};
    record.stood = {.rounds = 1, .wins = 1, .promised = 0.5, .variance = 0.25};
    // A point is the wins so far less what was promised so far: 1 - 0.5 = 0.5 after the first
    // round, then 1 - 0.75 = 0.25 after the second.
    record.luckLine = {0.5, 0.25};
    // The first round came before the choices were counted; the second, lost, stopped on 12
    // where drawing had a quarter of a round more.
    record.roundsBeforeChoices = 1;
    // The parts have to add up to the wins among the counted rounds: bestPlayPromised - givenUp +
    // luck = 0.5 - 0.25 - 0.25 = 0, since the one counted round was lost.
    ChoicesAndLuck& choices = record.choicesAndLuck;
    choices.rounds = 1;
    choices.bestPlayPromised = 0.5;
    choices.decisions = 1;
    choices.givenUp = 0.25;
    // index() gives an optional, empty for a hand total outside 2 to 20. Dereferencing it without
    // a check is right only because 12 lies within that range.
    choices.byKind[*ChoiceKind{PlayerMove::stop, 12}.index()] = {.made = 1, .givenUp = 0.25};
    choices.luck = -0.25;
    choices.luckVariance = 0.3;
    // The line has to end at luck, and its variances at luckVariance, with as many points in one
    // as in the other.
    choices.luckLine = {-0.25};
    choices.luckLineVariance = {0.3};
    return record;
}

// A round taken apart: promised 0.4 at the deal, a best draw on 12, then a stop on 16 that gave
// up 0.15; won, so luck is 1 - 0.4 + 0.15.
RoundReckoning reckonedWin()
{
    // The first choice equals the best one and gives up nothing; the second gives up 0.45 - 0.3 =
    // 0.15. The rows that damage this reckoning change a part of it and expect the whole of it to
    // be left out.
    return {.chanceAtDeal = 0.4,
            .decisions = {{.chosen = PlayerMove::draw, .best = PlayerMove::draw, .handTotal = 12,
                           .chosenChance = 0.5, .bestChance = 0.5},
                          {.chosen = PlayerMove::stop, .best = PlayerMove::draw, .handTotal = 16,
                           .chosenChance = 0.3, .bestChance = 0.45}},
            .luck = 0.75,
            .luckVariance = 0.5};
}

SettledRound round(RoundOutcome outcome, std::int64_t bet, std::int64_t before, std::int64_t after)
{
    // The chances and the reckoning stay unset. Rows built this way therefore expect dealt, stood
    // and choicesAndLuck to remain as they were.
    return {.outcome = outcome, .bet = bet, .bankBefore = before, .bankAfter = after};
}

// Gives the names of the fields that differ, joined by commas, or an empty string when the records
// match, so that a failing row says which field went wrong. A field that is not compared here can
// change without the tests that use this noticing, so a new field of the record needs a line here
// as well.
QString differences(const PlayerRecord& actual, const PlayerRecord& expected)
{
    QStringList found;
    const auto compare = [&found](const char* name, auto a, auto b) {
        // Written as a negated equality rather than with !=, so the compared types need no more
        // than operator==.
        if (!(a == b))
            found << QString::fromLatin1(name);
    };
    compare("gamesStarted", actual.gamesStarted, expected.gamesStarted);
    compare("gamesLost", actual.gamesLost, expected.gamesLost);
    compare("outcomes", actual.outcomes, expected.outcomes);
    compare("playerElvarun", actual.playerElvarun, expected.playerElvarun);
    compare("dealerElvarun", actual.dealerElvarun, expected.dealerElvarun);
    compare("bestBank", actual.bestBank, expected.bestBank);
    compare("biggestWin", actual.biggestWin, expected.biggestWin);
    compare("totalStaked", actual.totalStaked, expected.totalStaked);
    compare("net", actual.net, expected.net);
    compare("longestStreak", actual.longestStreak, expected.longestStreak);
    compare("currentStreak", actual.currentStreak, expected.currentStreak);
    compare("longestLosingStreak", actual.longestLosingStreak, expected.longestLosingStreak);
    compare("currentLosingStreak", actual.currentLosingStreak, expected.currentLosingStreak);
    compare("currentGameBanks", actual.currentGameBanks, expected.currentGameBanks);
    compare("lastGameBanks", actual.lastGameBanks, expected.lastGameBanks);
    // Sums of fractions such as 0.4 and 0.15 are not exact in binary, so these are compared within
    // 1e-9. A value that is not a number fails the < test and is reported as a difference.
    const auto near = [](const LuckTally& a, const LuckTally& b) {
        return a.rounds == b.rounds && a.wins == b.wins && qAbs(a.promised - b.promised) < 1e-9
            && qAbs(a.variance - b.variance) < 1e-9;
    };
    if (!near(actual.dealt, expected.dealt))
        found << QStringLiteral("dealt");
    if (!near(actual.stood, expected.stood))
        found << QStringLiteral("stood");
    // The sizes are compared first, and the loop runs only while lineNear holds. Lines of
    // different length are thus reported without indexing past the end of the shorter one.
    bool lineNear = actual.luckLine.size() == expected.luckLine.size();
    for (std::size_t i = 0; lineNear && i < actual.luckLine.size(); ++i)
        lineNear = qAbs(actual.luckLine[i] - expected.luckLine[i]) < 1e-9;
    if (!lineNear)
        found << QStringLiteral("luckLine");
    compare("roundsBeforeChoices", actual.roundsBeforeChoices, expected.roundsBeforeChoices);
    const ChoicesAndLuck& a = actual.choicesAndLuck;
    const ChoicesAndLuck& b = expected.choicesAndLuck;
    const auto close = [](double x, double y) { return qAbs(x - y) < 1e-9; };
    const auto linesClose = [&close](const std::vector<double>& x, const std::vector<double>& y) {
        // This form of std::equal takes no end for the second range, so the size check must come
        // first to keep it from reading beyond y.
        return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), close);
    };
    bool kindsClose = true;
    for (std::size_t kind = 0; kind < a.byKind.size(); ++kind)
        kindsClose = kindsClose && a.byKind[kind].made == b.byKind[kind].made
                  && close(a.byKind[kind].givenUp, b.byKind[kind].givenUp);
    // All parts of the choices are reported under one name, so a failure here does not tell which
    // of them differs.
    if (a.rounds != b.rounds || a.wins != b.wins || a.decisions != b.decisions || a.bestDecisions != b.bestDecisions
        || !close(a.bestPlayPromised, b.bestPlayPromised) || !close(a.givenUp, b.givenUp) || !close(a.luck, b.luck)
        || !close(a.luckVariance, b.luckVariance) || !kindsClose || !linesClose(a.luckLine, b.luckLine)
        || !linesClose(a.luckLineVariance, b.luckLineVariance))
        found << QStringLiteral("choicesAndLuck");
    return found.join(QStringLiteral(", "));
}

}  // namespace

// Qt Test calls the private slots as tests. One whose name ends in _data fills the table for the
// slot of the same name, which then runs once for each row.
class PlayerRecordTest : public QObject {
    Q_OBJECT

private slots:
    void settlesARound_data()
    {
        // A row pairs a settled round with the change it should make to gameUnderWay. Only the
        // fields that move are written in the change, so the comparison also proves that the
        // others were left alone.
        QTest::addColumn<SettledRound>("settled");
        QTest::addColumn<Edit>("expectedChange");

        QTest::newRow("a win grows the bank, the streak and the best")
            << round(RoundOutcome::playerWins, 40, 100, 140) << Edit([](PlayerRecord& r) {
                   r.outcomes.playerWins = 2;
                   r.bestBank = 140;
                   r.biggestWin = 40;
                   r.totalStaked = 60;
                   r.net = 40;
                   r.currentStreak = 1;
                   r.currentLosingStreak = 0;
                   r.currentGameBanks.push_back(140);
                   // No chance came with this round, so the old tally stays at one win against
                   // 0.75 promised, and the line still gains a point: 1 - 0.75 = 0.25. The line
                   // grows with the rounds, not with the tallied chances.
                   r.luckLine.push_back(0.25);
               });
        QTest::newRow("a dealer's win ends the streak and costs the bet")
            << round(RoundOutcome::dealerWins, 30, 100, 70) << Edit([](PlayerRecord& r) {
                   r.outcomes.dealerWins = 2;
                   r.longestLosingStreak = r.currentLosingStreak = 2;
                   r.totalStaked = 50;
                   r.net = -30;
                   r.currentGameBanks.push_back(70);
                   r.luckLine.push_back(0.25);
               });
        // The bank grows by 5 to 105, below the biggest win of 10 and the best bank of 110, so
        // neither of those moves.
        QTest::newRow("a dealer's bust is the player's")
            << SettledRound{.outcome = RoundOutcome::dealerBust, .bet = 5, .bankBefore = 100, .bankAfter = 105,
                            .dealerUsedElvarun = true}
            << Edit([](PlayerRecord& r) {
                   r.outcomes.dealerBust = 1;
                   r.dealerElvarun = 1;
                   r.totalStaked = 25;
                   r.net = 5;
                   r.currentStreak = 1;
                   r.currentLosingStreak = 0;
                   r.currentGameBanks.push_back(105);
                   r.luckLine.push_back(0.25);
               });
        QTest::newRow("a win after elvarun and a stop, with both chances")
            << SettledRound{.outcome = RoundOutcome::playerWins, .bet = 10, .bankBefore = 100, .bankAfter = 110,
                            .playerUsedElvarun = true, .chanceAtDeal = 0.25, .chanceWhenStopped = 0.75}
            << Edit([](PlayerRecord& r) {
                   r.outcomes.playerWins = 2;
                   r.playerElvarun = 1;
                   r.totalStaked = 30;
                   r.net = 10;
                   r.currentStreak = 1;
                   r.currentLosingStreak = 0;
                   r.currentGameBanks.push_back(110);
                   // The chance of 0.25 brings the promise to 0.75 + 0.25 = 1.0 and adds 0.25 *
                   // 0.75 = 0.1875 of variance. With two wins the new luck point is 2 - 1.0 = 1.0.
                   r.dealt = {.rounds = 3, .wins = 2, .promised = 1.0, .variance = 0.4375 + 0.1875};
                   // The chance on stopping is tallied apart from the one at the deal: 0.5 + 0.75
                   // = 1.25 promised, and 0.25 + 0.1875 = 0.4375 of variance.
                   r.stood = {.rounds = 2, .wins = 2, .promised = 1.25, .variance = 0.4375};
                   r.luckLine.push_back(1.0);
               });
        QTest::newRow("a bust that empties the bank loses the game")
            << SettledRound{.outcome = RoundOutcome::playerBust, .bet = 100, .bankBefore = 100, .bankAfter = 0,
                            .chanceAtDeal = 0.5}
            << Edit([](PlayerRecord& r) {
                   r.outcomes.playerBust = 1;
                   r.longestLosingStreak = r.currentLosingStreak = 2;
                   // The game counts as lost because the bank after the round is 0. Stood does not
                   // change, since a bust round brings no chance on stopping.
                   r.gamesLost = 1;
                   r.totalStaked = 120;
                   r.net = -100;
                   r.currentGameBanks.push_back(0);
                   // The promise rises to 0.75 + 0.5 = 1.25 while the wins stay at 1, so the next
                   // luck point is 1 - 1.25 = -0.25.
                   r.dealt = {.rounds = 3, .wins = 1, .promised = 1.25, .variance = 0.6875};
                   r.luckLine.push_back(-0.25);
               });
        QTest::newRow("a round taken apart adds its promise, choices and luck")
            << SettledRound{.outcome = RoundOutcome::playerWins, .bet = 10, .bankBefore = 100, .bankAfter = 110,
                            .reckoning = reckonedWin()}
            << Edit([](PlayerRecord& r) {
                   r.outcomes.playerWins = 2;
                   r.totalStaked = 30;
                   r.net = 10;
                   r.currentStreak = 1;
                   r.currentLosingStreak = 0;
                   r.currentGameBanks.push_back(110);
                   r.luckLine.push_back(0.25);  // no chance at the deal for the old tally
                   ChoicesAndLuck& c = r.choicesAndLuck;
                   // The reckoning adds to the sums already there: 0.5 + 0.4 = 0.9 promised, 0.25
                   // + 0.15 = 0.4 given up, -0.25 + 0.75 = 0.5 of luck. The parts still meet the
                   // one win: 0.9 - 0.4 + 0.5 = 1. Only the draw on 12 was the best move, so
                   // bestDecisions goes up by one, not two.
                   c.rounds = 2;
                   c.wins = 1;
                   c.bestPlayPromised = 0.9;
                   c.decisions = 3;
                   c.bestDecisions = 1;
                   c.givenUp = 0.4;
                   c.byKind[*ChoiceKind{PlayerMove::draw, 12}.index()] = {.made = 1, .givenUp = 0};
                   c.byKind[*ChoiceKind{PlayerMove::stop, 16}.index()] = {.made = 1, .givenUp = 0.15};
                   c.luck = 0.5;
                   c.luckVariance = 0.8;
                   c.luckLine = {-0.25, 0.5};
                   c.luckLineVariance = {0.3, 0.8};
               });
        const auto withReckoning = [](RoundReckoning reckoning) {
            return SettledRound{.outcome = RoundOutcome::playerWins, .bet = 10, .bankBefore = 100, .bankAfter = 110,
                                .reckoning = reckoning};
        };
        // What a win of 10 changes when its reckoning is refused: the round itself still counts in
        // full, and choicesAndLuck stays untouched.
        const Edit wonWithoutReckoning = [](PlayerRecord& r) {
            r.outcomes.playerWins = 2;
            r.totalStaked = 30;
            r.net = 10;
            r.currentStreak = 1;
                   r.currentLosingStreak = 0;
            r.currentGameBanks.push_back(110);
            r.luckLine.push_back(0.25);  // no chance at the deal for the old tally
        };
        RoundReckoning notAddingUp = reckonedWin();
        // With this luck the parts give 0.4 - 0.15 + 0.5 = 0.75, which is not the 1 of a won
        // round.
        notAddingUp.luck = 0.5;
        QTest::newRow("a reckoning whose parts miss the result counts nowhere")
            << withReckoning(notAddingUp) << wonWithoutReckoning;
        RoundReckoning gaining = reckonedWin();
        // The second choice now gives up 0.45 - 0.5 = -0.05. Luck is set to 1 - 0.4 - 0.05 = 0.55
        // so that the parts still add up to 1, and the gain is the one thing left to refuse.
        gaining.decisions[1].chosenChance = 0.5;  // more than the best
        gaining.luck = 0.55;
        QTest::newRow("a choice better than the best counts nowhere") << withReckoning(gaining) << wonWithoutReckoning;
        RoundReckoning noSuchTotal = reckonedWin();
        // The totals that have a kind end at 20, so there is no place in byKind to count this
        // decision.
        noSuchTotal.decisions[1].handTotal = 21;
        QTest::newRow("a decision on 21 counts nowhere") << withReckoning(noSuchTotal) << wonWithoutReckoning;
        RoundReckoning negativeVariance = reckonedWin();
        negativeVariance.luckVariance = -0.1;
        QTest::newRow("a negative variance counts nowhere") << withReckoning(negativeVariance) << wonWithoutReckoning;
        // Neither 1.5 nor a value that is not a number is a probability. Both tallies stay as they
        // were, while the bet, the loss and the bank are still recorded.
        QTest::newRow("a chance out of range counts nowhere")
            << SettledRound{.outcome = RoundOutcome::dealerWins, .bet = 10, .bankBefore = 100, .bankAfter = 90,
                            .chanceAtDeal = 1.5, .chanceWhenStopped = std::nan("")}
            << Edit([](PlayerRecord& r) {
                   r.outcomes.dealerWins = 2;
                   r.longestLosingStreak = r.currentLosingStreak = 2;
                   r.totalStaked = 30;
                   r.net = -10;
                   r.currentGameBanks.push_back(90);
                   r.luckLine.push_back(0.25);
               });
    }

    void settlesARound()
    {
        QFETCH(SettledRound, settled);
        QFETCH(Edit, expectedChange);
        PlayerRecord expected = gameUnderWay();
        expectedChange(expected);
        // The function takes a record and returns the new one. It is given a fresh gameUnderWay,
        // apart from the copy that expectedChange has altered.
        const PlayerRecord after = withRoundSettled(gameUnderWay(), settled);
        QVERIFY2(differences(after, expected).isEmpty(), qPrintable(differences(after, expected)));
        // Settling a round on a consistent record must leave a consistent one, even when a chance
        // or a reckoning in the round was refused.
        QVERIFY(dovrinel::isConsistent(after));
    }

    void aNewGameKeepsTheOneBefore()
    {
        PlayerRecord record = withGameStarted(gameUnderWay(), 5000);
        QCOMPARE(record.gamesStarted, 2);
        QCOMPARE(record.lastGameBanks, (std::vector<std::int64_t>{100, 110, 100}));
        QCOMPARE(record.currentGameBanks, std::vector<std::int64_t>{5000});
        QCOMPARE(record.bestBank, 5000);  // a starting bank counts as held

        // A game started before any round keeps the finished game as the last one.
        record = withGameStarted(withGameStarted(gameUnderWay(), 10), 20);
        // The game started at 10 had no round, yet its single starting bank becomes the last game
        // in place of 100, 110, 100.
        QCOMPARE(record.lastGameBanks, std::vector<std::int64_t>{10});
    }

    void aRoundWithNoGameStartsOne()
    {
        // The record began following in the middle of a game: that game counts as started, so a
        // game lost is always a game started.
        const PlayerRecord record = withRoundSettled({}, round(RoundOutcome::dealerWins, 30, 30, 0));
        QCOMPARE(record.gamesStarted, 1);
        QCOMPARE(record.gamesLost, 1);
        // With no game to continue, the history is begun with the bank before the round, so the
        // loss shows as a step from 30 to 0.
        QCOMPARE(record.currentGameBanks, (std::vector<std::int64_t>{30, 0}));
        QVERIFY(dovrinel::isConsistent(record));
    }

    void historiesKeepTheMostRecent()
    {
        PlayerRecord record = withGameStarted({}, 1'000'000);
        // Twenty rounds more than the cap, so that exactly twenty old entries have to go.
        for (int i = 0; i < int(recordHistoryCap) + 20; ++i)
            record = withRoundSettled(record, round(RoundOutcome::dealerWins, 1, 1'000'000 - i, 999'999 - i));
        // Banks have one entry more than the rounds they span, because the starting bank comes
        // first. Hence cap + 1 here and cap for the luck line.
        QCOMPARE(record.currentGameBanks.size(), recordHistoryCap + 1);
        QCOMPARE(record.currentGameBanks.back(), 1'000'000 - (int(recordHistoryCap) + 20));
        // The start and the nineteen banks after it were dropped, so the oldest one kept is the
        // bank after the twentieth loss. The count of rounds comes from the outcomes and is not
        // cut with the histories.
        QCOMPARE(record.currentGameBanks.front(), 1'000'000 - 20);
        QCOMPARE(record.luckLine.size(), recordHistoryCap);
        QCOMPARE(record.rounds(), std::int64_t(recordHistoryCap) + 20);
        QVERIFY(dovrinel::isConsistent(record));

        // Luck alone keeps as many points, each with its variance beside it.
        for (int i = 0; i < int(recordHistoryCap) + 20; ++i) {
            SettledRound lost = round(RoundOutcome::dealerWins, 1, 1'000'000, 999'999);
            // A loss with no decisions still has to add up: 0.5 promised and -0.5 of luck make 0.
            lost.reckoning = RoundReckoning{.chanceAtDeal = 0.5, .luck = -0.5, .luckVariance = 0.25};
            record = withRoundSettled(record, lost);
        }
        const ChoicesAndLuck& choices = record.choicesAndLuck;
        QCOMPARE(choices.rounds, std::int64_t(recordHistoryCap) + 20);
        QCOMPARE(choices.luckLine.size(), recordHistoryCap);
        QCOMPARE(choices.luckLineVariance.size(), recordHistoryCap);
        QCOMPARE(choices.luckLine.back(), -0.5 * (int(recordHistoryCap) + 20));
        // The points are running sums, so dropping the first twenty does not start the line again
        // from zero. The oldest one kept is the sum over 21 rounds, and the variance beside it is
        // likewise 21 * 0.25.
        QCOMPARE(choices.luckLine.front(), -0.5 * 21);
        QCOMPARE(choices.luckLineVariance.front(), 0.25 * 21);
        QCOMPARE(record.bestBank, 1'000'000);  // the dropped start is still the best
        QVERIFY(dovrinel::isConsistent(record));
    }

    // Banks may be as large as the type allows; every sum stops at its end.
    void hugeAmountsSaturate()
    {
        PlayerRecord record = withGameStarted({}, largest - 1);
        record = withRoundSettled(record, round(RoundOutcome::playerWins, largest - 1, largest - 1, largest));
        QCOMPARE(record.bestBank, largest);
        // A win is measured by how much the bank grew, not by the bet: largest - 1 was staked
        // here, but the bank rose by 1.
        QCOMPARE(record.biggestWin, 1);
        QCOMPARE(record.net, 1);
        QCOMPARE(record.totalStaked, largest - 1);
        record = withRoundSettled(record, round(RoundOutcome::dealerWins, largest, largest, 0));
        QCOMPARE(record.net, 1 - largest);
        QCOMPARE(record.totalStaked, largest);  // saturated
        record = withGameStarted(record, 1);
        // This loss brings net from 1 - largest to exactly -largest, still one above the lowest
        // value. The next loss of largest would go far past it and stops there.
        record = withRoundSettled(record, round(RoundOutcome::dealerWins, 1, 1, 0));
        record = withGameStarted(record, largest);
        record = withRoundSettled(record, round(RoundOutcome::dealerWins, largest, largest, 0));
        QCOMPARE(record.net, std::numeric_limits<std::int64_t>::min());  // saturated below
        QCOMPARE(record.totalStaked, largest);
        record = withGameStarted(record, 0);
        record = withRoundSettled(record, round(RoundOutcome::instantWin, largest, 0, largest));
        QCOMPARE(record.biggestWin, largest);
        // Saturating does not stick: the win is added to the lowest value, and -largest - 1 +
        // largest = -1.
        QCOMPARE(record.net, -1);
        QVERIFY(dovrinel::isConsistent(record));

        PlayerRecord counts = gameUnderWay();
        // With the one dealer's win already in the record, the outcomes add up to largest + 1,
        // more than a count of rounds can hold.
        counts.outcomes.playerWins = largest;
        counts.longestStreak = counts.currentStreak = largest - 1;
        QVERIFY(!dovrinel::isConsistent(counts));  // the rounds themselves overflow
    }

    void theCostliestKindOfChoice()
    {
        ChoicesAndLuck choices;
        QVERIFY(!costliestChoiceKind(choices));
        choices.byKind[*ChoiceKind{PlayerMove::stop, 12}.index()] = {.made = 40, .givenUp = 0};
        QVERIFY(!costliestChoiceKind(choices));  // made often, but never a loss
        // The kind is chosen by the total given up. Drawing on 17 costs more each time (0.9 / 3 =
        // 0.3 against 1.2 / 9, about 0.13), and stopping on 12 was done more often, but stopping
        // on 5 has the largest sum.
        choices.byKind[*ChoiceKind{PlayerMove::draw, 17}.index()] = {.made = 3, .givenUp = 0.9};
        choices.byKind[*ChoiceKind{PlayerMove::stop, 5}.index()] = {.made = 9, .givenUp = 1.2};
        choices.byKind[*ChoiceKind{PlayerMove::elvarun, 11}.index()] = {.made = 1, .givenUp = 0.1};
        const std::optional<CostliestChoice> costliest = costliestChoiceKind(choices);
        QVERIFY(costliest);
        QCOMPARE(int(costliest->kind.move), int(PlayerMove::stop));
        QCOMPARE(costliest->kind.handTotal, 5);
        QCOMPARE(costliest->tally.made, std::int64_t(9));

        // Every kind has a place of its own, and only totals of 2 to 20 have one.
        for (std::size_t index = 0; index < ChoiceKind::count; ++index)
            QCOMPARE(*ChoiceKind::at(index).index(), index);
        QVERIFY(!(ChoiceKind{PlayerMove::draw, 1}.index()));
        QVERIFY(!(ChoiceKind{PlayerMove::draw, 21}.index()));
    }

    void consistency_data()
    {
        // A row damages one side of gameUnderWay and says whether the record may still pass. Where
        // the damage would upset other sums as well, many of the rows mend those, so that the rule
        // in the row's name is what fails.
        QTest::addColumn<Edit>("damage");
        QTest::addColumn<bool>("consistent");

        QTest::newRow("as played") << Edit([](PlayerRecord&) {}) << true;
        QTest::newRow("empty") << Edit([](PlayerRecord& r) { r = {}; }) << true;
        QTest::newRow("a negative count") << Edit([](PlayerRecord& r) { r.outcomes.dealerWins = -1; }) << false;
        QTest::newRow("negative games") << Edit([](PlayerRecord& r) { r.gamesStarted = -1; }) << false;
        QTest::newRow("a negative stake") << Edit([](PlayerRecord& r) { r.totalStaked = -5; }) << false;
        QTest::newRow("more games lost than started") << Edit([](PlayerRecord& r) { r.gamesLost = 2; }) << false;
        QTest::newRow("a streak longer than the wins") << Edit([](PlayerRecord& r) {
            r.longestStreak = 2;
        }) << false;
        QTest::newRow("the current streak beyond the longest") << Edit([](PlayerRecord& r) {
            r.currentStreak = 1;
            r.longestStreak = 0;
        }) << false;
        QTest::newRow("a losing streak longer than the losses") << Edit([](PlayerRecord& r) {
            r.longestLosingStreak = r.currentLosingStreak = 2;
        }) << false;
        QTest::newRow("the current losing streak beyond the longest") << Edit([](PlayerRecord& r) {
            r.longestLosingStreak = 0;
        }) << false;
        // The longest streak is already 1, so a current streak of 1 would fit by itself. It
        // clashes with the current losing streak of 1, since a round ends one of them when it
        // extends the other.
        QTest::newRow("a winning and a losing streak at once") << Edit([](PlayerRecord& r) {
            r.currentStreak = 1;
        }) << false;
        QTest::newRow("more elvarun draws than rounds") << Edit([](PlayerRecord& r) { r.playerElvarun = 3; })
                                                        << false;
        QTest::newRow("the dealer's elvarun beyond the rounds") << Edit([](PlayerRecord& r) {
            r.dealerElvarun = 3;
        }) << false;
        QTest::newRow("a bank above the best") << Edit([](PlayerRecord& r) { r.lastGameBanks.push_back(111); })
                                               << false;
        QTest::newRow("a negative bank") << Edit([](PlayerRecord& r) { r.currentGameBanks.push_back(-1); }) << false;
        QTest::newRow("a win above the best bank") << Edit([](PlayerRecord& r) { r.biggestWin = 111; }) << false;
        QTest::newRow("a tally beyond the rounds") << Edit([](PlayerRecord& r) { r.dealt.rounds = 3; }) << false;
        QTest::newRow("more wins than tallied rounds") << Edit([](PlayerRecord& r) { r.stood.wins = 2; }) << false;
        QTest::newRow("promised more than the rounds") << Edit([](PlayerRecord& r) { r.dealt.promised = 2.5; })
                                                       << false;
        QTest::newRow("a negative promise") << Edit([](PlayerRecord& r) { r.dealt.promised = -0.5; }) << false;
        // p * (1 - p) is at most 0.25, reached at p = 0.5. Two tallied rounds can therefore have a
        // variance of 0.5 at most, and 0.6 is too much.
        QTest::newRow("variance above a quarter a round") << Edit([](PlayerRecord& r) {
            r.dealt.variance = 0.6;
        }) << false;
        QTest::newRow("variance not a number") << Edit([](PlayerRecord& r) { r.stood.variance = std::nan(""); })
                                               << false;
        QTest::newRow("an endless promise") << Edit([](PlayerRecord& r) {
            r.stood.promised = std::numeric_limits<double>::infinity();
        }) << false;
        QTest::newRow("stood on more rounds than could be stood on") << Edit([](PlayerRecord& r) {
            // Both rounds become player busts, and a bust round was never stopped on, so even one
            // round in stood is too many. The streak and dealt are cleared because they speak of a
            // win that is no longer there.
            r.outcomes = {.playerBust = 2};
            r.longestStreak = 0;
            r.dealt = {};
            r.stood = {.rounds = 1};
        }) << false;
        QTest::newRow("a luck point beyond the rounds") << Edit([](PlayerRecord& r) { r.luckLine.push_back(3); })
                                                        << false;
        QTest::newRow("a luck point not a number") << Edit([](PlayerRecord& r) { r.luckLine.push_back(std::nan("")); })
                                                   << false;
        QTest::newRow("a history beyond its cap") << Edit([](PlayerRecord& r) {
            // A bank history may hold cap + 1 entries, the starting bank included, so cap + 2 is
            // the first size refused.
            r.currentGameBanks.assign(recordHistoryCap + 2, 1);
        }) << false;
        QTest::newRow("a luck line beyond its cap") << Edit([](PlayerRecord& r) {
            r.outcomes.dealerWins = 1000;
            r.luckLine.assign(recordHistoryCap + 1, 0);
        }) << false;

        QTest::newRow("choices counted from before the first round") << Edit([](PlayerRecord& r) {
            r.roundsBeforeChoices = -1;
        }) << false;
        QTest::newRow("more rounds before the choices than rounds") << Edit([](PlayerRecord& r) {
            r.roundsBeforeChoices = 3;
            // The choices are emptied so that they do not overlap the earlier rounds; what remains
            // wrong is 3 rounds before the choices out of 2 played.
            r.choicesAndLuck = {};
        }) << false;
        QTest::newRow("choices counted over rounds from before them") << Edit([](PlayerRecord& r) {
            // Two rounds before the choices and one counted among them make three, but only two
            // were played.
            r.roundsBeforeChoices = 2;
        }) << false;
        QTest::newRow("parts that miss the wins") << Edit([](PlayerRecord& r) {
            r.choicesAndLuck.luck = 0;
            // The line is moved along with luck so that it still ends there. The parts then give
            // 0.5 - 0.25 + 0 = 0.25, though none of the counted rounds was won.
            r.choicesAndLuck.luckLine = {0};
        }) << false;
        QTest::newRow("more best decisions than decisions") << Edit([](PlayerRecord& r) {
            r.choicesAndLuck.bestDecisions = 2;
        }) << false;
        QTest::newRow("kinds that miss a decision") << Edit([](PlayerRecord& r) {
            r.choicesAndLuck.byKind[*ChoiceKind{PlayerMove::stop, 12}.index()].made = 0;
        }) << false;
        QTest::newRow("kinds that give up other than all") << Edit([](PlayerRecord& r) {
            r.choicesAndLuck.byKind[*ChoiceKind{PlayerMove::stop, 12}.index()].givenUp = 0.2;
        }) << false;
        QTest::newRow("a choice that gained") << Edit([](PlayerRecord& r) {
            ChoicesAndLuck& c = r.choicesAndLuck;
            c.givenUp = -0.25;
            c.byKind[*ChoiceKind{PlayerMove::stop, 12}.index()].givenUp = -0.25;
            // Luck becomes -0.75 so that the parts still give 0.5 + 0.25 - 0.75 = 0, and the kinds
            // agree with the total. Only the sign of what was given up is wrong.
            c.luck = c.luckLine[0] = -0.75;
        }) << false;
        QTest::newRow("more decisions than a round holds") << Edit([](PlayerRecord& r) {
            r.choicesAndLuck.decisions = 8;
            r.choicesAndLuck.byKind[*ChoiceKind{PlayerMove::stop, 12}.index()].made = 8;
        }) << false;
        // With the row above this marks the limit from both sides: one counted round may hold
        // seven decisions but not eight.
        QTest::newRow("seven decisions in a round") << Edit([](PlayerRecord& r) {
            r.choicesAndLuck.decisions = 7;
            r.choicesAndLuck.byKind[*ChoiceKind{PlayerMove::stop, 12}.index()].made = 7;
        }) << true;
        QTest::newRow("a negative luck variance") << Edit([](PlayerRecord& r) {
            r.choicesAndLuck.luckVariance = r.choicesAndLuck.luckLineVariance[0] = -0.1;
        }) << false;
        QTest::newRow("a band without its line") << Edit([](PlayerRecord& r) {
            r.choicesAndLuck.luckLineVariance.clear();
        }) << false;
        QTest::newRow("a line that ends away from the luck") << Edit([](PlayerRecord& r) {
            r.choicesAndLuck.luckLine = {0.25};
        }) << false;
        // Three rounds counted: the band of luck only ever widens.
        const auto threeRounds = [](std::vector<double> band) {
            // The bands given end at 0.3, the luckVariance already in the record, and luck is 0 -
            // 1.5 + 0.25 = -1.25, where the line ends. The two rows thus differ only in whether
            // the variance falls on the way.
            return Edit([band](PlayerRecord& r) {
                r.outcomes.dealerWins = 2;
                r.roundsBeforeChoices = 0;
                ChoicesAndLuck& c = r.choicesAndLuck;
                c.rounds = 3;
                c.bestPlayPromised = 1.5;
                c.luck = -1.25;
                c.luckLine = {-0.25, -0.75, -1.25};
                c.luckLineVariance = band;
            });
        };
        QTest::newRow("a band that narrows") << threeRounds({0.2, 0.1, 0.3}) << false;
        QTest::newRow("a band that widens") << threeRounds({0.1, 0.2, 0.3}) << true;
        QTest::newRow("more wins among the choices than won") << Edit([](PlayerRecord& r) {
            ChoicesAndLuck& c = r.choicesAndLuck;
            // No round is won any more, so the streak and the tallies that hold wins are cleared.
            // The parts still add up to the claimed win, 0.5 - 0.25 + 0.75 = 1, which leaves that
            // win itself as the contradiction.
            r.outcomes = {.dealerWins = 2};
            r.longestStreak = 0;
            r.dealt = {};
            r.stood = {};
            c.wins = 1;
            c.luck = 0.75;
            c.luckLine = {0.75};
        }) << false;
    }

    void consistency()
    {
        QFETCH(Edit, damage);
        QFETCH(bool, consistent);
        PlayerRecord record = gameUnderWay();
        damage(record);
        QCOMPARE(dovrinel::isConsistent(record), consistent);
    }

    // The losing streaks came after the file's format 2: a file without them is read with
    // them at 0, and one with them unreadable is not read.
    void losingStreaksInTheFile()
    {
        PlayerRecord record = withGameStarted({}, 100);
        for (int i = 0; i < 3; ++i)
            record = withRoundSettled(record, round(RoundOutcome::dealerWins, 10, 100 - 10 * i, 90 - 10 * i));
        QCOMPARE(record.longestLosingStreak, 3);
        const DecodedRecord same = decodeRecord(encodeRecord(record));
        QCOMPARE(same.kind, DecodedRecord::Kind::ok);
        QCOMPARE(same.record, record);

        QJsonObject root = QJsonDocument::fromJson(encodeRecord(record)).object();
        root.remove(QStringLiteral("longestLosingStreak"));
        root.remove(QStringLiteral("currentLosingStreak"));
        const DecodedRecord older = decodeRecord(QJsonDocument(root).toJson());
        QCOMPARE(older.kind, DecodedRecord::Kind::ok);
        // The missing streaks are read as 0 and not worked out from the other fields, although the
        // three losses are still there in the outcomes.
        QCOMPARE(older.record.longestLosingStreak, 0);
        QCOMPARE(older.record.currentLosingStreak, 0);
        QCOMPARE(older.record.rounds(), 3);

        // A missing key and a key of the wrong type are told apart: the first gets a default, the
        // second makes the whole file unreadable.
        root.insert(QStringLiteral("longestLosingStreak"), QStringLiteral("three"));
        QCOMPARE(decodeRecord(QJsonDocument(root).toJson()).kind, DecodedRecord::Kind::unreadable);
    }

    // A short game played through the table, its tallies worked out by hand. The chances are
    // fixed by rule: at the deal, the first card's value / 20; on stopping, the hand's total / 25.
    //   round 1: 10 8 stands on 18; dealer 7 9 = 16 stands: player wins   deal 0.50  stop 0.72
    //   round 2: 5 6, elvarun 3 = 14 stands; dealer 10 7 = 17: dealer wins deal 0.25  stop 0.56
    //   round 3: 9 12: an instant win                                      deal 0.45
    //   round 4: 8 7, draws 10 = 25: player bust                           deal 0.40
    //   round 5: 6 10 stands on 16; dealer 9 4 10 = 23: dealer bust        deal 0.30  stop 0.64
    // All rounds:  wins 3, promised 0.5 + 0.25 + 0.45 + 0.4 + 0.3 = 1.9,
    //              variance .25 + .1875 + .2475 + .24 + .21 = 1.135
    // Stood on:    rounds 3, wins 2, promised 0.72 + 0.56 + 0.64 = 1.92,
    //              variance .2016 + .2464 + .2304 = 0.6784
    // Luck line:   1 - .5 = .5, 1 - .75 = .25, 2 - 1.2 = .8, 2 - 1.6 = .4, 3 - 1.9 = 1.1
    void fairnessOfAScriptedGame()
    {
        // One deck for each round, in the order the cards are dealt: player, dealer, player, then
        // the player's further cards and last the dealer's. In the second deck 5 and 6 go to the
        // player, 10 to the dealer, 3 is the elvarun card and 7 the dealer's last.
        Table table({stackedDeck({10, 7, 8, 9}), stackedDeck({5, 10, 6, 3, 7}), stackedDeck({9, 4, 12}),
                     stackedDeck({8, 3, 7, 10}), stackedDeck({6, 9, 10, 4, 10})});
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("statistics.json"));
        // The rules are made simple enough to work out by hand and have nothing to do with real
        // odds. The reckoning gives nothing, so choicesAndLuck is expected to stay empty.
        RecordChances chances{.atDeal = [](PlayingCard card) -> std::optional<double> { return card.value / 20.0; },
                              .whenStopped = [](const SeenCards& seen) -> std::optional<double> {
                                  return calculateBestSum(seen.hand) / 25.0;
                              },
                              .reckon = [](const RoundPlay&) { return std::optional<RoundReckoning>(); }};
        // Declared after the table and the folder, so it is destroyed before the game it follows
        // and the directory it writes to.
        RecordNotifier notifier(table.game(), path, chances);
        QSignalSpy saved(&notifier, &RecordNotifier::saved);
        // Loading comes before the first round, so that the record is in place when the rounds
        // arrive. The folder is new and holds no file yet.
        notifier.load();
        table.play(QStringLiteral("start:100 bet:10 confirm stop next bet:10 confirm elvarun stop next "
                                  "bet:10 confirm next bet:10 confirm draw next bet:10 confirm stop"));
        QVERIFY(table.state().roundOutcome == RoundOutcome::dealerBust);
        // Saving may finish after play returns, so this runs the event loop until the latest saved
        // signal carries 5, the number of rounds played. Reading the file any earlier could find
        // fewer rounds in it.
        QTRY_VERIFY(!saved.isEmpty() && saved.last().at(0).toLongLong() == 5);

        PlayerRecord expected;
        expected.gamesStarted = 1;
        expected.outcomes = {.playerWins = 1, .dealerWins = 1, .playerBust = 1, .dealerBust = 1, .instantWin = 1};
        expected.playerElvarun = 1;
        expected.bestBank = 110;
        expected.biggestWin = 10;
        expected.totalStaked = 50;
        expected.net = 10;
        expected.longestStreak = 1;
        expected.currentStreak = 1;
        expected.longestLosingStreak = 1;
        // Wins and losses alternate, so the bank moves between 100 and 110, and neither the
        // winning nor the losing streak gets past 1.
        expected.currentGameBanks = {100, 110, 100, 110, 100, 110};
        expected.dealt = {.rounds = 5, .wins = 3, .promised = 1.9, .variance = 1.135};
        // The instant win and the bust never reached a stop, so three of the five rounds are
        // tallied here.
        expected.stood = {.rounds = 3, .wins = 2, .promised = 1.92, .variance = 0.6784};
        expected.luckLine = {0.5, 0.25, 0.8, 0.4, 1.1};
        QVERIFY2(differences(notifier.record(), expected).isEmpty(),
                 qPrintable(differences(notifier.record(), expected)));
        QCOMPARE(notifier.keeping(), RecordKeeping::saved);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file is decoded and compared as well, since the record in memory could be right
        // while the stored one had lost a field.
        const DecodedRecord stored = decodeRecord(file.readAll());
        QCOMPARE(stored.kind, DecodedRecord::Kind::ok);
        QVERIFY2(differences(stored.record, expected).isEmpty(), qPrintable(differences(stored.record, expected)));
    }
};

// Provides a main with a QCoreApplication, which is enough for the event loop that the wait for
// the save needs. The moc file is included after it because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(PlayerRecordTest)
#include "tst_player_record.moc"
