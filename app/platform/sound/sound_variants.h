#pragma once

#include "platform/sound/sound_cue.h"

#include <array>
#include <cstdint>
#include <random>

namespace dovrinel {

// Which of a cue's variants plays next: any one but the one that played last for that cue, so
// the same clip is never heard twice in a row.
class SoundVariants {
public:
    explicit SoundVariants(std::uint32_t seed = std::random_device{}());

    int choose(SoundCue cue);

private:
    std::mt19937 random_;
    std::array<int, allSoundCues.size()> last_{};
};

}  // namespace dovrinel
