// What a screen reader learns from the table: the hands as lists of cards, the dealer's turn
// and the round's outcome said as they happen, and a keyboard focus that is never left on a
// command that has gone.

#include "table_fixture.h"

#include "platform/text_keys.h"
#include "providers/game_provider.h"
#include "screens/game_screen.h"
#include "shell/localisation.h"
#include "widgets/card_row.h"
#include "widgets/dealer_area.h"
#include "widgets/player_area.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

using namespace dovrinel;
using namespace dovrinel::testing;

namespace {

struct Said {
    QString objectName;
    QAccessible::Role role;
    QString name;
};

std::vector<Said> alerts;

// Stands in for the platform's bridge to assistive tools: keeps every alert raised.
void recordEvent(QAccessibleEvent* event)
{
    if (event->type() != QAccessible::Alert)
        return;
    QAccessibleInterface* accessible = event->accessibleInterface();
    QVERIFY(accessible);
    alerts.push_back({event->object() ? event->object()->objectName() : QString(), accessible->role(),
                      accessible->text(QAccessible::Name)});
}

QStringList alertsFrom(const QString& objectName)
{
    QStringList names;
    for (const Said& said : alerts) {
        if (said.objectName == objectName) {
            names.append(said.name);
            if (said.role != QAccessible::AlertMessage)
                names.append(QStringLiteral("<not an alert>"));
        }
    }
    return names;
}

// Player 10, dealer 5; the player's second card 8 (18). The dealer then draws 6 (11), sets the
// 11 on top aside with elvarun, takes the 9 (20) and stands: the dealer wins.
CardList dealerElvarunDeck()
{
    return stackedDeck({10, 5, 8, 6, 11, 9});
}

QAbstractButton* button(QWidget* screen, const char* name)
{
    return screen->findChild<QAbstractButton*>(QString::fromLatin1(name));
}

// Presses the focused control from the keyboard.
void pressFocused()
{
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);
    QTest::keyClick(focused, Qt::Key_Space);
    AppFixture::settle();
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

void focusFromKeyboard(QWidget* widget)
{
    QVERIFY(widget && widget->isVisible());
    widget->setFocus(Qt::TabFocusReason);
    QVERIFY(widget->hasFocus());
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

    void init() { alerts.clear(); }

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

        table.game().playerStop();
        table.finishDealerTurn();
        checkList(dealer->cardRow()->strip(), texts.text(text_keys::dealerCards),
                  {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("9")});
    }

    // Each card the dealer shows or takes, its elvarun and its final total are said as they
    // happen, then the banner says the outcome.
    void dealerTurnAndOutcomeAreAnnounced()
    {
        TableFixture table({dealerElvarunDeck()});
        playersTurnOn(table);
        QVERIFY(alertsFrom(QStringLiteral("dealerAnnouncer")).isEmpty());

        const Localisation& texts = table.localisation();
        const QString dealer = texts.text(text_keys::dealerCards);
        const QString sum = texts.text(text_keys::sum);
        table.game().playerStop();
        AppFixture::settle();
        QCOMPARE(alertsFrom(QStringLiteral("dealerAnnouncer")), QStringList{dealer + ": 5. " + sum + ": 5"});

        table.finishDealerTurn();
        const QStringList dealerSaid{dealer + ": 5. " + sum + ": 5", dealer + ": 5, 6. " + sum + ": 11",
                                     texts.text(text_keys::elvarun), dealer + ": 5, 6, 9. " + sum + ": 20",
                                     dealer + ". " + sum + ": 20"};
        QCOMPARE(alertsFrom(QStringLiteral("dealerAnnouncer")), dealerSaid);
        QCOMPARE(alertsFrom(QStringLiteral("resultBannerBox")), QStringList{texts.text(text_keys::dealerWins)});

        // The dealer's turn is not said again while the banner waits (not even on a language
        // switch), nor when the next round is dealt.
        table.localisation().changeLanguage(QStringLiteral("he"));
        AppFixture::settle();
        QCOMPARE(alertsFrom(QStringLiteral("dealerAnnouncer")), dealerSaid);
        table.game().nextRound();
        AppFixture::settle();
        QCOMPARE(alertsFrom(QStringLiteral("dealerAnnouncer")), dealerSaid);
    }

    // A round the player's own cards decide says its outcome, and nothing for the dealer.
    void playersBustIsAnnounced()
    {
        TableFixture table({stackedDeck({10, 6, 5, 9})});
        playersTurnOn(table);
        table.game().playerDrawCard();
        AppFixture::settle();
        QCOMPARE(phaseName(table.game().state().phase), phaseName(GamePhase::roundResult));
        QCOMPARE(alertsFrom(QStringLiteral("resultBannerBox")), QStringList{table.localisation().text(text_keys::bust)});
        QVERIFY(alertsFrom(QStringLiteral("dealerAnnouncer")).isEmpty());
    }

    // A command pressed from the keyboard that goes away hands the focus to the next thing
    // to press: elvarun to draw, stop (after the dealer) to the banner's button, and the
    // banner's button at the end of the bank to play again.
    void focusMovesOnWhenItsCommandGoes()
    {
        // Player 2 then 9 (11: elvarun is offered), dealer 6; elvarun draws the 5 (16).
        TableFixture table({stackedDeck({2, 6, 9, 5, 10, 7})});
        auto* screen = playersTurnOn(table);

        focusFromKeyboard(button(screen, "elvarunButton"));
        pressFocused();
        QVERIFY(table.game().state().elvarunUsedByPlayer);
        QCOMPARE(QApplication::focusWidget(), button(screen, "drawButton"));

        focusFromKeyboard(button(screen, "stopButton"));
        pressFocused();
        QCOMPARE(phaseName(table.game().state().phase), phaseName(GamePhase::dealerTurn));
        // While the dealer plays nothing of the table holds the focus, so no key presses a
        // control by accident.
        QWidget* waiting = QApplication::focusWidget();
        QVERIFY(!qobject_cast<QAbstractButton*>(waiting));

        table.finishDealerTurn();
        QCOMPARE(QApplication::focusWidget(), button(screen, "nextRoundButton"));
        QVERIFY(button(screen, "nextRoundButton")->property("keyboardFocus").toBool());
    }

    void bustAndGameOverKeepTheFocusOnTheNextCommand()
    {
        // Player 10 and 5, dealer 6; the draw of 9 breaks the hand.
        TableFixture table({stackedDeck({10, 6, 5, 9})});
        auto* screen = playersTurnOn(table, 10);

        focusFromKeyboard(button(screen, "drawButton"));
        pressFocused();
        QCOMPARE(phaseName(table.game().state().phase), phaseName(GamePhase::roundResult));
        QCOMPARE(QApplication::focusWidget(), button(screen, "nextRoundButton"));

        pressFocused();
        QCOMPARE(phaseName(table.game().state().phase), phaseName(GamePhase::gameOver));
        QCOMPARE(QApplication::focusWidget(), button(screen, "playAgainButton"));
    }
};

QTEST_MAIN(TableSpeechTest)
#include "tst_table_speech.moc"
