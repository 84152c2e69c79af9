#include "app_fixture.h"

#include "engine/stacked_deck.h"
#include "platform/text_keys.h"
#include "screens/setup_screen.h"
#include "widgets/card_widget.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QKeyEvent>
#include <QLineEdit>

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
QWidget* openTable(AppFixture& fixture)
{
    fixture.start(stackedGame({stackedDeck({2, 6, 9, 5, 10, 7})}));
    fixture.game().startGame(500);
    fixture.router().go(QStringLiteral("/game"));
    AppFixture::settle();
    QWidget* table = screenOf(fixture);
    QApplication::setActiveWindow(table->window());
    return table;
}

// The objectNames that Tab visits, in order, until focus comes back round.
QStringList tabRound(QWidget* screen, int limit = 40)
{
    QStringList names;
    QWidget* first = nullptr;
    for (int i = 0; i < limit; ++i) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen, Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        if (!focused || focused == first)
            break;
        if (!first)
            first = focused;
        names.append(focused->objectName());
    }
    // Tab goes round in a circle; read it from the screen's first control.
    const qsizetype start = names.indexOf(QStringLiteral("settingsButton"));
    if (start > 0)
        names = names.mid(start) + names.mid(0, start);
    return names;
}

void press(QWidget* screen, QKeySequence keys)
{
    QTest::keySequence(screen->window(), keys);
    AppFixture::settle();
}

QAbstractButton* control(QWidget* screen, const char* name)
{
    const auto found = screen->findChildren<QAbstractButton*>(QString::fromLatin1(name));
    for (QAbstractButton* button : found) {
        if (button->isVisible())
            return button;
    }
    return nullptr;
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

        const QStringList order = tabRound(setup);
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
        QWidget* table = openTable(fixture);

        const QStringList betting = tabRound(table);
        QCOMPARE(betting, (QStringList{QStringLiteral("settingsButton"), QStringLiteral("chip1"),
                                       QStringLiteral("chip5"), QStringLiteral("chip10"), QStringLiteral("chip25"),
                                       QStringLiteral("chip100")}));

        // Enter and Space both press the focused chip; the stake grows at once.
        control(table, "chip10")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(fixture.game().state().currentBet, 10);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(fixture.game().state().currentBet, 20);

        press(table, QKeySequence(Qt::Key_D));
        QVERIFY(fixture.game().state().phase == GamePhase::playerTurn);
        const QStringList turn = tabRound(table);
        const QStringList expectedTurn{QStringLiteral("settingsButton"), QStringLiteral("chip1"),
                                       QStringLiteral("chip5"),          QStringLiteral("chip10"),
                                       QStringLiteral("chip25"),         QStringLiteral("chip100"),
                                       QStringLiteral("elvarunButton"),  QStringLiteral("drawButton"),
                                       QStringLiteral("stopButton")};
        QCOMPARE(turn, expectedTurn);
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
        QWidget* table = openTable(fixture);

        const auto enterOn = [&](const char* name) {
            QAbstractButton* button = control(table, name);
            QVERIFY2(button, name);
            button->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), button);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
            QApplication::sendEvent(button, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
            QApplication::sendEvent(button, &release);
            AppFixture::settle();
        };

        enterOn("chip10");
        QCOMPARE(fixture.game().state().currentBet, autoRepeat ? 0 : 10);

        if (autoRepeat)
            fixture.game().addToBet(10);
        fixture.game().confirmBet();
        AppFixture::settle();
        QCOMPARE(fixture.game().state().playerHand.size(), std::size_t(2));
        enterOn("drawButton");
        QCOMPARE(fixture.game().state().playerHand.size(), std::size_t(autoRepeat ? 2 : 3));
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

    void settingsByKeyboard()
    {
        AppFixture fixture;
        fixture.start();
        fixture.router().push(QStringLiteral("/settings"));
        AppFixture::settle();
        QWidget* settings = screenOf(fixture);
        QApplication::setActiveWindow(settings->window());

        const QStringList order = tabRound(settings);
        for (const char* name : {"paletteSwatch0", "paletteSwatch4", "languageTileHe", "languageTileEn"})
            QVERIFY2(order.contains(QString::fromLatin1(name)), qPrintable(order.join(u' ')));

        control(settings, "paletteSwatch3")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(fixture.palette().index(), 3);
        control(settings, "languageTileEn")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_COMPARE(fixture.localisation().currentLanguage(), QStringLiteral("en"));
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

        auto checkButtons = [&](QWidget* screen) {
            for (QAbstractButton* button : screen->findChildren<QAbstractButton*>()) {
                if (!button->isVisible())
                    continue;
                // What a screen reader announces: the accessible name, else the button's text.
                QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
                QVERIFY(accessible);
                QVERIFY2(!accessible->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(button->objectName()));
            }
        };
        checkButtons(screenOf(fixture));
        fixture.router().push(QStringLiteral("/settings"));
        AppFixture::settle();
        checkButtons(screenOf(fixture));

        fixture.game().startGame(500);
        fixture.router().go(QStringLiteral("/game"));
        fixture.game().addToBet(10);
        fixture.game().confirmBet();
        AppFixture::settle();
        QWidget* table = screenOf(fixture);
        checkButtons(table);

        QStringList cardNames;
        for (CardWidget* card : table->findChildren<CardWidget*>())
            cardNames.append(card->accessibleName());
        cardNames.sort();
        QStringList expected{QStringLiteral("2"), QStringLiteral("9"),
                             fixture.localisation().text(text_keys::hidden)};
        expected.sort();
        QCOMPARE(cardNames, expected);
    }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
