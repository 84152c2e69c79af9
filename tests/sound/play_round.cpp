// Plays one scripted round at the table's own pace through the game's state scope, so that the
// sounds come from the same wiring as in the game:
//   sound_round_player on|muted
// "on" plays with sound on. "muted" turns the sound off the way the M key does, once the sounds
// are loaded, and then plays the same round, which must then be silent. Each line on standard
// output names the step about to be played, or gives the wall-clock time at which a state was
// published ("at <seconds since the epoch> state"), to set what was heard against. Exits 0
// when the sounds were loaded in time.

#include "engine/memory_preferences.h"
#include "engine/stacked_deck.h"
#include "platform/sound/sound_effects.h"
#include "providers/game_provider.h"
#include "providers/sound_provider.h"
#include "shell/state_scope.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThreadPool>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string_view>

namespace {

using namespace dovrinel;
using namespace dovrinel::testing;

// Lets the event loop run for `milliseconds`, so the dealer's pauses run on their timers.
void runFor(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // The pool's threads end soon after their work instead of idling to the end of the run:
    // Qt's threads are detached, and one still ending as the process exits can leave its
    // thread data to the leak checker's count.
    QThreadPool::globalInstance()->setExpiryTimeout(100);
    const QString mode = QCoreApplication::arguments().value(1);
    if (mode != QLatin1String("on") && mode != QLatin1String("muted")) {
        std::fprintf(stderr, "usage: sound_round_player on|muted\n");
        return 2;
    }
    MemoryPreferences preferences;
    FixedChance chance(0.99);
    StateScope scope(preferences, [&chance] {
        // A round won at the dealer's pace, then one won at once on the deal.
        return std::make_unique<GameNotifier>(deckSequence({stackedDeck({10, 10, 9, 7}), stackedDeck({10, 5, 11})}),
                                              chance.function());
    });
    SoundEffects& effects = scope.soundEffects();
    // After the scope's own connection, so in the same instant as the sounds it starts.
    QObject::connect(&scope.game(), &GameNotifier::stateChanged, &application, [] {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::printf("at %.6f state\n", std::chrono::duration<double>(now).count());
        std::fflush(stdout);
    });
    effects.start();
    QElapsedTimer clock;
    clock.start();
    while (!effects.isReady() && clock.elapsed() < 10000)
        runFor(10);
    if (!effects.isReady()) {
        std::fprintf(stderr, "the sound server never got the sounds\n");
        return 1;
    }
    if (mode == QLatin1String("muted"))
        scope.sound().setSoundOn(!scope.sound().soundOn());

    // Each step waits out the longest sound it may start, so every sound is heard apart.
    GameNotifier& game = scope.game();
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"start", [&] { game.startGame(100); }},
        {"chip 10", [&] { game.addToBet(10); }},
        {"chip 5", [&] { game.addToBet(5); }},
        {"clear", [&] { game.clearBet(); }},
        {"chip 10", [&] { game.addToBet(10); }},
        {"confirm", [&] { game.confirmBet(); }},
        {"stop", [&] { game.playerStop(); }},
        {"next", [&] { game.nextRound(); }},
        {"chip 10", [&] { game.addToBet(10); }},
        {"confirm", [&] { game.confirmBet(); }},
    };
    for (const auto& [name, step] : steps) {
        std::printf("step %s\n", name);
        std::fflush(stdout);
        step();
        // The dealer's turn runs on the game's own timers after the stop.
        runFor(std::string_view(name) == "stop" ? 5000 : 1600);
    }
    return 0;
}
