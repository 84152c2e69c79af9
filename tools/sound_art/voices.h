#pragma once

#include "noise.h"

#include <vector>

// The instruments the sounds are built from: struck partials (soft bells and wood), filtered
// noise (cloth, card stock, chips) and felt taps. Each adds itself into a buffer of samples at
// kSampleRate, full scale 1.0; times are in seconds.
namespace dovrinel::sound_art {

inline constexpr int kSampleRate = 44100;

using Samples = std::vector<double>;

Samples silence(double seconds);

// One partial of a struck tone: a multiple of the fundamental, its level against the first,
// and how much faster than the fundamental it dies away.
struct Partial {
    double ratio;
    double level;
    double decaySpeed;
};

// A struck tone: every partial starts with a soft attack and dies away exponentially, the
// fundamental's level falling by 1/e every `decay` seconds.
struct Tone {
    double start;
    double frequency;
    double level;
    double attack;
    double decay;
};
void addTone(Samples& out, const Tone& tone, const std::vector<Partial>& partials);

// A burst of noise through a band-pass filter: `centre` Hz, quality `q`; a rising then falling
// envelope. `sweepTo` glides the centre over the burst (0 keeps it).
struct NoiseBurst {
    double start;
    double length;
    double level;
    double centre;
    double q;
    double attack;
    double sweepTo = 0.0;
};
void addNoiseBurst(Samples& out, Noise& noise, const NoiseBurst& burst);

// A soft knock on felt: a damped low sine under a short click of filtered noise.
void addTap(Samples& out, Noise& noise, double start, double frequency, double level);

// Partials of the instruments.
const std::vector<Partial>& softBell();
const std::vector<Partial>& woodBar();
const std::vector<Partial>& clack();

// A low-pass of one pole over the whole buffer, to take the edge off.
void soften(Samples& out, double cutoff);
// Fades the last `seconds` to zero, so no sound ends on a click.
void fadeTail(Samples& out, double seconds);

}  // namespace dovrinel::sound_art
