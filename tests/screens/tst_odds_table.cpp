#include "../widgets/table_fixture.h"
#include "table_commands.h"

#include "platform/text_keys.h"
#include "providers/game_provider.h"
#include "providers/odds/odds_provider.h"
#include "screens/game/game_screen.h"
#include "services/game_logic.h"
#include "services/record/round_reckoning.h"
#include "services/odds/seen_cards.h"
#include "services/odds/win_chances.h"
#include "shell/main.h"
#include "widgets/paint/focus_ring.h"
#include "widgets/accessibility/spoken_numbers.h"
#include "widgets/table/odds_line.h"
#include "widgets/table/spoken_odds.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QThreadPool>

Q_DECLARE_METATYPE(dovrinel::PlayerMove)

using namespace dovrinel;
using namespace dovrinel::testing;

namespace {

using Values = QList<int>;

// The table at its smallest, in a language, with the odds shown or not.
class OddsTable {
public:
    OddsTable(const Values& deck, const QString& language, bool showOdds)
        : table({stackedDeck(deck)}, language)
    {
        table.context().state.odds().setShowOdds(showOdds);
        table.game().startGame(1000);
        screen = table.show<GameScreen>(QSize(480, 640));
    }

    OddsLine* line() { return screen->findChild<OddsLine*>(); }
    QString shown() { return line()->label()->text(); }
    QString spoken() { return line()->label()->accessibleName(); }
    QString text(std::string_view key) { return table.localisation().text(key); }
    QString labelled(const QString& label, const QString& value) { return table.localisation().labelled(label, value); }
    // A chance as a screen reader hears it in the table's language.
    QString spokenPercent(double chance) { return SpokenNumbers(table.localisation()).percent(chance); }
    const GameState& state() { return table.game().state(); }
    void settle() { AppFixture::settle(); }

    void pressH()
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : screen, Qt::Key_H);
        settle();
    }

    TableFixture table;
    GameScreen* screen = nullptr;
};

double dealChanceOf(int value)
{
    return *chanceAtDeal(PlayingCard{.id = value, .value = value});
}

}  // namespace

class OddsTableTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        prepareApplication(*qApp);
    }

    // Betting: the chance knowing the first card, with the note once a round is more often won.
    void bettingLineGivesTheChanceAtTheDeal_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("first");
        QTest::addColumn<bool>("biggerBetPays");
        for (const QString& language : {QStringLiteral("en"), QStringLiteral("he")}) {
            QTest::newRow(qPrintable(language + QStringLiteral(" 5"))) << language << 5 << false;
            QTest::newRow(qPrintable(language + QStringLiteral(" 12"))) << language << 12 << true;
        }
    }

    void bettingLineGivesTheChanceAtTheDeal()
    {
        QFETCH(QString, language);
        QFETCH(int, first);
        QFETCH(bool, biggerBetPays);
        OddsTable odds({first, 7, 3}, language, true);
        QVERIFY(odds.line()->isVisible());
        const QString expected = odds.text(text_keys::spokenOddsAtDeal).arg(odds.spokenPercent(dealChanceOf(first)));
        QTRY_VERIFY2(odds.spoken().startsWith(expected), qPrintable(odds.spoken()));
        QCOMPARE(odds.spoken().contains(odds.text(text_keys::spokenOddsBiggerBet)), biggerBetPays);
        QCOMPARE(dealChanceOf(first) > 0.5, biggerBetPays);
    }

    // The player's turn: each move's chance, the best one marked for the eye and named for the ear.
    void turnLineMarksTheBestMove_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<Values>("deck");
        QTest::addColumn<PlayerMove>("best");
        QTest::addColumn<bool>("elvarunOffered");
        for (const QString& language : {QStringLiteral("en"), QStringLiteral("he")}) {
            QTest::newRow(qPrintable(language + QStringLiteral(" 10+10, stop is best")))
                << language << Values{10, 7, 10} << PlayerMove::stop << false;
            // The 11 that elvarun sets aside would make 22; with it set aside no card busts 11.
            QTest::newRow(qPrintable(language + QStringLiteral(" 5+6, elvarun is best")))
                << language << Values{5, 7, 6} << PlayerMove::elvarun << true;
            QTest::newRow(qPrintable(language + QStringLiteral(" 3+4, draw is best")))
                << language << Values{3, 7, 4} << PlayerMove::draw << false;
        }
    }

    void turnLineMarksTheBestMove()
    {
        QFETCH(QString, language);
        QFETCH(Values, deck);
        QFETCH(PlayerMove, best);
        QFETCH(bool, elvarunOffered);
        OddsTable odds(deck, language, true);
        odds.table.game().addToBet(10);
        odds.table.game().confirmBet();
        odds.settle();
        QVERIFY(odds.state().phase == GamePhase::playerTurn);
        const TurnChances chances = *turnChances(seenCardsOf(odds.state()));
        QVERIFY(chances.best == best);

        const QString spoken = odds.spoken();
        const auto moveSaid = [&](std::string_view key, double chance) {
            return odds.text(text_keys::spokenOddsMove).arg(odds.text(key), odds.spokenPercent(chance));
        };
        QVERIFY2(spoken.contains(moveSaid(text_keys::stop, chances.stop)), qPrintable(spoken));
        QVERIFY2(spoken.contains(moveSaid(text_keys::drawCard, chances.draw)), qPrintable(spoken));
        QCOMPARE(spoken.contains(odds.text(text_keys::elvarun) + u','), elvarunOffered);
        const std::string_view bestKey = best == PlayerMove::stop   ? text_keys::stop
                                         : best == PlayerMove::draw ? text_keys::drawCard
                                                                    : text_keys::elvarun;
        QVERIFY2(spoken.endsWith(odds.text(text_keys::spokenOddsBestMove).arg(odds.text(bestKey))), qPrintable(spoken));
        // The moves come in the order of their buttons: elvarun over the bar, then draw, then stop.
        const qsizetype drawAt = spoken.indexOf(odds.text(text_keys::drawCard) + u',');
        QVERIFY2(drawAt >= 0 && drawAt < spoken.indexOf(odds.text(text_keys::stop) + u','), qPrintable(spoken));
        if (elvarunOffered)
            QVERIFY2(spoken.indexOf(odds.text(text_keys::elvarun) + u',') < drawAt, qPrintable(spoken));
        // Only the best move is in bold, and it is the one with its chance.
        QCOMPARE(odds.shown().count(QStringLiteral("<b ")), 1);
        const QString bold = odds.shown().section(QStringLiteral("<b "), 1).section(QStringLiteral("</b>"), 0, 0);
        // Shown without a line break inside a move's words.
        const QString bestShown = QString(odds.text(bestKey)).replace(u' ', QStringLiteral("&nbsp;"));
        QVERIFY2(bold.contains(bestShown) && bold.contains(percentText(chances.bestChance())), qPrintable(bold));
    }

    // After the stop the line keeps the chance the player had then, through the result.
    void afterTheStopTheLineKeepsTheChanceOfTheStop()
    {
        OddsTable odds({10, 7, 9, 6, 5}, QStringLiteral("en"), true);
        odds.table.game().addToBet(10);
        odds.table.game().confirmBet();
        odds.settle();
        const double stop = turnChances(seenCardsOf(odds.state()))->stop;
        odds.table.game().playerStop();
        odds.settle();
        const QString expected = odds.text(text_keys::spokenOddsWhenStopped).arg(odds.spokenPercent(stop));
        QCOMPARE(odds.spoken(), expected);
        const int height = odds.line()->height();
        odds.table.finishDealerTurn();
        QVERIFY(odds.state().phase == GamePhase::roundResult);
        // Stopping on 19 was the best move, and the line says so once the record has weighed it.
        QTRY_COMPARE(odds.spoken(), expected + u' ' + odds.text(text_keys::spokenOddsAllBest));
        QCOMPARE(odds.line()->height(), height);
    }

    // On the result the line says what the round's costliest choice cost against the best
    // move, or that there was nothing to choose; the next round's button says it too.
    void theResultSaysWhatTheChoicesCost_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<Values>("deck");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QString>("said");
        for (const QString& language : {QStringLiteral("en"), QStringLiteral("he")}) {
            // 3+4 = 7 stops where drawing is far better.
            QTest::newRow(qPrintable(language + QStringLiteral(" stopped at 7"))) << language << Values{3, 7, 4, 9, 8}
                                                                                << QStringLiteral("s") << QString();
            // 10+9 = 19 draws a 5 and goes past 21.
            QTest::newRow(qPrintable(language + QStringLiteral(" drew at 19"))) << language << Values{10, 7, 9, 5}
                                                                              << QStringLiteral("d") << QString();
            // 9+12 wins at once.
            QTest::newRow(qPrintable(language + QStringLiteral(" instant win")))
                << language << Values{9, 7, 12} << QString() << QString::fromLatin1(text_keys::spokenOddsInstantWin.data());
        }
    }

    void theResultSaysWhatTheChoicesCost()
    {
        QFETCH(QString, language);
        QFETCH(Values, deck);
        QFETCH(QString, moves);
        QFETCH(QString, said);
        OddsTable odds(deck, language, true);
        odds.table.game().addToBet(10);
        odds.table.game().confirmBet();
        odds.settle();
        QString expected = said.isEmpty() ? QString() : odds.text(said.toStdString());
        if (!moves.isEmpty()) {
            const TurnChances chances = *turnChances(seenCardsOf(odds.state()));
            const bool stopped = moves == QStringLiteral("s");
            const double chosen = stopped ? chances.stop : chances.draw;
            QVERIFY(chances.bestChance() > chosen);
            const WeighedDecision decision{.chosen = stopped ? PlayerMove::stop : PlayerMove::draw,
                                           .best = chances.best,
                                           .handTotal = calculateBestSum(odds.state().playerHand),
                                           .chosenChance = chosen,
                                           .bestChance = chances.bestChance()};
            expected = spokenChoiceFeedback(odds.table.localisation(), decision);
            QVERIFY2(expected.contains(odds.spokenPercent(chosen)) && expected.contains(odds.spokenPercent(chances.bestChance())),
                     qPrintable(expected));
            // Shown in words, not only in colour: the move cost something, and the better chance
            // comes first.
            const QString shown = choiceFeedback(odds.table.localisation(), decision);
            const QString costWords = language == QStringLiteral("en") ? QStringLiteral(" cost you: ")
                                                                       : QStringLiteral(" לך: ");
            QVERIFY2(shown.contains(costWords)
                         && shown.indexOf(percentText(chances.bestChance())) < shown.indexOf(percentText(chosen)),
                     qPrintable(shown));
            if (stopped)
                odds.table.game().playerStop();
            else
                odds.table.game().playerDrawCard();
            odds.settle();
            odds.table.finishDealerTurn();
        }
        QVERIFY(odds.state().phase == GamePhase::roundResult);
        QTRY_COMPARE(odds.spoken(), expected);
        QVERIFY(odds.line()->isVisible());
        QAbstractButton* next = odds.screen->control(TableCommand::nextRound);
        QTRY_VERIFY2(next->accessibleDescription().contains(expected), qPrintable(next->accessibleDescription()));
    }

    // What the line shows reaches a screen reader with the control that has the focus in each
    // phase, as the end of its description, and only while the odds are shown; the line turned
    // on or off is followed at once.
    void theFocusedControlSaysTheOdds()
    {
        OddsTable odds({10, 7, 9, 6, 5}, QStringLiteral("en"), true);
        OddsNotifier& notifier = odds.table.context().state.odds();
        const auto checkSaid = [&](TableCommand command) {
            QAbstractButton* button = odds.screen->control(command);
            QVERIFY(button && button->isVisible());
            QTRY_VERIFY2(!odds.spoken().isEmpty() && button->accessibleDescription().endsWith(odds.spoken()),
                         qPrintable(button->accessibleDescription() + QStringLiteral(" / ") + odds.spoken()));
            notifier.setShowOdds(false);
            odds.settle();
            QVERIFY2(!button->accessibleDescription().contains(u'%'), qPrintable(button->accessibleDescription()));
            notifier.setShowOdds(true);
            odds.settle();
            // The result's line may grow meanwhile: the round's choices are weighed off the UI thread.
            QTRY_VERIFY2(button->accessibleDescription().endsWith(odds.spoken()),
                         qPrintable(button->accessibleDescription() + QStringLiteral(" / ") + odds.spoken()));
        };
        checkSaid(TableCommand::chip1);
        odds.table.game().addToBet(10);
        odds.table.game().confirmBet();
        odds.settle();
        checkSaid(TableCommand::draw);
        odds.table.game().playerStop();
        odds.table.finishDealerTurn();
        QVERIFY(odds.state().phase == GamePhase::roundResult);
        checkSaid(TableCommand::nextRound);
    }

    // Off, the line takes no room and the table is laid out as without it.
    void lineTakesNoRoomWhenOff()
    {
        OddsTable odds({10, 7, 9}, QStringLiteral("en"), false);
        QVERIFY(!odds.line()->isVisible());
        const QRect actions = odds.screen->control(TableCommand::confirmBet)->geometry();
        odds.table.context().state.odds().setShowOdds(true);
        odds.settle();
        QVERIFY(odds.line()->isVisible());
        odds.table.context().state.odds().setShowOdds(false);
        odds.settle();
        QVERIFY(!odds.line()->isVisible());
        QCOMPARE(odds.screen->control(TableCommand::confirmBet)->geometry(), actions);
    }

    // Chances read as a player reads them: a percentage with one decimal.
    void percentagesHaveOneDecimal_data()
    {
        QTest::addColumn<double>("chance");
        QTest::addColumn<QString>("shown");
        QTest::newRow("27.14%") << 0.2714 << QStringLiteral("27.1%");
        QTest::newRow("rounds half up") << 0.38451 << QStringLiteral("38.5%");
        QTest::newRow("none") << 0.0 << QStringLiteral("0.0%");
        QTest::newRow("sure") << 1.0 << QStringLiteral("100.0%");
    }

    void percentagesHaveOneDecimal()
    {
        QFETCH(double, chance);
        QFETCH(QString, shown);
        QCOMPARE(percentText(chance), shown);
    }

    // H goes to the best move's button in every phase, and its description carries the chance;
    // it works whether the odds are shown or not.
    void hFocusesTheBestMoveWithItsChance()
    {
        OddsTable odds({10, 7, 10, 6, 5}, QStringLiteral("en"), false);
        // Nothing staked: the smallest chip, since the stake cannot be confirmed yet. H at once
        // after the deal, with the odds hidden, still tells the chance.
        QAbstractButton* chip = odds.screen->control(TableCommand::chip1);
        QVERIFY(chip->hasFocus());
        // The deal put the focus on that chip already, so its stand-in tells it.
        odds.pressH();
        QWidget* chipStandIn = QApplication::focusWidget();
        QVERIFY(chipStandIn && chipStandIn != chip);
        QCOMPARE(chipStandIn->accessibleName(), QStringLiteral("+1"));
        const QString dealChance = percentText(dealChanceOf(10)) + u' ' + odds.text(text_keys::oddsToWin);
        QVERIFY2(chipStandIn->accessibleDescription().startsWith(QStringLiteral("+1, ") + dealChance + u'.'),
                 qPrintable(chipStandIn->accessibleDescription()));
        // The answer of the work set going at the deal may come in after H (H waited for it on
        // this thread) and give the chip its own description back; what the focus says stays.
        QThreadPool::globalInstance()->waitForDone();
        odds.settle();
        QCOMPARE(QApplication::focusWidget(), chipStandIn);
        QVERIFY2(chipStandIn->accessibleDescription().startsWith(QStringLiteral("+1, ") + dealChance + u'.'),
                 qPrintable(chipStandIn->accessibleDescription()));

        odds.table.game().addToBet(10);
        odds.settle();
        odds.pressH();
        QAbstractButton* confirm = odds.screen->control(TableCommand::confirmBet);
        QVERIFY(confirm->hasFocus());
        QVERIFY2(confirm->accessibleDescription().startsWith(odds.text(text_keys::drawCard) + QStringLiteral(", ") + dealChance + u'.'),
                 qPrintable(confirm->accessibleDescription()));

        odds.table.game().confirmBet();
        odds.settle();
        const TurnChances chances = *turnChances(seenCardsOf(odds.state()));
        QCOMPARE(chances.best, PlayerMove::stop);
        odds.pressH();
        QAbstractButton* stop = odds.screen->control(TableCommand::stop);
        QVERIFY(stop->hasFocus());
        const QString advice =
            odds.text(text_keys::stop) + QStringLiteral(", ") + percentText(chances.stop) + u' ' + odds.text(text_keys::oddsToWin) + u'.';
        QCOMPARE(stop->accessibleDescription(), advice);

        // Again on the same position: a screen reader says nothing while the focus stays, so
        // the focus goes to the button's stand-in, which assistive tools see as the same button
        // with the same chance. The stop button keeps showing the ring.
        QList<QWidget*> arrivals;
        const auto watch = connect(qApp, &QApplication::focusChanged, this,
                                   [&](QWidget*, QWidget* now) { arrivals << now; });
        odds.pressH();
        disconnect(watch);
        QCOMPARE(arrivals.size(), 1);
        QWidget* standIn = arrivals.front();
        QVERIFY(standIn != stop && standIn->hasFocus());
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(standIn);
        QCOMPARE(heard->role(), QAccessible::Button);
        QCOMPARE(heard->text(QAccessible::Name), odds.text(text_keys::stop));
        QCOMPARE(heard->text(QAccessible::Description), advice);
        QVERIFY(qobject_cast<FocusRingButton*>(stop)->showsKeyboardFocus());
        // And back to the button the third time; the stand-in is gone from view.
        odds.pressH();
        QVERIFY(stop->hasFocus());
        QVERIFY(!standIn->isVisible());
        QCOMPARE(stop->accessibleDescription(), advice);
        // Space or Enter on the stand-in plays the move.
        odds.pressH();
        QVERIFY(standIn->hasFocus());
        QTest::keyClick(standIn, Qt::Key_Space);
        odds.settle();
        QVERIFY(odds.state().phase == GamePhase::dealerTurn);
        QVERIFY(!standIn->isVisible());

        // The dealer's turn has nothing to press: H leaves the focus where it is.
        QWidget* before = QApplication::focusWidget();
        odds.pressH();
        QCOMPARE(QApplication::focusWidget(), before);
        // The chance is taken back once the round moved on.
        QCOMPARE(stop->accessibleDescription(), QString());

        // At the result, where the next round's button has the focus already, H names it again.
        odds.table.finishDealerTurn();
        QAbstractButton* nextRound = odds.screen->control(TableCommand::nextRound);
        QVERIFY(nextRound->hasFocus());
        odds.pressH();
        QCOMPARE(QApplication::focusWidget(), standIn);
        QCOMPARE(standIn->accessibleName(), nextRound->text());
        // The chance had when stopping is not the next round's: H tells none there.
        QVERIFY2(!standIn->accessibleDescription().contains(odds.text(text_keys::oddsToWin)),
                 qPrintable(standIn->accessibleDescription()));
        QTest::keyClick(standIn, Qt::Key_Space);
        odds.settle();
        QVERIFY(odds.state().phase == GamePhase::playerBetting);
    }
};

QTEST_MAIN(OddsTableTest)
#include "tst_odds_table.moc"
