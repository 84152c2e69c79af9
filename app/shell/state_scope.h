#pragma once

#include "widgets/view_context.h"

#include <functional>
#include <memory>

namespace dovrinel {

class Preferences;

// Owns the state holders of the run. Each is created on first use and kept until
// the scope ends.
class StateScope final : public StateHolders {
public:
    using GameFactory = std::function<std::unique_ptr<GameNotifier>()>;

    // An empty factory makes the real controller (shuffled decks, random chances, timers).
    explicit StateScope(Preferences& preferences, GameFactory gameFactory = {});
    ~StateScope();

    StateScope(const StateScope&) = delete;
    StateScope& operator=(const StateScope&) = delete;

    GameNotifier& game() override;
    PaletteNotifier& palette() override;
    OddsNotifier& odds() override;

private:
    Preferences& preferences_;
    GameFactory gameFactory_;
    std::unique_ptr<GameNotifier> game_;
    std::unique_ptr<PaletteNotifier> palette_;
    std::unique_ptr<OddsNotifier> odds_;
};

}  // namespace dovrinel
