// Whole games played through the real application, as a player would: only controls that are on
// screen and enabled are clicked, and every screen is checked against the game it shows.

#include "app_fixture.h"
#include "game_watch.h"
#include "platform_noise.h"
#include "table_commands.h"
#include "visible_controls.h"

#include "engine/recording_pause.h"
#include "engine/stacked_deck.h"
#include "platform/text_keys.h"
#include "screens/game/game_screen.h"
#include "screens/settings/settings_screen.h"
#include "screens/setup/setup_screen.h"
#include "services/game_logic.h"
#include "widgets/table/card_widget.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <limits>

using namespace dovrinel;
using namespace dovrinel::testing;

// A helper that failed has already reported why; the game goes no further.
#define STEP(...)                          \
    do {                                   \
        __VA_ARGS__;                       \
        if (QTest::currentTestFailed())    \
            return;                        \
    } while (false)

namespace {

using Deck = QList<int>;

std::string_view keyOf(RoundOutcome outcome)
{
    switch (outcome) {
    case RoundOutcome::instantWin:
        return text_keys::instantWin;
    case RoundOutcome::playerWins:
        return text_keys::youWin;
    case RoundOutcome::dealerBust:
        return text_keys::dealerBusted;
    case RoundOutcome::playerBust:
        return text_keys::bust;
    case RoundOutcome::dealerWins:
        return text_keys::dealerWins;
    }
    return {};
}

bool isWin(RoundOutcome outcome)
{
    return outcome == RoundOutcome::instantWin || outcome == RoundOutcome::playerWins
        || outcome == RoundOutcome::dealerBust;
}

// A player at the real application, on stacked decks (one per round) with a dealer whose
// pauses wait until the test steps them.
class Player {
public:
    explicit Player(const QList<Deck>& decks)
        : pause(RecordingPause::Mode::queued)
    {
        std::vector<CardList> stacked;
        for (const Deck& values : decks)
            stacked.push_back(stackedDeck(values));
        RootOptions options;
        options.gameFactory = [stacked, pauseFunction = pause.function()] {
            // The dealer stands at 15 and 16.
            return std::make_unique<GameNotifier>(deckSequence(stacked), FixedChance(0.99).function(), pauseFunction);
        };
        fixture.start(std::move(options), QSize(900, 760));
        watch = std::make_unique<GameWatch>(fixture.game());
    }

    QWidget* screen() { return fixture.router().currentScreen(); }
    const GameState& state() { return fixture.game().state(); }
    QString text(std::string_view key) { return fixture.localisation().text(key); }

    // Lets the application catch up, then checks every snapshot published so far.
    void settle()
    {
        AppFixture::settle();
        QVERIFY2(watch->problem().isEmpty(), qPrintable(watch->problem()));
    }

    void press(const QString& name)
    {
        const QString obstacle = clickControl(screen(), name);
        QVERIFY2(obstacle.isEmpty(), qPrintable(obstacle));
        settle();
    }

    void press(TableCommand command)
    {
        const QString obstacle = pressCommand(table(), command);
        QVERIFY2(obstacle.isEmpty(), qPrintable(obstacle));
        settle();
    }

    GameScreen* table() { return fixture.screen<GameScreen>(); }

    // Whether the table shows the control of `command`, and whether the player can press it.
    bool shows(TableCommand command)
    {
        QAbstractButton* control = table() ? table()->control(command) : nullptr;
        return control && control->isVisible();
    }
    bool canPress(TableCommand command) { return table() && table()->activeControl(command); }

    // What the player can use right now, by name, in a fixed order.
    QStringList usable()
    {
        QStringList names;
        for (QWidget* control : visibleControls(screen()))
            names << controlName(control);
        std::sort(names.begin(), names.end());
        return names;
    }

    QString label(const char* name)
    {
        auto* found = screen() ? screen()->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
        return found && found->isVisible() ? found->text() : QStringLiteral("<no visible %1>").arg(QLatin1String(name));
    }

    bool shows(const char* name)
    {
        QWidget* found = screen() ? screen()->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
        return found && found->isVisible();
    }

    // The keys of the card views on show in one of the areas, in hand order.
    QStringList cardsShown(const char* area)
    {
        QWidget* found = screen() ? screen()->findChild<QWidget*>(QString::fromLatin1(area)) : nullptr;
        QStringList keys;
        if (!found)
            return keys;
        QList<CardWidget*> views = found->findChildren<CardWidget*>();
        views.erase(std::remove_if(views.begin(), views.end(), [](CardWidget* view) { return !view->isVisible(); }),
                    views.end());
        std::sort(views.begin(), views.end(), [found](CardWidget* a, CardWidget* b) {
            return a->mapTo(found, QPoint()).x() < b->mapTo(found, QPoint()).x();
        });
        if (found->isRightToLeft())
            std::reverse(views.begin(), views.end());
        for (CardWidget* view : views)
            keys << view->objectName();
        return keys;
    }

    static QStringList cardKeys(int round, const CardList& hand)
    {
        QStringList keys;
        for (const PlayingCard& card : hand)
            keys << QStringLiteral("card_%1_%2").arg(round).arg(card.id);
        return keys;
    }

    // Both areas show exactly the cards of both hands, first card at the start edge.
    void checkCardsOnTable()
    {
        QCOMPARE(cardsShown("dealerArea"), cardKeys(state().roundNumber, state().dealerHand));
        QCOMPARE(cardsShown("playerArea"), cardKeys(state().roundNumber, state().playerHand));
    }

    void typeBank(const QString& keys)
    {
        auto* field = qobject_cast<QLineEdit*>(usableControl(screen(), QStringLiteral("bankField")));
        QVERIFY2(field, "no bank field to type into");
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, keys);
        settle();
    }

    void startGame(const QString& keys, std::int64_t bank)
    {
        QCOMPARE(fixture.router().paths(), QStringList{"/"});
        STEP(typeBank(keys));
        STEP(press(QStringLiteral("startButton")));
        QCOMPARE(fixture.router().paths(), QStringList{"/game"});
        QVERIFY(fixture.screen<GameScreen>());
        QCOMPARE(state().bank, bank);
    }

    // The chips of a round, then the confirm button; the table before and after.
    void betAndConfirm(const QList<int>& chips, int round, std::int64_t bank)
    {
        QCOMPARE(phaseName(state().phase), phaseName(GamePhase::playerBetting));
        QCOMPARE(label("roundBadgeValue"), QString::number(round));
        QCOMPARE(label("bankBadgeValue"), QStringLiteral("$%1").arg(bank));
        QVERIFY(!shows("resultBanner"));
        QVERIFY(shows("dealerHiddenLabel"));
        STEP(checkCardsOnTable());
        // Nothing staked yet: the confirm button is there but cannot be used, nor the clear button.
        QVERIFY(shows(TableCommand::confirmBet));
        QVERIFY(!canPress(TableCommand::confirmBet));
        QVERIFY(!canPress(TableCommand::clearBet));

        std::int64_t stake = 0;
        for (int chip : chips) {
            const std::optional<TableCommand> command = chipCommandFor(chip);
            QVERIFY2(command, "no such chip");
            STEP(press(*command));
            stake += chip;
            QCOMPARE(state().currentBet, stake);
            QCOMPARE(label("betValue"), QStringLiteral("$%1").arg(stake));
        }
        // The stake is not taken from the bank while it is built.
        QCOMPARE(label("bankBadgeValue"), QStringLiteral("$%1").arg(bank));
        QVERIFY(canPress(TableCommand::clearBet));
        STEP(press(TableCommand::confirmBet));
        QCOMPARE(state().playerHand.size(), std::size_t(2));
        STEP(checkCardsOnTable());
    }

    // The dealer plays pause by pause; the table follows every card and offers nothing but
    // the gear meanwhile.
    void dealerPlaysToTheEnd()
    {
        QCOMPARE(phaseName(state().phase), phaseName(GamePhase::dealerTurn));
        while (pause.pending() > 0) {
            if (state().phase == GamePhase::dealerTurn && fixture.screen<GameScreen>()) {
                QVERIFY(shows("dealerThinkingLabel"));
                QCOMPARE(usable(), sortedNamesOf({TableCommand::openSettings}));
                STEP(checkCardsOnTable());
            }
            pause.step();
            STEP(settle());
        }
        QVERIFY(state().phase != GamePhase::dealerTurn);
    }

    // The settled round as the table shows it.
    void expectSettled(RoundOutcome outcome, int round, std::int64_t bank)
    {
        QCOMPARE(phaseName(state().phase), phaseName(GamePhase::roundResult));
        QCOMPARE(outcomeName(state().roundOutcome), outcomeName(outcome));
        QCOMPARE(state().bank, bank);
        QCOMPARE(label("bankBadgeValue"), QStringLiteral("$%1").arg(bank));
        QCOMPARE(label("roundBadgeValue"), QString::number(round));
        QVERIFY(shows("resultBanner"));
        QCOMPARE(label("resultBannerText"), text(keyOf(outcome)));
        // The banner's fill as the player sees it, just inside its gold border.
        QWidget* box = screen()->findChild<QWidget*>(QStringLiteral("resultBannerBox"));
        QVERIFY(box);
        const QRgb fill = box->grab().toImage().pixel(QPoint(box->width() / 2, 4) * box->devicePixelRatioF());
        const QRgb expected = isWin(outcome) ? 0xFF388E3C : 0xFFC62828;
        QVERIFY2(qAbs(qRed(fill) - qRed(expected)) <= 3 && qAbs(qGreen(fill) - qGreen(expected)) <= 3
                     && qAbs(qBlue(fill) - qBlue(expected)) <= 3,
                 qPrintable(QColor(fill).name()));
        // The dealer's card is open now, with its total.
        QVERIFY(!shows("dealerHiddenLabel"));
        QVERIFY(shows("dealerSumBadge"));
        QVERIFY(!shows("dealerThinkingLabel"));
        STEP(checkCardsOnTable());
        QCOMPARE(usable(), sortedNamesOf({TableCommand::nextRound, TableCommand::openSettings}));
    }

    void nextRound(int round)
    {
        STEP(press(TableCommand::nextRound));
        QCOMPARE(state().roundNumber, round);
        QVERIFY(!shows("resultBanner"));
    }

    AppFixture fixture;
    RecordingPause pause;
    std::unique_ptr<GameWatch> watch;
};

// The decks of the game, top card first: the player's first card, the dealer's, the
// player's second, then what either side draws.
const QList<Deck> gameDecks = {
    {10, 5, 11},             // 1: 10 + 11 wins at once
    {10, 10, 4, 5, 7},       // 2: the player draws to 19, the dealer stands at 17
    {10, 5, 9, 6, 11, 11},   // 3: the dealer at 11 sets an 11 aside and busts on the other
    {5, 10, 6, 11, 11},      // 4: the player at 11 does the same
    {10, 10, 7, 8},          // 5: the dealer's 18 beats 17
    {10, 10, 7, 8},          // 6: the same, for the whole bank
    {10, 5, 9, 8},           // the next game: 19, then an 8 breaks the hand
};

}  // namespace

class WholeGameTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        prepareApplication(*qApp);
        silenceSizeHintNotes();
    }

    // From the setup screen through every outcome to the game-over view and back, with a
    // visit to the settings in the middle of a dealer's turn.
    void wholeGame()
    {
        Player player(gameDecks);
        AppFixture& app = player.fixture;
        QCOMPARE(app.localisation().currentLanguage(), QStringLiteral("he"));
        QCOMPARE(player.usable(), (QStringList{"bankField", "settingsButton", "startButton"}));

        // Letters never reach the field; the digits do.
        STEP(player.startGame(QStringLiteral("1x00"), 100));
        QPointer<GameScreen> table = app.screen<GameScreen>();
        QVERIFY(table->isRightToLeft());
        const QList<TableCommand> chips{TableCommand::chip1, TableCommand::chip5, TableCommand::chip10,
                                        TableCommand::chip25, TableCommand::chip100};
        QCOMPARE(player.usable(), sortedNamesOf(chips + QList<TableCommand>{TableCommand::openSettings}));

        // Round 1: an instant win pays the stake once.
        STEP(player.betAndConfirm({25, 5}, 1, 100));
        STEP(player.expectSettled(RoundOutcome::instantWin, 1, 130));
        QVERIFY(player.pause.delays().isEmpty());
        STEP(player.nextRound(2));

        // Round 2: a draw to 19, then the dealer's turn, half of it behind the settings.
        STEP(player.betAndConfirm({10}, 2, 130));
        QCOMPARE(player.usable(), sortedNamesOf(chips + QList<TableCommand>{TableCommand::draw, TableCommand::stop,
                                                                             TableCommand::openSettings}));
        STEP(player.press(TableCommand::draw));
        QCOMPARE(calculateBestSum(player.state().playerHand), 19);
        STEP(player.press(TableCommand::stop));
        QCOMPARE(phaseName(player.state().phase), phaseName(GamePhase::dealerTurn));
        QVERIFY(player.shows("dealerThinkingLabel"));
        QCOMPARE(player.usable(), sortedNamesOf({TableCommand::openSettings}));
        QVERIFY(player.pause.step());  // the dealer's second card
        STEP(player.settle());
        QCOMPARE(player.state().dealerHand.size(), std::size_t(2));
        STEP(player.checkCardsOnTable());

        STEP(player.press(TableCommand::openSettings));
        QCOMPARE(app.router().paths(), (QStringList{"/game", "/settings"}));
        auto* settings = app.screen<SettingsScreen>();
        QVERIFY(settings);
        STEP(player.press(QStringLiteral("languageTileEn")));
        QCOMPARE(app.localisation().currentLanguage(), QStringLiteral("en"));
        QCOMPARE(app.screen<SettingsScreen>(), settings);
        QCOMPARE(settings->titleLabel()->text(), QStringLiteral("Settings"));
        QVERIFY(!settings->isRightToLeft());
        QVERIFY(player.pause.step());  // the dealer stands at 17
        STEP(player.settle());
        STEP(player.press(QStringLiteral("paletteSwatch3")));
        QCOMPARE(app.palette().index(), 3);
        QVERIFY(player.pause.step());  // the hands are compared
        STEP(player.settle());
        QCOMPARE(player.pause.pending(), 0);
        QCOMPARE(phaseName(player.state().phase), phaseName(GamePhase::roundResult));
        QCOMPARE(app.router().paths(), (QStringList{"/game", "/settings"}));

        STEP(player.press(QStringLiteral("settingsBackButton")));
        QCOMPARE(app.router().paths(), QStringList{"/game"});
        QCOMPARE(app.screen<GameScreen>(), table.data());
        STEP(player.expectSettled(RoundOutcome::playerWins, 2, 140));
        // In English now, left to right: the bank at the left edge, the gear at the right.
        QCOMPARE(player.label("resultBannerText"), QStringLiteral("You win!"));
        QCOMPARE(player.label("bankBadgeValueCaption"), QStringLiteral("Bank"));
        QVERIFY(!table->isRightToLeft());
        QWidget* bank = table->findChild<QWidget*>(QStringLiteral("bankBadgeValue"));
        QWidget* gear = table->control(TableCommand::openSettings);
        QVERIFY(bank->mapTo(table, QPoint()).x() < gear->mapTo(table, QPoint()).x());
        QCOMPARE(app.preferences.raw(preference_keys::locale).toString(), QStringLiteral("en"));
        QCOMPARE(app.preferences.raw(preference_keys::paletteIndex).toInt(), 3);
        STEP(player.nextRound(3));

        // Round 3: the dealer draws with elvarun and busts.
        STEP(player.betAndConfirm({5}, 3, 140));
        STEP(player.press(TableCommand::stop));
        STEP(player.dealerPlaysToTheEnd());
        STEP(player.expectSettled(RoundOutcome::dealerBust, 3, 145));
        QVERIFY(player.state().elvarunUsedByDealer);
        QCOMPARE(valuesOf(player.state().dealerHand), QStringLiteral("5 6 11"));
        QVERIFY(player.shows("dealerElvarunMark"));
        STEP(player.nextRound(4));
        QVERIFY(!player.shows("dealerElvarunMark"));

        // Round 4: the player at 11 draws with elvarun, an 11 is set aside and the next 11 breaks the hand.
        STEP(player.betAndConfirm({25}, 4, 145));
        QVERIFY(player.canPress(TableCommand::elvarun));
        STEP(player.press(TableCommand::elvarun));
        STEP(player.expectSettled(RoundOutcome::playerBust, 4, 120));
        QCOMPARE(valuesOf(player.state().playerHand), QStringLiteral("5 6 11"));
        QVERIFY(!player.shows(TableCommand::elvarun));
        STEP(player.nextRound(5));

        // Round 5: the dealer's 18 beats the player's 17.
        STEP(player.betAndConfirm({10}, 5, 120));
        STEP(player.press(TableCommand::stop));
        STEP(player.dealerPlaysToTheEnd());
        STEP(player.expectSettled(RoundOutcome::dealerWins, 5, 110));
        STEP(player.nextRound(6));

        // Round 6: the whole bank at stake; the dealer's win ends the game at once, without a banner.
        bool bannerSeen = false;
        QObject::connect(&app.game(), &GameNotifier::stateChanged, table,
                         [&] { bannerSeen = bannerSeen || player.shows("resultBanner"); });
        STEP(player.betAndConfirm({100, 10}, 6, 110));
        QCOMPARE(player.usable(), sortedNamesOf({TableCommand::draw, TableCommand::openSettings, TableCommand::stop}));
        STEP(player.press(TableCommand::stop));
        STEP(player.dealerPlaysToTheEnd());
        QCOMPARE(phaseName(player.state().phase), phaseName(GamePhase::gameOver));
        QVERIFY(!bannerSeen);
        QVERIFY(player.shows("gameOverView"));
        QVERIFY(!player.shows("topBar"));
        QCOMPARE(player.label("gameOverBank"), QStringLiteral("Bank: $0"));
        QCOMPARE(player.usable(), sortedNamesOf({TableCommand::playAgain}));

        STEP(player.press(TableCommand::playAgain));
        QCOMPARE(app.router().paths(), QStringList{"/"});
        auto* setup = app.screen<SetupScreen>();
        QVERIFY(setup);
        QCOMPARE(setup->bankField()->text(), QStringLiteral("1000"));
        QVERIFY(!table);
        QCOMPARE(phaseName(player.state().phase), phaseName(GamePhase::setup));

        // The next game starts from the new bank; leading zeros are fine. A bust with the whole
        // bank shows its banner at $0 first, and only the next round ends the game.
        STEP(player.startGame(QStringLiteral("0250"), 250));
        STEP(player.betAndConfirm({100, 100, 25, 25}, 1, 250));
        STEP(player.press(TableCommand::draw));
        STEP(player.expectSettled(RoundOutcome::playerBust, 1, 0));
        QCOMPARE(player.label("resultBannerText"), QStringLiteral("Bust!"));
        STEP(player.press(TableCommand::nextRound));
        QCOMPARE(phaseName(player.state().phase), phaseName(GamePhase::gameOver));
        QCOMPARE(player.state().roundNumber, 1);
        QVERIFY(!player.shows("resultBanner"));
        QCOMPARE(player.usable(), sortedNamesOf({TableCommand::playAgain}));
        STEP(player.press(TableCommand::playAgain));
        QCOMPARE(app.router().paths(), QStringList{"/"});
        QCOMPARE(app.screen<SetupScreen>()->bankField()->text(), QStringLiteral("1000"));

        QCOMPARE(player.pause.delays(), (QList<int>{800, 600, 400, 800, 600, 500, 800, 600, 400, 800, 600, 400}));
        QVERIFY2(player.watch->problem().isEmpty(), qPrintable(player.watch->problem()));
    }

    // The largest bank the field takes: a win keeps it at the limit, a loss takes the stake off.
    void largestBank()
    {
        Player player({{10, 5, 11}, {10, 10, 7, 8}});
        constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();

        // One past the limit starts nothing.
        STEP(player.typeBank(QStringLiteral("9223372036854775808")));
        STEP(player.press(QStringLiteral("startButton")));
        QCOMPARE(player.fixture.router().paths(), QStringList{"/"});
        QCOMPARE(phaseName(player.state().phase), phaseName(GamePhase::setup));

        STEP(player.startGame(QStringLiteral("9223372036854775807"), largest));
        STEP(player.betAndConfirm({100}, 1, largest));
        STEP(player.expectSettled(RoundOutcome::instantWin, 1, largest));
        STEP(player.nextRound(2));
        STEP(player.betAndConfirm({100}, 2, largest));
        STEP(player.press(TableCommand::stop));
        STEP(player.dealerPlaysToTheEnd());
        STEP(player.expectSettled(RoundOutcome::dealerWins, 2, largest - 100));
    }

    // A click must not change meaning because the click before moved the row: the first chip
    // brings the clear button, and the chips stay where they were. The player clicks the same
    // point of the window again and again.
    void chipsStayUnderThePointer_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<TableCommand>("chip");
        QTest::addColumn<QList<int>>("bets");
        for (const char* language : {"en", "he"}) {
            for (QSize size : {QSize(480, 640), QSize(1024, 810)}) {
                QTest::addRow("%s %dx%d, +100 twice", language, size.width(), size.height())
                    << QString::fromLatin1(language) << size << TableCommand::chip100
                    << QList<int>{100, 200};
                QTest::addRow("%s %dx%d, +5 three times", language, size.width(), size.height())
                    << QString::fromLatin1(language) << size << TableCommand::chip5
                    << QList<int>{5, 10, 15};
            }
        }
    }

    void chipsStayUnderThePointer()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        QFETCH(TableCommand, chip);
        QFETCH(QList<int>, bets);
        AppFixture fixture;
        fixture.preferences.setRaw(preference_keys::locale, language);
        fixture.start({}, size);
        auto* setup = fixture.screen<SetupScreen>();
        QVERIFY(setup);
        CLICK(setup->startButton());
        AppFixture::settle();
        GameScreen* table = fixture.screen<GameScreen>();
        QVERIFY(table);
        QWidget* window = table->window();
        QWidget* target = table->activeControl(chip);
        QVERIFY(target);
        const QPoint spot = target->mapTo(window, target->rect().center());

        QList<int> seen;
        for (qsizetype i = 0; i < bets.size(); ++i) {
            QWidget* under = window->childAt(spot);
            QVERIFY(under);
            QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(window, spot));
            AppFixture::settle();
            seen.append(int(fixture.game().state().currentBet));
        }
        QCOMPARE(seen, bets);
        // Clearing the stake leaves the chips where they are too.
        CLICK(table->activeControl(TableCommand::clearBet));
        AppFixture::settle();
        QCOMPARE(fixture.game().state().currentBet, 0);
        QWidget* chipNow = table->activeControl(chip);
        QVERIFY(chipNow);
        QCOMPARE(chipNow->mapTo(window, chipNow->rect().center()), spot);
    }
};

QTEST_MAIN(WholeGameTest)
#include "tst_whole_game.moc"
