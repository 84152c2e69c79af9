#pragma once

#include "voices.h"

#include <string>
#include <vector>

namespace dovrinel::sound_art {

// One sound file of the table: its name (without ".wav"), its samples before levelling, and how
// far from the common loudness it is levelled (a variant's small change of level).
struct Sound {
    std::string name;
    Samples samples;
    double levelOffsetDb = 0.0;
};

// Every sound the game plays, in the order of the game's cues; a cue heard many times a round
// as a few variants, <name>_1, <name>_2 ...
std::vector<Sound> composeAll();

}  // namespace dovrinel::sound_art
