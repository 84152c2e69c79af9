/*
 * Measures the loudness of a buffer, scales it to a wanted loudness and turns it into the bytes of
 * a WAV file. The steps run from levelTo through toPcm16 and wavBytes to writeFile. Levelling has
 * to come before rounding, and since levelTo does not limit peaks, whatever it lifts past full
 * scale is clipped in toPcm16. The weighting filters work on a copy, so the samples themselves
 * change only by a plain gain.
 */
#include "wav_file.h"

#include "plain_math.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>

namespace dovrinel::sound_art {

namespace {

// Shifts rather than copies memory, so the order is the same on any machine: 44100 (0xAC44) in 4
// bytes is 44 AC 00 00.
void putLe(std::vector<unsigned char>& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
}

void putTag(std::vector<unsigned char>& bytes, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<unsigned char>(tag[i]));
}

}  // namespace

namespace {

// One biquad section, run over the whole buffer.
Samples filtered(const Samples& in, const double b[3], const double a[3])
{
    Samples out(in.size());
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    for (std::size_t i = 0; i < in.size(); ++i) {
        // a[0] is never read: the coefficients must already be scaled so that it is 1.
        const double y = b[0] * in[i] + b[1] * x1 + b[2] * x2 - a[1] * y1 - a[2] * y2;
        x2 = x1;
        x1 = in[i];
        y2 = y1;
        y1 = y;
        out[i] = y;
    }
    return out;
}

// The tangent of pi * halfTurns, where halfTurns is a frequency over the sample rate and must stay
// below 0.5; 0.25 gives 1.
double tangentOfHalfTurns(double halfTurns)
{
    return sineOfTurns(halfTurns / 2.0) / cosineOfTurns(halfTurns / 2.0);
}

// The loudness standard's weighting: a high shelf of about +4 dB above 1.5 kHz, then a high-pass
// at 38 Hz, at 44.1 kHz.
Samples kWeighted(const Samples& samples)
{
    constexpr double ln10 = 2.30258509299404568402;
    const double shelfDb = 3.999843853973347;
    const double q1 = 0.7071752369554196;
    // Taking the tangent of the corner makes up for the frequency warping of the digital filter,
    // and ties the coefficients to kSampleRate.
    double k = tangentOfHalfTurns(1681.974450955533 / kSampleRate);
    const double vh = decibelsToGain(shelfDb);
    const double vb = exponential(0.4996667741545416 * shelfDb / 20.0 * ln10);
    double a0 = 1.0 + k / q1 + k * k;
    // At 0 Hz both coefficient sums are 4k²/a0, a gain of 1; at half the sample rate the gain is
    // vh, about 1.58 or +4 dB.
    const double shelfB[3] = {(vh + vb * k / q1 + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q1 + k * k) / a0};
    const double shelfA[3] = {1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q1 + k * k) / a0};
    const double q2 = 0.5003270373238773;
    k = tangentOfHalfTurns(38.13547087602444 / kSampleRate);
    a0 = 1.0 + k / q2 + k * k;
    // These sum to zero, so a constant offset in the samples adds nothing to the loudness. They
    // are not divided by a0, which leaves the pass band about 0.05 dB above unity.
    const double highB[3] = {1.0, -2.0, 1.0};
    const double highA[3] = {1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q2 + k * k) / a0};
    return filtered(filtered(samples, shelfB, shelfA), highB, highA);
}

}  // namespace

double weightedPower(const Samples& samples)
{
    constexpr std::size_t block = kSampleRate / 10;
    // 4410 / 4 rounds down to 1102 samples.
    constexpr std::size_t step = block / 4;
    Samples weighted = kWeighted(samples);
    // Zeros fill a short or empty buffer up to one block, so there is always a block to measure; a
    // sound of 50 ms is thus averaged over 100 ms and reads about 3 dB lower.
    if (weighted.size() < block)
        weighted.resize(block, 0.0);
    std::vector<double> powers;
    for (std::size_t start = 0; start + block <= weighted.size(); start += step) {
        double sum = 0.0;
        for (std::size_t i = start; i < start + block; ++i)
            sum += weighted[i] * weighted[i];
        powers.push_back(sum / block);
    }
    // The absolute gate at -70 LUFS, then the relative one 10 LU below what passed it.
    const double absoluteGate = decibelsToGain(-70.0 + 0.691) * decibelsToGain(-70.0 + 0.691);
    const auto meanAbove = [&](double gate) {
        double sum = 0.0;
        std::size_t counted = 0;
        for (const double power : powers) {
            if (power > gate) {
                sum += power;
                ++counted;
            }
        }
        return counted == 0 ? 0.0 : sum / static_cast<double>(counted);
    };
    // The inner mean sets the relative gate, a tenth in power being 10 LU. Powers 0.1, 0.1 and
    // 0.002 average 0.067, so the gate is 0.0067, the third drops out and the result is 0.1. If no
    // block passes the absolute gate, the relative gate is 0 and every block with some power
    // counts, so the result is 0 only for silence.
    return meanAbove(meanAbove(absoluteGate) * 0.1);
}

void levelTo(Samples& samples, double lufs)
{
    // An amplitude, not a power, hence the square root below: for -20.691 LUFS the target is 0.1,
    // and a measured power of 0.04 (amplitude 0.2) gives a gain of 0.5.
    const double target = decibelsToGain(lufs + 0.691);
    // The relative gate moves with the level only through rounding; a second pass settles it.
    for (int pass = 0; pass < 2; ++pass) {
        const double power = weightedPower(samples);
        // Silence has no gain that would bring it to the target, and dividing by its zero root
        // must be avoided.
        if (power <= 0.0)
            return;
        const double gain = target / std::sqrt(power);
        for (double& sample : samples)
            sample *= gain;
    }
}

std::vector<std::int16_t> toPcm16(const Samples& samples)
{
    std::vector<std::int16_t> pcm;
    pcm.reserve(samples.size());
    for (const double sample : samples) {
        const double scaled = std::floor(sample * 32767.0 + 0.5);
        // Clamping comes before the cast, since converting a double outside the 16-bit range is
        // undefined; 1.2 scales to 39320 and is stored as 32767.
        pcm.push_back(static_cast<std::int16_t>(std::clamp(scaled, -32768.0, 32767.0)));
    }
    return pcm;
}

std::vector<unsigned char> wavBytes(const std::vector<std::int16_t>& pcm)
{
    // The header holds sizes in 32 bits, so the data must stay under 4 GiB.
    const auto dataSize = static_cast<std::uint32_t>(pcm.size() * 2);
    std::vector<unsigned char> bytes;
    bytes.reserve(44 + dataSize);
    putTag(bytes, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes: 100 samples
    // make 200 data bytes, 236 here and a file of 244.
    putLe(bytes, 36 + dataSize, 4);
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    putLe(bytes, 16, 4);                  // size of the format chunk
    putLe(bytes, 1, 2);                   // PCM
    putLe(bytes, 1, 2);                   // mono
    putLe(bytes, kSampleRate, 4);         // samples a second
    putLe(bytes, kSampleRate * 2, 4);     // bytes a second
    putLe(bytes, 2, 2);                   // bytes a frame
    putLe(bytes, 16, 2);                  // bits a sample
    putTag(bytes, "data");
    putLe(bytes, dataSize, 4);
    for (const std::int16_t sample : pcm)
        putLe(bytes, static_cast<std::uint16_t>(sample), 2);
    return bytes;
}

bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    // Replaces an existing file. If the path cannot be opened, the write does nothing and the
    // result is false.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace dovrinel::sound_art
