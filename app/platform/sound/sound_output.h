#pragma once

#include <cstddef>
#include <cstdint>

// What the game hands the sound module, a library of its own that is loaded after the first
// frame (it brings in the sound server's client library) and only while sound is on.
namespace dovrinel {

// One sound: mono 16-bit samples at `sampleRate`. The samples stay valid while the module is
// loaded.
struct SoundClip {
    const char* name;
    const std::int16_t* samples;
    std::size_t sampleCount;
    int sampleRate;
};

struct SoundOutputSetup {
    // How the desktop's mixer lists the game.
    const char* applicationName;
    const char* applicationId;
    const char* iconName;
    const SoundClip* clips;
    std::size_t clipCount;
};

// Plays the clips by index. Nothing in it waits on the sound server: a clip asked for before
// the server is ready, or with no server at all, is dropped. A missing server or device is
// reported once on standard error.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void play(std::size_t clip) = 0;
    // Whether the server is connected and holds every clip, so a cue is heard.
    virtual bool ready() = 0;
};

// The module's one entry point, found by this name.
inline constexpr const char* makeSoundOutputSymbol = "dovrinel_make_sound_output";
using MakeSoundOutput = SoundOutput* (*)(const SoundOutputSetup* setup);

}  // namespace dovrinel
