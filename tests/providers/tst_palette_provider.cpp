/*
 * Exercises the palette choice from stored preference to table entry. A notifier built on
 * preferences takes its index from them at construction, bringing odd values into 0 to 4 without
 * writing back. Choosing a palette signals first and stores second, and a later notifier on the
 * same settings file picks the choice up. The in-memory preferences let the tests see raw values
 * and count writes, while the restart case goes through a real INI file.
 */
#include "platform/storage/preferences.h"
#include "providers/palette_provider.h"
#include "memory_preferences.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace dovrinel;

class PaletteProviderTest : public QObject {
    Q_OBJECT

private slots:
    void loadsAndClampsTheStoredIndex_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("nothing stored") << QVariant() << 0;
        QTest::newRow("navy") << QVariant(1) << 1;
        QTest::newRow("purple") << QVariant(3) << 3;
        QTest::newRow("purple as text from an INI file") << QVariant(QStringLiteral("3")) << 3;
        // Numbers out of range go to the nearest end, so 7 gives 4 and -2 gives 0, while values
        // that can't be read as a whole number fall back to 0.
        QTest::newRow("above the list") << QVariant(7) << 4;
        QTest::newRow("below the list") << QVariant(-2) << 0;
        // Fits in 64 bits but not in an int, so it has to be clamped before any narrowing to still
        // end at 4.
        QTest::newRow("huge") << QVariant(qlonglong(9'000'000'000'000'000'000LL)) << 4;
        QTest::newRow("not a number") << QVariant(QStringLiteral("abc")) << 0;
        QTest::newRow("a fraction") << QVariant(QStringLiteral("2.5")) << 0;
        // Too long for a 64-bit integer, so it counts as unreadable and gives 0, unlike the huge
        // number above that clamps to 4.
        QTest::newRow("past 64 bits") << QVariant(QStringLiteral("99999999999999999999999")) << 0;
        QTest::newRow("a list") << QVariant(QStringList{QStringLiteral("2")}) << 0;
    }

    void loadsAndClampsTheStoredIndex()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, expected);
        MemoryPreferences preferences;
        // An invalid QVariant stands for a key that was never set, so nothing is put in the
        // preferences.
        if (stored.isValid())
            preferences.setRaw(preference_keys::paletteIndex, stored);

        PaletteNotifier notifier(preferences);

        QCOMPARE(notifier.index(), expected);
        QCOMPARE(notifier.palette().primaryColor, appPalettes[expected].primaryColor);
        // Loading never rewrites what is stored.
        QVERIFY(preferences.writtenKeys().isEmpty());
        QCOMPARE(preferences.raw(preference_keys::paletteIndex), stored);
    }

    void setPalettePublishesThenStores()
    {
        MemoryPreferences preferences;
        PaletteNotifier notifier(preferences);
        QSignalSpy published(&notifier, &PaletteNotifier::paletteChanged);
        // Stays -1 if the slot never runs, so the 0 expected below proves both that the signal
        // came and that no write had happened by then.
        int storedWhenPublished = -1;
        connect(&notifier, &PaletteNotifier::paletteChanged, this, [&] {
            storedWhenPublished = preferences.writtenKeys().size();
        });

        notifier.setPalette(1);

        QCOMPARE(published.count(), 1);
        QCOMPARE(published.at(0).at(0).toInt(), 1);
        QCOMPARE(storedWhenPublished, 0);
        QCOMPARE(preferences.readInt(preference_keys::paletteIndex).value, 1);

        // Picking the palette in use stores it again.
        notifier.setPalette(1);
        QCOMPARE(published.count(), 2);
        QCOMPARE(preferences.writtenKeys().size(), 2);
    }

    void selectionSurvivesARestart()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("prefs.ini"));
        {
            // The inner scope destroys the notifier, then its preferences, before the file is
            // opened again, so the index below can only come from disk.
            SettingsPreferences preferences(path);
            PaletteNotifier notifier(preferences);
            notifier.setPalette(1);
        }
        SettingsPreferences preferences(path);
        PaletteNotifier notifier(preferences);
        QCOMPARE(notifier.index(), 1);
    }

    void paletteTable()
    {
        QCOMPARE(appPalettes.size(), std::size_t(5));
        QCOMPARE(QString::fromLatin1(appPalettes[2].nameKey), QStringLiteral("palette_burgundy"));
        QCOMPARE(appPalettes[2].darkColor, QRgb(0xFF25050E));
        for (const AppPalette& palette : appPalettes) {
            QCOMPARE(palette.swatchColors[0], palette.primaryColor);
            QCOMPARE(palette.swatchColors[1], palette.secondaryColor);
            QCOMPARE(palette.swatchColors[2], goldAccent);
        }
        // The argument is the height: the gradient runs straight down from (0, 0) to (0, 600).
        const QLinearGradient gradient = appPalettes[0].gradient(600);
        QCOMPARE(gradient.start(), QPointF(0, 0));
        QCOMPARE(gradient.finalStop(), QPointF(0, 600));
        QCOMPARE(gradient.stops().size(), 2);
        QCOMPARE(gradient.stops().first().second.rgba(), QRgb(0xFF1B4332));
        QCOMPARE(gradient.stops().last().second.rgba(), QRgb(0xFF2D6A4F));
    }
};

QTEST_GUILESS_MAIN(PaletteProviderTest)
#include "tst_palette_provider.moc"
