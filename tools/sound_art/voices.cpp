/*
 * Mixes struck tones and bursts of band-passed noise into a buffer of samples, then shapes the
 * whole buffer with a low-pass and a closing fade. Voices add to what is already there and stop at
 * the buffer's end without lengthening it, so silence() must first make it long enough for every
 * voice and its ring. soften and fadeTail rewrite the buffer in place, so they belong after the
 * voices, with fadeTail last because the low-pass would smear sound back into the faded end.
 */
#include "voices.h"

#include "plain_math.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace dovrinel::sound_art {

namespace {

// Rounds to the nearest sample: 0.012 s is 529.2, giving 529. The result is unsigned, so times
// must not be negative.
std::size_t sampleAt(double seconds)
{
    return static_cast<std::size_t>(std::floor(seconds * kSampleRate + 0.5));
}

// A band-pass biquad (constant peak gain), after the usual audio-filter cookbook.
class BandPass {
public:
    BandPass(double centre, double q) { tune(centre, q); }

    // Changes only the coefficients and keeps the past samples, so a burst can glide its centre
    // without restarting the filter.
    void tune(double centre, double q)
    {
        const double turns = centre / kSampleRate;
        const double alpha = sineOfTurns(turns) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        b0_ = alpha / a0;
        b2_ = -alpha / a0;
        a1_ = -2.0 * cosineOfTurns(turns) / a0;
        a2_ = (1.0 - alpha) / a0;
    }

    double step(double x)
    {
        // There is no x1_ term because this band-pass has a zero middle coefficient; x1_ is kept
        // only to become x2_.
        const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace

Samples silence(double seconds)
{
    return Samples(sampleAt(seconds), 0.0);
}

void addTone(Samples& out, const Tone& tone, const std::vector<Partial>& partials)
{
    const std::size_t first = sampleAt(tone.start);
    // At least one sample, so an attack of 0 does not divide by zero below.
    const double attackSamples = std::max(1.0, tone.attack * kSampleRate);
    for (const Partial& partial : partials) {
        const double frequency = tone.frequency * partial.ratio;
        // A partial at or above half the sample rate would fold back as a false lower pitch, so it
        // is left out: the wood bar's 9.3 partial on 2400 Hz is 22320 Hz, over 22050.
        if (frequency >= kSampleRate / 2.0)
            continue;
        const double step = frequency / kSampleRate;
        // The factor for one sample. Over decay * kSampleRate samples it multiplies up to
        // e^-decaySpeed, so a decaySpeed of 2 reaches 1/e in half the time.
        const double fall = exponential(-partial.decaySpeed / (tone.decay * kSampleRate));
        double envelope = tone.level * partial.level;
        for (std::size_t i = first; i < out.size(); ++i) {
            const double n = static_cast<double>(i - first);
            // A raised-cosine attack: no click at the start.
            const double rise = n < attackSamples ? 0.5 - 0.5 * cosineOfTurns(0.5 * n / attackSamples) : 1.0;
            out[i] += envelope * rise * sineOfTurns(step * n);
            envelope *= fall;
            // Tests the envelope without the attack's rise, which starts at 0 and would otherwise
            // end the partial at once.
            if (envelope < 1e-7)
                break;
        }
    }
}

void addNoiseBurst(Samples& out, Noise& noise, const NoiseBurst& burst)
{
    const std::size_t first = sampleAt(burst.start);
    const std::size_t length = sampleAt(burst.length);
    const double attack = std::max(1.0, burst.attack * kSampleRate);
    const double glideTo = burst.sweepTo > 0.0 ? burst.sweepTo : burst.centre;
    BandPass filter(burst.centre, burst.q);
    for (std::size_t n = 0; n < length && first + n < out.size(); ++n) {
        const double t = static_cast<double>(n);
        const double through = t / static_cast<double>(length);
        // Retuning costs a sine and a cosine, so the glide moves in steps of 32 samples, about 0.7
        // ms.
        if (burst.sweepTo > 0.0 && n % 32 == 0)
            filter.tune(burst.centre + (glideTo - burst.centre) * through, burst.q);
        // Up over the attack, then down as the square of what is left.
        const double left = 1.0 - through;
        // What is left counts from the burst's start, not the attack's end: in addTap's click of
        // 529 samples the fall takes over at n = 36, at about 0.87.
        const double envelope = t < attack ? t / attack : left * left;
        out[first + n] += burst.level * envelope * filter.step(noise.sample());
    }
}

void addTap(Samples& out, Noise& noise, double start, double frequency, double level)
{
    addTone(out, {.start = start, .frequency = frequency, .level = level, .attack = 0.002, .decay = 0.018},
            {{1.0, 1.0, 1.0}, {2.3, 0.25, 2.0}});
    addNoiseBurst(out, noise, {.start = start, .length = 0.012, .level = level * 1.6, .centre = 2400.0, .q = 0.9,
                               .attack = 0.0008});
}

// The table is built on the first call and lives until the program ends, so the reference stays
// valid.
const std::vector<Partial>& softBell()
{
    // Mostly the fundamental, with the bell's octave and a faint upper partial that fades first.
    static const std::vector<Partial> partials{{1.0, 1.0, 1.0}, {2.0, 0.28, 1.6}, {3.0, 0.08, 2.4}, {4.16, 0.04, 3.5}};
    return partials;
}

const std::vector<Partial>& woodBar()
{
    // A marimba-like bar: the fourth harmonic and a tenth, both quick to fade.
    static const std::vector<Partial> partials{{1.0, 1.0, 1.0}, {3.93, 0.22, 3.0}, {9.3, 0.05, 6.0}};
    return partials;
}

const std::vector<Partial>& clack()
{
    // A few inharmonic partials, short, as a clay chip knocks rather than rings.
    static const std::vector<Partial> partials{{1.0, 1.0, 1.0}, {1.73, 0.8, 1.4}, {2.41, 0.6, 1.8}, {3.31, 0.35, 2.3}};
    return partials;
}

void soften(Samples& out, double cutoff)
{
    const double keep = exponential(-2.0 * kPi * cutoff / kSampleRate);
    double state = 0.0;
    for (double& sample : out) {
        // The same as (1 - keep) * sample + keep * state, so a steady level passes unchanged and
        // higher frequencies shrink.
        state = sample + keep * (state - sample);
        sample = state;
    }
}

void fadeTail(Samples& out, double seconds)
{
    // A buffer shorter than the fade is faded over its whole length; an empty one skips the loop.
    const std::size_t length = std::min(out.size(), sampleAt(seconds));
    for (std::size_t n = 0; n < length; ++n) {
        // Counts back from the end, so the last sample becomes exactly 0; a fade of 4 samples
        // gives 0, 0.25, 0.5 and 0.75 going backwards.
        const double left = static_cast<double>(n) / static_cast<double>(length);
        out[out.size() - 1 - n] *= left;
    }
}

}  // namespace dovrinel::sound_art
