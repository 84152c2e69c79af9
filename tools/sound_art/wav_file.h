#pragma once

#include "voices.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dovrinel::sound_art {

// The loudness of the game's sounds, as the loudness standard weighs it (its K filter, and the
// absolute and relative gates of integrated loudness) but over 100 ms blocks, 75 % overlapping,
// which suit sounds this short. Returned as mean power; 10*log10 of it, less 0.691, is the
// loudness in LUFS.
double weightedPower(const Samples& samples);

// Scales the samples so that their loudness is `lufs`.
void levelTo(Samples& samples, double lufs);

// Rounds to 16-bit samples: round half up, clamped to the range.
std::vector<std::int16_t> toPcm16(const Samples& samples);

// A mono 16-bit PCM WAV file at kSampleRate: the 44-byte header and the samples, little-endian.
std::vector<unsigned char> wavBytes(const std::vector<std::int16_t>& pcm);
bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace dovrinel::sound_art
