/*
 * Runs the assembled application and checks what a user meets: the start, the error view,
 * navigation, desktop keys, the bank field, language and palette changes, and closing. Most tests
 * build an AppFixture, put entries into its preferences, call start() and then act through
 * widgets, the router or the localisation. Preferences have to be set before start(), because the
 * stored language and palette are read there. After an action that changes screens, settle() lets
 * the pending work finish before the result is checked. Each fixture is new, but the application
 * object and its layout direction are shared by all tests.
 */
#include "app_fixture.h"

#include "platform/text_keys.h"
#include "screens/settings/settings_screen.h"
#include "screens/setup/setup_screen.h"
#include "shell/main.h"
#include "widgets/paint/icon_button.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace dovrinel;
using namespace dovrinel::testing;

namespace {

// The source folder is a macro joined to the literal at compile time, so it must expand to a
// string literal. For he the path ends in assets/translations/he.json.
QString shippedTranslation(const QString& code)
{
    return QStringLiteral(DOVRINEL_SOURCE_DIR "/assets/translations/%1.json").arg(code);
}

// How many error views the root holds: one, however the failure came about.
int errorViews(AppFixture& fixture)
{
    // Only direct children are counted, so an error view nested inside another widget would not be
    // taken for one shown by the root.
    return int(fixture.root().findChildren<QWidget*>(QStringLiteral("loadErrorView"), Qt::FindDirectChildrenOnly).size());
}

// The point is in logical pixels, while the grabbed image is in device pixels: at a ratio of 2 the
// point {2, 0} is read at (4, 0). grab() renders the widget at once and does not wait for a paint
// event.
QRgb pixelAt(QWidget* widget, QPoint point)
{
    return widget->grab().toImage().pixel(point * widget->devicePixelRatioF());
}

}  // namespace

// Qt Test creates one object and calls the slots on it in order; each slot keeps its fixture
// local, so the windows of one test are gone before the next begins.
class ShellTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test. The application object outlives every fixture, so it is
    // prepared here and not in each test.
    void initTestCase()
    {
        prepareApplication(*qApp);
    }

    // Task switchers and docks show the window's icon (on X11 the window carries it), and
    // Wayland compositors find the desktop entry, and so the icon, by the desktop id.
    void applicationCarriesItsIconAndDesktopId()
    {
        // The icon is read once the first frame is out.
        AppFixture fixture;
        fixture.start();
        // The icon arrives after start() has returned, so this waits in the event loop instead of
        // checking once.
        QTRY_VERIFY(!QApplication::windowIcon().isNull());
        const QIcon icon = QApplication::windowIcon();
        QVERIFY(!icon.isNull());
        const QList<QSize> sizes = icon.availableSizes();
        // Each size has to be listed as available, because asking for a pixmap alone would also
        // succeed with a larger picture scaled down.
        for (const int side : {16, 32, 48, 64, 128}) {
            QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
            const QImage image = icon.pixmap(QSize(side, side)).toImage();
            QCOMPARE(image.size(), QSize(side, side));
            // Painted art, not an empty placeholder: the centre of the tile is opaque.
            QCOMPARE(qAlpha(image.pixel(side / 2, side / 2)), 255);
        }
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("game.dovrinel.Dovrinel"));
        QWidget window;
        // A window without an icon of its own reports the application's. Equal cache keys mean it
        // is the same icon and not one that merely looks alike.
        QCOMPARE(window.windowIcon().cacheKey(), icon.cacheKey());
    }

    void firstStartShowsTheSetupScreenInHebrew()
    {
        AppFixture fixture;
        fixture.start();

        QCOMPARE(fixture.router().currentPath(), QStringLiteral("/"));
        auto* setup = fixture.screen<SetupScreen>();
        QVERIFY(setup);
        QCOMPARE(fixture.localisation().currentLanguage(), QStringLiteral("he"));
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        QVERIFY(setup->isRightToLeft());
        QCOMPARE(setup->bankField()->text(), QStringLiteral("1000"));
        QCOMPARE(setup->startButton()->text(), fixture.localisation().text(text_keys::startGame));
        // The button on the setup screen is labelled with the text for language, although it leads
        // to the settings.
        QCOMPARE(setup->settingsButton()->toolTip(), fixture.localisation().text(text_keys::language));
        // Nothing is written at start.
        QVERIFY(fixture.preferences.writtenKeys().isEmpty());
    }

    void firstStartCreatesNoStoredFile()
    {
        // On the real store: a first run that only looks leaves no file and no folder behind.
        QTemporaryDir home;
        // The file is to lie in a folder that does not exist yet, so creating the folder alone
        // would already be noticed.
        const QString folder = home.filePath(QStringLiteral("config"));
        {
            SettingsPreferences preferences(folder + QStringLiteral("/prefs.ini"));
            // Assembled by hand, because the fixture brings its own preferences and this test
            // needs the ones backed by a file.
            ApplicationRoot root(preferences);
            root.resize(800, 700);
            root.show();
            QCoreApplication::processEvents();
            QVERIFY(!root.showsError());
            QCOMPARE(root.app()->router().currentPath(), QStringLiteral("/"));
        }
        // The check comes after the objects are destroyed and the events are handled, so a write
        // made while closing would be caught too.
        QCoreApplication::processEvents();
        // On failure the message lists what was found in the folder.
        QVERIFY2(!QFileInfo::exists(folder), qPrintable(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).join(u' ')));
        QVERIFY(QDir(home.path()).isEmpty());
    }

    void storedEnglishStartsInEnglish()
    {
        AppFixture fixture;
        // A tag with a region, to show that it is reduced to en on the way through the whole
        // application.
        fixture.preferences.setRaw(preference_keys::locale, QStringLiteral("en_US"));
        fixture.start();

        QCOMPARE(fixture.localisation().currentLanguage(), QStringLiteral("en"));
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        QVERIFY(!fixture.screen<SetupScreen>()->isRightToLeft());
    }

    void brokenTranslationShowsTheErrorView_data()
    {
        QTest::addColumn<QByteArray>("hebrewFile");
        QTest::addColumn<bool>("present");
        // With present set to false no he.json is written at all, and the empty contents are
        // ignored.
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("truncated") << QByteArray("{\"app_title\": \"DOV") << true;
        QTest::newRow("an array") << QByteArray("[\"app_title\"]") << true;
        QTest::newRow("not UTF-8") << QByteArray("{\"app_title\": \"\xff\xfe\"}") << true;
    }

    void brokenTranslationShowsTheErrorView()
    {
        QFETCH(QByteArray, hebrewFile);
        QFETCH(bool, present);
        QTemporaryDir folder;
        // The English file is the complete shipped one, so a fall back to it would be possible;
        // the test demands the error view instead.
        QVERIFY(QFile::copy(shippedTranslation(QStringLiteral("en")), folder.filePath(QStringLiteral("en.json"))));
        if (present) {
            QFile file(folder.filePath(QStringLiteral("he.json")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(hebrewFile);
        }

        AppFixture fixture;
        fixture.start({.translationsRoot = folder.path(), .gameFactory = {}});

        QVERIFY(fixture.root().showsError());
        // No application is built behind the error view, so code that holds the root must expect
        // app() to be null in this state.
        QVERIFY(fixture.root().app() == nullptr);
        QCOMPARE(errorViews(fixture), 1);
        // Found by object name, which makes the name part of what this test relies on: renaming
        // the label breaks it.
        auto* message = fixture.root().findChild<QLabel*>(QStringLiteral("loadErrorMessage"));
        QVERIFY(message);
        QVERIFY(message->isVisible());
        QCOMPARE(message->text(), fixture.localisation().errorMessage());
        QVERIFY(!message->text().isEmpty());
    }

    // The English message must not carry Qt's description of the parse error, which is
    // translated into the language in use, nor be laid out right to left.
    void failedSwitchExplainsItselfInEnglish()
    {
        QTemporaryDir folder;
        QVERIFY(QFile::copy(shippedTranslation(QStringLiteral("he")), folder.filePath(QStringLiteral("he.json"))));
        QFile english(folder.filePath(QStringLiteral("en.json")));
        QVERIFY(english.open(QIODevice::WriteOnly));
        english.write("{\"app_title\": \"DOV");
        // Closing flushes the bytes to disk. The application reads the file while this object
        // still exists, so it cannot be left to the destructor.
        english.close();

        AppFixture fixture;
        fixture.start({.translationsRoot = folder.path(), .gameFactory = {}});
        QCOMPARE(fixture.localisation().currentLanguage(), QStringLiteral("he"));
        // Here the failure comes while the application is already running, so the error view has
        // to take the place of a live screen.
        fixture.localisation().changeLanguage(QStringLiteral("en"));
        AppFixture::settle();

        QVERIFY(fixture.root().showsError());
        QCOMPARE(errorViews(fixture), 1);
        auto* message = fixture.root().findChild<QLabel*>(QStringLiteral("loadErrorMessage"));
        QVERIFY(message);
        const QString text = message->text();
        QVERIFY2(text.contains(QStringLiteral("en.json is not valid JSON")), qPrintable(text));
        // Hebrew letters lie at U+05D0 and above, so a single translated word in the message would
        // fail this test for ASCII.
        for (const QChar c : text)
            QVERIFY2(c.unicode() < 0x80, qPrintable(text));
        // Asks the label itself and not the application, whose direction is a separate setting.
        QCOMPARE(message->layoutDirection(), Qt::LeftToRight);
        QVERIFY(!message->isRightToLeft());
    }

    // F1, F11 and Ctrl+Q answer on every screen and take no key from the table.
    void desktopKeys()
    {
        AppFixture fixture;
        fixture.start({}, QSize(600, 700));
        QWidget* window = fixture.root().window();
        // Keys and shortcuts take effect only in the active window, so the test waits for
        // activation before it presses the first one.
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Settles after every key, so each check below sees the finished navigation and not a step
        // in between.
        const auto press = [window](QKeySequence keys) {
            QTest::keySequence(window, keys);
            AppFixture::settle();
        };

        // F1: the settings pushed over the table, scrolled to the rules guide.
        fixture.game().startGame(100);
        // go() replaces the whole stack, which is why the setup screen is absent from the paths
        // after F1.
        fixture.router().go(QStringLiteral("/game"));
        AppFixture::settle();
        press(QKeySequence(Qt::Key_F1));
        QCOMPARE(fixture.router().paths(), (QStringList{QStringLiteral("/game"), QStringLiteral("/settings")}));
        auto* settings = fixture.screen<SettingsScreen>();
        QVERIFY(settings);
        auto* guide = settings->findChild<QWidget*>(QStringLiteral("rulesGuide"));
        QVERIFY(guide);
        QScrollBar* bar = settings->scrollArea()->verticalScrollBar();
        QVERIFY(bar->value() > 0);
        // Position of the guide as seen in the viewport: 0 is the upper edge, and a negative value
        // means its beginning is scrolled out of sight.
        const int guideTop = guide->mapTo(settings->scrollArea()->viewport(), QPoint(0, 0)).y();
        // Within 16 pixels of the top is close enough. A lower position passes only with the bar
        // at its end, since a guide near the bottom of the page cannot be scrolled any higher.
        QVERIFY2(guideTop >= 0 && (guideTop <= 16 || bar->value() == bar->maximum()), qPrintable(QString::number(guideTop)));
        // Again on the settings: nothing more is pushed.
        bar->setValue(0);
        // The bar was moved to the top first, so a value above 0 afterwards proves that the key
        // scrolled again.
        press(QKeySequence(Qt::Key_F1));
        QCOMPARE(fixture.router().paths().size(), 2);
        QVERIFY(bar->value() > 0);
        // The table's own keys still work beside them.
        press(QKeySequence(Qt::Key_Escape));
        // Escape removes the pushed settings and uncovers the table with its game still going, as
        // the bet below needs.
        QCOMPARE(fixture.router().currentPath(), QStringLiteral("/game"));
        press(QKeySequence(Qt::Key_1));
        QCOMPARE(fixture.game().state().currentBet, 1);

        // F11 toggles full screen.
        QVERIFY(!(window->windowState() & Qt::WindowFullScreen));
        press(QKeySequence(Qt::Key_F11));
        // The state is a set of flags, so the full screen bit is masked out and other bits, such
        // as maximised, do not disturb the check.
        QVERIFY(window->windowState() & Qt::WindowFullScreen);
        press(QKeySequence(Qt::Key_F11));
        QVERIFY(!(window->windowState() & Qt::WindowFullScreen));

        // Ctrl+Q closes the window, which ends the program.
        press(QKeySequence(Qt::CTRL | Qt::Key_Q));
        QVERIFY(!window->isVisible());
    }

    void bankFieldKeepsOnlyDigits()
    {
        AppFixture fixture;
        fixture.start();
        QLineEdit* field = fixture.screen<SetupScreen>()->bankField();

        field->clear();
        // The letters are dropped one at a time as they are typed, and the digits after them still
        // get in.
        QTest::keyClicks(field, QStringLiteral("ab12"));
        QCOMPARE(field->text(), QStringLiteral("12"));

        field->clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("ab12"));
        // Pasted text arrives in one piece and not as keys. It has to be filtered rather than
        // refused as a whole, so ab12 leaves 12.
        field->paste();
        QCOMPARE(field->text(), QStringLiteral("12"));

        field->clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("$ 1,250.-"));
        field->paste();
        // Everything but the digits 1, 2, 5 and 0 is removed, including the comma and the dot, so
        // the amount is read as 1250 and not as 1.25.
        QCOMPARE(field->text(), QStringLiteral("1250"));

        // Enter has no submit action.
        QTest::keyClick(field, Qt::Key_Return);
        AppFixture::settle();
        QCOMPARE(fixture.router().currentPath(), QStringLiteral("/"));
        QVERIFY(fixture.game().state().phase == GamePhase::setup);
    }

    void startButtonRules_data()
    {
        QTest::addColumn<QString>("typed");
        // The bank the game must start with; 0 marks the rows where it must not start at all.
        QTest::addColumn<qlonglong>("bank");
        QTest::newRow("default") << QStringLiteral("1000") << 1000LL;
        QTest::newRow("leading zeros") << QStringLiteral("007") << 7LL;
        // Read as decimal in spite of the leading zero; as an octal number it would be 168.
        QTest::newRow("digits 0 2 5 0") << QStringLiteral("0250") << 250LL;
        // The largest signed 64-bit value, 2^63 - 1. It must be accepted as it is, with no loss by
        // way of a floating point number.
        QTest::newRow("largest bank") << QStringLiteral("9223372036854775807") << 9223372036854775807LL;
        QTest::newRow("empty") << QString() << 0LL;
        QTest::newRow("zero") << QStringLiteral("0") << 0LL;
        QTest::newRow("zeros") << QStringLiteral("000") << 0LL;
        // One more than fits into 64 bits. It has to be refused, neither wrapping round to a
        // negative bank nor being cut to the maximum.
        QTest::newRow("one past the largest") << QStringLiteral("9223372036854775808") << 0LL;
        QTest::newRow("twenty nines") << QStringLiteral("99999999999999999999") << 0LL;
        QTest::newRow("thirty digits") << QStringLiteral("123456789012345678901234567890") << 0LL;
    }

    void startButtonRules()
    {
        QFETCH(QString, typed);
        QFETCH(qlonglong, bank);
        AppFixture fixture;
        fixture.start();
        auto* setup = fixture.screen<SetupScreen>();
        setup->bankField()->setText(typed);

        CLICK(setup->startButton());
        AppFixture::settle();

        if (bank == 0) {
            QCOMPARE(fixture.router().currentPath(), QStringLiteral("/"));
            // QCOMPARE wants both sides to have the same type, hence the cast. The same pointer
            // shows that the refused click left the screen alone and did not build a new one.
            QCOMPARE(fixture.router().currentScreen(), static_cast<QWidget*>(setup));
            QVERIFY(fixture.game().state().phase == GamePhase::setup);
        } else {
            // Starting replaces the setup screen instead of pushing the table over it, so going
            // back cannot lead to a setup screen for a running game.
            QCOMPARE(fixture.router().paths(), QStringList{QStringLiteral("/game")});
            QCOMPARE(fixture.game().state().bank, bank);
            QVERIFY(fixture.game().state().phase == GamePhase::playerBetting);
        }
    }

    void settingsArePushedAndBackKeepsTheTypedBank()
    {
        AppFixture fixture;
        fixture.start();
        auto* setup = fixture.screen<SetupScreen>();
        setup->bankField()->setText(QStringLiteral("4321"));

        CLICK(setup->settingsButton());
        AppFixture::settle();
        // The setup path stays at the bottom of the stack, unlike after the start button.
        QCOMPARE(fixture.router().paths(), (QStringList{QStringLiteral("/"), QStringLiteral("/settings")}));

        fixture.router().back();
        AppFixture::settle();
        QCOMPARE(fixture.router().paths(), QStringList{QStringLiteral("/")});
        // It is the same object as before and not a new one, and that is why the typed amount is
        // still in its field.
        QCOMPARE(fixture.screen<SetupScreen>(), setup);
        QCOMPARE(setup->bankField()->text(), QStringLiteral("4321"));
    }

    void settingsButtonStaysTopRightInBothDirections()
    {
        // Hebrew would normally mirror the layout and move the button to the left; the same
        // numbers are expected for both languages.
        for (const QString& code : {QStringLiteral("he"), QStringLiteral("en")}) {
            AppFixture fixture;
            fixture.preferences.setRaw(preference_keys::locale, code);
            fixture.start();
            auto* setup = fixture.screen<SetupScreen>();
            const QRect gear = setup->settingsButton()->geometry();
            QCOMPARE(gear.top(), 8);
            // QRect::right() is the last pixel inside, left + width - 1, hence the extra 1: a
            // button 40 wide at x 552 ends at 591, and 600 - 591 - 1 is 8.
            QCOMPARE(setup->width() - gear.right() - 1, 8);
        }
    }

    void languageChangeKeepsTheScreenAndTheStack()
    {
        AppFixture fixture;
        fixture.start();
        // This screen will be covered by the settings when the language changes, so the test also
        // shows that hidden screens are translated.
        auto* setup = fixture.screen<SetupScreen>();
        setup->bankField()->setText(QStringLiteral("55"));
        fixture.router().push(QStringLiteral("/settings"));
        AppFixture::settle();
        QWidget* pushed = fixture.router().currentScreen();
        // Remembered before the switch, so that the comparison below proves a real change of text.
        const QString hebrewStart = setup->startButton()->text();

        fixture.localisation().changeLanguage(QStringLiteral("en"));
        AppFixture::settle();

        QCOMPARE(fixture.router().paths(), (QStringList{QStringLiteral("/"), QStringLiteral("/settings")}));
        QCOMPARE(fixture.router().currentScreen(), pushed);
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
        QVERIFY(!setup->isRightToLeft());
        QVERIFY(setup->startButton()->text() != hebrewStart);
        QCOMPARE(setup->startButton()->text(), fixture.localisation().text(text_keys::startGame));
        QCOMPARE(setup->bankField()->text(), QStringLiteral("55"));
        // An optional on both sides tells a missing entry apart from a stored text.
        QCOMPARE(fixture.preferences.readString(preference_keys::locale), std::optional(QStringLiteral("en")));

        // Back to Hebrew: right to left again, and the choice is stored.
        fixture.localisation().changeLanguage(QStringLiteral("he"));
        // Checked without settling: the direction and the stored choice are in place when
        // changeLanguage() returns.
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        QCOMPARE(fixture.preferences.readString(preference_keys::locale), std::optional(QStringLiteral("he")));
    }

    void paletteChangeRepaintsTheSetupScreenAtOnce()
    {
        AppFixture fixture;
        fixture.preferences.setRaw(preference_keys::paletteIndex, 1);
        fixture.start();
        auto* setup = fixture.screen<SetupScreen>();
        // The value is 0xAARRGGBB, so the leading FF means opaque. The point lies in the top row
        // of the screen, where the background shows.
        QCOMPARE(pixelAt(setup, {2, 0}), QRgb(0xFF0A1628));

        // No event is handled between this call and the next grab, so the screen must already use
        // the new palette when setPalette() returns.
        fixture.palette().setPalette(4);
        QCOMPARE(pixelAt(setup, {2, 0}), QRgb(0xFF141414));
        QCOMPARE(fixture.preferences.readInt(preference_keys::paletteIndex).value, 4);
    }

    void unknownPathShowsAPlainPage()
    {
        AppFixture fixture;
        fixture.start();
        fixture.router().go(QStringLiteral("/nowhere"));
        AppFixture::settle();
        // The unknown path is kept as the current one and not redirected to the setup screen.
        QCOMPARE(fixture.router().currentPath(), QStringLiteral("/nowhere"));
        QCOMPARE(fixture.router().currentScreen()->objectName(), QStringLiteral("unknownRoutePage"));
    }

    // A screen may use the router and the context it was given for as long as it exists, also
    // while the application closes, and also a screen retired by navigation and not yet deleted.
    void screensGoBeforeTheRouterTheyUse()
    {
        AppFixture fixture;
        fixture.start();
        // The same path is pushed twice to get two separate screens, which makes three with the
        // setup screen.
        fixture.router().push(QStringLiteral("/settings"));
        fixture.router().push(QStringLiteral("/settings"));
        AppFixture::settle();
        fixture.router().back();  // its screen waits for deletion
        // Taken before stop() and read again while the screens are being destroyed, so the slots
        // below work only if the router is still alive then.
        Router* router = &fixture.router();
        QStringList seen;
        // The search covers all descendants, and a non-empty route picks out the screens among
        // them, including the retired one that the stack no longer lists.
        for (QWidget* screen : fixture.app().findChildren<QWidget*>()) {
            if (!routeOfScreen(screen).isEmpty())
                connect(screen, &QObject::destroyed, [router, &seen] { seen << router->paths().join(u' '); });
        }
        // Called explicitly while the list is still alive: the slots write into it, and as the
        // later declaration it would be destroyed before the fixture.
        fixture.stop();
        // The setup screen, the settings still on the stack and the settings retired by back().
        QCOMPARE(seen.size(), 3);
        for (const QString& paths : seen)
            QCOMPARE(paths, QStringLiteral("/ /settings"));
    }
};

QTEST_MAIN(ShellTest)
#include "tst_shell.moc"
