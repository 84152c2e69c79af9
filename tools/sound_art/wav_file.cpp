#include "wav_file.h"

#include "plain_math.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>

namespace dovrinel::sound_art {

namespace {

constexpr std::size_t kBlock = kSampleRate / 100;
constexpr double kGatePower = 1e-4;  // -40 dBFS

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

double gatedPower(const Samples& samples)
{
    double sum = 0.0;
    std::size_t counted = 0;
    for (std::size_t start = 0; start + kBlock <= samples.size(); start += kBlock) {
        double block = 0.0;
        for (std::size_t i = start; i < start + kBlock; ++i)
            block += samples[i] * samples[i];
        if (block / kBlock > kGatePower) {
            sum += block;
            counted += kBlock;
        }
    }
    return counted == 0 ? 0.0 : sum / static_cast<double>(counted);
}

void levelTo(Samples& samples, double loudnessDbfs)
{
    const double target = decibelsToGain(loudnessDbfs);
    // The gate moves with the level, so level twice: the second pass corrects what it let in.
    for (int pass = 0; pass < 2; ++pass) {
        const double power = gatedPower(samples);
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
        pcm.push_back(static_cast<std::int16_t>(std::clamp(scaled, -32768.0, 32767.0)));
    }
    return pcm;
}

std::vector<unsigned char> wavBytes(const std::vector<std::int16_t>& pcm)
{
    const auto dataSize = static_cast<std::uint32_t>(pcm.size() * 2);
    std::vector<unsigned char> bytes;
    bytes.reserve(44 + dataSize);
    putTag(bytes, "RIFF");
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
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace dovrinel::sound_art
