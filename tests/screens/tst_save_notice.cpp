// The line at the table that tells the player the record or the preferences stopped being
// saved, and that they are saved again: never shown while saving works, shown with the words
// of the current language, said to a screen reader, and gone after a few seconds.
//   DOVRINEL_SAVE_NOTICE_SHOTS=<folder>   also saves a picture of the table with each line
#include "app_fixture.h"
#include "engine/stacked_deck.h"
#include "platform/storage/record_file.h"
#include "platform/storage/save_health.h"
#include "platform/text_keys.h"
#include "screens/game/game_screen.h"
#include "screens/game/save_notice.h"
#include "widgets/accessibility/screen_reader_note.h"

#include <QDir>
#include <QPointer>

using namespace dovrinel;
using namespace dovrinel::testing;

namespace {

RootOptions instantGame()
{
    RootOptions options;
    options.gameFactory = [] {
        return std::make_unique<GameNotifier>(deckSequence({stackedDeck({10, 7, 8, 9}), stackedDeck({10, 7, 8, 9})}),
                                              [] { return 0.99; },
                                              [](std::chrono::milliseconds, Continuation next) { next(); });
    };
    return options;
}

SaveNotice* notice(AppFixture& fixture)
{
    auto* screen = fixture.screen<GameScreen>();
    return screen ? screen->findChild<SaveNotice*>() : nullptr;
}

// What the notice says, or nothing while it is hidden.
QString shownLine(AppFixture& fixture)
{
    const SaveNotice* line = notice(fixture);
    return line && line->isVisible() ? line->line() : QString();
}

// Whether a screen reader is told `line` now.
bool heard(AppFixture& fixture, const QString& line)
{
    for (const ScreenReaderNote* note : fixture.root().findChildren<ScreenReaderNote*>()) {
        if (note->isVisible() && note->accessibleName() == line)
            return true;
    }
    return false;
}

QString text(AppFixture& fixture, std::string_view key)
{
    return fixture.localisation().text(key);
}

void picture(AppFixture& fixture, const QString& name)
{
    const QString folder = qEnvironmentVariable("DOVRINEL_SAVE_NOTICE_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    AppFixture::settle();
    fixture.root().window()->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

void openTable(AppFixture& fixture)
{
    fixture.game().startGame(100);
    fixture.router().go(QStringLiteral("/game"));
    AppFixture::settle();
    QTRY_VERIFY(fixture.record().isLoaded());
}

}  // namespace

class SaveNoticeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareApplication(*qApp); }

    void nothingShowsWhileSavingWorks()
    {
        AppFixture fixture;
        fixture.start(instantGame());
        openTable(fixture);
        fixture.game().addToBet(10);
        fixture.game().confirmBet();
        fixture.game().playerStop();
        QTRY_COMPARE(fixture.record().record().rounds(), 1);
        QCOMPARE(fixture.record().keeping(), RecordKeeping::saved);
        fixture.game().nextRound();
        AppFixture::settle();
        QVERIFY(notice(fixture));
        QVERIFY(!notice(fixture)->isVisible());

        // The table is the same, pixel for pixel, as without the notice and its reader's note,
        // once the cards have stopped moving.
        QWidget* window = fixture.root().window();
        QTest::qWait(1500);
        QImage with = window->grab().toImage();
        QTRY_VERIFY_WITH_TIMEOUT(std::exchange(with, window->grab().toImage()) == with, 10000);
        delete notice(fixture);
        delete fixture.root().findChild<ScreenReaderNote*>(QStringLiteral("saveNoticeReaderNote"));
        AppFixture::settle();
        QVERIFY(!fixture.root().findChild<ScreenReaderNote*>(QStringLiteral("saveNoticeReaderNote")));
        QCOMPARE(window->grab().toImage(), with);
    }

    // Another running copy holds the record: the table says so as it comes up, and says it is
    // saved again once the claim is had at a later round.
    void theRecordIsToldInEachLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("he") << QStringLiteral("he");
        QTest::newRow("en") << QStringLiteral("en");
    }
    void theRecordIsToldInEachLanguage()
    {
        QFETCH(QString, language);
        AppFixture fixture;
        auto holder = std::make_unique<RecordFile>(fixture.recordPath());
        QVERIFY(holder->claim());
        fixture.start(instantGame());
        fixture.localisation().changeLanguage(language);
        openTable(fixture);
        QCOMPARE(fixture.record().keeping(), RecordKeeping::notSaved);
        const QString stopped = text(fixture, text_keys::saveNoticeRecordStopped);
        QTRY_COMPARE(shownLine(fixture), stopped);
        QVERIFY(heard(fixture, stopped));
        picture(fixture, QStringLiteral("record-stopped-") + language);

        holder.reset();
        fixture.game().addToBet(10);
        fixture.game().confirmBet();
        fixture.game().playerStop();
        const QString resumed = text(fixture, text_keys::saveNoticeRecordResumed);
        QTRY_COMPARE(shownLine(fixture), resumed);
        QVERIFY(heard(fixture, resumed));
        QCOMPARE(fixture.record().keeping(), RecordKeeping::saved);
        picture(fixture, QStringLiteral("record-resumed-") + language);

        // Gone after a few seconds, and it lets the table be clicked meanwhile.
        QVERIFY(notice(fixture)->testAttribute(Qt::WA_TransparentForMouseEvents));
        QTRY_VERIFY_WITH_TIMEOUT(!notice(fixture)->isVisible(), 10000);
    }

    void thePreferencesAreTold()
    {
        AppFixture fixture;
        fixture.start(instantGame());
        openTable(fixture);
        fixture.preferences.saveHealth().setSaving(false);
        const QString stopped = text(fixture, text_keys::saveNoticeSettingsStopped);
        QCOMPARE(shownLine(fixture), stopped);
        QVERIFY(heard(fixture, stopped));
        picture(fixture, QStringLiteral("settings-stopped-he"));
        fixture.preferences.saveHealth().setSaving(true);
        QCOMPARE(shownLine(fixture), text(fixture, text_keys::saveNoticeSettingsResumed));

        // A choice that fails on the settings is told when the table is back.
        const QPointer<SaveNotice> line = notice(fixture);
        fixture.router().push(QStringLiteral("/settings"));
        AppFixture::settle();
        fixture.preferences.saveHealth().setSaving(false);
        QVERIFY(line && !line->isVisible());
        fixture.router().back();
        AppFixture::settle();
        QTRY_COMPARE(shownLine(fixture), stopped);
        QVERIFY(heard(fixture, stopped));
    }
};

QTEST_MAIN(SaveNoticeTest)
#include "tst_save_notice.moc"
