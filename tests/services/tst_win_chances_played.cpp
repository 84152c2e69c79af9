#include "services/odds/win_chances.h"

#include "engine/seeded_sources.h"
#include "engine/stacked_deck.h"
#include "engine/table.h"
#include "providers/game_provider.h"
#include "services/game_logic.h"

#include <QTest>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <random>
#include <string>

using namespace dovrinel;
using namespace dovrinel::testing;

namespace {

constexpr std::int64_t largeBank = 1'000'000'000'000;

void instantPause(std::chrono::milliseconds, Continuation next)
{
    next();
}

// A whole deck whose cards the player sees, in the order the player meets them, are where the
// controller deals them: the first card on top, the dealer's hidden card under it, then the
// second card and every later one (an 11 that elvarun sets aside included). Every other card
// is shuffled into the other places.
CardList dealtWith(const QList<int>& seenInOrder, std::mt19937_64& random)
{
    CardList rest = buildDeck();
    CardList seen;
    for (int value : seenInOrder) {
        const auto card =
            std::find_if(rest.begin(), rest.end(), [value](const PlayingCard& c) { return c.value == value; });
        seen.push_back(*card);
        rest.erase(card);
    }
    std::shuffle(rest.begin(), rest.end(), random);
    CardList deck{seen.front(), rest.back()};
    rest.pop_back();
    deck.insert(deck.end(), seen.begin() + 1, seen.end());
    deck.insert(deck.end(), rest.begin(), rest.end());
    return deck;
}

void playMove(GameNotifier& game, PlayerMove move)
{
    switch (move) {
    case PlayerMove::stop:
        game.playerStop();
        return;
    case PlayerMove::draw:
        game.playerDrawCard();
        return;
    case PlayerMove::elvarun:
        game.playerDrawWithElvarun();
        return;
    }
}

std::vector<PlayerMove> movesOf(const QString& script)
{
    std::vector<PlayerMove> moves;
    for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        moves.push_back(step == QLatin1String("elvarun") ? PlayerMove::elvarun : PlayerMove::draw);
    return moves;
}

// The best move for what the player sees, asked once for each view.
class Advisor {
public:
    PlayerMove bestFor(const SeenCards& seen)
    {
        std::vector<int> values;
        for (const PlayingCard& card : seen.hand)
            values.push_back(card.value);
        std::sort(values.begin(), values.end());
        std::string key(values.begin(), values.end());
        key += seen.elvarunUsed ? 'e' : '-';
        key += seen.elevenSetAside ? 's' : '-';
        const auto known = moves_.find(key);
        if (known != moves_.end())
            return known->second;
        const std::optional<TurnChances> chances = turnChances(seen);
        if (!chances)
            qFatal("no advice for a turn the controller dealt");
        return moves_.emplace(key, chances->best).first->second;
    }

private:
    std::map<std::string, PlayerMove> moves_;
};

bool wonByPlayer(const GameState& state)
{
    return state.roundOutcome == RoundOutcome::playerWins || state.roundOutcome == RoundOutcome::dealerBust
           || state.roundOutcome == RoundOutcome::instantWin;
}

}  // namespace

class TestWinChancesPlayed : public QObject {
    Q_OBJECT

private slots:
    // Rounds that show the player the same cards give the same view, and so the same answers,
    // whatever the dealer's hidden card and the order of the deck. The view is taken from the
    // real controller's snapshots.
    void answersDependOnlyOnWhatThePlayerSaw_data()
    {
        QTest::addColumn<QList<int>>("seenInOrder");
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("elevenSetAside");

        QTest::newRow("two cards") << QList<int>{9, 4} << QString() << false;
        QTest::newRow("a third card") << QList<int>{3, 5, 2} << QStringLiteral("draw") << false;
        QTest::newRow("elvarun meets an 11") << QList<int>{4, 7, 11, 3} << QStringLiteral("elvarun") << true;
        QTest::newRow("elvarun meets no 11") << QList<int>{4, 7, 2} << QStringLiteral("elvarun") << false;
    }

    void answersDependOnlyOnWhatThePlayerSaw()
    {
        QFETCH(QList<int>, seenInOrder);
        QFETCH(QString, script);
        QFETCH(bool, elevenSetAside);

        std::mt19937_64 random(19);
        std::optional<TurnChances> first;
        QSet<QString> dealerCards;
        for (int round = 0; round < 24; ++round) {
            GameNotifier game(deckSequence({dealtWith(seenInOrder, random)}), [] { return 0.5; }, instantPause);
            play(game, QStringLiteral("start:100 bet:1 confirm ") + script);
            QCOMPARE(phaseName(game.state().phase), QStringLiteral("GamePhase.playerTurn"));
            dealerCards << valuesOf(game.state().dealerHand) + QLatin1Char('/') + valuesOf(game.state().deck);

            const SeenCards seen = seenCardsOf(game.state());
            QVERIFY(seen.hand == game.state().playerHand);
            QCOMPARE(seen.elvarunUsed, !script.isEmpty() && script != QLatin1String("draw"));
            QCOMPARE(seen.elevenSetAside, elevenSetAside);
            const std::optional<TurnChances> chances = turnChances(seen);
            QVERIFY(chances);
            if (!first)
                first = chances;
            QCOMPARE(chances->stop, first->stop);
            QCOMPARE(chances->draw, first->draw);
            QVERIFY(chances->elvarun == first->elvarun);
            QCOMPARE(int(chances->best), int(first->best));
        }
        QCOMPARE(dealerCards.size(), 24);  // every round hid other cards
    }

    // The dealer's own elvarun during its turn is not the player's: the view does not change.
    void theDealersSetAsideElevenIsNotThePlayers()
    {
        // Player 10 5; dealer 5 6 (11), an 11 set aside, then 9: the dealer stands on 20.
        GameNotifier game(deckSequence({stackedDeck({10, 5, 5, 6, 11, 9})}), [] { return 0.5; }, instantPause);
        play(game, QStringLiteral("start:100 bet:1 confirm stop"));
        QVERIFY(game.state().elvarunUsedByDealer);
        const SeenCards seen = seenCardsOf(game.state());
        QVERIFY(!seen.elvarunUsed);
        QVERIFY(!seen.elevenSetAside);
    }

    // Long runs of the real controller on seeded decks and chances: the move, then the best
    // play as advised, counted over many rounds. Each chance must agree with the share of
    // rounds won within four standard errors, and there are rounds enough to keep that within
    // 1.5 points.
    void matchesPlayedRounds_data()
    {
        QTest::addColumn<QList<int>>("seenInOrder");
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("move");  // a PlayerMove, or -1 while betting

        const int betting = -1;
        const int stop = int(PlayerMove::stop);
        const int draw = int(PlayerMove::draw);
        const int elvarun = int(PlayerMove::elvarun);
        QTest::newRow("betting on a 2") << QList<int>{2} << QString() << betting;
        QTest::newRow("betting on a 5") << QList<int>{5} << QString() << betting;
        QTest::newRow("betting on a 12") << QList<int>{12} << QString() << betting;
        QTest::newRow("10 6 stop") << QList<int>{10, 6} << QString() << stop;
        QTest::newRow("10 6 draw") << QList<int>{10, 6} << QString() << draw;
        QTest::newRow("12 4 draw") << QList<int>{12, 4} << QString() << draw;
        QTest::newRow("5 6 elvarun") << QList<int>{5, 6} << QString() << elvarun;
        QTest::newRow("4 7, 11 set aside, 2: draw") << QList<int>{4, 7, 11, 2} << QStringLiteral("elvarun") << draw;
    }

    void matchesPlayedRounds()
    {
        QFETCH(QList<int>, seenInOrder);
        QFETCH(QString, script);
        QFETCH(int, move);

        std::mt19937_64 random(0x5eed + std::uint64_t(seenInOrder.size()) * 131 + std::uint64_t(move + 1));
        const SeededSources chances(std::uint64_t(seenInOrder.front()) * 1000 + std::uint64_t(move + 1));
        GameNotifier game([&random, &seenInOrder] { return dealtWith(seenInOrder, random); }, chances.chance(),
                          instantPause);
        Advisor advisor;

        // The position itself is dealt the same every round: its chance, and a check that the
        // moves took every card the player was to see.
        game.startGame(largeBank);
        play(game, QStringLiteral("bet:1 confirm ") + script);
        double expected = 0;
        if (move >= 0) {
            QCOMPARE(phaseName(game.state().phase), QStringLiteral("GamePhase.playerTurn"));
            const SeenCards seen = seenCardsOf(game.state());
            QCOMPARE(qsizetype(seen.hand.size()) + (seen.elevenSetAside ? 1 : 0), seenInOrder.size());
            expected = turnChances(seen)->chanceOf(PlayerMove(move));
        } else {
            expected = *chanceAtDeal(game.state().playerHand.front());
        }
        const std::vector<PlayerMove> moves = movesOf(script);
        constexpr double widest = 0.015;
        const int rounds = int(std::ceil(expected * (1 - expected) * (4 / widest) * (4 / widest)));

        int won = 0;
        for (int round = 0; round < rounds; ++round) {
            if (round > 0) {
                game.nextRound();
                game.addToBet(1);
                game.confirmBet();
                for (PlayerMove scripted : moves)
                    playMove(game, scripted);
            }
            if (move >= 0)
                playMove(game, PlayerMove(move));
            while (game.state().phase == GamePhase::playerTurn)
                playMove(game, advisor.bestFor(seenCardsOf(game.state())));
            QVERIFY(game.state().phase == GamePhase::roundResult);
            won += wonByPlayer(game.state());
        }

        const double share = double(won) / rounds;
        const double standardError = std::sqrt(expected * (1 - expected) / rounds);
        qInfo("exact %.4f, played %.4f over %d rounds (four standard errors: %.4f)", expected, share, rounds,
              4 * standardError);
        QVERIFY2(std::abs(share - expected) <= 4 * standardError,
                 qPrintable(QStringLiteral("exact %1, played %2").arg(expected).arg(share)));
    }
};

QTEST_GUILESS_MAIN(TestWinChancesPlayed)
#include "tst_win_chances_played.moc"
