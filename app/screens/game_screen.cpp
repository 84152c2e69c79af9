/*
 * Shows the page that fits the game's state: an empty page in setup, the game-over view at the end
 * and the table in between. State and language changes both run refresh, which switches the page
 * and creates or drops the banner and the game-over view. The keyboard focus is handed on in two
 * steps: noteFocusLeaving remembers that a round's button lost the focus by hiding, and
 * handOnFocus later moves it to the next command. Setup also queues a move to "/".
 */
#include "screens/game_screen.h"

#include "screens/game_screen_action_bar.h"
#include "screens/game_screen_band.h"
#include "screens/game_screen_game_over.h"
#include "screens/game_screen_result.h"
#include "screens/game_screen_style.h"
#include "screens/game_screen_top_bar.h"
#include "screens/table_shortcuts.h"

#include "models/game_state.h"
#include "providers/game_provider.h"
#include "providers/palette_provider.h"
#include "widgets/bet_controls.h"
#include "widgets/dealer_area.h"
#include "widgets/gradient_background.h"
#include "widgets/player_area.h"
#include "widgets/view_context.h"

#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace dovrinel {

using namespace game_screen_detail;

// ---------------------------------------------------------------------------------------
// The screen

struct GameScreen::Views {
    QWidget* empty = nullptr;
    GradientBackground* table = nullptr;
    QVBoxLayout* column = nullptr;
    TopBar* topBar = nullptr;
    ActionButtons* actions = nullptr;
    // Null means not on show, which is how the code decides between building and reusing. Unlike
    // the views above, these two come and go.
    QPointer<ResultOverlay> banner;
    QPointer<GameOverScreen> gameOver;
};

GameScreen::GameScreen(ViewContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context)
    , pages_(new QStackedLayout(this))
    , views_(std::make_unique<Views>())
{
    setObjectName(QStringLiteral("gameScreen"));

    Views& v = *views_;
    v.empty = new QWidget(this);
    v.empty->setObjectName(QStringLiteral("gameScreenEmpty"));

    // The table's bands live as long as the screen; only the banner comes and goes.
    v.table = new GradientBackground(context_.state.palette(), this);
    v.table->setObjectName(QStringLiteral("gameTable"));
    v.topBar = new TopBar(context_, v.table);
    auto* dealer = new DealerArea(context_, v.table);
    auto* bet = new BetControls(context_, v.table);
    auto* player = new PlayerArea(context_, v.table);
    v.actions = new ActionButtons(context_, v.table);

    v.column = new QVBoxLayout(v.table);
    v.column->setContentsMargins(0, 0, 0, 0);
    v.column->setSpacing(0);
    v.column->addWidget(v.topBar);
    v.column->addWidget(makeRule(v.table));
    auto* dealerBand = new Band(dealer, QMargins(12, 12, 12, 12), true, v.table);
    dealerBand->setObjectName(QStringLiteral("dealerBand"));
    auto* playerBand = new Band(player, QMargins(12, 12, 12, 12), true, v.table);
    playerBand->setObjectName(QStringLiteral("playerBand"));
    // Only the two hands' bands have stretch factors, 5 here and 7 for the player, so they share
    // the height the other bands leave at about 5/12 to 7/12.
    v.column->addWidget(dealerBand, 5);
    v.column->addWidget(makeRule(v.table));
    v.column->addWidget(new Band(bet, QMargins(0, 4, 0, 4), false, v.table));
    v.column->addWidget(makeRule(v.table));
    v.column->addWidget(playerBand, 7);
    v.column->addWidget(v.actions);

    pages_->addWidget(v.empty);
    pages_->addWidget(v.table);

    GameNotifier& game = context_.state.game();
    connect(&game, &GameNotifier::stateChanged, this, &GameScreen::refresh);
    connect(&context_.state.palette(), &PaletteNotifier::paletteChanged, this, qOverload<>(&QWidget::update));
    connect(&context_.texts, &Texts::languageChanged, this,
            [this] { refresh(context_.state.game().state()); });
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, &GameScreen::noteFocusLeaving);
    installTableShortcuts(*this);
    // The signals report only later changes, so the state that already holds is shown here.
    refresh(game.state());
}

GameScreen::~GameScreen()
{
    // Must happen here. The children die in ~QWidget, after views_ is gone, and one that loses the
    // focus then makes the application emit focusChanged. Qt's own disconnect comes only in
    // ~QObject, too late to keep noteFocusLeaving from running.
    disconnect(focusWatch_);
}

void GameScreen::refresh(const GameState& state)
{
    switch (state.phase) {
    case GamePhase::setup:
        dropBanner();
        dropGameOver();
        pages_->setCurrentWidget(views_->empty);
        leaveForSetup();
        return;
    case GamePhase::gameOver:
        dropBanner();
        showGameOver(state);
        return;
    default:
        dropGameOver();
        showTable(state);
        // Comes after showTable, because the focus goes only to a button that is already visible.
        handOnFocus(state);
        return;
    }
}

namespace {

// The commands that go away as the round moves on.
bool isPassingCommand(const QWidget* widget)
{
    static const QStringList names{QStringLiteral("confirmBetButton"), QStringLiteral("drawButton"),
                                   QStringLiteral("stopButton"), QStringLiteral("elvarunButton"),
                                   QStringLiteral("nextRoundButton")};
    return names.contains(widget->objectName());
}

}  // namespace

// Hears focus changes of the whole application, hence the ancestor check. A button that is still
// visible was left by the player, with Tab for instance, and that ends the wait; a hidden one
// starts it, even if Qt has already moved the focus to a neighbour. Focus going to nothing or to
// the table itself leaves the wait as it is.
void GameScreen::noteFocusLeaving(QWidget* from, QWidget* to)
{
    if (from && isPassingCommand(from) && !from->isVisible() && isAncestorOf(from)) {
        focusToHandOn_ = true;
        return;
    }
    // The player took the focus somewhere themselves.
    if (to && to != views_->table)
        focusToHandOn_ = false;
}

// Example: the draw button hides as the dealer's turn starts, so the focus is parked on the table
// and the flag stays set. When the result arrives, the banner's button is visible, takes the focus
// and clears the flag.
void GameScreen::handOnFocus(const GameState& state)
{
    if (!focusToHandOn_)
        return;
    Views& v = *views_;
    QWidget* next = nullptr;
    if (state.phase == GamePhase::gameOver && v.gameOver)
        next = v.gameOver->playAgainButton();
    else if (v.banner)
        next = v.banner->nextRoundButton();
    else if (state.phase == GamePhase::playerTurn)
        next = findChild<QWidget*>(QStringLiteral("drawButton"));

    if (next && next->isVisible()) {
        focusToHandOn_ = false;
        next->setFocus(Qt::OtherFocusReason);
    } else if (state.phase == GamePhase::dealerTurn) {
        // Nothing to press while the dealer plays: the focus waits on the table itself, out
        // of the way of the table's keys, until the banner brings the next command.
        v.table->setFocus(Qt::OtherFocusReason);
    } else {
        // No button follows, as when the banner has gone and the player's turn has not begun. The
        // wait ends, so that a later state does not pull the focus away.
        focusToHandOn_ = false;
    }
}

void GameScreen::showTable(const GameState& state)
{
    Views& v = *views_;
    v.topBar->refresh(state.bank, state.roundNumber);
    v.actions->refresh(state);
    if (state.phase == GamePhase::roundResult) {
        // Built once for each result and reused when the same result is refreshed, for example by
        // a language switch, so its button keeps the focus.
        if (!v.banner) {
            v.banner = new ResultOverlay(context_, v.table);
            v.column->addWidget(v.banner);
            // A child added to a visible parent stays hidden until shown, and the layout would
            // show it only later. handOnFocus needs it visible within this same refresh.
            v.banner->show();
        }
        v.banner->refresh(state);
    } else {
        dropBanner();
    }
    pages_->setCurrentWidget(v.table);
}

void GameScreen::showGameOver(const GameState& state)
{
    Views& v = *views_;
    if (!v.gameOver) {
        v.gameOver = new GameOverScreen(context_, this);
        pages_->addWidget(v.gameOver);
    }
    v.gameOver->refresh(state.bank);
    pages_->setCurrentWidget(v.gameOver);
    // After the page switch, since the stack keeps the pages that are not current hidden.
    handOnFocus(state);
}

// Both may go away from inside one of their own buttons' clicks, hence deleteLater.
void GameScreen::dropBanner()
{
    if (ResultOverlay* banner = views_->banner) {
        views_->column->removeWidget(banner);
        // Hidden at once because the deletion waits for the event loop. If the next-round button
        // had the focus, this is also what lets noteFocusLeaving see it go.
        banner->hide();
        banner->deleteLater();
        // The QPointer would clear itself only at the actual deletion; until then a new result
        // would reuse the dying banner.
        views_->banner = nullptr;
    }
}

void GameScreen::dropGameOver()
{
    if (GameOverScreen* gameOver = views_->gameOver) {
        // The stack picks another page by itself here; both branches of refresh that call this set
        // the right one afterwards.
        pages_->removeWidget(gameOver);
        gameOver->hide();
        gameOver->deleteLater();
        views_->gameOver = nullptr;
    }
}

// Waits for the event loop, since refresh may run inside the constructor, before this can be the
// current screen, or in the middle of a state change. The flag folds several setup states into one
// move, and the timer is dropped if the screen is destroyed first.
void GameScreen::leaveForSetup()
{
    if (leaving_)
        return;
    leaving_ = true;
    QTimer::singleShot(0, this, [this] {
        leaving_ = false;
        // Someone may already have navigated away (play again goes to "/" itself), or a
        // game may have started in the meantime.
        if (context_.navigation.currentScreen() != this || context_.state.game().state().phase != GamePhase::setup)
            return;
        context_.navigation.go(QStringLiteral("/"));
    });
}

}  // namespace dovrinel
