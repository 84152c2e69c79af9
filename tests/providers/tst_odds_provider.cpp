#include "platform/preferences.h"
#include "providers/odds_provider.h"
#include "memory_preferences.h"

#include <QSet>
#include <QSignalSpy>
#include <QThreadPool>
#include <QTest>

#include <condition_variable>
#include <mutex>

using namespace dovrinel;

namespace {

// A chance at the deal that waits for the test to let each card value through.
class GatedChance {
public:
    OddsNotifier::DealChance function()
    {
        return [this](PlayingCard card) -> std::optional<double> {
            std::unique_lock lock(mutex_);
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

private:
    std::mutex mutex_;
    std::condition_variable released_;
    QSet<int> open_;
};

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
        OddsNotifier odds(preferences, gate.function());
        QSignalSpy ready(&odds, &OddsNotifier::dealChanceReady);

        QCOMPARE(odds.dealChance(PlayingCard{.id = 5, .value = 5}), std::nullopt);
        QCOMPARE(odds.dealChance(PlayingCard{.id = 7, .value = 7}), std::nullopt);
        gate.open(7);
        QTRY_COMPARE(ready.size(), 1);
        QCOMPARE(ready.front().front().toInt(), 7);
        QCOMPARE(odds.dealChance(PlayingCard{.id = 19, .value = 7}), std::optional<double>(0.07));
        QCOMPARE(odds.dealChance(PlayingCard{.id = 5, .value = 5}), std::nullopt);

        gate.open(5);
        QTRY_COMPARE(ready.size(), 2);
        QCOMPARE(odds.dealChance(PlayingCard{.id = 17, .value = 5}), std::optional<double>(0.05));
        // Worked out once per value.
        QCOMPARE(odds.dealChance(PlayingCard{.id = 5, .value = 5}), std::optional<double>(0.05));
        QTest::qWait(20);
        QCOMPARE(ready.size(), 2);
    }

    void valuesOutsideTheDeckHaveNoChance()
    {
        MemoryPreferences preferences;
        OddsNotifier odds(preferences, [](PlayingCard) -> std::optional<double> { return 0.5; });
        QCOMPARE(odds.dealChance(PlayingCard{.id = 1, .value = 0}), std::nullopt);
        QCOMPARE(odds.dealChance(PlayingCard{.id = 1, .value = 13}), std::nullopt);
    }

    // The notifier may go while a worker still computes: the answer is dropped.
    void answerAfterTheNotifierIsGoneIsDropped()
    {
        MemoryPreferences preferences;
        GatedChance gate;
        {
            OddsNotifier odds(preferences, gate.function());
            QCOMPARE(odds.dealChance(PlayingCard{.id = 3, .value = 3}), std::nullopt);
        }
        gate.open(3);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
};

QTEST_GUILESS_MAIN(OddsProviderTest)
#include "tst_odds_provider.moc"
