#pragma once

#include "voices.h"

#include <string>
#include <vector>

namespace dovrinel::sound_art {

// One sound of the table: the file's name (without ".wav") and its samples before levelling.
struct Sound {
    std::string name;
    Samples samples;
};

// Every sound the game plays, in the order of the game's cues.
std::vector<Sound> composeAll();

}  // namespace dovrinel::sound_art
