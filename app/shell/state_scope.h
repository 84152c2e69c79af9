#pragma once

#include "widgets/view_context.h"

#include <QString>

#include <functional>
#include <memory>

namespace dovrinel {

class OddsSource;
class Preferences;
class SoundEffects;

// Owns the state holders of the run. Each is created on first use and kept until
// the scope ends.
class StateScope final : public StateHolders {
public:
    using GameFactory = std::function<std::unique_ptr<GameNotifier>()>;

    // An empty factory makes the real controller (shuffled decks, random chances, timers); an
    // empty record path keeps the record in the user's data folder.
    explicit StateScope(Preferences& preferences, GameFactory gameFactory = {}, QString recordPath = {});
    ~StateScope();

    StateScope(const StateScope&) = delete;
    StateScope& operator=(const StateScope&) = delete;

    GameNotifier& game() override;
    PaletteNotifier& palette() override;
    OddsNotifier& odds() override;
    RecordNotifier& record() override;
    SoundNotifier& sound() override;
    // Follows the choice in sound(); silent until started after the first frame.
    SoundEffects& soundEffects();
    SaveHealth& preferencesSaving() override;

private:
    // The one source of the chances at the deal, for the odds and the record alike.
    std::shared_ptr<OddsSource> chances();

    Preferences& preferences_;
    GameFactory gameFactory_;
    QString recordPath_;
    std::unique_ptr<GameNotifier> game_;
    std::unique_ptr<PaletteNotifier> palette_;
    std::shared_ptr<OddsSource> chances_;
    std::unique_ptr<OddsNotifier> odds_;
    std::unique_ptr<SoundNotifier> sound_;
    std::unique_ptr<SoundEffects> soundEffects_;
    // Follows the game, so it goes before it.
    std::unique_ptr<RecordNotifier> record_;
};

}  // namespace dovrinel
