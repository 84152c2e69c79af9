/*
 * Plays short games on a real table and checks that the betting panel agrees with the game at
 * every stage tested. Each test builds its own fixture from a stacked deck, starts a game with a
 * chosen bank and then shows the panel. Taps and keys go in through the widgets, while phase
 * changes are made on the game directly, so a check covers the path from click to game state and
 * back to label, chips and clear button. Settling comes before checks that depend on a phase
 * change or a new layout.
 */
#include "table_fixture.h"

#include "providers/game_provider.h"
#include "shell/localisation.h"
#include "widgets/table/bet_controls.h"

#include <QLabel>
#include <QSignalSpy>

using namespace dovrinel;
using namespace dovrinel::testing;

namespace {

// Finds the label by its object name, so renaming it in the panel breaks every test that reads the
// amount.
QLabel* betValue(BetControls* controls)
{
    return controls->findChild<QLabel*>(QStringLiteral("betValue"));
}

// Lists the amounts that can be tapped now, in the order of chipValues: a bank of 12 with nothing
// staked gives "1 5 10", and no usable chip gives an empty string. A hidden or absent chip is left
// out just like a disabled one, so callers check visibility separately.
QString enabledChips(BetControls* controls)
{
    QStringList enabled;
    for (std::int64_t amount : BetControls::chipValues) {
        ChipButton* chip = controls->chip(amount);
        if (chip && chip->isVisible() && chip->isEnabled())
            enabled << QString::number(amount);
    }
    return enabled.join(QLatin1Char(' '));
}

// Equal colours, allowing for the rounding of translucent pixels.
bool sameColour(QRgb a, QRgb b)
{
    // One step per channel is enough: grey 158 at alpha 102 is stored premultiplied as 63, and 63
    // * 255 / 102 is 157.5, which may come back as 157 or 158.
    return std::abs(qAlpha(a) - qAlpha(b)) <= 1 && std::abs(qRed(a) - qRed(b)) <= 1
           && std::abs(qGreen(a) - qGreen(b)) <= 1 && std::abs(qBlue(a) - qBlue(b)) <= 1;
}

// Player 10 and 8 (18), dealer 5 then 6 and 9 (20): a quiet round that the dealer wins.
CardList quietDeck()
{
    // The order is the dealing order: 10 to the player, 5 to the dealer, 8 to the player, then the
    // dealer's draws. The player's 18 leaves the turn open after the bet is confirmed, which the
    // tests that raise or stop rely on.
    return stackedDeck({10, 5, 8, 6, 9});
}

}  // namespace

// Qt Test runs the private slots one by one. A slot whose name ends in _data supplies rows for the
// test of the same name, which then runs once per row.
class BetControlsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        prepareApplication(*qApp);
    }

    // The rows follow one rule: a chip is enabled while bet plus chip is at most the bank. With
    // bank 12 and bet 10, +1 makes 11 and fits, but +5 makes 15 and does not. The clear button
    // needs a bet above zero and is gone once the bet is confirmed.
    void chipsAreEnabledWhileTheBankCoversThem_data()
    {
        QTest::addColumn<qint64>("bank");
        QTest::addColumn<QList<int>>("chipsTapped");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("bet");
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<bool>("clear");
        QTest::newRow("bank 12, nothing staked") << qint64(12) << QList<int>{} << false << "$0" << "1 5 10" << false;
        QTest::newRow("bank 12, bet 10") << qint64(12) << QList<int>{10} << false << "$10" << "1" << true;
        QTest::newRow("bet equal to the bank") << qint64(12) << QList<int>{10, 1, 1} << false << "$12" << "" << true;
        QTest::newRow("bank of 1") << qint64(1) << QList<int>{} << false << "$0" << "1" << false;
        QTest::newRow("large bank") << qint64(5000) << QList<int>{100, 25} << false << "$125" << "1 5 10 25 100" << true;
        QTest::newRow("turn: bet 10, bank 100") << qint64(100) << QList<int>{10} << true << "$10" << "1 5 10 25" << false;
        // 10 is staked while betting, then 25 + 25 + 25 + 10 + 5 raises it to exactly 100, so not
        // even +1 fits.
        QTest::newRow("turn: raised to the bank") << qint64(100) << QList<int>{10, 25, 25, 25, 10, 5} << true << "$100" << ""
                                                  << false;
    }

    void chipsAreEnabledWhileTheBankCoversThem()
    {
        QFETCH(qint64, bank);
        QFETCH(QList<int>, chipsTapped);
        QFETCH(bool, confirm);
        QFETCH(QString, bet);
        QFETCH(QString, enabled);
        QFETCH(bool, clear);

        TableFixture table({quietDeck()});
        table.game().startGame(bank);
        auto* controls = table.show<BetControls>(QSize(600, 160));
        // The first chip goes in during betting; the rest during the turn when confirming.
        for (int i = 0; i < chipsTapped.size(); ++i) {
            // Confirming just before the second chip makes that chip and the later ones raises
            // during the player's turn.
            if (confirm && i == 1)
                table.game().confirmBet();
            CLICK(controls->chip(chipsTapped[i]));
        }
        // A row with one chip never reaches the second pass of the loop, so its bet is confirmed
        // here instead.
        if (confirm && chipsTapped.size() <= 1)
            table.game().confirmBet();
        AppFixture::settle();

        QCOMPARE(betValue(controls)->text(), bet);
        QCOMPARE(enabledChips(controls), enabled);
        QCOMPARE(controls->clearButton()->isVisible(), clear);
        // All five chips are shown, whether they can be tapped or not.
        for (std::int64_t amount : BetControls::chipValues)
            QVERIFY(controls->chip(amount)->isVisible());
    }

    void tappingAChipDuringTheTurnRaisesTheBet()
    {
        TableFixture table({quietDeck()});
        table.game().startGame(100);
        auto* controls = table.show<BetControls>(QSize(600, 160));
        CLICK(controls->chip(10));
        table.game().confirmBet();
        AppFixture::settle();
        QCOMPARE(phaseName(table.game().state().phase), phaseName(GamePhase::playerTurn));

        CLICK(controls->chip(25));
        QCOMPARE(betValue(controls)->text(), QStringLiteral("$35"));
        // The stake stays part of the bank during the round. With 35 bet out of 100 there is room
        // for 65 more, which is why +100 is disabled below.
        QCOMPARE(table.game().state().bank, 100);
        QVERIFY(!controls->clearButton()->isVisible());

        // A chip the bank cannot cover ignores the tap: it sends no click at all, so nothing
        // downstream has to refuse it.
        QVERIFY(!controls->chip(100)->isEnabled());
        // The spy has to be attached before the tap, or a click that was sent would go uncounted.
        QSignalSpy chipClicks(controls->chip(100), &QAbstractButton::clicked);
        CLICK(controls->chip(100));
        QCOMPARE(chipClicks.count(), 0);
        QCOMPARE(table.game().state().currentBet, 35);
    }

    void clearButtonEmptiesTheBetAndLeaves()
    {
        TableFixture table({quietDeck()});
        table.game().startGame(100);
        auto* controls = table.show<BetControls>(QSize(600, 160));
        QVERIFY(!controls->clearButton()->isVisible());
        CLICK(controls->chip(5));
        CLICK(controls->chip(25));
        QVERIFY(controls->clearButton()->isVisible());
        QCOMPARE(betValue(controls)->text(), QStringLiteral("$30"));

        CLICK(controls->clearButton());
        AppFixture::settle();
        QCOMPARE(betValue(controls)->text(), QStringLiteral("$0"));
        // The label and the game are both checked, since a label reset alone would leave the stake
        // in place.
        QCOMPARE(table.game().state().currentBet, 0);
        QVERIFY(!controls->clearButton()->isVisible());
    }

    void onlyTheBetLineOnceThePlayerStops()
    {
        TableFixture table({quietDeck()});
        table.game().startGame(100);
        auto* controls = table.show<BetControls>(QSize(600, 160));
        CLICK(controls->chip(25));
        table.game().confirmBet();
        table.game().playerStop();
        AppFixture::settle();
        // The dealer's turn must still be running after settling, as the checks below describe the
        // panel in that phase.
        QCOMPARE(phaseName(table.game().state().phase), phaseName(GamePhase::dealerTurn));

        QWidget* chipRow = controls->findChild<QWidget*>(QStringLiteral("chipRow"));
        QVERIFY(!chipRow->isVisible());
        for (std::int64_t amount : BetControls::chipValues)
            QVERIFY(!controls->chip(amount)->isVisible());
        QVERIFY(!controls->clearButton()->isVisible());
        QCOMPARE(betValue(controls)->text(), QStringLiteral("$25"));
        // The panel shrinks to the line.
        QCOMPARE(controls->panel()->height(), controls->panel()->sizeHint().height());
        // The fixed limit catches a size hint that still reserves the 44-pixel chip row, which the
        // comparison above would accept.
        QVERIFY(controls->panel()->height() < 60);

        table.finishDealerTurn();
        QCOMPARE(phaseName(table.game().state().phase), phaseName(GamePhase::roundResult));
        QVERIFY(!chipRow->isVisible());
        QCOMPARE(betValue(controls)->text(), QStringLiteral("$25"));

        // The chips and a zero bet come back with the next round, not when the result appears.
        table.game().nextRound();
        AppFixture::settle();
        QVERIFY(chipRow->isVisible());
        QCOMPARE(betValue(controls)->text(), QStringLiteral("$0"));
    }

    void betLineReadsTheBetAndItsAmount_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("amountAtLeft");
        QTest::newRow("English") << "en" << "Bet: " << false;
        QTest::newRow("Hebrew") << "he" << "הימור: " << true;
    }

    void betLineReadsTheBetAndItsAmount()
    {
        QFETCH(QString, language);
        QFETCH(QString, label);
        QFETCH(bool, amountAtLeft);
        TableFixture table({quietDeck()}, language);
        table.game().startGame(100);
        auto* controls = table.show<BetControls>(QSize(600, 160));
        CLICK(controls->chip(10));

        auto* betLabel = controls->findChild<QLabel*>(QStringLiteral("betLabel"));
        QCOMPARE(betLabel->text(), label);
        QLabel* value = betValue(controls);
        QCOMPARE(value->text(), QStringLiteral("$10"));
        QVERIFY(value->font().bold());
        QVERIFY(value->font().pixelSize() > betLabel->font().pixelSize());
        QCOMPARE(value->palette().color(QPalette::WindowText), QColor(0xD4, 0xAF, 0x37));
        // The label comes first in reading order, so in Hebrew it stands on the right and the
        // amount has the smaller x.
        QCOMPARE(value->x() < betLabel->x(), amountAtLeft);

        // Chips follow the reading direction too: +1 first.
        QCOMPARE(controls->chip(1)->x() > controls->chip(5)->x(), amountAtLeft);
    }

    void chipsWrapIntoCentredLines()
    {
        TableFixture table({quietDeck()});
        table.game().startGame(1000);
        auto* controls = table.show<BetControls>(QSize(700, 200));
        // A bet is needed so that the clear button is visible and takes its place in the line.
        CLICK(controls->chip(5));
        AppFixture::settle();

        // Wide: one line of five chips and the clear button, 6 apart, the panel no wider than it.
        QWidget* chipRow = controls->findChild<QWidget*>(QStringLiteral("chipRow"));
        std::vector<QWidget*> controlsInRow;
        for (std::int64_t amount : BetControls::chipValues)
            controlsInRow.push_back(controls->chip(amount));
        controlsInRow.push_back(controls->clearButton());
        for (std::size_t i = 1; i < controlsInRow.size(); ++i) {
            QCOMPARE(controlsInRow[i]->y(), controlsInRow[0]->y());
            // Each control starts 50 after the one before it, which puts the clear button 250 to
            // the right of +1.
            QCOMPARE(controlsInRow[i]->x(), controlsInRow[i - 1]->x() + 44 + 6);
        }
        QCOMPARE(controls->chip(1)->size(), QSize(44, 44));
        QCOMPARE(controls->panel()->width(), controls->panel()->sizeHint().width());
        QVERIFY(controls->panel()->width() < 700);
        // Integer rectangles round their centre, so an odd difference in width can shift it by
        // one.
        QVERIFY(std::abs(controls->panel()->geometry().center().x() - controls->rect().center().x()) <= 1);
        const int oneLine = controls->panel()->height();

        // Narrow: the row wraps; every line is centred and lines are 6 apart.
        table.resize(QSize(200, 300));
        QVERIFY(controls->chip(100)->y() >= controls->chip(1)->y() + 44 + 6);
        QVERIFY(controls->panel()->height() > oneLine);
        for (QWidget* control : controlsInRow)
            QVERIFY(chipRow->rect().contains(control->geometry()));
        // The bounds start reversed, so the first control found on the line sets both of them.
        int lineLeft = chipRow->width();
        int lineRight = 0;
        for (QWidget* control : controlsInRow) {
            if (control->y() == controls->chip(1)->y()) {
                lineLeft = std::min(lineLeft, control->x());
                // QRect::right() is the last pixel inside: a chip at x = 18 gives 61, and adding 1
                // gives the true edge, 62.
                lineRight = std::max(lineRight, control->geometry().right() + 1);
            }
        }
        QVERIFY(std::abs(lineLeft - (chipRow->width() - lineRight)) <= 1);
    }

    void chipsAnswerTheKeyboard()
    {
        TableFixture table({quietDeck()});
        table.game().startGame(100);
        auto* controls = table.show<BetControls>(QSize(600, 160));
        ChipButton* chip = controls->chip(5);
        QCOMPARE(chip->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
        // A key press that places no bet comes before the focus change, so the ring is tested with
        // the keyboard as the latest input.
        QTest::keyClick(controls, Qt::Key_Shift);
        chip->setFocus(Qt::TabFocusReason);
        QVERIFY(chip->hasFocus());
        QVERIFY(chip->showsKeyboardFocus());
        QTest::keyClick(chip, Qt::Key_Space);
        QCOMPARE(table.game().state().currentBet, 5);
        QTest::keyClick(chip, Qt::Key_Space);
        QCOMPARE(table.game().state().currentBet, 10);

        // Enter is the application root's (tst_keyboard).
        controls->clearButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(controls->clearButton(), Qt::Key_Space);
        QCOMPARE(table.game().state().currentBet, 0);
    }

    void focusRingOnlyForTheKeyboard()
    {
        TableFixture table({quietDeck()});
        table.game().startGame(100);
        auto* controls = table.show<BetControls>(QSize(600, 160));
        ChipButton* chip = controls->chip(10);
        // The click goes to another chip, so +10 receives its focus from the call below and not
        // from the mouse.
        QTest::mouseClick(controls->chip(5), Qt::LeftButton);
        chip->setFocus(Qt::ActiveWindowFocusReason);
        QVERIFY(chip->hasFocus());
        QVERIFY(!chip->showsKeyboardFocus());
        // Setting focus on a widget that already has it does nothing, so it must be dropped before
        // the second reason can take effect.
        chip->clearFocus();
        QTest::keyClick(controls, Qt::Key_Shift);
        chip->setFocus(Qt::BacktabFocusReason);
        QVERIFY(chip->showsKeyboardFocus());
    }

    void chipLabelsReadLeftToRightInHebrew()
    {
        TableFixture table({quietDeck()}, QStringLiteral("he"));
        table.game().startGame(100);
        auto* controls = table.show<BetControls>(QSize(600, 160));
        QVERIFY(controls->isRightToLeft());
        // In the right-to-left panel the label still reads "+1", exactly as left to right.
        ChipButton* chip = controls->chip(1);
        // Grabbing through the panel paints the chip in its right-to-left surroundings; mapTo
        // turns the chip's corner into panel coordinates.
        const QImage image = controls->grab(QRect(chip->mapTo(controls, QPoint(0, 0)), chip->size()))
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QImage ltr(image.size(), QImage::Format_ARGB32_Premultiplied);
        {
            // The reference has to be enabled like the chip in the panel, which a bank of 100
            // covers; otherwise the colours would differ as well as the label.
            ChipButton reference(1);
            reference.setLayoutDirection(Qt::LeftToRight);
            reference.setEnabled(true);
            ltr.fill(Qt::black);
            reference.render(&ltr, QPoint(), QRegion(), QWidget::DrawChildren);
        }
        // Inside the opaque disc, where only the label can differ.
        const QRect label(8, 8, 28, 28);
        // The square's corners lie 14 across and 14 down from the centre, about 19.8 away and
        // within the disc's radius of 22, so the different backgrounds do not show.
        QCOMPARE(image.copy(label), ltr.copy(label));
    }

    void chipsArePaintedByState()
    {
        TableFixture table({quietDeck()});
        // A bank of 12 gives both states at once: +10 is enabled and +25 is not.
        table.game().startGame(12);
        auto* controls = table.show<BetControls>(QSize(600, 160));
        // Rendering without the window background onto a transparent image leaves alpha 0 wherever
        // the widget paints nothing. Leaving the premultiplied format lets translucent colours be
        // compared at full strength.
        auto colourAt = [](QWidget* widget, QPoint point) {
            QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            return image.convertToFormat(QImage::Format_ARGB32).pixel(point);
        };
        // Enabled: dark red inside a gold rim. Disabled: translucent grey inside an opaque grey rim.
        QCOMPARE(colourAt(controls->chip(10), QPoint(22, 8)), QRgb(0xFF8B0000));
        QCOMPARE(colourAt(controls->chip(10), QPoint(22, 1)), QRgb(0xFFD4AF37));
        QVERIFY(sameColour(colourAt(controls->chip(25), QPoint(22, 8)), 0x669E9E9E));
        QCOMPARE(colourAt(controls->chip(25), QPoint(22, 1)), QRgb(0xFF9E9E9E));
        QCOMPARE(controls->chip(25)->text(), QStringLiteral("+25"));
        // Outside the disc a chip paints nothing and takes no click.
        QCOMPARE(qAlpha(colourAt(controls->chip(10), QPoint(1, 1))), 0);
        // The point (1, 1) is about 29.7 from the centre at (22, 22), so it is inside the widget's
        // square but outside the disc.
        QTest::mouseClick(controls->chip(10), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
        QCOMPARE(table.game().state().currentBet, 0);
    }
};

// Supplies main() and the QApplication that initTestCase prepares. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(BetControlsTest)
#include "tst_bet_controls.moc"
