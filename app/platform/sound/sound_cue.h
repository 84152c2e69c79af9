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
    newGame,  // the deck shuffled for a new game; the last cue
};

// Every cue with its file name (without ".wav") and how many files it has, in the order of the
// enum: the one list of cues that the game, its tests and the sound generator read.
struct SoundCueFiles {
    SoundCue cue;
    std::string_view name;
    int variants;
};
inline constexpr auto soundCueFiles = std::to_array<SoundCueFiles>({
    {SoundCue::cardDealt, "card_dealt", 4},
    {SoundCue::cardTurned, "card_turned", 3},
    {SoundCue::chipPlaced, "chip_placed", 4},
    {SoundCue::betCleared, "bet_cleared", 1},
    {SoundCue::elvarun, "elvarun", 1},
    {SoundCue::playerWins, "player_wins", 1},
    {SoundCue::instantWin, "instant_win", 1},
    {SoundCue::dealerWins, "dealer_wins", 1},
    {SoundCue::playerBust, "player_bust", 1},
    {SoundCue::dealerBust, "dealer_bust", 1},
    {SoundCue::gameOver, "game_over", 1},
    {SoundCue::newGame, "new_game", 1},
});

// Each cue stands at its own place in the list, so a cue looks itself up by its value and a
// cue added to the enum without a line here fails to build.
constexpr bool soundCueFilesInEnumOrder()
{
    for (std::size_t index = 0; index < soundCueFiles.size(); ++index) {
        if (static_cast<std::size_t>(soundCueFiles[index].cue) != index)
            return false;
    }
    return static_cast<std::size_t>(SoundCue::newGame) + 1 == soundCueFiles.size();
}
static_assert(soundCueFilesInEnumOrder(), "soundCueFiles lists every cue once, in the order of the enum");

inline constexpr std::array<SoundCue, soundCueFiles.size()> allSoundCues = [] {
    std::array<SoundCue, soundCueFiles.size()> cues{};
    for (std::size_t index = 0; index < cues.size(); ++index)
        cues[index] = soundCueFiles[index].cue;
    return cues;
}();

// The cue's file name without ".wav".
constexpr std::string_view soundCueName(SoundCue cue)
{
    return soundCueFiles[static_cast<std::size_t>(cue)].name;
}

// How many files a cue has.
constexpr int soundCueVariants(SoundCue cue)
{
    return soundCueFiles[static_cast<std::size_t>(cue)].variants;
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
