// What keeping the player's record costs, with QtTest's benchmark support:
//   dovrinel_record_bench -median 9          (bench/run.sh does this)
// - write: one atomic write of a full record (both bank histories and the luck line at their
//   caps, the luck of choices apart too), encoding included, into a temporary folder on the
//   machine's disk;
// - settle: one settled round with the chances it needs worked out from nothing, the chance at
//   the deal, the chance when the player stopped and the round taken apart into promise,
//   choices and luck; the worst first card and a typical one.
// Both run on the record's worker thread in the game, never on the UI thread.

#include "platform/storage/record_file.h"
#include "providers/record/record_codec.h"
#include "services/record/player_record.h"
#include "services/odds/win_chances.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace dovrinel;

namespace {

PlayerRecord fullRecord()
{
    PlayerRecord record = withGameStarted({}, 1'000'000);
    for (int i = 0; i < 3 * int(recordHistoryCap); ++i) {
        const bool won = i % 3 == 0;
        const std::int64_t bank = record.currentGameBanks.back();
        record = withRoundSettled(record, {.outcome = won ? RoundOutcome::playerWins : RoundOutcome::dealerWins,
                                           .bet = 10,
                                           .bankBefore = bank,
                                           .bankAfter = won ? bank + 10 : bank - 10,
                                           .chanceAtDeal = 0.42,
                                           .chanceWhenStopped = 0.47,
                                           .reckoning = RoundReckoning{
                                               .chanceAtDeal = 0.42,
                                               .decisions = {{.chosen = PlayerMove::stop,
                                                              .best = PlayerMove::stop,
                                                              .handTotal = 10 + i % 10,
                                                              .chosenChance = 0.47,
                                                              .bestChance = 0.47}},
                                               .luck = (won ? 1 : 0) - 0.42,
                                               .luckVariance = 0.3}});
        if (i == int(recordHistoryCap))
            record = withGameStarted(record, record.currentGameBanks.back());
    }
    return record;
}

}  // namespace

class RecordBench : public QObject {
    Q_OBJECT

private slots:
    void write()
    {
        QTemporaryDir folder;
        RecordFile file(QDir(folder.path()).filePath(QStringLiteral("statistics.json")));
        const PlayerRecord record = fullRecord();
        QBENCHMARK {
            QCOMPARE(file.write(encodeRecord(record)), RecordFile::WriteResult::written);
        }
    }

    void settle_data()
    {
        QTest::addColumn<int>("firstValue");
        QTest::addColumn<int>("secondValue");
        QTest::newRow("1 then 1, the most play left") << 1 << 1;
        QTest::newRow("10 then 6") << 10 << 6;
    }

    void settle()
    {
        QFETCH(int, firstValue);
        QFETCH(int, secondValue);
        const PlayerRecord record = fullRecord();
        const SeenCards stopped{.hand = {{firstValue, firstValue}, {secondValue + 12, secondValue}}};
        PlayerRecord after;
        QBENCHMARK {
            RoundReckoner reckoner;
            after = withRoundSettled(record, {.outcome = RoundOutcome::playerWins,
                                              .bet = 10,
                                              .bankBefore = 100,
                                              .bankAfter = 110,
                                              .chanceAtDeal = chanceAtDeal({firstValue, firstValue}),
                                              .chanceWhenStopped = turnChances(stopped)->stop,
                                              .reckoning = reckoner.reckon({.firstCard = {firstValue, firstValue},
                                                                            .decisions = {{.seen = stopped}},
                                                                            .won = true})});
        }
        QCOMPARE(after.rounds(), record.rounds() + 1);
        QCOMPARE(after.choicesAndLuck.rounds, record.choicesAndLuck.rounds + 1);
    }
};

QTEST_GUILESS_MAIN(RecordBench)
#include "record_bench.moc"
