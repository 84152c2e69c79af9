/*
 * Plays rounds of the game from stacked decks and checks what the dealer's and the player's areas
 * of the table show. A deck lists the cards as they are dealt: the player's first, the dealer's
 * first, the player's second once the bet is confirmed, then the draws. A round is driven in that
 * order, startGame, addToBet, confirmBet and then the turn, and the areas must follow the game's
 * state without being told. The dealer's turn waits on the fixture's pause, so a test can step it
 * move by move or run it to its end. AppFixture::settle lets pending work finish where a check
 * needs it.
 */
#include "table_fixture.h"

#include "platform/text_keys.h"
#include "providers/game_provider.h"
#include "services/game_logic.h"
#include "shell/localisation.h"
#include "widgets/table/card_row.h"
#include "widgets/table/card_widget.h"
#include "widgets/table/dealer_area.h"
#include "widgets/table/player_area.h"
#include "widgets/table/sum_badge.h"

#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QVariantAnimation>

using namespace dovrinel;
using namespace dovrinel::testing;

namespace {

// Player 10, dealer 5; the player's second card 8 (18). The dealer then draws 6 (11), sets the
// 11 on top aside with elvarun, takes the 9 (20) and stands: the dealer wins.
CardList dealerElvarunDeck()
{
    // The order is the deal itself: 10 to the player, 5 to the dealer, 8 to the player, and the
    // rest to the dealer. Moving one value changes who gets which card.
    return stackedDeck({10, 5, 8, 6, 11, 9});
}

CardList handOf(const QList<int>& values)
{
    // Fill::none keeps the list to the values given, so it can stand for a hand. The decks for
    // whole rounds leave this argument out.
    return stackedDeck(values, Fill::none);
}

QLabel* label(QWidget* area, const char* name)
{
    // Finds nothing, and returns null, if no label has that object name. Callers use the result at
    // once, so the name must be one the area sets.
    return area->findChild<QLabel*>(QString::fromLatin1(name));
}

// A card's left and right edges in the coordinates of its row.
QRect placeIn(CardWidget* card, QWidget* row)
{
    // The row must be an ancestor of the card, and may be a whole area or a viewport.
    // QRect::right() is the last pixel inside, which is why the checks on right edges add 1.
    return QRect(card->mapTo(row, QPoint(0, 0)), card->size());
}

// Returns what stood in the way, for REQUIRE_OK.
[[nodiscard]] QString holdFlipAt(CardWidget* card, int milliseconds)
{
    // The card's own flip, stepped by hand in place of the frame clock.
    auto* flip = card->findChild<QVariantAnimation*>();
    // Reported as text and not checked here, because a failed check would leave only this helper
    // and let the test run on.
    if (!flip)
        return QStringLiteral("the card has no flip to hold");
    // Paused first, so that the clock cannot move the card on between setting the time and
    // checking the face.
    flip->pause();
    flip->setCurrentTime(milliseconds);
    return {};
}

}  // namespace

// The class has no fields. Each round is played on a TableFixture local to its test, so no cards
// or bets carry over from one test to the next.
class HandAreasTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        prepareApplication(*qApp);
    }

    void sumBadgeShowsEveryTotalAndColoursTheBest_data()
    {
        QTest::addColumn<QList<int>>("hand");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRgb>("fill");
        QTest::newRow("7 5") << QList<int>{7, 5} << "Sum: 12" << QRgb(0x73000000);
        // In these rows a 12 counts as 9, 10 or 12, so with a 5 the totals are 14, 15 and 17.
        QTest::newRow("12 5") << QList<int>{12, 5} << "Sum: 14 / 15 / 17" << QRgb(0x73000000);
        QTest::newRow("12 9") << QList<int>{12, 9} << "Sum: 18 / 19 / 21" << QRgb(0xCC4CAF50);
        QTest::newRow("10 8 5") << QList<int>{10, 8, 5} << "Sum: 23" << QRgb(0xCCF44336);
        // Two such cards give nine combinations but six different totals: 18, 19, 20, 21, 22 and
        // 24. Equal ones are shown once, and the 21 among them decides the colour though 22 and 24
        // are over.
        QTest::newRow("12 12") << QList<int>{12, 12} << "Sum: 18 / 19 / 20 / 21 / 22 / 24" << QRgb(0xCC4CAF50);
        QTest::newRow("one card") << QList<int>{4} << "Sum: 4" << QRgb(0x73000000);
        QTest::newRow("7 7 7") << QList<int>{7, 7, 7} << "Sum: 21" << QRgb(0xCC4CAF50);
        // The lowest total is 9 + 9 + 9 = 27, so every one is over 21 and the hand is bust.
        QTest::newRow("bust with a 12") << QList<int>{9, 12, 12} << "Sum: 27 / 28 / 29 / 30 / 31 / 33"
                                        << QRgb(0xCCF44336);
        // Unlike the 12, an 11 has a single value, so two of them leave no way back under 21.
        QTest::newRow("frame pair over 21") << QList<int>{11, 11} << "Sum: 22" << QRgb(0xCCF44336);
    }

    void sumBadgeShowsEveryTotalAndColoursTheBest()
    {
        QFETCH(QList<int>, hand);
        QFETCH(QString, text);
        QFETCH(QRgb, fill);
        const CardList cards = handOf(hand);
        const int best = calculateBestSum(cards);
        // The text and fill functions are checked by themselves first, so a failure further down
        // points to the badge.
        QCOMPARE(sumBadgeText(QStringLiteral("Sum: %1"), allPossibleSums(cards), best), text);
        QCOMPARE(sumBadgeFill(best, best > 21), fill);

        SumBadge badge;
        // A screen reader hears the words it is given, not the marks drawn.
        badge.setSums(QStringLiteral("Sum: %1"), allPossibleSums(cards), best, QStringLiteral("said"));
        QCOMPARE(badge.text(), text);
        QCOMPARE(badge.fill(), fill);
        QCOMPARE(badge.accessibleName(), QStringLiteral("said"));
        // The pill, painted: its middle carries the fill, its corners are clear.
        badge.resize(badge.sizeHint());
        QImage image(badge.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Drawing the children without the window background matters for the corners: the
        // background would fill the image and the corner pixel would no longer be clear.
        badge.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        image = image.convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        // The point lies two pixels in, half way down, where the rounded end leaves the pill
        // filled. Only the alpha is compared, for example 0x73, or 115, for the dark fill.
        QCOMPARE(qAlpha(image.pixel(2, image.height() / 2)), qAlpha(fill));
    }

    void bustIsTestedBeforeTwentyOne()
    {
        // A total of 21 with the bust flag set does not come up in the rows above. It is forced
        // here to fix the order of the two tests: the flag wins over the green of 21.
        QCOMPARE(sumBadgeFill(21, true), QRgb(0xCCF44336));
        QCOMPARE(sumBadgeFill(21, false), QRgb(0xCC4CAF50));
        QCOMPARE(sumBadgeFill(20, false), QRgb(0x73000000));
        // With no cards there are no totals to list, and the badge still needs a readable text.
        QCOMPARE(sumBadgeText(QStringLiteral("Sum: %1"), {}, 0), QStringLiteral("Sum: 0"));
    }

    void dealerKeepsItsFirstCardHiddenWhileBetting()
    {
        TableFixture table({dealerElvarunDeck()});
        table.game().startGame(100);
        auto* dealer = table.show<DealerArea>(QSize(600, 300));

        // The game was started before the area was made, so the area has to build its cards from
        // the current state and not wait for a change.
        const auto& cards = dealer->cardRow()->strip()->cards();
        QCOMPARE(cards.size(), std::size_t(1));
        QVERIFY(cards[0]->isFaceDown());
        // Flip progress runs from 0.0, the back, to 1.0, the face.
        QCOMPARE(cards[0]->flipProgress(), 0.0);
        QVERIFY(!cards[0]->showsFace());
        // The spoken name must not give away the value that the back hides.
        QCOMPARE(cards[0]->accessibleName(), QStringLiteral("Hidden"));

        QCOMPARE(label(dealer, "dealerHeading")->text(), QStringLiteral("Dealer's cards"));
        QCOMPARE(label(dealer, "dealerHeading")->font().letterSpacing(), 1.0);
        QVERIFY(label(dealer, "dealerHiddenLabel")->isVisible());
        QCOMPARE(label(dealer, "dealerHiddenLabel")->text(), QStringLiteral("Hidden"));
        // Colours are compared with their alpha: 0x62 is 98 of 255 and 0xB3 is 179, so the word
        // under the hidden card is fainter than the heading.
        QCOMPARE(label(dealer, "dealerHiddenLabel")->palette().color(QPalette::WindowText).rgba(), QRgb(0x62FFFFFF));
        QCOMPARE(label(dealer, "dealerHeading")->palette().color(QPalette::WindowText).rgba(), QRgb(0xB3FFFFFF));
        // With a single card the total would be the card's value, so a visible badge would reveal
        // it.
        QVERIFY(!dealer->sumBadge()->isVisible());
        QVERIFY(!label(dealer, "dealerThinkingLabel")->isVisible());
        QVERIFY(!dealer->findChild<QWidget*>(QStringLiteral("dealerElvarunMark"))->isVisible());

        // Raising the stake and confirming it leave the hidden card as it is.
        table.game().addToBet(10);
        table.game().confirmBet();
        // Phases are compared by name so that a failure prints something readable.
        QCOMPARE(phaseName(table.game().state().phase), phaseName(GamePhase::playerTurn));
        QCOMPARE(dealer->cardRow()->strip()->cards().size(), std::size_t(1));
        QCOMPARE(dealer->cardRow()->strip()->cards()[0]->flipProgress(), 0.0);
        QVERIFY(!dealer->sumBadge()->isVisible());
    }

    void dealerTurnRevealsFlipsAndThinks()
    {
        TableFixture table({dealerElvarunDeck()});
        table.game().startGame(100);
        auto* dealer = table.show<DealerArea>(QSize(600, 300));
        // A QPointer turns null when its widget is deleted. That lets the test prove both that
        // this view lasts through the dealer's turn and that it is gone in the next round.
        QPointer<CardWidget> hidden = dealer->cardRow()->strip()->cards()[0];
        QLabel* thinking = label(dealer, "dealerThinkingLabel");
        QWidget* mark = dealer->findChild<QWidget*>(QStringLiteral("dealerElvarunMark"));

        table.game().addToBet(10);
        table.game().confirmBet();
        table.game().playerStop();
        QCOMPARE(phaseName(table.game().state().phase), phaseName(GamePhase::dealerTurn));

        // The same view turns over: back for the first 200 ms, face for the last 200.
        QCOMPARE(dealer->cardRow()->strip()->cards()[0], hidden.data());
        QVERIFY(hidden->isFlipping());
        // 150 and 250 ms lie on either side of the 200 ms at which the face replaces the back, so
        // a swap at the wrong moment is caught.
        REQUIRE_OK(holdFlipAt(hidden, 150));
        QVERIFY(!hidden->showsFace());
        REQUIRE_OK(holdFlipAt(hidden, 250));
        QVERIFY(hidden->showsFace());
        // The name changes with the reveal, from the word for a hidden card to its value.
        QCOMPARE(hidden->accessibleName(), QStringLiteral("5"));

        QVERIFY(dealer->sumBadge()->isVisible());
        QCOMPARE(dealer->sumBadge()->text(), QStringLiteral("Sum: 5"));
        QVERIFY(!label(dealer, "dealerHiddenLabel")->isVisible());
        QVERIFY(thinking->isVisible());
        QCOMPARE(thinking->text(), QStringLiteral("Dealer is thinking…"));
        QVERIFY(thinking->font().italic());
        QCOMPARE(thinking->palette().color(QPalette::WindowText).rgba(), QRgb(0xFFD4AF37));

        // The dealer's own draw arrives face up.
        QVERIFY(table.pause.step());
        QCOMPARE(dealer->cardRow()->strip()->cards().size(), std::size_t(2));
        CardWidget* drawn = dealer->cardRow()->strip()->cards()[1];
        // Full progress without a running flip: turning over is kept for the card that was hidden.
        QCOMPARE(drawn->flipProgress(), 1.0);
        QVERIFY(!drawn->isFlipping());
        QCOMPARE(dealer->sumBadge()->text(), QStringLiteral("Sum: 11"));
        QVERIFY(!mark->isVisible());
        QCOMPARE(dealer->cardRow()->strip()->cards()[0], hidden.data());

        // Elvarun: the 11 goes aside and the mark appears beside the heading.
        QVERIFY(table.pause.step());
        QVERIFY(table.game().state().elvarunUsedByDealer);
        QVERIFY(mark->isVisible());
        // Both positions are mapped to the area, as the two widgets need not share a parent.
        // Mapping the heading's width gives the point just past its right edge, and the mark
        // starts 8 px after it.
        QCOMPARE(mark->mapTo(dealer, QPoint(0, 0)).x(),
                 label(dealer, "dealerHeading")->mapTo(dealer, QPoint(label(dealer, "dealerHeading")->width(), 0)).x() + 8);
        QVERIFY(thinking->isVisible());

        table.finishDealerTurn();
        QCOMPARE(phaseName(table.game().state().phase), phaseName(GamePhase::roundResult));
        QVERIFY(!thinking->isVisible());
        QVERIFY(mark->isVisible());
        // 5 + 6 + 9 = 20 with three cards: the 11 set aside is neither in the row nor in the
        // total.
        QCOMPARE(dealer->sumBadge()->text(), QStringLiteral("Sum: 20"));
        QCOMPARE(dealer->cardRow()->strip()->cards().size(), std::size_t(3));
        QCOMPARE(dealer->cardRow()->strip()->cards()[0], hidden.data());

        // The next round brings new views, the first one hidden without a flip, and no mark.
        table.game().nextRound();
        AppFixture::settle();
        // Checks that the old widget is really deleted. A view kept for reuse would still be at
        // full progress and would need a flip to hide its new card.
        QVERIFY(hidden.isNull());
        QVERIFY(!mark->isVisible());
        QVERIFY(label(dealer, "dealerHiddenLabel")->isVisible());
        const auto& fresh = dealer->cardRow()->strip()->cards();
        QCOMPARE(fresh.size(), std::size_t(1));
        QVERIFY(!fresh[0]->isFlipping());
        QCOMPARE(fresh[0]->flipProgress(), 0.0);
    }

    void newRoundWithTheSameCardsKeepsTheDealersCardHidden()
    {
        // Every round deals the very same cards, so the keys differ only by the round.
        TableFixture table({stackedDeck({10, 5, 8, 7})});
        table.game().startGame(100);
        auto* dealer = table.show<DealerArea>(QSize(600, 300));
        QPointer<CardWidget> first = dealer->cardRow()->strip()->cards()[0];
        // The key is the round, an underscore and the card's id. Without the round, the same card
        // dealt again would find the old view, already turned face up, and the new hidden card
        // would be shown.
        QVERIFY(dealer->cardRow()->strip()->cardView(QStringLiteral("1_5")) == first);

        // The player busts (10, 8, 7): the round ends in the player's turn and the dealer's
        // card is revealed with its flip.
        table.game().addToBet(10);
        table.game().confirmBet();
        table.game().playerDrawCard();
        // 10 + 8 + 7 = 25.
        QCOMPARE(outcomeName(table.game().state().roundOutcome), outcomeName(RoundOutcome::playerBust));
        QVERIFY(first->isFlipping());
        QVERIFY(dealer->sumBadge()->isVisible());
        // The round ended without a dealer's turn, so the card is revealed but nothing is being
        // thought over.
        QVERIFY(!label(dealer, "dealerThinkingLabel")->isVisible());

        table.game().nextRound();
        AppFixture::settle();
        QVERIFY(first.isNull());
        CardWidget* second = dealer->cardRow()->strip()->cardView(QStringLiteral("2_5"));
        QVERIFY(second);
        // The very same card as in the first round, which shows that the new view comes from the
        // round in the key.
        QCOMPARE(second->card()->id, 5);
        QVERIFY(second->isFaceDown());
        QCOMPARE(second->flipProgress(), 0.0);
        QVERIFY(!second->showsFace());
        // The view of the first round must be out of the strip's lookup too, not just off the
        // screen.
        QVERIFY(!dealer->cardRow()->strip()->cardView(QStringLiteral("1_5")));
    }

    void playerCardsArriveFaceUpAndKeepTheirViews()
    {
        TableFixture table({stackedDeck({10, 5, 8, 2})});
        table.game().startGame(100);
        auto* player = table.show<PlayerArea>(QSize(600, 320));
        // The reference is held across the draws below, so it also checks that the strip updates
        // this list in place.
        const auto& cards = player->cardRow()->strip()->cards();
        QCOMPARE(cards.size(), std::size_t(1));
        // Kept to tell whether later draws leave this view alone or build a new one in its place.
        QPointer<CardWidget> first = cards[0];
        QCOMPARE(first->flipProgress(), 1.0);
        QCOMPARE(label(player, "playerHeading")->text(), QStringLiteral("Your cards"));
        QCOMPARE(player->sumBadge()->text(), QStringLiteral("Sum: 10"));

        table.game().addToBet(5);
        table.game().confirmBet();
        table.game().playerDrawCard();
        QCOMPARE(cards.size(), std::size_t(3));
        QCOMPARE(cards[0], first.data());
        for (CardWidget* card : cards) {
            QCOMPARE(card->flipProgress(), 1.0);
            QVERIFY(!card->isFlipping());
        }
        // 10 + 8 + 2 = 20, which leaves the player's turn open, so it takes playerStop to go on.
        QCOMPARE(player->sumBadge()->text(), QStringLiteral("Sum: 20"));

        table.game().playerStop();
        table.finishDealerTurn();
        table.game().nextRound();
        AppFixture::settle();
        // Views last for one round: the first card's view survived the draws but must not survive
        // nextRound.
        QVERIFY(first.isNull());
        QCOMPARE(player->cardRow()->strip()->cards().size(), std::size_t(1));
    }

    void elvarunButtonOnlyWhenThePlayerMayUseIt()
    {
        // Player 2 and 9 (11): elvarun is offered; the draw brings a 3.
        TableFixture table({stackedDeck({2, 5, 9, 3})});
        table.game().startGame(100);
        auto* player = table.show<PlayerArea>(QSize(600, 360));
        ElvarunButton* button = player->elvarunButton();
        QVERIFY(button);
        // Still betting, with the 2 alone in the hand. The 9 that makes 11 comes with confirmBet.
        QVERIFY(!button->isVisible());

        table.game().addToBet(5);
        table.game().confirmBet();
        QVERIFY(button->isVisible());
        QCOMPARE(button->text(), QStringLiteral("Elvarun"));
        QCOMPARE(button->accessibleName(), QStringLiteral("Elvarun"));
        // 8 below the badge.
        QCOMPARE(button->y(),
                 player->sumBadge()->geometry().bottom() + 1 + 8);

        CLICK(button);
        AppFixture::settle();
        QVERIFY(table.game().state().elvarunUsedByPlayer);
        // The 3 on top of the deck joins the hand, giving 2 + 9 + 3 = 14, and the cards keep the
        // order in which they came.
        QCOMPARE(valuesOf(table.game().state().playerHand), QStringLiteral("2 9 3"));
        QVERIFY(!button->isVisible());
        QCOMPARE(player->cardRow()->strip()->cards().size(), std::size_t(3));
    }

    void elvarunButtonNeverOutsideThePlayersTurn()
    {
        // A lone 11 could take elvarun by the rules, but not while betting.
        TableFixture table({stackedDeck({11, 5, 7, 2, 9})});
        table.game().startGame(100);
        auto* player = table.show<PlayerArea>(QSize(600, 360));
        // Shows that the rule by itself would allow it for this hand, so the button must be hidden
        // because of the phase.
        QVERIFY(isElvarunAvailable(table.game().state().playerHand, false));
        QVERIFY(!player->elvarunButton()->isVisible());

        // 11 + 7 = 18: not offered in the turn either.
        table.game().addToBet(5);
        table.game().confirmBet();
        QVERIFY(!player->elvarunButton()->isVisible());

        // The controller ignores the call when not allowed, and so a click has no effect.
        table.game().playerDrawWithElvarun();
        QVERIFY(!table.game().state().elvarunUsedByPlayer);

        // Player 2 and 9 in the dealer's turn: no button.
        TableFixture other({stackedDeck({2, 5, 9, 6, 10})});
        other.game().startGame(100);
        auto* otherPlayer = other.show<PlayerArea>(QSize(600, 360));
        other.game().addToBet(5);
        other.game().confirmBet();
        // Seen visible first, so that its absence after playerStop comes from the new phase: the
        // hand is still 2 and 9.
        QVERIFY(otherPlayer->elvarunButton()->isVisible());
        other.game().playerStop();
        QCOMPARE(phaseName(other.game().state().phase), phaseName(GamePhase::dealerTurn));
        QVERIFY(!otherPlayer->elvarunButton()->isVisible());
    }

    void elvarunButtonAnswersTheKeyboard()
    {
        TableFixture table({stackedDeck({2, 5, 9, 3})});
        table.game().startGame(100);
        auto* player = table.show<PlayerArea>(QSize(600, 360));
        table.game().addToBet(5);
        table.game().confirmBet();
        player->elvarunButton()->setFocus(Qt::TabFocusReason);
        // The key is sent to the button itself, and a push button counts as clicked when Space is
        // released.
        QTest::keyClick(player->elvarunButton(), Qt::Key_Space);
        // Keeps checking for a while, so the test holds whether the click takes effect at once or
        // a little later.
        QTRY_VERIFY(table.game().state().elvarunUsedByPlayer);
    }

    void cardHeightFollowsTheRow_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("ordinary") << QSize(700, 260);
        QTest::newRow("tall") << QSize(700, 900);
        QTest::newRow("low") << QSize(700, 90);
    }

    void cardHeightFollowsTheRow()
    {
        QFETCH(QSize, window);
        TableFixture table({stackedDeck({10, 5, 8})});
        table.game().startGame(100);
        table.game().addToBet(5);
        table.game().confirmBet();

        auto* dealer = table.show<DealerArea>(window);
        DealerCardRow* dealerRow = dealer->cardRow();
        // The expected height comes from the row's real height and not from the window's, since
        // the heading and the badge take their share first.
        QCOMPARE(dealerRow->strip()->cardHeight(), cardHeightForBand(dealerRow->height()));
        CardWidget* card = dealerRow->strip()->cards()[0];
        QCOMPARE(card->height(), cardHeightForBand(dealerRow->height()));
        // Centred in the band.
        const QRect placed = placeIn(card, dealerRow);
        // One pixel of tolerance, because the centre of an even height has to be rounded.
        QVERIFY(std::abs(placed.center().y() - dealerRow->rect().center().y()) <= 1);

        auto* player = table.show<PlayerArea>(window);
        PlayerCardRow* playerRow = player->cardRow();
        QCOMPARE(playerRow->strip()->cardHeight(), cardHeightForBand(playerRow->height()));
        QCOMPARE(playerRow->strip()->cards()[0]->height(), cardHeightForBand(playerRow->height()));
        // The limits hold for all three windows: the one 900 px high presses on the upper limit
        // and the one 90 px high on the lower.
        QVERIFY(playerRow->strip()->cardHeight() <= 300);
        QVERIFY(playerRow->strip()->cardHeight() >= 40);
    }

    void cardsRunInTheReadingDirection_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("firstAtRight");
        QTest::newRow("English") << "en" << false;
        QTest::newRow("Hebrew") << "he" << true;
    }

    void cardsRunInTheReadingDirection()
    {
        QFETCH(QString, language);
        QFETCH(bool, firstAtRight);
        TableFixture table({dealerElvarunDeck()}, language);
        table.game().startGame(100);
        table.game().addToBet(5);
        table.game().confirmBet();
        table.game().playerStop();
        // Lets the dealer draw its second card. With one card its row would have no direction to
        // check.
        table.pause.step();

        auto* player = table.show<PlayerArea>(QSize(700, 300));
        const auto& playerCards = player->cardRow()->strip()->cards();
        QCOMPARE(playerCards.size(), std::size_t(2));
        // The list keeps the order of dealing in both languages, and only the positions on screen
        // are mirrored.
        QCOMPARE(playerCards[0]->card()->value, 10);
        const QRect firstPlayer = placeIn(playerCards[0], player);
        const QRect secondPlayer = placeIn(playerCards[1], player);
        QCOMPARE(firstPlayer.x() > secondPlayer.x(), firstAtRight);
        // A gap of 6 between them, and the pair centred.
        QCOMPARE(std::abs(firstPlayer.x() - secondPlayer.x()), firstPlayer.width() + 6);
        // Takes the outer edges of the pair whichever card is on the left. The 1 turns the last
        // pixel inside into the edge, so the middle is that of the whole pair.
        const int middle = (std::min(firstPlayer.left(), secondPlayer.left()) + std::max(firstPlayer.right(), secondPlayer.right()) + 1) / 2;
        QVERIFY(std::abs(middle - player->width() / 2) <= 1);

        auto* dealer = table.show<DealerArea>(QSize(700, 300));
        const auto& dealerCards = dealer->cardRow()->strip()->cards();
        QCOMPARE(dealerCards.size(), std::size_t(2));
        QCOMPARE(dealerCards[0]->card()->value, 5);
        QCOMPARE(placeIn(dealerCards[0], dealer).x() > placeIn(dealerCards[1], dealer).x(), firstAtRight);
        if (firstAtRight)
            QCOMPARE(label(dealer, "dealerHeading")->text(), QStringLiteral("הקלפים של הדילר"));
    }

    void languageSwitchRefreshesTextsAndDirection()
    {
        TableFixture table({stackedDeck({10, 5, 8})});
        table.game().startGame(100);
        table.game().addToBet(5);
        table.game().confirmBet();
        auto* player = table.show<PlayerArea>(QSize(700, 300));
        const auto& cards = player->cardRow()->strip()->cards();
        // The same reference is read again after the switch, so the cards already on the table
        // have to change places.
        QVERIFY(placeIn(cards[0], player).x() < placeIn(cards[1], player).x());

        table.localisation().changeLanguage(QStringLiteral("he"));
        // Needed before the positions are read, as the new direction may reach the layout later
        // than the texts.
        AppFixture::settle();
        QCOMPARE(label(player, "playerHeading")->text(), QStringLiteral("הקלפים שלך"));
        QCOMPARE(player->sumBadge()->text(), QStringLiteral("סכום: 18"));
        QVERIFY(placeIn(cards[0], player).x() > placeIn(cards[1], player).x());
    }

    void dealersLongHandIsCutOffAfterItsFirstCards_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("Hebrew") << "he";
    }

    void dealersLongHandIsCutOffAfterItsFirstCards()
    {
        QFETCH(QString, language);
        // Dealer 1, then 1, 2, 2, 3, 3, 4: seven cards, standing at 16.
        TableFixture table({stackedDeck({10, 1, 9, 1, 2, 2, 3, 3, 4})}, language);
        table.game().startGame(100);
        table.game().addToBet(5);
        table.game().confirmBet();
        table.game().playerStop();
        table.finishDealerTurn();
        QCOMPARE(table.game().state().dealerHand.size(), std::size_t(7));

        auto* dealer = table.show<DealerArea>(QSize(360, 260));
        DealerCardRow* row = dealer->cardRow();
        // Makes sure that the hand really is too wide, or the checks on its edges would say
        // nothing about cutting off.
        QVERIFY(row->strip()->lineWidth() > row->width());
        const QRect first = placeIn(row->strip()->cards()[0], row);
        // In both languages the hand starts flush with the row's reading start, so what does not
        // fit is lost at the far end and the first card stays whole.
        if (language == QStringLiteral("he"))
            QCOMPARE(first.right() + 1, row->width());
        else
            QCOMPARE(first.left(), 0);
        // Nothing to scroll: the row has no scroll bar and no scrolling child.
        QVERIFY(row->findChildren<QScrollBar*>().isEmpty());

        // Wide enough, the same hand is centred.
        table.resize(QSize(1400, 260));
        QVERIFY(row->strip()->lineWidth() <= row->width());
        // Checked on the same widgets after a resize, so the row has to go back from cut off to
        // centred by itself.
        QVERIFY(std::abs(row->strip()->geometry().center().x() - row->rect().center().x()) <= 1);
    }

    void playersLongHandScrollsSideways_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("Hebrew") << "he";
    }

    void playersLongHandScrollsSideways()
    {
        QFETCH(QString, language);
        // The player gets 1 and 1, then draws 2, 2, 3, 3 and 4. The total of 16 stays under 21, so
        // all five draws are allowed and the turn is still open afterwards.
        TableFixture table({stackedDeck({1, 10, 1, 2, 2, 3, 3, 4})}, language);
        table.game().startGame(100);
        auto* player = table.show<PlayerArea>(QSize(360, 300));
        PlayerCardRow* row = player->cardRow();
        // With one card the hand fits, so the bar must stay away until there is something to
        // scroll.
        QVERIFY(!row->horizontalScrollBar()->isVisible());

        table.game().addToBet(5);
        table.game().confirmBet();
        for (int i = 0; i < 5; ++i)
            table.game().playerDrawCard();
        AppFixture::settle();
        QCOMPARE(row->strip()->cards().size(), std::size_t(7));
        QCOMPARE(phaseName(table.game().state().phase), phaseName(GamePhase::playerTurn));

        QScrollBar* bar = row->horizontalScrollBar();
        QVERIFY(bar->isVisible());
        QVERIFY(bar->maximum() > 0);
        QVERIFY(bar->height() <= 8);
        QCOMPARE(row->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // The card just drawn is in view.
        const QRect last = placeIn(row->strip()->cards().back(), row->viewport());
        QVERIFY(row->viewport()->rect().contains(last));

        // Scrolled back to the start, the first card is at the row's reading start, with no
        // gap before it.
        bar->setValue(bar->minimum());
        // The bar's minimum stands for the start of the hand in both languages, which in Hebrew is
        // its right end.
        const QRect first = placeIn(row->strip()->cards().front(), row->viewport());
        if (language == QStringLiteral("he"))
            QCOMPARE(first.right() + 1, row->viewport()->width());
        else
            QCOMPARE(first.left(), 0);

        // With room for the hand the scroll bar goes and the line is centred.
        table.resize(QSize(1600, 300));
        // The bar was at its minimum before the resize, so the centring cannot be a leftover of
        // the scroll position.
        QVERIFY(!bar->isVisible());
        QVERIFY(std::abs(row->strip()->geometry().center().x() - row->viewport()->rect().center().x()) <= 1);
    }

    // The card that decided the round must be in view whatever the bands do at the round's
    // end; a strip the player scrolled stays put until then.
    void newestCardStaysInViewWhenTheStripChangesSize_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("Hebrew") << "he";
    }

    void newestCardStaysInViewWhenTheStripChangesSize()
    {
        QFETCH(QString, language);
        TableFixture table({stackedDeck({1, 10, 1, 2, 2, 3, 3, 4})}, language);
        table.game().startGame(100);
        auto* player = table.show<PlayerArea>(QSize(360, 300));
        PlayerCardRow* row = player->cardRow();
        QScrollBar* bar = row->horizontalScrollBar();
        // Looks up the last card at each call, so it follows the hand as it grows.
        const auto newestInView = [row] {
            const QRect newest = placeIn(row->strip()->cards().back(), row->viewport());
            return row->viewport()->rect().contains(newest);
        };

        table.game().addToBet(5);
        table.game().confirmBet();
        for (int i = 0; i < 4; ++i) {
            table.game().playerDrawCard();
            // Settled after each draw and not just at the end, so a card that was out of view for
            // a single draw is noticed.
            AppFixture::settle();
            QVERIFY2(newestInView(), qPrintable(QStringLiteral("after draw %1").arg(i + 1)));
        }
        // Two cards dealt and four drawn, 1 + 1 + 2 + 2 + 3 + 3 = 12. The hand is already too wide
        // for the 360 px, as the next check confirms.
        QCOMPARE(row->strip()->cards().size(), std::size_t(6));
        QVERIFY(bar->maximum() > 0);

        // Scrolled by hand, the strip stays where the player put it while the hand and the
        // strip stay the same.
        bar->setValue(bar->minimum());
        table.game().playerStop();
        AppFixture::settle();
        // playerStop changes the phase but neither the player's cards nor, at this point, the size
        // of the strip, so nothing may scroll it.
        QCOMPARE(bar->value(), bar->minimum());

        // The band shrinks and grows (the chips go, the banner comes): the newest card is in view.
        for (const QSize size : {QSize(360, 170), QSize(360, 420), QSize(330, 240)}) {
            table.resize(size);
            // The hand must still be too wide at this size, otherwise the newest card would be in
            // view without any scrolling.
            QVERIFY2(bar->maximum() > 0, qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
            QVERIFY2(newestInView(), qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
        }
    }
};

// Supplies main with a widget application and runs the slots. The moc file is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(HandAreasTest)
#include "tst_hand_areas.moc"
