#include "screens/game/game_screen.h"

#include "screens/game/action_buttons.h"
#include "screens/game/band.h"
#include "screens/game/game_over_screen.h"
#include "screens/game/result_overlay.h"
#include "screens/game/save_notice.h"
#include "screens/game/table_style.h"
#include "screens/game/top_bar.h"
#include "screens/game/table_focus_guide.h"
#include "screens/game/table_shortcuts.h"

#include "models/game_state.h"
#include "providers/game_provider.h"
#include "providers/odds/odds_provider.h"
#include "services/game_logic.h"
#include "providers/palette_provider.h"
#include "widgets/table/bet_controls.h"
#include "widgets/table/dealer_area.h"
#include "widgets/paint/gradient_background.h"
#include "widgets/paint/icon_button.h"
#include "widgets/table/odds_line.h"
#include "widgets/table/player_area.h"
#include "widgets/view_context.h"

#include <QAbstractButton>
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
    DealerArea* dealer = nullptr;
    BetControls* bet = nullptr;
    PlayerArea* player = nullptr;
    ActionButtons* actions = nullptr;
    OddsLine* odds = nullptr;
    QPointer<ResultOverlay> banner;
    QPointer<GameOverScreen> gameOver;
};

GameScreen::GameScreen(ViewContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context)
    , pages_(new QStackedLayout(this))
    , views_(std::make_unique<Views>())
    , guide_(new TableFocusGuide(*this, context))
{
    setObjectName(QStringLiteral("gameScreen"));

    Views& v = *views_;
    // Connected before the table's views, which follow the game too: the next command (the
    // banner's, or the action bar's) is there before they hide the controls that the focus
    // leaves for it.
    GameNotifier& game = context_.state.game();
    connect(&game, &GameNotifier::stateChanged, this, &GameScreen::prepareNextCommand);

    v.empty = new QWidget(this);
    v.empty->setObjectName(QStringLiteral("gameScreenEmpty"));

    // The table's bands live as long as the screen; only the banner comes and goes.
    v.table = new GradientBackground(context_.state.palette(), this);
    v.table->setObjectName(QStringLiteral("gameTable"));
    v.topBar = new TopBar(context_, v.table);
    auto* dealer = v.dealer = new DealerArea(context_, v.table, guide_);
    auto* bet = v.bet = new BetControls(context_, v.table, guide_);
    auto* player = v.player = new PlayerArea(context_, v.table, guide_);
    v.actions = new ActionButtons(context_, *guide_, v.table);
    v.odds = new OddsLine(context_, v.table);

    v.column = new QVBoxLayout(v.table);
    v.column->setContentsMargins(0, 0, 0, 0);
    v.column->setSpacing(0);
    v.column->addWidget(v.topBar);
    v.column->addWidget(makeRule(v.table));
    auto* dealerBand = new Band(dealer, QMargins(12, 12, 12, 12), true, v.table);
    dealerBand->setObjectName(QStringLiteral("dealerBand"));
    auto* playerBand = new Band(player, QMargins(12, 12, 12, 12), true, v.table);
    playerBand->setObjectName(QStringLiteral("playerBand"));
    v.column->addWidget(dealerBand, 5);
    v.column->addWidget(makeRule(v.table));
    v.column->addWidget(new Band(bet, QMargins(0, 4, 0, 4), false, v.table));
    v.column->addWidget(makeRule(v.table));
    v.column->addWidget(playerBand, 7);
    v.column->addWidget(v.odds);
    v.column->addWidget(v.actions);

    guide_->installKeysAndVoices(*v.table, *dealer->turnAnnouncer());
    new SaveNotice(context_, *v.table, *v.topBar);

    pages_->addWidget(v.empty);
    pages_->addWidget(v.table);

    connect(&game, &GameNotifier::stateChanged, this, &GameScreen::refresh);
    connect(&context_.state.palette(), &PaletteNotifier::paletteChanged, this, qOverload<>(&QWidget::update));
    connect(&context_.texts, &Texts::languageChanged, this,
            [this] { refresh(context_.state.game().state()); });
    // The odds are said with the controls that take the focus.
    const auto sayOddsWithControls = [this] {
        const GameState& state = context_.state.game().state();
        views_->actions->refresh(state);
        if (views_->banner)
            views_->banner->refresh(state);
    };
    connect(&context_.state.odds(), &OddsNotifier::showOddsChanged, this, sayOddsWithControls);
    guide_->watch(*v.table);
    installTableKeys(*this, *guide_);
    refresh(game.state());
}

GameScreen::~GameScreen() = default;

void GameScreen::refresh(const GameState& state)
{
    guide_->roundPublished();
    switch (state.phase) {
    case GamePhase::setup:
        dropBanner();
        dropGameOver();
        pages_->setCurrentWidget(views_->empty);
        leaveForSetup();
        return;
    case GamePhase::dealing:
        // Replaced within the same operation by the dealt round, as the table's views know.
        return;
    case GamePhase::gameOver:
        // The game-over view comes first, so that the focus passes from the banner to its button.
        showGameOver(state);
        dropBanner();
        break;
    default:
        dropGameOver();
        showTable(state);
        break;
    }
    guide_->guideSoon();
}

void GameScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Back from the settings: the round may have moved on meanwhile.
    guide_->guideSoon();
}

QAbstractButton* GameScreen::control(TableCommand command) const
{
    const Views& v = *views_;
    switch (command) {
    case TableCommand::confirmBet:
        return v.actions->confirmButton();
    case TableCommand::draw:
        return v.actions->drawButton();
    case TableCommand::stop:
        return v.actions->stopButton();
    case TableCommand::elvarun:
        return v.player->elvarunButton();
    case TableCommand::nextRound:
        return v.banner ? v.banner->nextRoundButton() : nullptr;
    case TableCommand::playAgain:
        return v.gameOver ? v.gameOver->playAgainButton() : nullptr;
    case TableCommand::chip1:
    case TableCommand::chip5:
    case TableCommand::chip10:
    case TableCommand::chip25:
    case TableCommand::chip100:
        return v.bet->chip(*chipAmountOf(command));
    case TableCommand::clearBet:
        return v.bet->clearButton();
    case TableCommand::openSettings:
        return v.topBar->settingsButton();
    }
    return nullptr;
}

QAbstractButton* GameScreen::activeControl(TableCommand command) const
{
    QAbstractButton* found = control(command);
    return found && found->isVisible() && found->isEnabled() ? found : nullptr;
}

void GameScreen::showTable(const GameState& state)
{
    Views& v = *views_;
    v.topBar->refresh(state.bank, state.roundNumber);
    // The banner comes before the action bar hides its buttons, so that a focused button can
    // hand the focus straight to the banner's.
    if (state.phase == GamePhase::roundResult) {
        prepareBanner(state);
        v.banner->refresh(state);
    } else {
        dropBanner();
    }
    v.actions->refresh(state);
    pages_->setCurrentWidget(v.table);
}

void GameScreen::prepareNextCommand(const GameState& state)
{
    // Two cards that win at once settle in the same step: the banner comes next, not draw.
    if (state.phase == GamePhase::roundResult)
        prepareBanner(state);
    else if (state.phase == GamePhase::playerTurn && !checkInstantWin(state.playerHand))
        views_->actions->refresh(state);
}

void GameScreen::prepareBanner(const GameState& state)
{
    Views& v = *views_;
    if (v.banner)
        return;
    v.banner = new ResultOverlay(context_, *guide_, v.table);
    guide_->watch(*v.banner);
    v.column->addWidget(v.banner);
    v.banner->refresh(state);
    v.banner->show();
}

void GameScreen::showGameOver(const GameState& state)
{
    Views& v = *views_;
    if (!v.gameOver) {
        v.gameOver = new GameOverScreen(context_, *guide_, this);
        guide_->watch(*v.gameOver);
        pages_->addWidget(v.gameOver);
    }
    v.gameOver->refresh(state);
    pages_->setCurrentWidget(v.gameOver);
}

// Both may go away from inside one of their own buttons' clicks, hence deleteLater.
void GameScreen::dropBanner()
{
    if (ResultOverlay* banner = views_->banner) {
        views_->column->removeWidget(banner);
        banner->hide();
        banner->deleteLater();
        views_->banner = nullptr;
    }
}

void GameScreen::dropGameOver()
{
    if (GameOverScreen* gameOver = views_->gameOver) {
        pages_->removeWidget(gameOver);
        gameOver->hide();
        gameOver->deleteLater();
        views_->gameOver = nullptr;
    }
}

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
