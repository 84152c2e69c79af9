// Synthesises the game's sounds and writes them as WAV files:
//   dovrinel_sound_art <assets-folder>
// into <assets-folder>/sounds, one <name>.wav for each sound, with a line for each on standard
// output: its length, peak and loudness.

#include "recipes.h"
#include "wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

using namespace dovrinel::sound_art;

// Every sound is levelled to this loudness (see weightedPower), the desktop's own event sounds'.
constexpr double kLoudnessLufs = -24.0;
constexpr double kPeakLimitDbfs = -1.0;

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: dovrinel_sound_art <assets-folder>\n");
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "sounds";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "could not create %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }

    bool ok = true;
    for (Sound& sound : composeAll()) {
        levelTo(sound.samples, kLoudnessLufs + sound.levelOffsetDb);
        double peak = 0.0;
        for (const double sample : sound.samples)
            peak = std::max(peak, std::abs(sample));
        const double peakDbfs = 20.0 * std::log10(peak);
        const double loudness = 10.0 * std::log10(weightedPower(sound.samples)) - 0.691;
        const double seconds = static_cast<double>(sound.samples.size()) / kSampleRate;
        const std::filesystem::path path = folder / (sound.name + ".wav");
        std::printf("%-12s %.3f s  peak %6.2f dBFS  loudness %6.2f LUFS\n", sound.name.c_str(), seconds, peakDbfs,
                    loudness);
        if (peakDbfs >= kPeakLimitDbfs || seconds > 1.5) {
            std::fprintf(stderr, "%s: too long or too loud\n", sound.name.c_str());
            ok = false;
        }
        if (!writeFile(path.string(), wavBytes(toPcm16(sound.samples)))) {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            ok = false;
        }
    }
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
