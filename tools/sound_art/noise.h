#pragma once

#include <cstdint>

namespace dovrinel::sound_art {

// A seeded noise source of our own (splitmix64), so the noise is the same with every standard
// library: <random>'s distributions are not.
class Noise {
public:
    explicit Noise(std::uint64_t seed)
        : state_(seed)
    {
    }

    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // Uniform in [0, 1), from the top 53 bits: exact in a double.
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [-1, 1).
    double sample() { return 2.0 * unit() - 1.0; }

private:
    std::uint64_t state_;
};

}  // namespace dovrinel::sound_art
