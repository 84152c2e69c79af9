#include "shell/state_scope.h"

#include "providers/game_provider.h"
#include "providers/odds_provider.h"
#include "providers/palette_provider.h"

namespace dovrinel {

StateScope::StateScope(Preferences& preferences, GameFactory gameFactory)
    : preferences_(preferences)
    , gameFactory_(std::move(gameFactory))
{
}

StateScope::~StateScope() = default;

GameNotifier& StateScope::game()
{
    if (!game_)
        game_ = gameFactory_ ? gameFactory_() : std::make_unique<GameNotifier>();
    return *game_;
}

PaletteNotifier& StateScope::palette()
{
    if (!palette_)
        palette_ = std::make_unique<PaletteNotifier>(preferences_);
    return *palette_;
}

OddsNotifier& StateScope::odds()
{
    if (!odds_)
        odds_ = std::make_unique<OddsNotifier>(preferences_);
    return *odds_;
}

}  // namespace dovrinel
