#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace dovrinel {

// The moments of the table that the game marks with a sound. Each has its own file,
// assets/sounds/<soundCueName>.wav, made by tools/sound_art; a cue heard many times a round has
// a few variants instead, <soundCueName>_1.wav, _2.wav ..., one of them chosen at each play.
enum class SoundCue {
    cardDealt,   // a card dealt or drawn, to either hand
    cardTurned,  // the dealer's hidden card turned
    chipPlaced,
    betCleared,
    elvarun,  // the 11 set aside
    playerWins,
    instantWin,
    dealerWins,
    playerBust,
    dealerBust,
    gameOver,
    newGame,  // the deck shuffled for a new game
};

inline constexpr std::array<SoundCue, 12> allSoundCues{
    SoundCue::cardDealt,  SoundCue::cardTurned, SoundCue::chipPlaced, SoundCue::betCleared,
    SoundCue::elvarun,    SoundCue::playerWins, SoundCue::instantWin, SoundCue::dealerWins,
    SoundCue::playerBust, SoundCue::dealerBust, SoundCue::gameOver,   SoundCue::newGame,
};

// The cue's file name without ".wav".
constexpr std::string_view soundCueName(SoundCue cue)
{
    constexpr std::array<std::string_view, allSoundCues.size()> names{
        "card_dealt",  "card_turned", "chip_placed", "bet_cleared", "elvarun",     "player_wins",
        "instant_win", "dealer_wins", "player_bust", "dealer_bust", "game_over",   "new_game",
    };
    return names[static_cast<std::size_t>(cue)];
}

// How many files a cue has.
constexpr int soundCueVariants(SoundCue cue)
{
    switch (cue) {
    case SoundCue::cardDealt:
    case SoundCue::chipPlaced:
        return 4;
    case SoundCue::cardTurned:
        return 3;
    default:
        return 1;
    }
}

// The file name, without ".wav", of one of a cue's variants (0 for a cue without any).
inline std::string soundClipName(SoundCue cue, int variant)
{
    std::string name(soundCueName(cue));
    if (soundCueVariants(cue) > 1)
        name += "_" + std::to_string(variant + 1);
    return name;
}

// Every file of every cue in one list, a cue's variants side by side: where one lies, and how many.
constexpr std::size_t soundClipIndex(SoundCue cue, int variant)
{
    std::size_t index = 0;
    for (const SoundCue earlier : allSoundCues) {
        if (earlier == cue)
            break;
        index += static_cast<std::size_t>(soundCueVariants(earlier));
    }
    return index + static_cast<std::size_t>(variant);
}
inline constexpr std::size_t soundClipCount = soundClipIndex(allSoundCues.back(), soundCueVariants(allSoundCues.back()));

}  // namespace dovrinel
