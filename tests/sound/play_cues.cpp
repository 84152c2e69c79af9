// Plays every cue of the game, in order, through the real sound service:
//   sound_cue_player on|off|serverless
// A cue is played once the one before it has ended, with a short pause between; then the cues
// with variants a few times more each. Each line on standard output gives the wall-clock time
// a cue was played and its name ("at <seconds since the epoch> <cue>"). With "on" it waits until the sound server
// holds every sound first, and checks that the server lists the game's stream as "Dovrinel".
// With "off" it checks that the game never came near the sound server: no client, no stream,
// no sound module in the process. With "serverless" (sound on, no server to be found) it plays
// every cue at once and checks that no call waits. It exits 0 when its checks hold.

#include "platform/sound/sound_effects.h"
#include "services/table_sounds.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>

namespace {

using namespace dovrinel;
using namespace std::chrono_literals;

QString pactl(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("pactl"), arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        // The output is handed over on this thread's event loop.
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// Every cue once, then those with variants again, each as often as it has variants.
std::vector<SoundCue> playList()
{
    std::vector<SoundCue> cues(allSoundCues.begin(), allSoundCues.end());
    for (const SoundCue cue : allSoundCues)
        for (int again = 1; again < soundCueVariants(cue); ++again)
            cues.push_back(cue);
    return cues;
}

int playAll(SoundEffects& effects, bool checkStream)
{
    int failures = 0;
    for (const SoundCue cue : playList()) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::printf("at %.6f %s\n", std::chrono::duration<double>(now).count(), soundCueName(cue).data());
        std::fflush(stdout);
        effects.play(cue);
        // Asked during the longest sound, so a slow pactl still finds it playing.
        if (checkStream && cue == SoundCue::instantWin) {
            std::this_thread::sleep_for(30ms);
            const QString inputs = pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")});
            if (!inputs.contains(QStringLiteral("application.name = \"Dovrinel\""))) {
                std::fprintf(stderr, "the server lists no stream named Dovrinel while a cue plays:\n%s\n",
                             qPrintable(inputs));
                ++failures;
            }
        }
        std::this_thread::sleep_for(cueShape(cue).length + 250ms);
    }
    return failures;
}

// Without a sound server every cue is dropped at once; the failure is said on its own thread.
int playWithoutServer()
{
    SoundEffects effects;
    effects.start();
    waitUntil([&] { return effects.isOpen(); }, 5s);
    auto longest = std::chrono::steady_clock::duration::zero();
    for (int round = 0; round < 3; ++round) {
        for (const SoundCue cue : allSoundCues) {
            const auto before = std::chrono::steady_clock::now();
            effects.play(cue);
            longest = std::max(longest, std::chrono::steady_clock::now() - before);
            std::this_thread::sleep_for(20ms);
        }
    }
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(longest).count();
    std::printf("longest play() without a server: %lld us\n", static_cast<long long>(micros));
    if (micros > 20000) {
        std::fprintf(stderr, "play() waited %lld us with no sound server\n", static_cast<long long>(micros));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    // The pool's threads end soon after their work instead of idling to the end of the run:
    // Qt's threads are detached, and one still ending as the process exits can leave its
    // thread data to the leak checker's count.
    QThreadPool::globalInstance()->setExpiryTimeout(100);
    const QStringList arguments = QCoreApplication::arguments();
    const QString mode = arguments.value(1);
    if (arguments.size() != 2 || !QStringList({"on", "off", "serverless"}).contains(mode)) {
        std::fprintf(stderr, "usage: sound_cue_player on|off|serverless\n");
        return 2;
    }
    if (mode == QLatin1String("serverless"))
        return playWithoutServer();
    const bool on = mode == QLatin1String("on");

    SoundEffects effects;
    effects.setEnabled(on);
    effects.start();
    if (!on)
        waitUntil([] { return false; }, 500ms);  // time enough for anything wrongly started
    if (on && !waitUntil([&] { return effects.isReady(); }, 10s)) {
        std::fprintf(stderr, "the sound server never got the sounds\n");
        return 1;
    }
    int failures = playAll(effects, on);
    if (!on) {
        const QString listed = pactl({QStringLiteral("list"), QStringLiteral("clients")}) +
                               pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")});
        if (listed.contains(QStringLiteral("Dovrinel"))) {
            std::fprintf(stderr, "with sound off the server still lists the game:\n%s\n", qPrintable(listed));
            ++failures;
        }
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libdovrinel_sound")) {
            std::fprintf(stderr, "with sound off the sound module was loaded\n");
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
