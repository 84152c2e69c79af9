#pragma once

#include "voices.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dovrinel::sound_art {

// The loudness of the game's sounds: the mean power of the 10 ms blocks whose own level is
// above -40 dBFS (so the silent tail does not count), against a full-scale square wave.
// Returned as mean power; 10*log10 of it is the loudness in dBFS.
double gatedPower(const Samples& samples);

// Scales the samples so that their gated power is `loudnessDbfs`.
void levelTo(Samples& samples, double loudnessDbfs);

// Rounds to 16-bit samples: round half up, clamped to the range.
std::vector<std::int16_t> toPcm16(const Samples& samples);

// A mono 16-bit PCM WAV file at kSampleRate: the 44-byte header and the samples, little-endian.
std::vector<unsigned char> wavBytes(const std::vector<std::int16_t>& pcm);
bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace dovrinel::sound_art
