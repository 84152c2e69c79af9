#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace dovrinel {

// The moments of the table that the game marks with a sound. Each has its own file,
// assets/sounds/<soundCueName>.wav, made by tools/sound_art.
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

}  // namespace dovrinel
