#include "recipes.h"

#include "platform/sound/sound_cue.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

namespace dovrinel::sound_art {

namespace {

// Notes, in Hz.
constexpr double kC3 = 130.81, kG3 = 196.00, kC4 = 261.63, kEb4 = 311.13, kG4 = 392.00, kBb4 = 466.16;
constexpr double kC5 = 523.25, kD5 = 587.33, kE5 = 659.26, kG5 = 783.99, kA5 = 880.00;
constexpr double kC6 = 1046.50, kE6 = 1318.51, kG6 = 1567.98;
constexpr double kC7 = 2093.00, kE7 = 2637.02, kG7 = 3135.96, kC8 = 4186.01;

// How one variant of a sound differs from the recipe: its pitch, and its texture (where its
// noise sits). Its noise differs too: each variant draws its own.
struct Variation {
    double pitch = 1.0;
    double texture = 1.0;
};

// A card laid on the cloth. The sound lands at once, as the card appears: a brief brush into a
// soft tap, then the cloth settling.
Samples cardDealt(Noise& noise, const Variation& v)
{
    Samples out = silence(0.16);
    addNoiseBurst(out, noise, {.start = 0.0, .length = 0.022, .level = 0.45, .centre = 3400.0 * v.texture, .q = 0.8,
                               .attack = 0.010, .sweepTo = 2200.0 * v.texture});
    addTap(out, noise, 0.009, 290.0 * v.pitch, 0.14);
    addNoiseBurst(out, noise, {.start = 0.009, .length = 0.010, .level = 0.85, .centre = 1700.0 * v.texture, .q = 0.6,
                               .attack = 0.0008});
    addNoiseBurst(out, noise, {.start = 0.016, .length = 0.10, .level = 0.16, .centre = 1500.0 * v.texture, .q = 0.7,
                               .attack = 0.004, .sweepTo = 900.0 * v.texture});
    soften(out, 6500.0);
    soften(out, 6500.0);
    fadeTail(out, 0.03);
    return out;
}

// The hidden card turned over: a flick of card stock as the turn begins, the card swishing
// round, and its landing face up where the 400 ms turn ends.
Samples cardTurned(Noise& noise, const Variation& v)
{
    Samples out = silence(0.46);
    addNoiseBurst(out, noise, {.start = 0.0, .length = 0.016, .level = 0.35, .centre = 5000.0 * v.texture, .q = 1.4,
                               .attack = 0.001});
    addNoiseBurst(out, noise, {.start = 0.03, .length = 0.36, .level = 0.22, .centre = 1500.0 * v.texture, .q = 1.0,
                               .attack = 0.26, .sweepTo = 3200.0 * v.texture});
    addTap(out, noise, 0.392, 320.0 * v.pitch, 0.35);
    addNoiseBurst(out, noise, {.start = 0.392, .length = 0.010, .level = 0.8, .centre = 1600.0 * v.texture, .q = 0.6,
                               .attack = 0.0008});
    addNoiseBurst(out, noise, {.start = 0.398, .length = 0.08, .level = 0.12, .centre = 1400.0 * v.texture, .q = 0.7,
                               .attack = 0.004});
    soften(out, 7000.0);
    soften(out, 7000.0);
    fadeTail(out, 0.04);
    return out;
}

// A clay chip dropped on the stack: a broadband clack with a few short inharmonic partials under
// it, and a smaller clack as it settles.
Samples chipPlaced(Noise& noise, const Variation& v)
{
    Samples out = silence(0.15);
    addNoiseBurst(out, noise, {.start = 0.0, .length = 0.007, .level = 0.6, .centre = 2200.0 * v.texture, .q = 0.35,
                               .attack = 0.0004});
    addNoiseBurst(out, noise, {.start = 0.0, .length = 0.003, .level = 0.35, .centre = 6000.0 * v.texture, .q = 0.5,
                               .attack = 0.0002});
    addTone(out, {.start = 0.0, .frequency = 1650.0 * v.pitch, .level = 0.10, .attack = 0.0004, .decay = 0.009},
            clack());
    // The clay's short rattle, which carries the clack's loudness without sharpening its peak.
    addNoiseBurst(out, noise, {.start = 0.001, .length = 0.035, .level = 0.3, .centre = 1900.0 * v.texture, .q = 0.5,
                               .attack = 0.001});
    const double settle = 0.030 + 0.012 * noise.unit();
    addNoiseBurst(out, noise, {.start = settle, .length = 0.003, .level = 0.55, .centre = 3400.0 * v.texture,
                               .q = 0.4, .attack = 0.0003});
    addTone(out, {.start = settle, .frequency = 1900.0 * v.pitch, .level = 0.04, .attack = 0.0004, .decay = 0.006},
            clack());
    soften(out, 11000.0);
    fadeTail(out, 0.05);
    return out;
}

// The bet swept back: a brush over the cloth and the chips knocking as they are gathered.
Samples betCleared(Noise& noise, const Variation&)
{
    Samples out = silence(0.40);
    addNoiseBurst(out, noise, {.start = 0.0, .length = 0.32, .level = 0.45, .centre = 1400.0, .q = 0.7,
                               .attack = 0.08, .sweepTo = 900.0});
    const double times[] = {0.02, 0.075, 0.12, 0.16, 0.195, 0.225};
    double level = 0.5;
    for (const double time : times) {
        addNoiseBurst(out, noise, {.start = time, .length = 0.004, .level = level, .centre = 2400.0 + 1200.0 * noise.unit(),
                                   .q = 0.4, .attack = 0.0003});
        addTone(out, {.start = time, .frequency = 1500.0 + 500.0 * noise.unit(), .level = level * 0.12,
                      .attack = 0.0006, .decay = 0.008}, clack());
        level *= 0.82;
    }
    soften(out, 7000.0);
    fadeTail(out, 0.05);
    return out;
}

// Elvarun: the 11 slid aside, and a soft two-note chime that marks the second chance.
Samples elvarun(Noise& noise, const Variation&)
{
    Samples out = silence(0.52);
    addNoiseBurst(out, noise, {.start = 0.0, .length = 0.10, .level = 0.45, .centre = 2600.0, .q = 0.9,
                               .attack = 0.03, .sweepTo = 1500.0});
    addTone(out, {.start = 0.08, .frequency = kA5, .level = 0.34, .attack = 0.004, .decay = 0.12}, softBell());
    addTone(out, {.start = 0.18, .frequency = kE6, .level = 0.28, .attack = 0.004, .decay = 0.13}, softBell());
    fadeTail(out, 0.1);
    return out;
}

// The player wins: a bright rising major arpeggio on soft bells.
Samples playerWins(Noise&, const Variation&)
{
    Samples out = silence(0.76);
    const double notes[] = {kC5, kE5, kG5};
    for (int i = 0; i < 3; ++i) {
        addTone(out, {.start = 0.09 * i, .frequency = notes[i], .level = 0.3, .attack = 0.005, .decay = 0.22},
                softBell());
    }
    fadeTail(out, 0.15);
    return out;
}

// An instant win: the arpeggio up to the octave, the chord held above it and glints on the
// chord's own notes, two octaves up.
Samples instantWin(Noise& noise, const Variation&)
{
    Samples out = silence(0.92);
    const double notes[] = {kC5, kE5, kG5, kC6};
    for (int i = 0; i < 4; ++i) {
        addTone(out, {.start = 0.07 * i, .frequency = notes[i], .level = 0.26, .attack = 0.004, .decay = 0.2},
                softBell());
    }
    for (const double note : {kC6, kE6, kG6})
        addTone(out, {.start = 0.28, .frequency = note, .level = 0.13, .attack = 0.02, .decay = 0.28}, softBell());
    const double glints[] = {kC7, kE7, kG7, kC8};
    for (int i = 0; i < 7; ++i) {
        const double start = 0.30 + 0.055 * i + 0.015 * noise.unit();
        const double pitch = glints[static_cast<int>(noise.unit() * 4.0)];
        addTone(out, {.start = start, .frequency = pitch, .level = 0.05, .attack = 0.002, .decay = 0.05}, softBell());
    }
    fadeTail(out, 0.2);
    return out;
}

// The dealer wins: two low wooden notes falling a minor third over a low fifth, muffled.
Samples dealerWins(Noise&, const Variation&)
{
    Samples out = silence(0.74);
    addTone(out, {.start = 0.0, .frequency = kEb4, .level = 0.42, .attack = 0.004, .decay = 0.18}, woodBar());
    addTone(out, {.start = 0.18, .frequency = kC4, .level = 0.46, .attack = 0.004, .decay = 0.24}, woodBar());
    addTone(out, {.start = 0.18, .frequency = kG3, .level = 0.18, .attack = 0.004, .decay = 0.24}, woodBar());
    soften(out, 2500.0);
    fadeTail(out, 0.15);
    return out;
}

// A bust: a knock on the table and a quick fall down a minor chord, in the middle of the range
// so that small speakers carry it.
Samples playerBust(Noise& noise, const Variation&)
{
    Samples out = silence(0.66);
    addTap(out, noise, 0.0, 150.0, 0.45);
    addNoiseBurst(out, noise, {.start = 0.0, .length = 0.02, .level = 0.5, .centre = 900.0, .q = 0.8,
                               .attack = 0.001});
    const double notes[] = {kD5, kBb4, kG4};
    for (int i = 0; i < 3; ++i) {
        addTone(out, {.start = 0.05 + 0.08 * i, .frequency = notes[i], .level = 0.3 + 0.04 * i, .attack = 0.004,
                      .decay = 0.09 + 0.05 * i}, woodBar());
    }
    fadeTail(out, 0.12);
    return out;
}

// The dealer busts: the dealer's hand knocked down, then a cheerful rising fifth on wood and a bell.
Samples dealerBust(Noise& noise, const Variation&)
{
    Samples out = silence(0.70);
    addTap(out, noise, 0.0, 120.0, 0.6);
    addTone(out, {.start = 0.06, .frequency = kG4, .level = 0.34, .attack = 0.003, .decay = 0.13}, woodBar());
    addTone(out, {.start = 0.15, .frequency = kD5, .level = 0.34, .attack = 0.003, .decay = 0.15}, woodBar());
    addTone(out, {.start = 0.24, .frequency = kA5, .level = 0.16, .attack = 0.004, .decay = 0.18}, softBell());
    fadeTail(out, 0.12);
    return out;
}

// The game is over: three bell notes falling down a minor chord over a low one, muffled.
Samples gameOver(Noise&, const Variation&)
{
    Samples out = silence(0.90);
    const double notes[] = {kG4, kEb4, kC4};
    for (int i = 0; i < 3; ++i) {
        addTone(out, {.start = 0.2 * i, .frequency = notes[i], .level = 0.3, .attack = 0.01, .decay = 0.26},
                softBell());
    }
    addTone(out, {.start = 0.4, .frequency = kC3, .level = 0.14, .attack = 0.02, .decay = 0.26}, softBell());
    soften(out, 3000.0);
    fadeTail(out, 0.22);
    return out;
}

// A new game: the deck riffled, its cards falling faster and faster, then squared on the felt.
Samples newGame(Noise& noise, const Variation&)
{
    Samples out = silence(0.90);
    double time = 0.03;
    double gap = 0.030;
    while (time < 0.72) {
        addNoiseBurst(out, noise, {.start = time, .length = 0.007, .level = 0.5 + 0.2 * noise.unit(),
                                   .centre = 2800.0 + 2200.0 * noise.unit(), .q = 1.1, .attack = 0.0008});
        time += gap * (0.8 + 0.4 * noise.unit());
        gap = gap * 0.94 + 0.0008;
    }
    addNoiseBurst(out, noise, {.start = 0.70, .length = 0.14, .level = 0.35, .centre = 1800.0, .q = 0.8,
                               .attack = 0.04, .sweepTo = 1000.0});
    addTap(out, noise, 0.84, 150.0, 0.3);
    soften(out, 7000.0);
    soften(out, 7000.0);
    fadeTail(out, 0.04);
    return out;
}

}  // namespace

std::vector<Sound> composeAll()
{
    // One recipe a cue, in the order of the game's cue list, which gives each file its name and
    // the cue its number of variants; the order also gives each cue its noise.
    struct Recipe {
        SoundCue cue;
        Samples (*compose)(Noise&, const Variation&);
    };
    static constexpr Recipe recipes[] = {
        {SoundCue::cardDealt, cardDealt},   {SoundCue::cardTurned, cardTurned}, {SoundCue::chipPlaced, chipPlaced},
        {SoundCue::betCleared, betCleared}, {SoundCue::elvarun, elvarun},       {SoundCue::playerWins, playerWins},
        {SoundCue::instantWin, instantWin}, {SoundCue::dealerWins, dealerWins}, {SoundCue::playerBust, playerBust},
        {SoundCue::dealerBust, dealerBust}, {SoundCue::gameOver, gameOver},     {SoundCue::newGame, newGame},
    };
    static_assert(std::size(recipes) == allSoundCues.size(), "a recipe for every cue of the game");
    static_assert(
        [] {
            for (std::size_t index = 0; index < allSoundCues.size(); ++index) {
                if (recipes[index].cue != allSoundCues[index])
                    return false;
            }
            return true;
        }(),
        "the recipes in the order of the game's cues");
    std::vector<Sound> sounds;
    std::uint64_t seed = 0x44F2A1C3ULL;
    for (const Recipe& recipe : recipes) {
        // Each sound its own noise, so changing one recipe leaves the others' bytes alone; a
        // sound's variants draw their changes and their noise from it in turn.
        Noise noise(seed++);
        const std::string name(soundCueName(recipe.cue));
        const int variants = soundCueVariants(recipe.cue);
        if (variants == 1) {
            sounds.push_back({name, recipe.compose(noise, {}), 0.0});
            continue;
        }
        for (int i = 0; i < variants; ++i) {
            // Pitches spread over about a whole tone, evenly and a little at random.
            const double spread = (i + 0.5) / variants - 0.5;
            const Variation variation{.pitch = 1.0 + 0.1 * spread + 0.01 * noise.sample(),
                                      .texture = 1.0 + 0.1 * noise.sample()};
            const double levelOffsetDb = 0.5 * noise.sample();
            sounds.push_back({name + "_" + std::to_string(i + 1), recipe.compose(noise, variation),
                              levelOffsetDb});
        }
    }
    return sounds;
}

}  // namespace dovrinel::sound_art
