#include "widgets/game_view.h"

#include "models/game_state.h"
#include "platform/app_context.h"
#include "platform/localisation.h"
#include "platform/state_scope.h"
#include "providers/game_provider.h"

namespace dovrinel {

GameView::GameView(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context)
{
}

void GameView::followGame()
{
    GameNotifier& game = context_.scope.game();
    connect(&game, &GameNotifier::stateChanged, this, &GameView::showPublished);
    connect(&context_.localisation, &Localisation::languageChanged, this,
            [this] { refresh(context_.scope.game().state()); });
    refresh(game.state());
}

void GameView::showPublished(const GameState& state)
{
    // A deal is published first with the finished round's hands under the new round number
    // and replaced within the same operation; showing it would make views for old cards under
    // new keys, face up, and a reused id would then show the new hidden card face up.
    if (state.phase == GamePhase::dealing)
        return;
    refresh(state);
}

QFont handHeadingFont()
{
    QFont font;
    font.setPixelSize(14);
    font.setWeight(QFont::Medium);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    return font;
}

}  // namespace dovrinel
