#include "platform/sound/sound_variants.h"

namespace dovrinel {

SoundVariants::SoundVariants(std::uint32_t seed)
    : random_(seed)
{
    last_.fill(-1);
}

int SoundVariants::choose(SoundCue cue)
{
    const int count = soundCueVariants(cue);
    int& last = last_[static_cast<std::size_t>(cue)];
    if (count == 1)
        return last = 0;
    // One of the others: a draw among count - 1, stepping over the last.
    const int others = last < 0 ? count : count - 1;
    int chosen = std::uniform_int_distribution<int>(0, others - 1)(random_);
    if (last >= 0 && chosen >= last)
        ++chosen;
    return last = chosen;
}

}  // namespace dovrinel
