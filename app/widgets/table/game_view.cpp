#include "widgets/table/game_view.h"

#include "models/game_state.h"
#include "providers/game_provider.h"
#include "widgets/view_context.h"

namespace dovrinel {

GameView::GameView(ViewContext& context, QWidget* parent, TableVoice* voice)
    : QWidget(parent)
    , context_(context)
    , voice_(voice)
{
}

void GameView::followGame()
{
    GameNotifier& game = context_.state.game();
    connect(&game, &GameNotifier::stateChanged, this, &GameView::showPublished);
    connect(&context_.texts, &Texts::languageChanged, this,
            [this] { refresh(context_.state.game().state()); });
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

}  // namespace dovrinel
