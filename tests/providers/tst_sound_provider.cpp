/*
 * Checks how the sound switch reads its stored value, and that a change is signalled once and
 * kept. The data rows each get a fresh in-memory store, while the last test passes one INI file
 * through three pairs of store and notifier, each later pair starting from what the one before it
 * stored.
 */
#include "platform/storage/preferences.h"
#include "providers/sound_provider.h"
#include "memory_preferences.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace dovrinel;

class SoundProviderTest : public QObject {
    Q_OBJECT

private slots:
    // Only a stored 0 silences the table; whatever else is there leaves the sound on.
    void readsTheStoredChoice_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("expected");
        QTest::newRow("nothing stored") << QVariant() << true;
        QTest::newRow("off") << QVariant(0) << false;
        QTest::newRow("off as text from an INI file") << QVariant(QStringLiteral("0")) << false;
        QTest::newRow("on") << QVariant(1) << true;
        // QVariant::toInt gives 0 for such text, so a failed conversion has to be told apart from
        // a real 0.
        QTest::newRow("not a number") << QVariant(QStringLiteral("off")) << true;
        QTest::newRow("another number") << QVariant(7) << true;
    }

    void readsTheStoredChoice()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, expected);
        MemoryPreferences preferences;
        // The invalid QVariant of the first row leaves the key unset instead of writing an empty
        // value.
        if (stored.isValid())
            preferences.setRaw(preference_keys::soundOn, stored);
        QCOMPARE(SoundNotifier(preferences).soundOn(), expected);
    }

    // Through the real INI store, as a new run reads it.
    void theChoiceIsPublishedStoredAndReadBack()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("preferences.ini"));
        {
            // The block's end destroys the notifier, then its store, before the same path is
            // opened again.
            SettingsPreferences preferences(path);
            SoundNotifier sound(preferences);
            QSignalSpy changes(&sound, &SoundNotifier::soundOnChanged);
            sound.setSoundOn(false);
            QCOMPARE(changes.count(), 1);
            QCOMPARE(changes.first().first().toBool(), false);
            // The same choice again is no change.
            sound.setSoundOn(false);
            QCOMPARE(changes.count(), 1);
        }
        {
            SettingsPreferences preferences(path);
            SoundNotifier sound(preferences);
            QVERIFY(!sound.soundOn());
            sound.setSoundOn(true);
        }
        SettingsPreferences preferences(path);
        // A missing key also reads as on, so what this proves is that the earlier 0 no longer
        // holds.
        QVERIFY(SoundNotifier(preferences).soundOn());
    }
};

QTEST_GUILESS_MAIN(SoundProviderTest)
#include "tst_sound_provider.moc"
