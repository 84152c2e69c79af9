#include "app_fixture.h"
#include "table_commands.h"

#include "engine/recording_pause.h"
#include "engine/stacked_deck.h"
#include "platform/text_keys.h"
#include "screens/game/game_screen.h"
#include "screens/game/table_shortcuts.h"
#include "screens/settings/settings_screen.h"
#include "screens/setup/setup_screen.h"
#include "widgets/table/card_widget.h"
#include "widgets/accessibility/focus_stand_in.h"
#include "widgets/paint/icon_button.h"
#include "widgets/paint/painted_button.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>

#include <map>
#include <memory>

using namespace dovrinel;
using namespace dovrinel::testing;

namespace {

RootOptions stackedGame(std::vector<CardList> decks)
{
    RootOptions options;
    options.gameFactory = [decks] {
        return std::make_unique<GameNotifier>(deckSequence(decks), [] { return 0.99; },
                                              [](std::chrono::milliseconds, Continuation next) { next(); });
    };
    return options;
}

QWidget* screenOf(AppFixture& fixture) { return fixture.router().currentScreen(); }

// A game of 500 on the table, in the active window: the player gets 2 then 9 (11: elvarun is
// offered), the dealer 6; the next cards are 5, 10 and 7.
GameScreen* openTable(AppFixture& fixture)
{
    fixture.start(stackedGame({stackedDeck({2, 6, 9, 5, 10, 7})}));
    fixture.game().startGame(500);
    fixture.router().go(QStringLiteral("/game"));
    AppFixture::settle();
    auto* table = fixture.screen<GameScreen>();
    QApplication::setActiveWindow(table->window());
    return table;
}

// The objectNames that Tab visits, in order, until focus comes back round, read from `first`
// (the screen's first control) when it is among them.
QStringList tabRound(QWidget* screen, const QWidget* first = nullptr, int limit = 40)
{
    QList<QWidget*> visited;
    for (int i = 0; i < limit; ++i) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen, Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        if (!focused || (!visited.isEmpty() && focused == visited.first()))
            break;
        visited.append(focused);
    }
    // Tab goes round in a circle; read it from the screen's first control.
    const qsizetype start = visited.indexOf(first);
    if (start > 0)
        visited = visited.mid(start) + visited.mid(0, start);
    QStringList names;
    for (const QWidget* widget : visited)
        names.append(widget->objectName());
    return names;
}

void press(QWidget* screen, QKeySequence keys)
{
    QTest::keySequence(screen->window(), keys);
    AppFixture::settle();
}

// The shown control of that name on a screen other than the table.
QAbstractButton* control(QWidget* screen, const char* name)
{
    const auto found = screen->findChildren<QAbstractButton*>(QString::fromLatin1(name));
    for (QAbstractButton* button : found) {
        if (button->isVisible())
            return button;
    }
    return nullptr;
}

// A key as the window delivers it: to the focused control, or to the window when nothing
// has the focus.
void type(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : window, Qt::Key(key), modifiers);
    AppFixture::settle();
}

// Presses Tab until `target` has the focus; false when Tab never reaches it.
bool tabTo(QWidget* window, const QWidget* target, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    for (int i = 0; target && i < 40; ++i) {
        if (QApplication::focusWidget() == target)
            return true;
        type(window, Qt::Key_Tab, modifiers);
    }
    return false;
}

QString focusedName()
{
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QStringLiteral("<nothing>");
}

// The whole application in the active window, in `language`, on a stacked deck: the player
// gets 10 then 7, the dealer 6 and then 3, 4, 5. The dealer's pauses wait for `pause`.
void startStacked(AppFixture& fixture, const QString& language, RecordingPause& pause)
{
    fixture.preferences.setRaw(preference_keys::locale, language);
    RootOptions options;
    options.gameFactory = [pauseFunction = pause.function()] {
        return std::make_unique<GameNotifier>(deckSequence({stackedDeck({10, 6, 7, 3, 4, 5, 2, 8})}),
                                              [] { return 0.99; }, pauseFunction);
    };
    fixture.start(std::move(options), QSize(600, 700));
    QApplication::setActiveWindow(fixture.root().window());
}

// The table of a game of 500, reached from the setup screen's start button by keyboard.
void startTable(AppFixture& fixture)
{
    QWidget* window = fixture.root().window();
    auto* setup = fixture.screen<SetupScreen>();
    setup->bankField()->setText(QStringLiteral("500"));
    setup->startButton()->setFocus(Qt::TabFocusReason);
    type(window, Qt::Key_Space);
}

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareApplication(*qApp); }

    void setupScreenInReadingOrder()
    {
        AppFixture fixture;
        fixture.start();
        QWidget* setup = screenOf(fixture);
        QApplication::setActiveWindow(setup->window());
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("bankField"));

        auto* setupScreen = fixture.screen<SetupScreen>();
        const QStringList order = tabRound(setup, setupScreen->settingsButton());
        QCOMPARE(order, (QStringList{QStringLiteral("settingsButton"), QStringLiteral("bankField"),
                                     QStringLiteral("startButton")}));

        // Enter in the bank field does nothing; Enter on the start button starts.
        auto* field = setup->findChild<QLineEdit*>(QStringLiteral("bankField"));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        AppFixture::settle();
        QCOMPARE(fixture.router().currentPath(), QStringLiteral("/"));
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("startButton"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        AppFixture::settle();
        QCOMPARE(fixture.router().currentPath(), QStringLiteral("/game"));
    }

    void tableTabOrderAndEnterOnChips()
    {
        AppFixture fixture;
        GameScreen* table = openTable(fixture);
        QWidget* gear = table->control(TableCommand::openSettings);

        const QList<TableCommand> chips{TableCommand::chip1, TableCommand::chip5, TableCommand::chip10,
                                        TableCommand::chip25, TableCommand::chip100};
        QCOMPARE(tabRound(table, gear), namesOf(QList<TableCommand>{TableCommand::openSettings} + chips));

        // Enter and Space both press the focused chip; the stake grows at once.
        table->control(TableCommand::chip10)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(fixture.game().state().currentBet, 10);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(fixture.game().state().currentBet, 20);

        press(table, QKeySequence(Qt::Key_D));
        QVERIFY(fixture.game().state().phase == GamePhase::playerTurn);
        QCOMPARE(tabRound(table, gear),
                 namesOf(QList<TableCommand>{TableCommand::openSettings} + chips
                         + QList<TableCommand>{TableCommand::elvarun, TableCommand::draw, TableCommand::stop}));
    }

    // H asked twice about a move puts the focus on the move's stand-in. Tab and Shift+Tab from
    // there go on as from the move's own button: to the control after it, and back to it.
    void theBestMovesStandInTabsOnFromItsButton()
    {
        AppFixture fixture;
        GameScreen* table = openTable(fixture);
        press(table, QKeySequence(Qt::Key_1));
        press(table, QKeySequence(Qt::Key_D));
        QVERIFY(fixture.game().state().phase == GamePhase::playerTurn);
        QWidget* window = table->window();

        // Presses H until the focus is on the stand-in of the best move (the first press goes
        // to the move's button, unless that has the focus already); returns the move's button.
        const auto onStandIn = [&]() -> const QWidget* {
            for (int i = 0; i < 2; ++i) {
                type(window, Qt::Key_H);
                if (auto* standIn = qobject_cast<FocusStandIn*>(QApplication::focusWidget()))
                    return standIn->ringOwner();
            }
            return nullptr;
        };

        const std::optional<TableCommand> move = commandOf(table, onStandIn());
        QVERIFY(move);
        // On 11 the best move draws (with or without elvarun): a button with a control after it
        // before Tab comes round to the start.
        QVERIFY(*move != TableCommand::stop);
        QWidget* button = table->control(*move);
        button->setFocus(Qt::TabFocusReason);
        type(window, Qt::Key_Tab);
        const QWidget* afterButton = QApplication::focusWidget();
        QVERIFY(afterButton && afterButton != button);

        QCOMPARE(onStandIn(), button);
        type(window, Qt::Key_Tab);
        QCOMPARE(focusedName(), afterButton->objectName());

        QCOMPARE(onStandIn(), button);
        type(window, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focusedName(), button->objectName());
    }

    // Enter is handled in one place for every kind of button: the painted ones (chips) and
    // the table's push buttons alike. A held key's repeats must not press again and again.
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("autoRepeat");
        QTest::newRow("return") << int(Qt::Key_Return) << false;
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << false;
        QTest::newRow("held return") << int(Qt::Key_Return) << true;
    }

    void enterPressesTheFocusedButton()
    {
        QFETCH(int, key);
        QFETCH(bool, autoRepeat);
        AppFixture fixture;
        GameScreen* table = openTable(fixture);

        // Returns what stood in the way, for REQUIRE_OK.
        const auto enterOn = [&](TableCommand command) -> QString {
            QAbstractButton* button = table->control(command);
            if (!button || !button->isVisible())
                return QStringLiteral("no visible %1").arg(objectNameOf(command));
            button->setFocus(Qt::TabFocusReason);
            if (QApplication::focusWidget() != button)
                return QStringLiteral("%1 did not take the focus, %2 has it").arg(objectNameOf(command), focusedName());
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
            QApplication::sendEvent(button, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
            QApplication::sendEvent(button, &release);
            AppFixture::settle();
            return {};
        };

        REQUIRE_OK(enterOn(TableCommand::chip10));
        QCOMPARE(fixture.game().state().currentBet, autoRepeat ? 0 : 10);

        if (autoRepeat)
            fixture.game().addToBet(10);
        fixture.game().confirmBet();
        AppFixture::settle();
        QCOMPARE(fixture.game().state().playerHand.size(), std::size_t(2));
        REQUIRE_OK(enterOn(TableCommand::draw));
        QCOMPARE(fixture.game().state().playerHand.size(), std::size_t(autoRepeat ? 2 : 3));
    }

    // Each key presses the control of its own command, and no other: the table's key map
    // checked against the keys the player is told of.
    void eachKeyPressesItsCommand_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<TableCommand>("command");
        QTest::addColumn<GamePhase>("phase");
        const auto row = [](const char* name, QKeySequence keys, TableCommand command, GamePhase phase) {
            QTest::newRow(name) << keys << command << phase;
        };
        row("D confirms the bet", QKeySequence(Qt::Key_D), TableCommand::confirmBet, GamePhase::playerBetting);
        row("D draws", QKeySequence(Qt::Key_D), TableCommand::draw, GamePhase::playerTurn);
        row("S stops", QKeySequence(Qt::Key_S), TableCommand::stop, GamePhase::playerTurn);
        row("E draws with elvarun", QKeySequence(Qt::Key_E), TableCommand::elvarun, GamePhase::playerTurn);
        row("N deals the next round", QKeySequence(Qt::Key_N), TableCommand::nextRound, GamePhase::roundResult);
        row("P plays again", QKeySequence(Qt::Key_P), TableCommand::playAgain, GamePhase::gameOver);
        row("1 adds 1", QKeySequence(Qt::Key_1), TableCommand::chip1, GamePhase::playerBetting);
        row("2 adds 5", QKeySequence(Qt::Key_2), TableCommand::chip5, GamePhase::playerTurn);
        row("3 adds 10", QKeySequence(Qt::Key_3), TableCommand::chip10, GamePhase::playerBetting);
        row("4 adds 25", QKeySequence(Qt::Key_4), TableCommand::chip25, GamePhase::playerTurn);
        row("5 adds 100", QKeySequence(Qt::Key_5), TableCommand::chip100, GamePhase::playerBetting);
        row("Backspace clears the bet", QKeySequence(Qt::Key_Backspace), TableCommand::clearBet,
            GamePhase::playerBetting);
        row("Ctrl+, opens the settings", QKeySequence(Qt::CTRL | Qt::Key_Comma), TableCommand::openSettings,
            GamePhase::playerTurn);
    }

    void eachKeyPressesItsCommand()
    {
        QFETCH(QKeySequence, keys);
        QFETCH(TableCommand, command);
        QFETCH(GamePhase, phase);
        // Player 2 and 9 (11: elvarun is offered), dealer 6; a stop lets the dealer take the 5
        // and the 10 and win with 21. A bank of 10 staked whole ends the game with that win.
        AppFixture fixture;
        fixture.start(stackedGame({stackedDeck({2, 6, 9, 5, 10, 7})}));
        GameNotifier& game = fixture.game();
        game.startGame(phase == GamePhase::gameOver ? 10 : 500);
        fixture.router().go(QStringLiteral("/game"));
        game.addToBet(10);
        if (phase != GamePhase::playerBetting)
            game.confirmBet();
        if (phase == GamePhase::roundResult || phase == GamePhase::gameOver)
            game.playerStop();
        AppFixture::settle();
        QCOMPARE(phaseName(game.state().phase), phaseName(phase));
        auto* table = fixture.screen<GameScreen>();
        QVERIFY(table);
        QApplication::setActiveWindow(table->window());
        QVERIFY(table->activeControl(command));

        // A spy on every control the player could press now.
        std::map<TableCommand, std::unique_ptr<QSignalSpy>> clicks;
        for (TableCommand each : allTableCommands) {
            if (QAbstractButton* control = table->activeControl(each))
                clicks[each] = std::make_unique<QSignalSpy>(control, &QAbstractButton::clicked);
        }
        press(table, keys);
        for (const auto& [each, spy] : clicks) {
            const int expected = each == command ? 1 : 0;
            QVERIFY2(spy->count() == expected, qPrintable(QStringLiteral("%1 pressed %2 times, not %3")
                                                              .arg(objectNameOf(each))
                                                              .arg(spy->count())
                                                              .arg(expected)));
        }
    }

    void tableShortcutsPlayARound()
    {
        AppFixture fixture;
        // Round 1: player 2, 9 (elvarun draws the 11 aside, then the 10: 21 wins at once).
        // Round 2: player 10, 7; dealer 8 then 10 (18 beats 17).
        fixture.start(stackedGame({stackedDeck({2, 6, 9, 11, 10}), stackedDeck({10, 8, 7, 10})}));
        fixture.game().startGame(100);
        fixture.router().go(QStringLiteral("/game"));
        AppFixture::settle();
        QWidget* table = screenOf(fixture);
        QApplication::setActiveWindow(table->window());

        press(table, QKeySequence(Qt::Key_D));  // no stake yet: nothing
        QVERIFY(fixture.game().state().phase == GamePhase::playerBetting);
        press(table, QKeySequence(Qt::Key_3));  // +10
        press(table, QKeySequence(Qt::Key_2));  // +5
        QCOMPARE(fixture.game().state().currentBet, 15);
        press(table, QKeySequence(Qt::Key_Backspace));
        QCOMPARE(fixture.game().state().currentBet, 0);
        press(table, QKeySequence(Qt::Key_4));  // +25
        press(table, QKeySequence(Qt::Key_D));
        QVERIFY(fixture.game().state().phase == GamePhase::playerTurn);
        press(table, QKeySequence(Qt::Key_E));
        QVERIFY(fixture.game().state().phase == GamePhase::roundResult);
        QCOMPARE(fixture.game().state().bank, 125);

        press(table, QKeySequence(Qt::Key_N));
        QCOMPARE(fixture.game().state().roundNumber, 2);
        press(table, QKeySequence(Qt::Key_5));  // +100 (bank 125)
        press(table, QKeySequence(Qt::Key_D));
        press(table, QKeySequence(Qt::Key_S));
        QVERIFY(fixture.game().state().phase == GamePhase::roundResult);
        QCOMPARE(fixture.game().state().bank, 25);

        press(table, QKeySequence(Qt::CTRL | Qt::Key_Comma));
        QCOMPARE(fixture.router().currentPath(), QStringLiteral("/settings"));
        // The table's keys do nothing while the settings cover it.
        press(screenOf(fixture), QKeySequence(Qt::Key_N));
        QCOMPARE(fixture.game().state().roundNumber, 2);
    }

    // Each key does one thing at the table: the table's keys are listed once each, and no
    // shortcut that is active while the table shows (the window's F1, F11 and Ctrl+Q) takes one
    // of them.
    void noKeyIsBoundTwiceAtTheTable()
    {
        AppFixture fixture;
        fixture.start(stackedGame({stackedDeck({10, 8, 7, 10})}));
        fixture.game().startGame(100);
        fixture.router().go(QStringLiteral("/game"));
        AppFixture::settle();
        QWidget* table = screenOf(fixture);

        QList<QKeyCombination> bound;
        for (const TableKey& entry : tableKeys()) {
            QVERIFY2(!bound.contains(entry.keys), qPrintable(QKeySequence(entry.keys).toString()));
            QVERIFY(!entry.commands.empty() || entry.voice);
            bound << entry.keys;
        }
        int shortcuts = 0;
        for (const QShortcut* shortcut : table->window()->findChildren<QShortcut*>()) {
            const auto* owner = qobject_cast<const QWidget*>(shortcut->parent());
            if (!owner || !(owner == table || owner->isAncestorOf(table) || table->isAncestorOf(owner)))
                continue;
            for (const QKeySequence& keys : shortcut->keys()) {
                QVERIFY2(!bound.contains(keys[0]), qPrintable(keys.toString()));
                bound << keys[0];
                ++shortcuts;
            }
        }
        // The window's own keys were found, so the check above looked at something.
        QVERIFY(shortcuts >= 3);
    }

    void settingsByKeyboard()
    {
        AppFixture fixture;
        fixture.start();
        fixture.router().push(QStringLiteral("/settings"));
        AppFixture::settle();
        QWidget* settings = screenOf(fixture);
        QApplication::setActiveWindow(settings->window());

        const QStringList order = tabRound(settings);
        for (const char* name : {"paletteSwatch0", "paletteSwatch4", "languageTileHe", "languageTileEn", "openStatisticsTile"})
            QVERIFY2(order.contains(QString::fromLatin1(name)), qPrintable(order.join(u' ')));

        control(settings, "paletteSwatch3")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(fixture.palette().index(), 3);
        control(settings, "languageTileEn")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_COMPARE(fixture.localisation().currentLanguage(), QStringLiteral("en"));
        control(settings, "openStatisticsTile")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(fixture.router().currentPath(), QStringLiteral("/statistics"));
    }

    // The settings answer their keys however they were opened: from the table's key with
    // nothing focused, while the dealer plays on behind them (moving the table's own focus),
    // from the setup screen's gear by keyboard or by mouse, and with F1.
    void settingsAnswerTheirKeysHoweverOpened_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("altLeft");
        for (const char* language : {"he", "en"}) {
            for (const char* way : {"table key", "table F1", "dealer's turn, S", "dealer's turn, focused stop",
                                    "setup gear by keyboard", "setup gear by mouse", "setup F1"}) {
                QTest::addRow("%s, %s, Escape", language, way) << QString::fromLatin1(language)
                                                               << QString::fromLatin1(way) << false;
                QTest::addRow("%s, %s, Alt+Left", language, way) << QString::fromLatin1(language)
                                                                 << QString::fromLatin1(way) << true;
            }
        }
    }

    void settingsAnswerTheirKeysHoweverOpened()
    {
        QFETCH(QString, language);
        QFETCH(QString, way);
        QFETCH(bool, altLeft);
        AppFixture fixture;
        RecordingPause pause(RecordingPause::Mode::queued);
        startStacked(fixture, language, pause);
        QWidget* window = fixture.root().window();

        const bool fromTable = !way.startsWith(QLatin1String("setup"));
        if (fromTable) {
            startTable(fixture);
            QCOMPARE(fixture.router().currentPath(), QStringLiteral("/game"));
            QWidget* focused = QApplication::focusWidget();
            if (focused)
                focused->clearFocus();
            // Played with the table's letters alone: nothing has the focus.
            type(window, Qt::Key_3);
            type(window, Qt::Key_D);
            QCOMPARE(phaseName(fixture.game().state().phase), phaseName(GamePhase::playerTurn));
        }

        if (way == QLatin1String("table key")) {
            type(window, Qt::Key_Comma, Qt::ControlModifier);
        } else if (way == QLatin1String("table F1") || way == QLatin1String("setup F1")) {
            type(window, Qt::Key_F1);
        } else if (way.startsWith(QLatin1String("dealer's turn"))) {
            if (way.endsWith(QLatin1String("stop"))) {
                QVERIFY(tabTo(window, fixture.screen<GameScreen>()->control(TableCommand::stop)));
                type(window, Qt::Key_Space);
            } else {
                type(window, Qt::Key_S);
            }
            QCOMPARE(phaseName(fixture.game().state().phase), phaseName(GamePhase::dealerTurn));
            type(window, Qt::Key_Comma, Qt::ControlModifier);
            QCOMPARE(fixture.router().currentPath(), QStringLiteral("/settings"));
            // The dealer shows its card behind the settings.
            QVERIFY(pause.step());
            AppFixture::settle();
        } else if (way == QLatin1String("setup gear by keyboard")) {
            QVERIFY(tabTo(window, fixture.screen<SetupScreen>()->settingsButton(), Qt::ShiftModifier));
            type(window, Qt::Key_Space);
        } else {
            auto* setup = fixture.screen<SetupScreen>();
            QTest::mouseClick(setup->settingsButton(), Qt::LeftButton);
            AppFixture::settle();
        }
        auto* settings = fixture.screen<SettingsScreen>();
        QVERIFY(settings);
        QVERIFY2(settings->isAncestorOf(QApplication::focusWidget()) || settings->hasFocus(), qPrintable(focusedName()));

        QScrollBar* bar = settings->scrollArea()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(0);
        type(window, Qt::Key_PageDown);
        QVERIFY(bar->value() > 0);
        type(window, Qt::Key_PageUp);
        QCOMPARE(bar->value(), 0);
        type(window, Qt::Key_End);
        QCOMPARE(bar->value(), bar->maximum());
        type(window, Qt::Key_Up);
        QVERIFY(bar->value() < bar->maximum());
        type(window, Qt::Key_Home);
        QCOMPARE(bar->value(), 0);
        type(window, Qt::Key_Down);
        QVERIFY(bar->value() > 0);

        if (altLeft)
            type(window, Qt::Key_Left, Qt::AltModifier);
        else
            type(window, Qt::Key_Escape);
        QCOMPARE(fixture.router().currentPath(), fromTable ? QStringLiteral("/game") : QStringLiteral("/"));

        if (fromTable) {
            // The round goes on from the keyboard.
            pause.runAll();
            AppFixture::settle();
            if (fixture.game().state().phase == GamePhase::playerTurn)
                type(window, Qt::Key_S);
            pause.runAll();
            AppFixture::settle();
            QCOMPARE(phaseName(fixture.game().state().phase), phaseName(GamePhase::roundResult));
        }
    }

    // While the settings cover the table, the table cannot take the focus from them (as its
    // focus hand-over could while the dealer plays on): their keys keep working, and keys meant
    // for them never press a hidden control of the table.
    void screensBelowCannotTakeTheFocus()
    {
        AppFixture fixture;
        RecordingPause pause(RecordingPause::Mode::queued);
        startStacked(fixture, QStringLiteral("en"), pause);
        QWidget* window = fixture.root().window();
        startTable(fixture);
        auto* table = fixture.screen<GameScreen>();
        QVERIFY(table);
        type(window, Qt::Key_Comma, Qt::ControlModifier);
        auto* settings = fixture.screen<SettingsScreen>();
        QVERIFY(settings);

        table->control(TableCommand::chip1)->setFocus(Qt::OtherFocusReason);
        QVERIFY2(settings->hasFocus(), qPrintable(focusedName()));
        type(window, Qt::Key_Space);
        QCOMPARE(fixture.game().state().currentBet, 0);
        type(window, Qt::Key_Escape);
        QCOMPARE(fixture.router().currentPath(), QStringLiteral("/game"));
    }

    // Back from the settings, the focus is where it was when they opened; on a table where
    // nothing held it, on what the player needs next (the first chip while betting).
    void focusComesBackFromTheSettings_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("setup gear by keyboard") << QStringLiteral("setup gear by keyboard");
        QTest::newRow("bank field, F1") << QStringLiteral("bank field, F1");
        QTest::newRow("table chip, Ctrl+,") << QStringLiteral("table chip, Ctrl+,");
        QTest::newRow("table, nothing focused") << QStringLiteral("table, nothing focused");
    }

    void focusComesBackFromTheSettings()
    {
        QFETCH(QString, way);
        AppFixture fixture;
        RecordingPause pause(RecordingPause::Mode::immediate);
        startStacked(fixture, QStringLiteral("en"), pause);
        QWidget* window = fixture.root().window();
        auto* setup = fixture.screen<SetupScreen>();
        QLineEdit* field = setup->bankField();
        QCOMPARE(focusedName(), QStringLiteral("bankField"));

        QWidget* expected = nullptr;
        if (way == QLatin1String("setup gear by keyboard")) {
            expected = setup->settingsButton();
            QVERIFY(tabTo(window, expected, Qt::ShiftModifier));
            type(window, Qt::Key_Space);
        } else if (way == QLatin1String("bank field, F1")) {
            type(window, Qt::Key_F1);
            expected = field;
        } else {
            startTable(fixture);
            auto* table = fixture.screen<GameScreen>();
            QVERIFY(table);
            if (way == QLatin1String("table chip, Ctrl+,")) {
                expected = table->control(TableCommand::chip10);
                QVERIFY(tabTo(window, expected));
            } else {
                if (QWidget* focused = QApplication::focusWidget())
                    focused->clearFocus();
                QCOMPARE(focusedName(), QStringLiteral("<nothing>"));
                expected = table->control(TableCommand::chip1);
            }
            type(window, Qt::Key_Comma, Qt::ControlModifier);
        }
        QVERIFY(expected);
        const QString expectedName = expected->objectName();
        QCOMPARE(fixture.router().currentPath(), QStringLiteral("/settings"));
        type(window, Qt::Key_Escape);
        QVERIFY(fixture.router().currentPath() != QStringLiteral("/settings"));
        QCOMPARE(focusedName(), expectedName);
        QCOMPARE(QApplication::focusWidget(), expected);

        if (fixture.router().currentPath() == QStringLiteral("/")) {
            // Nothing of the field is selected, so nothing typed next wipes it out.
            QVERIFY(!field->hasSelectedText());
            QCOMPARE(field->text(), QStringLiteral("1000"));
            if (expected == setup->settingsButton()) {
                // Space presses the gear again.
                type(window, Qt::Key_Space);
                QCOMPARE(fixture.router().currentPath(), QStringLiteral("/settings"));
                QCOMPARE(field->text(), QStringLiteral("1000"));
            }
        } else if (way == QLatin1String("table chip, Ctrl+,")) {
            auto* chip = qobject_cast<PaintedButton*>(QApplication::focusWidget());
            QVERIFY(chip && chip->showsKeyboardFocus());
            type(window, Qt::Key_Space);
            QCOMPARE(fixture.game().state().currentBet, 10);
        } else {
            // Space presses the chip that took the focus, and the table's keys still work.
            type(window, Qt::Key_Space);
            QCOMPARE(fixture.router().currentPath(), QStringLiteral("/game"));
            QCOMPARE(fixture.game().state().currentBet, 1);
            type(window, Qt::Key_2);
            QCOMPARE(fixture.game().state().currentBet, 6);
        }
    }

    // After the game-over view's play-again, digits typed at once go into the bank field, as
    // at the first start.
    void playAgainLeavesTheFocusInTheBankField_data()
    {
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("P") << false;
        QTest::newRow("click") << true;
    }

    void playAgainLeavesTheFocusInTheBankField()
    {
        QFETCH(bool, byMouse);
        AppFixture fixture;
        RecordingPause pause(RecordingPause::Mode::immediate);
        startStacked(fixture, QStringLiteral("en"), pause);
        QWidget* window = fixture.root().window();
        // The whole bank of 10 on one hand: 10 and 7, then the 3 and the 4 break it.
        auto* setup = fixture.screen<SetupScreen>();
        setup->bankField()->setText(QStringLiteral("10"));
        CLICK(setup->startButton());
        AppFixture::settle();
        type(window, Qt::Key_3);
        type(window, Qt::Key_D);
        type(window, Qt::Key_D);
        type(window, Qt::Key_D);
        QCOMPARE(phaseName(fixture.game().state().phase), phaseName(GamePhase::roundResult));
        type(window, Qt::Key_N);
        QCOMPARE(phaseName(fixture.game().state().phase), phaseName(GamePhase::gameOver));

        if (byMouse)
            CLICK(fixture.screen<GameScreen>()->control(TableCommand::playAgain));
        else
            type(window, Qt::Key_P);
        QTRY_VERIFY(fixture.screen<SetupScreen>());
        AppFixture::settle();
        QLineEdit* field = fixture.screen<SetupScreen>()->bankField();
        QCOMPARE(focusedName(), QStringLiteral("bankField"));
        type(window, Qt::Key_2);
        type(window, Qt::Key_5);
        QCOMPARE(field->text(), QStringLiteral("100025"));
    }

    void everyControlAndCardHasAName_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("Hebrew") << QStringLiteral("he");
        QTest::newRow("English") << QStringLiteral("en");
    }

    void everyControlAndCardHasAName()
    {
        QFETCH(QString, language);
        AppFixture fixture;
        fixture.preferences.setRaw(preference_keys::locale, language);
        fixture.start(stackedGame({stackedDeck({2, 6, 9, 5, 10, 7})}));

        // The visible buttons a screen reader would find nameless, for REQUIRE_OK.
        auto namelessButtons = [&](QWidget* screen) -> QString {
            QStringList nameless;
            for (QAbstractButton* button : screen->findChildren<QAbstractButton*>()) {
                if (!button->isVisible())
                    continue;
                // What a screen reader announces: the accessible name, else the button's text.
                QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
                if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
                    nameless.append(button->objectName());
            }
            return nameless.isEmpty() ? QString() : QStringLiteral("nameless: ") + nameless.join(QLatin1String(", "));
        };
        REQUIRE_OK(namelessButtons(screenOf(fixture)));
        fixture.router().push(QStringLiteral("/settings"));
        AppFixture::settle();
        REQUIRE_OK(namelessButtons(screenOf(fixture)));

        fixture.game().startGame(500);
        fixture.router().go(QStringLiteral("/game"));
        fixture.game().addToBet(10);
        fixture.game().confirmBet();
        AppFixture::settle();
        QWidget* table = screenOf(fixture);
        REQUIRE_OK(namelessButtons(table));

        QStringList cardNames;
        for (CardWidget* card : table->findChildren<CardWidget*>())
            cardNames.append(card->accessibleName());
        cardNames.sort();
        // Hebrew's voice says nothing for a digit: there a card's value is named in words.
        const bool inWords = language == QStringLiteral("he");
        QStringList expected{inWords ? QStringLiteral("שתיים") : QStringLiteral("2"),
                             inWords ? QStringLiteral("תשע") : QStringLiteral("9"),
                             fixture.localisation().text(text_keys::hidden)};
        expected.sort();
        QCOMPARE(cardNames, expected);
    }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
