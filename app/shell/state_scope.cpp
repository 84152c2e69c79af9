/*
 * Builds the game's long-lived state holders on first request and hands out the same instance
 * afterwards. Asking for one holder can build others: the sound effects need the sound setting and
 * the game, the record needs the game, and the odds and the record share one odds source. Nothing
 * here locks, so the accessors belong on one thread.
 */
#include "shell/state_scope.h"

#include "platform/sound/sound_effects.h"
#include "platform/storage/preferences.h"
#include "providers/game_provider.h"
#include "providers/odds/odds_provider.h"
#include "providers/odds/odds_source.h"
#include "providers/palette_provider.h"
#include "providers/record/record_provider.h"
#include "providers/sound_provider.h"
#include "services/table_sounds.h"

#include <QTimer>

#include <chrono>

namespace dovrinel {

StateScope::StateScope(Preferences& preferences, GameFactory gameFactory, QString recordPath)
    : preferences_(preferences)
    , gameFactory_(std::move(gameFactory))
    , recordPath_(std::move(recordPath))
{
}

// Defined here, where the held types are complete, as unique_ptr needs in order to delete them.
StateScope::~StateScope() = default;

GameNotifier& StateScope::game()
{
    // An empty factory selects the standard notifier; a supplied one must not return null, since
    // the result is dereferenced at once.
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
        odds_ = std::make_unique<OddsNotifier>(preferences_, chances());
    return *odds_;
}

SoundNotifier& StateScope::sound()
{
    if (!sound_)
        sound_ = std::make_unique<SoundNotifier>(preferences_);
    return *sound_;
}

SaveHealth& StateScope::preferencesSaving()
{
    return preferences_.saveHealth();
}

SoundEffects& StateScope::soundEffects()
{
    if (!soundEffects_) {
        soundEffects_ = std::make_unique<SoundEffects>();
        // The signal reports only later changes, so the current setting is copied first.
        soundEffects_->setEnabled(sound().soundOn());
        QObject::connect(&sound(), &SoundNotifier::soundOnChanged, soundEffects_.get(), &SoundEffects::setEnabled);
        // Each published state is heard as it is shown, with the delays the plan gives.
        QObject::connect(&game(), &GameNotifier::stateChanged, soundEffects_.get(),
                         [effects = soundEffects_.get(), plan = TableSoundPlan{},
                          heard = game().state()](const GameState& state) mutable {
                             const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch());
                             // The plan lives in the lambda and persists between states. The first
                             // comparison is with the state at wiring time, so earlier play stays
                             // silent.
                             for (const PlannedSound& sound : plan.next(heard, state, now)) {
                                 // A delay of 0 ms plays within this call; 200 ms goes through a
                                 // timer, which is dropped if the effects object is destroyed
                                 // first.
                                 if (sound.delay.count() <= 0)
                                     effects->play(sound.cue);
                                 else
                                     QTimer::singleShot(sound.delay, effects,
                                                        [effects, cue = sound.cue] { effects->play(cue); });
                             }
                             // Updated last, because the plan needs the previous state beside the
                             // new one.
                             heard = state;
                         });
    }
    return *soundEffects_;
}

RecordNotifier& StateScope::record()
{
    if (!record_)
        record_ = std::make_unique<RecordNotifier>(
            game(), recordPath_.isEmpty() ? RecordNotifier::defaultFilePath() : recordPath_,
            RecordChances::from(chances()));
    return *record_;
}

std::shared_ptr<OddsSource> StateScope::chances()
{
    // Made with the first holder that needs it, which the first frame never waits for; the
    // engine's tables are built from then on, off the UI thread.
    if (!chances_)
        chances_ = std::make_shared<OddsSource>();
    return chances_;
}

}  // namespace dovrinel
