#include "engine/table.h"
#include "providers/record/record_codec.h"
#include "providers/record/record_provider.h"
#include "services/game_logic.h"
#include "services/odds/win_chances.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>

using namespace dovrinel;
using namespace dovrinel::testing;

namespace {

CardList handOf(const QList<int>& values)
{
    CardList hand;
    for (int value : values)
        hand.push_back({value, value});
    return hand;
}

// One decision as the table should have shown it to the record.
struct Expected {
    QList<int> hand;
    PlayerMove move = PlayerMove::stop;
    bool elvarunUsed = false;
    bool elevenSetAside = false;
};

// One round of the scripted game: its first card, its decisions and whether it was won.
struct ExpectedRound {
    int first = 0;
    QList<Expected> decisions;
    bool won = false;
};

bool near(double a, double b)
{
    return std::abs(a - b) < 1e-9;
}

bool waitForRounds(QSignalSpy& saved, std::int64_t rounds)
{
    return QTest::qWaitFor([&] { return !saved.isEmpty() && saved.last().at(0).toLongLong() == rounds; }, 60000);
}

}  // namespace

class TestRecordReckoning : public QObject {
    Q_OBJECT

private slots:
    // Rounds settled through the real record with the real engine: the tallies are the sums of
    // the engine's own chances, and every round's result is its promise less its choices' cost
    // plus its luck.
    void theRecordTakesRoundsApart()
    {
        Table table({stackedDeck({10, 7, 8, 9}), stackedDeck({5, 10, 6, 11, 3, 7}), stackedDeck({9, 4, 12}),
                     stackedDeck({8, 3, 7, 10}), stackedDeck({12, 4, 5, 4}), stackedDeck({3, 10, 2, 9})});
        const QList<ExpectedRound> rounds{
            // 10 8 stops on 18; the dealer's 7 9 stands on 16.
            {10, {{{10, 8}, PlayerMove::stop}}, true},
            // 5 6 draws with elvarun: an 11 is set aside, a 3 comes; 14 stops against 10 7.
            {5, {{{5, 6}, PlayerMove::elvarun}, {{5, 6, 3}, PlayerMove::stop, true, true}}, false},
            // 9 12 wins at once.
            {9, {}, true},
            // 8 7 draws a 10.
            {8, {{{8, 7}, PlayerMove::draw}}, false},
            // 12 5 draws a 4: 21 with the 12 as 12.
            {12, {{{12, 5}, PlayerMove::draw}}, true},
            // 3 2 stops at once against 10 9.
            {3, {{{3, 2}, PlayerMove::stop}}, false},
        };

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("statistics.json"));
        RecordNotifier notifier(table.game(), path);
        QSignalSpy saved(&notifier, &RecordNotifier::saved);
        notifier.load();
        table.play(QStringLiteral("start:100 bet:10 confirm stop next bet:10 confirm elvarun stop next "
                                  "bet:10 confirm next bet:10 confirm draw next bet:10 confirm draw next "
                                  "bet:10 confirm stop"));
        QVERIFY(waitForRounds(saved, 6));

        int wins = 0;
        int decisions = 0;
        int best = 0;
        double promised = 0;
        double givenUp = 0;
        std::array<ChoiceTally, ChoiceKind::count> byKind{};
        std::vector<double> roundLuck;
        for (const ExpectedRound& round : rounds) {
            const double atDeal = *chanceAtDeal({round.first, round.first});
            double cost = 0;
            for (const Expected& decision : round.decisions) {
                const TurnChances chances = *turnChances(
                    {.hand = handOf(decision.hand), .elvarunUsed = decision.elvarunUsed,
                     .elevenSetAside = decision.elevenSetAside});
                const double highest = std::max({chances.stop, chances.draw, chances.elvarun.value_or(0.0)});
                const double decisionCost = highest - chances.chanceOf(decision.move);
                cost += decisionCost;
                ++decisions;
                best += decisionCost <= 1e-12 ? 1 : 0;
                ChoiceTally& kind =
                    byKind[*ChoiceKind{decision.move, calculateBestSum(handOf(decision.hand))}.index()];
                ++kind.made;
                kind.givenUp += decisionCost;
            }
            wins += round.won ? 1 : 0;
            promised += atDeal;
            givenUp += cost;
            roundLuck.push_back((round.won ? 1 : 0) - atDeal + cost);
        }

        const ChoicesAndLuck& choices = notifier.record().choicesAndLuck;
        QCOMPARE(notifier.record().roundsBeforeChoices, std::int64_t(0));
        QCOMPARE(choices.rounds, std::int64_t(6));
        QCOMPARE(choices.wins, std::int64_t(wins));
        QCOMPARE(choices.decisions, std::int64_t(decisions));
        QCOMPARE(choices.decisions, std::int64_t(6));
        QCOMPARE(choices.bestDecisions, std::int64_t(best));
        QVERIFY(best < decisions);  // stopping on 5 was not the best move
        QVERIFY(near(choices.bestPlayPromised, promised));
        QVERIFY(near(choices.givenUp, givenUp));
        for (std::size_t index = 0; index < byKind.size(); ++index) {
            QCOMPARE(choices.byKind[index].made, byKind[index].made);
            QVERIFY(near(choices.byKind[index].givenUp, byKind[index].givenUp));
        }
        const ChoiceKind elvarunOnEleven{PlayerMove::elvarun, 11};
        const ChoiceKind drawOnSeventeen{PlayerMove::draw, 17};
        QCOMPARE(choices.byKind[*elvarunOnEleven.index()].made, std::int64_t(1));
        QCOMPARE(choices.byKind[*drawOnSeventeen.index()].made, std::int64_t(1));
        QCOMPARE(costliestChoiceKind(choices)->kind, (ChoiceKind{PlayerMove::stop, 5}));

        // Round by round, the luck line rises by each round's luck.
        QCOMPARE(choices.luckLine.size(), std::size_t(6));
        double luck = 0;
        for (std::size_t round = 0; round < roundLuck.size(); ++round) {
            luck += roundLuck[round];
            QVERIFY2(near(choices.luckLine[round], luck), qPrintable(QString::number(round)));
            QVERIFY(choices.luckLineVariance[round] > (round == 0 ? 0 : choices.luckLineVariance[round - 1]));
        }
        QVERIFY(near(choices.luck, luck));
        QVERIFY(near(choices.wins, choices.bestPlayPromised - choices.givenUp + choices.luck));
        QCOMPARE(choices.luckLineVariance.back(), choices.luckVariance);

        // The round on the table, for a word on its choices: stopping on 5 gave up most.
        QTRY_VERIFY(notifier.settledRound().has_value());
        const std::optional<WeighedDecision> costliest = costliestDecision(*notifier.settledRound());
        QVERIFY(costliest);
        QCOMPARE(int(costliest->chosen), int(PlayerMove::stop));
        QCOMPARE(costliest->handTotal, 5);
        QVERIFY(near(notifier.settledRound()->luck, roundLuck.back()));
        table.play(QStringLiteral("next"));
        QVERIFY(!notifier.settledRound());

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const DecodedRecord stored = decodeRecord(file.readAll());
        QCOMPARE(stored.kind, DecodedRecord::Kind::ok);
        QVERIFY(stored.record == notifier.record());
    }

    // A record that begins in the middle of a round did not see its first decisions: the round
    // counts, but not in the tallies of choices and luck.
    void aRoundJoinedLateIsLeftOut()
    {
        Table table({stackedDeck({10, 7, 8, 9})});
        table.play(QStringLiteral("start:100 bet:10 confirm"));
        QTemporaryDir folder;
        RecordNotifier notifier(table.game(), folder.filePath(QStringLiteral("statistics.json")));
        QSignalSpy saved(&notifier, &RecordNotifier::saved);
        notifier.load();
        table.play(QStringLiteral("stop next bet:10 confirm stop"));
        QVERIFY(waitForRounds(saved, 2));
        QCOMPARE(notifier.record().rounds(), std::int64_t(2));
        QCOMPARE(notifier.record().choicesAndLuck.rounds, std::int64_t(1));
        QCOMPARE(notifier.record().choicesAndLuck.decisions, std::int64_t(1));
        QCOMPARE(notifier.record().dealt.rounds, std::int64_t(2));
    }
};

QTEST_GUILESS_MAIN(TestRecordReckoning)
#include "tst_record_reckoning.moc"
