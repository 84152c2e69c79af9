#include "platform/storage/preferences.h"
#include "providers/odds/odds_advice.h"
#include "providers/odds/odds_provider.h"
#include "providers/odds/odds_source.h"
#include "services/odds/seen_cards.h"
#include "memory_preferences.h"

#include <QSet>
#include <QSignalSpy>
#include <QThread>
#include <QThreadPool>
#include <QTest>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

Q_DECLARE_METATYPE(dovrinel::GameState)
Q_DECLARE_METATYPE(dovrinel::AdvisedMove)

using namespace dovrinel;

namespace {

PlayingCard card(int value)
{
    return PlayingCard{.id = value, .value = value};
}

// A chance at the deal of value / 100 that waits for the test to let each card value through,
// and remembers on which threads it was worked out.
class GatedChance {
public:
    explicit GatedChance(QSet<int> open = {})
        : open_(std::move(open))
    {
    }

    OddsSource::DealChance function()
    {
        return [this](PlayingCard card) -> std::optional<double> {
            std::unique_lock lock(mutex_);
            threads_.push_back(QThread::currentThread());
            ++calls_;
            released_.wait(lock, [&] { return open_.contains(card.value); });
            return card.value / 100.0;
        };
    }

    void open(int value)
    {
        {
            const std::lock_guard lock(mutex_);
            open_.insert(value);
        }
        released_.notify_all();
    }

    int calls()
    {
        const std::lock_guard lock(mutex_);
        return calls_;
    }

    std::vector<QThread*> threads()
    {
        const std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    QSet<int> open_;
    int calls_ = 0;
    std::vector<QThread*> threads_;
};

CardList cards(std::initializer_list<int> values)
{
    CardList hand;
    for (const int value : values)
        hand.push_back(card(value));
    return hand;
}

// Every job on the pool is done and every answer the workers sent has arrived.
void settleWorkers()
{
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
}

}  // namespace

class OddsProviderTest : public QObject {
    Q_OBJECT

private slots:
    void readsTheStoredChoice_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("shown");
        QTest::newRow("nothing stored: hidden") << QVariant() << false;
        QTest::newRow("on") << QVariant(1) << true;
        QTest::newRow("on, as text from an INI file") << QVariant(QStringLiteral("1")) << true;
        QTest::newRow("off") << QVariant(0) << false;
        QTest::newRow("another number") << QVariant(7) << false;
        QTest::newRow("not a number") << QVariant(QStringLiteral("yes")) << false;
    }

    void readsTheStoredChoice()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, shown);
        MemoryPreferences preferences;
        if (stored.isValid())
            preferences.setRaw(preference_keys::showOdds, stored);
        OddsNotifier odds(preferences);
        QCOMPARE(odds.showOdds(), shown);
        QVERIFY(preferences.writtenKeys().isEmpty());
    }

    void choiceIsPublishedStoredAndReadBack()
    {
        MemoryPreferences preferences;
        {
            OddsNotifier odds(preferences);
            QSignalSpy published(&odds, &OddsNotifier::showOddsChanged);
            odds.setShowOdds(true);
            QCOMPARE(published.size(), 1);
            QCOMPARE(published.front().front().toBool(), true);
            QCOMPARE(preferences.raw(preference_keys::showOdds).toInt(), 1);
        }
        QVERIFY(OddsNotifier(preferences).showOdds());
        OddsNotifier(preferences).setShowOdds(false);
        QCOMPARE(preferences.raw(preference_keys::showOdds).toInt(), 0);
        QVERIFY(!OddsNotifier(preferences).showOdds());
    }

    // Each value's chance is kept under its own value: a slow answer for the round before never
    // stands in for the one of the round now, and arrives under its own value when it comes.
    void lateAnswersStayWithTheirCard()
    {
        MemoryPreferences preferences;
        GatedChance gate;
        OddsNotifier odds(preferences, std::make_shared<OddsSource>(gate.function()));
        QSignalSpy ready(&odds, &OddsNotifier::dealChanceReady);

        QCOMPARE(odds.dealChance(card(5)), std::nullopt);
        QCOMPARE(odds.dealChance(card(7)), std::nullopt);
        gate.open(7);
        QTRY_COMPARE(ready.size(), 1);
        QCOMPARE(ready.front().front().toInt(), 7);
        QCOMPARE(odds.dealChance(PlayingCard{.id = 19, .value = 7}), std::optional<double>(0.07));
        QCOMPARE(odds.dealChance(card(5)), std::nullopt);

        gate.open(5);
        QTRY_COMPARE(ready.size(), 2);
        QCOMPARE(odds.dealChance(PlayingCard{.id = 17, .value = 5}), std::optional<double>(0.05));
        // Worked out and told once per value, however often it was asked for.
        QCOMPARE(odds.dealChance(card(5)), std::optional<double>(0.05));
        settleWorkers();
        QCOMPARE(ready.size(), 2);
        QCOMPARE(gate.calls(), 2);
    }

    void valuesOutsideTheDeckHaveNoChance()
    {
        MemoryPreferences preferences;
        GatedChance gate({0, 13});
        OddsNotifier odds(preferences, std::make_shared<OddsSource>(gate.function()));
        for (const int value : {0, 13}) {
            QCOMPARE(odds.dealChance(card(value)), std::nullopt);
            QCOMPARE(odds.awaitDealChance(card(value)), std::nullopt);
        }
        settleWorkers();
        QCOMPARE(gate.calls(), 0);
    }

    // The table and the record read one source: a chance the table had worked out is the
    // record's too, on the record's own thread, without being worked out again.
    void oneSourceForTheTableAndTheRecord()
    {
        MemoryPreferences preferences;
        GatedChance gate({6});
        const auto chances = std::make_shared<OddsSource>(gate.function());
        OddsNotifier odds(preferences, chances);
        QCOMPARE(odds.dealChance(card(6)), std::nullopt);
        settleWorkers();
        QCOMPARE(odds.dealChance(card(6)), std::optional<double>(0.06));

        std::optional<double> recorded;
        std::thread record([&] { recorded = chances->dealChance(card(6)); });
        record.join();
        QCOMPARE(recorded, std::optional<double>(0.06));
        QCOMPARE(gate.calls(), 1);
    }

    // The best move asked for at once after the deal waits for the worker's answer: the chance
    // it gives is the source's, and the UI thread works out nothing, even when the work has not
    // begun yet because every worker of the pool is busy.
    void awaitingTheChanceLeavesTheWorkToTheWorkers()
    {
        MemoryPreferences preferences;
        GatedChance gate({8});
        OddsNotifier odds(preferences, std::make_shared<OddsSource>(gate.function()));
        settleWorkers();

        QThreadPool& pool = *QThreadPool::globalInstance();
        std::mutex mutex;
        std::condition_variable freed;
        bool busy = true;
        for (int i = 0; i < pool.maxThreadCount(); ++i) {
            pool.start([&] {
                std::unique_lock lock(mutex);
                freed.wait(lock, [&] { return !busy; });
            });
        }
        std::thread freeThePool([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            {
                const std::lock_guard lock(mutex);
                busy = false;
            }
            freed.notify_all();
        });

        const std::optional<double> awaited = odds.awaitDealChance(card(8));
        freeThePool.join();
        QCOMPARE(awaited, std::optional<double>(0.08));
        QCOMPARE(gate.calls(), 1);
        QVERIFY(gate.threads().front() != QThread::currentThread());
        settleWorkers();
    }

    // The move the odds advise in each phase, with its chance. While betting the chance at the
    // deal is waited for: its work is still going when the advice is asked for (the gate opens
    // a moment later), and the advice carries it all the same.
    void adviceInEachPhase_data()
    {
        QTest::addColumn<GameState>("state");
        QTest::addColumn<std::optional<AdvisedMove>>("move");
        QTest::addColumn<std::optional<double>>("chance");
        const GameState betting = GameState::initial(100).copyWith({.phase = GamePhase::playerBetting, .playerHand = cards({5})});
        QTest::newRow("betting, nothing staked: the smallest chip")
            << betting << std::optional(AdvisedMove::smallestChip) << std::optional(0.05);
        QTest::newRow("betting, staked: confirm") << betting.copyWith({.currentBet = 10})
                                                  << std::optional(AdvisedMove::confirmBet) << std::optional(0.05);
        for (const auto& [name, hand, best] : {std::tuple{"turn on 10+10: stop", cards({10, 10}), AdvisedMove::stop},
                                               std::tuple{"turn on 3+4: draw", cards({3, 4}), AdvisedMove::draw}}) {
            const GameState turn = betting.copyWith({.currentBet = 10, .phase = GamePhase::playerTurn, .playerHand = hand});
            QTest::newRow(name) << turn << std::optional(best)
                                << std::optional(turnChances(seenCardsOf(turn))->bestChance());
        }
        QTest::newRow("dealer's turn: nothing to press")
            << betting.copyWith({.phase = GamePhase::dealerTurn, .playerHand = cards({10, 9})})
            << std::optional<AdvisedMove>() << std::optional<double>();
        QTest::newRow("result: the next round, without a chance")
            << betting.copyWith({.phase = GamePhase::roundResult, .playerHand = cards({10, 9}),
                                 .roundOutcome = RoundOutcome::playerWins})
            << std::optional(AdvisedMove::nextRound) << std::optional<double>();
    }

    void adviceInEachPhase()
    {
        QFETCH(GameState, state);
        QFETCH(std::optional<AdvisedMove>, move);
        QFETCH(std::optional<double>, chance);
        MemoryPreferences preferences;
        GatedChance gate;
        OddsNotifier odds(preferences, std::make_shared<OddsSource>(gate.function()));
        std::thread openLate([&gate] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            gate.open(5);
        });
        const std::optional<Advice> advice = adviceFor(state, odds);
        openLate.join();
        settleWorkers();
        QCOMPARE(advice.has_value(), move.has_value());
        if (!advice)
            return;
        QCOMPARE(advice->move, *move);
        QCOMPARE(advice->chance, chance);
    }

    // The notifier may go while a worker still computes: the answer is dropped, and never
    // reaches what lives where the notifier was (here a new notifier that asked for nothing).
    void answerAfterTheNotifierIsGoneIsDropped()
    {
        MemoryPreferences preferences;
        GatedChance gate;
        const auto chances = std::make_shared<OddsSource>(gate.function());
        std::optional<OddsNotifier> odds;
        odds.emplace(preferences, chances);
        const OddsNotifier* gone = &*odds;
        QCOMPARE(odds->dealChance(card(3)), std::nullopt);
        odds.reset();

        odds.emplace(preferences, chances);
        QCOMPARE(&*odds, gone);
        QSignalSpy ready(&*odds, &OddsNotifier::dealChanceReady);
        gate.open(3);
        settleWorkers();
        QVERIFY(ready.isEmpty());
        // The source keeps the chance for whoever asks next.
        QCOMPARE(odds->dealChance(card(3)), std::optional<double>(0.03));
    }
};

QTEST_GUILESS_MAIN(OddsProviderTest)
#include "tst_odds_provider.moc"
