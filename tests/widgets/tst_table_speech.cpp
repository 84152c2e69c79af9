// What a screen reader learns from the table: the hands as lists of cards, the dealer's turn
// and the round's outcome said as they happen, and a keyboard focus that is never left on a
// command that has gone.

#include "table_fixture.h"

#include "platform/text_keys.h"
#include "providers/game_provider.h"
#include "providers/sound_provider.h"
#include "screens/game/game_screen.h"
#include "shell/localisation.h"
#include "widgets/table/card_row.h"
#include "widgets/table/dealer_area.h"
#include "widgets/table/player_area.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

using namespace dovrinel;
using namespace dovrinel::testing;

namespace {

// What Qt tells assistive tools, as the platform's bridge would pass it on.
struct Told {
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
    QObject* object;
    bool focused;
};

std::vector<Told> told;

void recordEvent(QAccessibleEvent* event)
{
    if (event->type() != QAccessible::Focus && event->type() != QAccessible::NameChanged
        && event->type() != QAccessible::ObjectShow)
        return;
    QAccessibleInterface* accessible = event->accessibleInterface();
    QVERIFY(accessible);
    told.push_back({event->type(), accessible->role(), accessible->text(QAccessible::Name), event->object(),
                    event->object() && event->object() == QApplication::focusWidget()});
}

// What a screen reader on Linux speaks from Qt 6.4: the name of each object that gets the focus
// (QWidget::clearFocus also reports a focus, on the widget that loses it, which a screen reader
// takes for a focus that arrives), and each notification that appears.
QStringList heard()
{
    QStringList said;
    for (const Told& event : told) {
        if (event.type == QAccessible::Focus && event.focused)
            said.append(event.name);
        else if (event.type == QAccessible::Focus)
            said.append(QStringLiteral("<focus reported on ") + event.name + QStringLiteral(" without the focus>"));
        if (event.type == QAccessible::ObjectShow && event.role == QAccessible::Notification)
            said.append(event.name);
    }
    return said;
}

// Player 10, dealer 5; the player's second card 8 (18). The dealer then draws 6 (11), sets the
// 11 on top aside with elvarun, takes the 9 (20) and stands: the dealer wins.
CardList dealerElvarunDeck()
{
    return stackedDeck({10, 5, 8, 6, 11, 9});
}

// Presses the focused control from the keyboard.
[[nodiscard]] QString pressFocused()
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused)
        return QStringLiteral("nothing has the focus to press");
    QTest::keyClick(focused, Qt::Key_Space);
    AppFixture::settle();
    return {};
}

// A game of `bank` on a table in its own active window, a stake of 10 confirmed: the
// player's turn.
GameScreen* playersTurnOn(TableFixture& table, std::int64_t bank = 100)
{
    table.game().startGame(bank);
    auto* screen = table.show<GameScreen>(QSize(600, 700));
    QApplication::setActiveWindow(screen->window());
    table.game().addToBet(10);
    table.game().confirmBet();
    AppFixture::settle();
    return screen;
}

// Presses H `times`, then D, and keeps only what is told from the D on.
void drawAfterAskingTheBestMove(GameScreen& screen, int times)
{
    for (int i = 0; i < times; ++i)
        QTest::keyClick(screen.window(), Qt::Key_H);
    AppFixture::settle();
    told.clear();
    QTest::keyClick(screen.window(), Qt::Key_D);
    AppFixture::settle();
}

// What a screen reader says as the focus enters on its way to `control`: its parent's name.
QAccessibleInterface* groupAround(QWidget* control)
{
    QAccessibleInterface* accessible = control ? QAccessible::queryAccessibleInterface(control) : nullptr;
    return accessible ? accessible->parent() : nullptr;
}

// Gives `widget` the focus as the Tab key would.
[[nodiscard]] QString focusFromKeyboard(QWidget* widget)
{
    if (!widget || !widget->isVisible())
        return QStringLiteral("the control to focus is not shown");
    widget->setFocus(Qt::TabFocusReason);
    if (!widget->hasFocus())
        return QStringLiteral("%1 did not take the focus").arg(widget->objectName());
    return {};
}

}  // namespace

class TableSpeechTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        prepareApplication(*qApp);
        QAccessible::installUpdateHandler(recordEvent);
        // What a running screen reader does: Qt raises accessibility events only while its
        // bridge to assistive tools is active.
        QPlatformAccessibility* bridge = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(bridge);
        bridge->setActive(true);
        QVERIFY(QAccessible::isActive());
    }

    void init() { told.clear(); }

    void handsAreListsOfCards()
    {
        TableFixture table({dealerElvarunDeck()});
        auto* screen = playersTurnOn(table);

        const auto checkList = [](CardStrip* strip, const QString& heading, const QStringList& cards) {
            QAccessibleInterface* list = QAccessible::queryAccessibleInterface(strip);
            QVERIFY(list);
            QCOMPARE(list->role(), QAccessible::List);
            QCOMPARE(list->text(QAccessible::Name), heading);
            QCOMPARE(list->childCount(), cards.size());
            for (int i = 0; i < cards.size(); ++i) {
                QAccessibleInterface* card = list->child(i);
                QVERIFY(card);
                QCOMPARE(card->role(), QAccessible::ListItem);
                QCOMPARE(card->text(QAccessible::Name), cards.at(i));
            }
        };
        const Localisation& texts = table.localisation();
        auto* dealer = screen->findChild<DealerArea*>();
        auto* player = screen->findChild<PlayerArea*>();
        checkList(dealer->cardRow()->strip(), texts.text(text_keys::dealerCards), {texts.text(text_keys::hidden)});
        checkList(player->cardRow()->strip(), texts.text(text_keys::yourCards), {QStringLiteral("10"), QStringLiteral("8")});
        // In Hebrew each card's value is said in words.
        table.localisation().changeLanguage(QStringLiteral("he"));
        AppFixture::settle();
        checkList(player->cardRow()->strip(), texts.text(text_keys::yourCards), {QStringLiteral("עשר"), QStringLiteral("שמונה")});
        table.localisation().changeLanguage(QStringLiteral("en"));
        AppFixture::settle();

        table.game().playerStop();
        table.finishDealerTurn();
        checkList(dealer->cardRow()->strip(), texts.text(text_keys::dealerCards),
                  {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("9")});
    }

    // A blind player plays from the keys: after the bet the focus is on draw, which says the
    // hand; each step of the dealer's turn is said once, by the focus it takes; then the focus
    // enters the banner, named by the outcome, on its way to its button.
    void theRoundIsHeardThroughTheFocus()
    {
        TableFixture table({dealerElvarunDeck()});
        table.game().startGame(100);
        auto* screen = table.show<GameScreen>(QSize(600, 700));
        QApplication::setActiveWindow(screen->window());
        AppFixture::settle();
        const Localisation& texts = table.localisation();

        QAbstractButton* firstChip = screen->control(TableCommand::chip1);
        QCOMPARE(QApplication::focusWidget(), firstChip);
        // No bet yet: the player's card alone.
        QCOMPARE(firstChip->accessibleDescription(), QStringLiteral("Your card 10."));

        QTest::keyClick(screen->window(), Qt::Key_3);
        QTest::keyClick(screen->window(), Qt::Key_D);
        AppFixture::settle();
        QAbstractButton* draw = screen->control(TableCommand::draw);
        QCOMPARE(QApplication::focusWidget(), draw);
        QCOMPARE(draw->accessibleDescription(), QStringLiteral("Bet $10. 8, sum 18."));

        told.clear();
        QTest::keyClick(screen->window(), Qt::Key_S);
        AppFixture::settle();
        table.finishDealerTurn();
        // Each step only what changed: the dealer pauses less than a longer sentence lasts.
        // The card turned over is the dealer's; then each card taken is its bare value.
        const QStringList expected{QStringLiteral("Dealer 5."), QStringLiteral("6."),
                                   QStringLiteral("Dealer uses elvarun."), QStringLiteral("9."),
                                   texts.text(text_keys::nextRound)};
        QCOMPARE(heard(), expected);
        QAbstractButton* next = screen->control(TableCommand::nextRound);
        QCOMPARE(QApplication::focusWidget(), next);
        QAccessibleInterface* group = groupAround(next);
        QCOMPARE(group->role(), QAccessible::Grouping);
        // The money first, then both totals, in the one line heard last.
        QCOMPARE(group->text(QAccessible::Name), QStringLiteral("You lose $10. Bank $90. Dealer 20, you 18."));

        // Nothing is said again while the banner waits, not even on a change of language; the
        // next round brings the focus back to the first chip.
        told.clear();
        table.localisation().changeLanguage(QStringLiteral("he"));
        AppFixture::settle();
        QCOMPARE(heard(), QStringList());
        QTest::keyClick(screen->window(), Qt::Key_N);
        AppFixture::settle();
        // Now in Hebrew: the chip's name in words.
        QCOMPARE(heard(), QStringList{QStringLiteral("פלוס אחד")});
        QCOMPARE(QApplication::focusWidget(), firstChip);
    }

    // Two cards that win at once end the round as the bet is confirmed: the focus goes from the
    // chip, or from the clear button that hides, straight to the banner, naming nothing on the way.
    void instantWinGoesStraightToTheBanner_data()
    {
        QTest::addColumn<bool>("fromClearButton");
        QTest::newRow("from the chip") << false;
        QTest::newRow("from the clear button") << true;
    }

    void instantWinGoesStraightToTheBanner()
    {
        QFETCH(bool, fromClearButton);
        // Player 10, dealer 6; the confirmed bet brings the 11.
        TableFixture table({stackedDeck({10, 6, 11, 4})});
        table.game().startGame(100);
        auto* screen = table.show<GameScreen>(QSize(600, 700));
        QApplication::setActiveWindow(screen->window());
        AppFixture::settle();
        QCOMPARE(QApplication::focusWidget(), screen->control(TableCommand::chip1));

        QTest::keyClick(screen->window(), Qt::Key_3);
        AppFixture::settle();
        if (fromClearButton)
            REQUIRE_OK(focusFromKeyboard(screen->control(TableCommand::clearBet)));
        told.clear();
        QTest::keyClick(screen->window(), Qt::Key_D);
        AppFixture::settle();
        QCOMPARE(table.game().state().roundOutcome, std::optional(RoundOutcome::instantWin));
        QCOMPARE(QApplication::focusWidget(), screen->control(TableCommand::nextRound));
        // Straight there: no stop on the way, not even one without a name.
        QCOMPARE(heard(), QStringList{table.localisation().text(text_keys::nextRound)});
    }

    // Cards drawn after the second arrive while the focus stays on draw: each is a notification.
    // A card that ends the round is said by the banner the focus goes to.
    void drawnCardsAreNotifications()
    {
        // Player 2 and 3, dealer 6; the player draws 4 (9), then 12 (21: an instant win).
        TableFixture table({stackedDeck({2, 6, 3, 4, 12})});
        auto* screen = playersTurnOn(table);
        const Localisation& texts = table.localisation();
        told.clear();
        table.game().playerDrawCard();
        AppFixture::settle();
        QCOMPARE(heard(), QStringList{QStringLiteral("4, sum 9.")});

        told.clear();
        table.game().playerDrawCard();
        AppFixture::settle();
        QCOMPARE(QApplication::focusWidget(), screen->control(TableCommand::nextRound));
        QCOMPARE(heard().last(), texts.text(text_keys::nextRound));
        QAccessibleInterface* group = groupAround(screen->control(TableCommand::nextRound));
        QCOMPARE(group->text(QAccessible::Name), QStringLiteral("You win $10. Bank $110. ") + texts.text(text_keys::instantWin)
                                                     + QStringLiteral(" Your cards 2, 3, 4, 12."));
    }

    // The card that breaks the dealer's hand settles the round at once, too soon to be said in
    // the dealer's turn: the banner says it with the outcome.
    void dealersBustIsSaidByTheBanner()
    {
        // Player 10 and 9 (19), dealer 10; the dealer draws 3 (13), then 12 (23 at best 21? no:
        // 10 + 3 + 9 = 22) and breaks.
        TableFixture table({stackedDeck({10, 10, 9, 3, 12})});
        auto* screen = playersTurnOn(table);
        table.game().playerStop();
        AppFixture::settle();
        told.clear();
        table.finishDealerTurn();
        QCOMPARE(table.game().state().roundOutcome, std::optional(RoundOutcome::dealerBust));
        const Localisation& texts = table.localisation();
        QCOMPARE(heard(), (QStringList{QStringLiteral("3."), texts.text(text_keys::nextRound)}));
        QAccessibleInterface* group = groupAround(screen->control(TableCommand::nextRound));
        QCOMPARE(group->text(QAccessible::Name), QStringLiteral("You win $10. Bank $110. Dealer 22, you 19."));
    }

    // Two 11s count 22 but are the dealer's instant win, settled after a pause: both cards are
    // said in the dealer's turn, unlike a card that breaks the hand.
    void dealersTwoElevensAreSaid()
    {
        // Player 10 and 9, dealer 11; the dealer's second card is the other 11.
        TableFixture table({stackedDeck({10, 11, 9, 11})});
        playersTurnOn(table);
        table.game().playerStop();
        AppFixture::settle();
        told.clear();
        table.finishDealerTurn();
        QCOMPARE(table.game().state().roundOutcome, std::optional(RoundOutcome::dealerWins));
        // The second 11 reads like the first, and is said all the same.
        QCOMPARE(heard().first(), QStringLiteral("11."));
    }

    // A published state that changes nothing tells nothing; a dealer's step renames only what
    // it changed.
    void namesAreToldOnlyWhenTheyChange()
    {
        TableFixture table({dealerElvarunDeck()});
        playersTurnOn(table);
        told.clear();
        emit table.game().stateChanged(table.game().state());
        AppFixture::settle();
        QStringList renamed;
        for (const Told& event : told) {
            if (event.type == QAccessible::NameChanged)
                renamed.append(event.name);
        }
        QCOMPARE(renamed, QStringList());
    }

    // A command that hides under the focus hands it to the next one directly: elvarun to draw,
    // the bet's clear button to the first chip; nothing in between is named.
    void focusMovesOnWhenItsCommandGoes()
    {
        // Player 2 then 9 (11: elvarun is offered), dealer 6; elvarun draws the 5 (16).
        TableFixture table({stackedDeck({2, 6, 9, 5, 10, 7})});
        auto* screen = playersTurnOn(table);

        REQUIRE_OK(focusFromKeyboard(screen->control(TableCommand::elvarun)));
        told.clear();
        REQUIRE_OK(pressFocused());
        QVERIFY(table.game().state().elvarunUsedByPlayer);
        QCOMPARE(QApplication::focusWidget(), screen->control(TableCommand::draw));
        QCOMPARE(heard().first(), table.localisation().text(text_keys::drawCard));

        table.game().playerStop();
        table.finishDealerTurn();
        table.game().nextRound();
        AppFixture::settle();
        table.game().addToBet(5);
        AppFixture::settle();
        REQUIRE_OK(focusFromKeyboard(screen->control(TableCommand::clearBet)));
        told.clear();
        REQUIRE_OK(pressFocused());
        QCOMPARE(table.game().state().currentBet, 0);
        QCOMPARE(QApplication::focusWidget(), screen->control(TableCommand::chip1));
        // The cleared bet is left to its sound: the chip, with the player's card.
        QCOMPARE(heard(), (QStringList{QStringLiteral("+1")}));
        QVERIFY(screen->control(TableCommand::chip1)->accessibleDescription().startsWith(QStringLiteral("Your card ")));
    }

    // Wherever the focus is when the round moves on, it goes where the round goes next and is
    // heard there: confirming from the clear button (the whole bank bet from the keys) lands on
    // draw, which says the cards; Backspace on draw, with no bet to clear, leaves it there.
    void confirmingFromAnyControlLandsOnDraw_data()
    {
        QTest::addColumn<Qt::Key>("chipKey");
        QTest::addColumn<TableCommand>("focusedBefore");
        QTest::newRow("clear, the whole bank bet") << Qt::Key_5 << TableCommand::clearBet;
        QTest::newRow("clear") << Qt::Key_3 << TableCommand::clearBet;
        QTest::newRow("a chip") << Qt::Key_3 << TableCommand::chip25;
        QTest::newRow("confirm") << Qt::Key_5 << TableCommand::confirmBet;
        QTest::newRow("settings") << Qt::Key_5 << TableCommand::openSettings;
    }

    void confirmingFromAnyControlLandsOnDraw()
    {
        QFETCH(Qt::Key, chipKey);
        QFETCH(TableCommand, focusedBefore);
        TableFixture table({dealerElvarunDeck()});
        table.game().startGame(100);
        auto* screen = table.show<GameScreen>(QSize(600, 700));
        QApplication::setActiveWindow(screen->window());
        AppFixture::settle();
        QTest::keyClick(screen->window(), chipKey);
        AppFixture::settle();
        REQUIRE_OK(focusFromKeyboard(screen->control(focusedBefore)));
        const QString bet = QStringLiteral("Bet $%1. ").arg(table.game().state().currentBet);

        told.clear();
        QTest::keyClick(screen->window(), Qt::Key_D);
        AppFixture::settle();
        QAbstractButton* draw = screen->control(TableCommand::draw);
        QCOMPARE(QApplication::focusWidget(), draw);
        QCOMPARE(heard(), QStringList{table.localisation().text(text_keys::drawCard)});
        QVERIFY2(draw->accessibleDescription().startsWith(bet), qPrintable(draw->accessibleDescription()));

        told.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        AppFixture::settle();
        QCOMPARE(QApplication::focusWidget(), draw);
        QCOMPARE(heard(), QStringList());
    }

    // A drawn card is heard once: as a note while the focus stays on draw, or with the draw
    // button when the focus comes back to it in the same step (from its stand-in after H asked
    // about it, or from elvarun, which hides as it is used); then the note is not said as well.
    void aDrawnCardIsHeardOnce_data()
    {
        QTest::addColumn<int>("bestMoveAsked");
        QTest::addColumn<bool>("focusComesBack");
        QTest::newRow("focus stays on draw") << 0 << false;
        QTest::newRow("H once: the stand-in has the focus") << 1 << true;
        QTest::newRow("H twice: draw has it again") << 2 << false;
    }

    void aDrawnCardIsHeardOnce()
    {
        QFETCH(int, bestMoveAsked);
        QFETCH(bool, focusComesBack);
        // Player 2 and 3, dealer 6; the player draws 4 (9).
        TableFixture table({stackedDeck({2, 6, 3, 4, 12})});
        auto* screen = playersTurnOn(table);
        QAbstractButton* draw = screen->control(TableCommand::draw);
        QCOMPARE(QApplication::focusWidget(), draw);
        drawAfterAskingTheBestMove(*screen, bestMoveAsked);
        const Localisation& texts = table.localisation();
        const QString hand = QStringLiteral("4, sum 9.");
        QCOMPARE(QApplication::focusWidget(), draw);
        QCOMPARE(heard(), QStringList{focusComesBack ? texts.text(text_keys::drawCard) : hand});
        QVERIFY2(draw->accessibleDescription().endsWith(hand), qPrintable(draw->accessibleDescription()));
    }

    // With the focus on another move's button (H sent it to stop), a card drawn from the keys is
    // said by a note: the focus that comes back to stop from its stand-in does not say the hand.
    void aCardDrawnAwayFromDrawIsNoted()
    {
        // Player 10 and 9 (19: stop is best), dealer 6; the player draws 1 (20).
        TableFixture table({stackedDeck({10, 6, 9, 1, 12})});
        auto* screen = playersTurnOn(table);
        drawAfterAskingTheBestMove(*screen, 2);
        QVERIFY2(heard().contains(QStringLiteral("1, sum 20.")), qPrintable(heard().join(u'|')));
    }

    void elvarunIsHeardOnceWithItsCard()
    {
        // Player 2 then 9 (11: elvarun is offered), dealer 6; elvarun draws the 5 (16).
        TableFixture table({stackedDeck({2, 6, 9, 5, 10, 7})});
        auto* screen = playersTurnOn(table);
        const Localisation& texts = table.localisation();
        QAbstractButton* draw = screen->control(TableCommand::draw);
        QVERIFY(draw->accessibleDescription().endsWith(texts.text(text_keys::spokenElvarunAvailable)));

        REQUIRE_OK(focusFromKeyboard(screen->control(TableCommand::elvarun)));
        told.clear();
        REQUIRE_OK(pressFocused());
        QCOMPARE(QApplication::focusWidget(), draw);
        QCOMPARE(heard(), QStringList{texts.text(text_keys::drawCard)});
        QVERIFY2(draw->accessibleDescription().endsWith(QStringLiteral("5, sum 16.")),
                 qPrintable(draw->accessibleDescription()));
    }

    void bustAndGameOverKeepTheFocusOnTheNextCommand()
    {
        // Player 10 and 5, dealer 6; the draw of 9 breaks the hand.
        TableFixture table({stackedDeck({10, 6, 5, 9})});
        auto* screen = playersTurnOn(table, 10);

        REQUIRE_OK(focusFromKeyboard(screen->control(TableCommand::draw)));
        REQUIRE_OK(pressFocused());
        QCOMPARE(phaseName(table.game().state().phase), phaseName(GamePhase::roundResult));
        QCOMPARE(QApplication::focusWidget(), screen->control(TableCommand::nextRound));

        told.clear();
        REQUIRE_OK(pressFocused());
        QCOMPARE(phaseName(table.game().state().phase), phaseName(GamePhase::gameOver));
        QCOMPARE(QApplication::focusWidget(), screen->control(TableCommand::playAgain));
        QCOMPARE(heard(), QStringList{table.localisation().text(text_keys::playAgain)});
        QAccessibleInterface* view = groupAround(screen->control(TableCommand::playAgain));
        QCOMPARE(view->role(), QAccessible::Grouping);
        // The round that emptied the bank is said first: it went straight to this view.
        const QString name = view->text(QAccessible::Name);
        QCOMPARE(name, QStringLiteral("You lose $10. Bank $0. You have 24. ") + table.localisation().text(text_keys::gameOver)
                           + u'.');
    }

    // The money is heard at the table: a chip or the clear key is left to its sound (the bet is
    // said as it is confirmed), and I says where the game stands, in either language. A note is
    // heard once: it hides soon after, and stays hidden when the table comes back from another
    // screen.
    void theMoneyIsHeard()
    {
        TableFixture table({dealerElvarunDeck()});
        table.game().startGame(100);
        auto* screen = table.show<GameScreen>(QSize(600, 700));
        QApplication::setActiveWindow(screen->window());
        AppFixture::settle();

        const auto press = [&](Qt::Key key) {
            told.clear();
            QTest::keyClick(screen->window(), key);
            AppFixture::settle();
            return heard();
        };
        QCOMPARE(press(Qt::Key_3), QStringList());
        QCOMPARE(press(Qt::Key_1), QStringList());
        QCOMPARE(press(Qt::Key_I), QStringList{QStringLiteral(
                                       "Bank $100. Bet $11. Round 1. Your cards 10, sum 10. Dealer's card hidden.")});
        QCOMPARE(press(Qt::Key_Backspace), QStringList());

        // In Hebrew every number is said in words.
        table.localisation().changeLanguage(QStringLiteral("he"));
        AppFixture::settle();
        QCOMPARE(press(Qt::Key_2), QStringList());
        QCOMPARE(press(Qt::Key_D), QStringList{table.localisation().text(text_keys::drawCard)});
        QCOMPARE(press(Qt::Key_I), QStringList{QStringLiteral("בקופה מאה דולר. הימור חמישה דולר. סיבוב אחת. "
                                                              "הקלפים שלך עשר, שמונה, סכום שמונה עשרה. "
                                                              "הקלף של הדילר מוסתר.")});

        auto* note = screen->findChild<QWidget*>(QStringLiteral("statusNote"));
        QVERIFY(note && note->isVisible());
        screen->hide();
        AppFixture::settle();
        screen->show();
        AppFixture::settle();
        QVERIFY(!note->isVisible());
        QCOMPARE(press(Qt::Key_I).size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!note->isVisible(), 4000);
    }

    // R says the last outcome again, the money first, on the banner and after it; in Hebrew
    // every number in words.
    void rSaysTheLastOutcomeAgain()
    {
        TableFixture table({dealerElvarunDeck()});
        table.game().startGame(100);
        auto* screen = table.show<GameScreen>(QSize(600, 700));
        QApplication::setActiveWindow(screen->window());
        AppFixture::settle();
        const auto press = [&](Qt::Key key) {
            told.clear();
            QTest::keyClick(screen->window(), key);
            AppFixture::settle();
            return heard();
        };
        QCOMPARE(press(Qt::Key_R), QStringList{QStringLiteral("No round has ended yet.")});
        (void)press(Qt::Key_3);
        (void)press(Qt::Key_D);
        (void)press(Qt::Key_S);
        table.finishDealerTurn();
        QCOMPARE(press(Qt::Key_R), QStringList{QStringLiteral("You lose $10. Bank $90. Dealer 20, you 18.")});
        (void)press(Qt::Key_N);
        QCOMPARE(table.game().state().roundNumber, 2);
        table.localisation().changeLanguage(QStringLiteral("he"));
        AppFixture::settle();
        QCOMPARE(press(Qt::Key_R),
                 QStringList{QStringLiteral("הפסדת עשרה דולר. בקופה תשעים דולר. לדילר עשרים, לך שמונה עשרה.")});
    }

    // M turns the sound off and on again, wherever the focus is, and says which.
    void mTurnsTheSoundOffAndOn()
    {
        TableFixture table({dealerElvarunDeck()});
        table.game().startGame(100);
        auto* screen = table.show<GameScreen>(QSize(600, 700));
        QApplication::setActiveWindow(screen->window());
        AppFixture::settle();
        SoundNotifier& sound = table.context().state.sound();
        QVERIFY(sound.soundOn());

        const auto press = [&] {
            told.clear();
            QTest::keyClick(screen->window(), Qt::Key_M);
            AppFixture::settle();
            return heard();
        };
        QCOMPARE(press(), QStringList{QStringLiteral("Sound off.")});
        QVERIFY(!sound.soundOn());
        table.localisation().changeLanguage(QStringLiteral("he"));
        AppFixture::settle();
        QCOMPARE(press(), QStringList{QStringLiteral("הצלילים פועלים.")});
        QVERIFY(sound.soundOn());
    }
};

QTEST_MAIN(TableSpeechTest)
#include "tst_table_speech.moc"
