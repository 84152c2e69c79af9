/*
 * Runs the whole application root over prepared storage and checks what the player would find. The
 * data-driven test writes raw bytes to a preferences file, starts the root on it, then changes
 * palette and language and reads them back through a second preferences object. Another test puts
 * a folder in the file's place, so choices can live only in memory. The last one plays a round in
 * each of two successive roots that share a record path, then decodes the file they leave behind.
 */
#include "platform/storage/preferences.h"
#include "engine/memory_preferences.h"
#include "engine/recording_pause.h"
#include "engine/stacked_deck.h"
#include "engine/table.h"
#include "providers/game_provider.h"
#include "providers/palette_provider.h"
#include "providers/record/record_codec.h"
#include "providers/record/record_provider.h"
#include "screens/setup/setup_screen.h"
#include "shell/dovrinel_app.h"
#include "shell/localisation.h"
#include "shell/main.h"
#include "shell/router.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace dovrinel;

// Whatever an earlier run, another program or a damaged disk left in the preferences file,
// the game starts on its setup screen with sensible choices.
class StoredDataTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareApplication(*qApp); }

    // Each row gives the file's bytes and the palette and language expected after startup. A
    // missing locale gives "he", while one that is present but not recognised gives "en", so the
    // two cases must stay apart. A palette value that is no single whole number gives 0, but a
    // whole number out of range goes to the nearest end: -9 becomes 0 and 9223372036854775807
    // becomes 4.
    void damagedPreferencesFileStartsTheGame_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<int>("palette");
        QTest::addColumn<QString>("language");

        QTest::newRow("empty file") << QByteArray() << 0 << QStringLiteral("he");
        QTest::newRow("valid") << QByteArray("[General]\npalette_index=2\nlocale=en\n") << 2 << QStringLiteral("en");
        QTest::newRow("palette as words")
            << QByteArray("[General]\npalette_index=burgundy\n") << 0 << QStringLiteral("he");
        // Thirty digits do not fit in 64 bits, so this counts as unreadable and gives 0, unlike
        // the next row, whose number still fits and ends at 4.
        QTest::newRow("palette huge")
            << QByteArray("[General]\npalette_index=123456789012345678901234567890\n") << 0 << QStringLiteral("he");
        QTest::newRow("palette large but whole")
            << QByteArray("[General]\npalette_index=9223372036854775807\n") << 4 << QStringLiteral("he");
        QTest::newRow("palette negative") << QByteArray("[General]\npalette_index=-9\n") << 0 << QStringLiteral("he");
        // QSettings reads an unquoted comma in an INI value as a list separator, so the value
        // arrives as a string list and not as a number.
        QTest::newRow("palette a list") << QByteArray("[General]\npalette_index=1, 2\n") << 0 << QStringLiteral("he");
        QTest::newRow("locale a path")
            << QByteArray("[General]\nlocale=../../../../etc/passwd\n") << 0 << QStringLiteral("en");
        QTest::newRow("locale a path into the assets")
            << QByteArray("[General]\nlocale=he/../../cards/dovrinel_card_1.png\n") << 0 << QStringLiteral("en");
        // The doubled backslashes put escape sequences into the file as text; the control bytes
        // appear only when the INI reader decodes them.
        QTest::newRow("locale binary")
            << QByteArray("[General]\nlocale=\"\\x1\\0\\xff\\xfe\"\n") << 0 << QStringLiteral("en");
        QTest::newRow("locale a number") << QByteArray("[General]\nlocale=42\n") << 0 << QStringLiteral("en");
        QTest::newRow("iw") << QByteArray("[General]\nlocale=iw_IL\n") << 0 << QStringLiteral("he");
        // The explicit length is needed because the data begins with a zero byte; without it the
        // array would end there and this row would repeat the empty file.
        QTest::newRow("not an INI file at all")
            << QByteArray("\x00\x01\x02\xff\xfe garbage \n[[[\n=\n", 20) << 0 << QStringLiteral("he");
    }

    void damagedPreferencesFileStartsTheGame()
    {
        QFETCH(QByteArray, contents);
        QFETCH(int, palette);
        QFETCH(QString, language);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("prefs.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        // Closing flushes the bytes to disk before the preferences object opens the same path.
        file.close();

        SettingsPreferences preferences(path);
        ApplicationRoot root(preferences);
        root.resize(800, 700);
        root.show();
        QCoreApplication::processEvents();

        QVERIFY(!root.showsError());
        QCOMPARE(root.app()->router().currentPath(), QStringLiteral("/"));
        QCOMPARE(root.localisation().currentLanguage(), language);
        QCOMPARE(root.scope().palette().index(), palette);

        // The game still plays and remembers new choices.
        root.scope().palette().setPalette(3);
        // Picks the language that is not in use, so the change is a real one in every row. Palette
        // 3 serves the same end, as the rows start at 0, 2 or 4.
        const QString other = language == QStringLiteral("he") ? QStringLiteral("en") : QStringLiteral("he");
        root.localisation().changeLanguage(other);
        // The saves must be finished before the second reader opens the file, or it could still
        // see the old contents.
        QVERIFY(preferences.waitForSaves(10000));
        SettingsPreferences reread(path);
        QCOMPARE(reread.readInt(preference_keys::paletteIndex).value, 3);
        QCOMPARE(reread.readString(preference_keys::locale).value_or(QString()), other);
    }

    void unreadablePreferencesStartWithDefaults()
    {
        // A folder where the file should be: nothing can be read or written there.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("prefs.ini"));
        // Creates a directory named prefs.ini, so opening that path as a file fails for reading
        // and writing alike.
        QVERIFY(QDir().mkpath(path));

        SettingsPreferences preferences(path);
        ApplicationRoot root(preferences);
        root.show();
        QCoreApplication::processEvents();

        QVERIFY(!root.showsError());
        QCOMPARE(root.localisation().currentLanguage(), QStringLiteral("he"));
        QCOMPARE(root.scope().palette().index(), 0);
        // A refused write keeps the choice for this run.
        root.scope().palette().setPalette(2);
        QCOMPARE(root.scope().palette().index(), 2);
        root.localisation().changeLanguage(QStringLiteral("en"));
        QCOMPARE(root.localisation().currentLanguage(), QStringLiteral("en"));
    }

    // The record is left alone until the first frame is out, then read, added to and kept for
    // the next run.
    void theRecordIsKeptAcrossRuns()
    {
        QTemporaryDir folder;
        // The test never creates the data folder, so the application has to make it before the
        // lock or the record can appear there.
        const QString path = folder.filePath(QStringLiteral("data/statistics.json"));
        RootOptions options;
        options.recordPath = path;
        // The player gets 10 and 8, the dealer 7 and then 9. With the chance fixed at 0.99 the
        // dealer stands at 16, so 18 wins every time, and immediate pauses let the round finish
        // without stepping.
        options.gameFactory = [] {
            return std::make_unique<GameNotifier>(testing::deckSequence({testing::stackedDeck({10, 7, 8, 9})}),
                                                  testing::FixedChance(0.99).function(),
                                                  testing::RecordingPause(testing::RecordingPause::Mode::immediate).function());
        };
        MemoryPreferences preferences;
        // Each pass destroys its root at the closing brace, so the second starts from what the
        // first left on disk. The lock check before show() also requires the first root to have
        // removed its lock file.
        for (int run = 1; run <= 2; ++run) {
            ApplicationRoot root(preferences, options);
            // Nothing of the record is touched on the way to the first frame.
            QVERIFY(!QFileInfo::exists(path + QStringLiteral(".lock")));
            root.show();
            QTRY_VERIFY(QFileInfo::exists(path + QStringLiteral(".lock")));
            RecordNotifier& record = root.scope().record();
            QTRY_VERIFY(record.isLoaded());
            // Zero rounds are loaded in the first run and one in the second. This has to be read
            // before play() adds another.
            QCOMPARE(record.record().rounds(), run - 1);
            testing::play(root.scope().game(), QStringLiteral("start:100 bet:10 confirm stop"));
            QTRY_COMPARE(record.record().rounds(), run);
        }
        // Both roots are gone by now, so the file holds their final state: one game started and
        // one round won per run.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const DecodedRecord stored = decodeRecord(file.readAll());
        QCOMPARE(stored.kind, DecodedRecord::Kind::ok);
        QCOMPARE(stored.record.rounds(), 2);
        QCOMPARE(stored.record.outcomes.playerWins, 2);
        QCOMPARE(stored.record.gamesStarted, 2);
    }
};

QTEST_MAIN(StoredDataTest)
#include "tst_stored_data.moc"
