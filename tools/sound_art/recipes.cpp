#include "recipes.h"

#include <cstdint>

namespace dovrinel::sound_art {

namespace {

// Notes, in Hz.
constexpr double kF3 = 174.61, kA3 = 220.00, kC4 = 261.63, kD4 = 293.66, kE4 = 329.63, kG4 = 392.00;
constexpr double kC5 = 523.25, kD5 = 587.33, kE5 = 659.26, kG5 = 783.99, kA5 = 880.00;
constexpr double kC6 = 1046.50, kE6 = 1318.51, kG6 = 1567.98;

// A card slid across the cloth: a soft swish that falls in pitch, and the card settling.
Samples cardDealt(Noise& noise)
{
    Samples out = silence(0.20);
    addNoiseBurst(out, noise, {.start = 0.0, .length = 0.12, .level = 0.9, .centre = 3200.0, .q = 0.8,
                               .attack = 0.035, .sweepTo = 1700.0});
    addTap(out, noise, 0.105, 170.0, 0.35);
    soften(out, 6000.0);
    soften(out, 6000.0);
    fadeTail(out, 0.02);
    return out;
}

// The hidden card turned: a crisp flick of card stock, a short rising swish, then it lies down.
Samples cardTurned(Noise& noise)
{
    Samples out = silence(0.30);
    addNoiseBurst(out, noise, {.start = 0.0, .length = 0.022, .level = 1.2, .centre = 5200.0, .q = 1.4,
                               .attack = 0.001});
    addNoiseBurst(out, noise, {.start = 0.03, .length = 0.11, .level = 0.7, .centre = 1900.0, .q = 1.0,
                               .attack = 0.05, .sweepTo = 3600.0});
    addTap(out, noise, 0.15, 230.0, 0.4);
    soften(out, 7000.0);
    soften(out, 7000.0);
    fadeTail(out, 0.03);
    return out;
}

// One clay chip laid on the stack: a bright clack, and a smaller one as it settles.
Samples chipPlaced(Noise& noise)
{
    Samples out = silence(0.22);
    addTone(out, {.start = 0.0, .frequency = 2100.0, .level = 0.5, .attack = 0.0006, .decay = 0.022}, clay());
    addNoiseBurst(out, noise, {.start = 0.0, .length = 0.006, .level = 0.6, .centre = 4200.0, .q = 1.2,
                               .attack = 0.0005});
    addTone(out, {.start = 0.05, .frequency = 2380.0, .level = 0.22, .attack = 0.0006, .decay = 0.018}, clay());
    soften(out, 9000.0);
    fadeTail(out, 0.03);
    return out;
}

// The bet swept back: a brush over the cloth and the chips knocking as they are gathered.
Samples betCleared(Noise& noise)
{
    Samples out = silence(0.50);
    addNoiseBurst(out, noise, {.start = 0.0, .length = 0.34, .level = 0.45, .centre = 1400.0, .q = 0.7,
                               .attack = 0.08, .sweepTo = 900.0});
    const double times[] = {0.02, 0.075, 0.12, 0.16, 0.195, 0.225};
    double level = 0.32;
    for (const double time : times) {
        const double pitch = 1500.0 + 500.0 * noise.unit();
        addTone(out, {.start = time, .frequency = pitch, .level = level, .attack = 0.0008, .decay = 0.016}, clay());
        level *= 0.82;
    }
    soften(out, 7000.0);
    fadeTail(out, 0.05);
    return out;
}

// Elvarun: the 11 slid aside, and a soft two-note chime that marks the second chance.
Samples elvarun(Noise& noise)
{
    Samples out = silence(0.75);
    addNoiseBurst(out, noise, {.start = 0.0, .length = 0.10, .level = 0.45, .centre = 2600.0, .q = 0.9,
                               .attack = 0.03, .sweepTo = 1500.0});
    addTone(out, {.start = 0.09, .frequency = kA5, .level = 0.34, .attack = 0.004, .decay = 0.16}, softBell());
    addTone(out, {.start = 0.21, .frequency = kE6, .level = 0.28, .attack = 0.004, .decay = 0.18}, softBell());
    fadeTail(out, 0.08);
    return out;
}

// The player wins: a bright rising major arpeggio on soft bells.
Samples playerWins(Noise&)
{
    Samples out = silence(0.95);
    const double notes[] = {kC5, kE5, kG5};
    for (int i = 0; i < 3; ++i) {
        addTone(out, {.start = 0.095 * i, .frequency = notes[i], .level = 0.3, .attack = 0.005, .decay = 0.24},
                softBell());
    }
    fadeTail(out, 0.1);
    return out;
}

// An instant win: the arpeggio up to the octave, a held chord above it and a scatter of
// glints, richer and longer than a plain win.
Samples instantWin(Noise& noise)
{
    Samples out = silence(1.40);
    const double notes[] = {kC5, kE5, kG5, kC6};
    for (int i = 0; i < 4; ++i) {
        addTone(out, {.start = 0.075 * i, .frequency = notes[i], .level = 0.26, .attack = 0.004, .decay = 0.22},
                softBell());
    }
    for (const double note : {kC6, kE6, kG6})
        addTone(out, {.start = 0.33, .frequency = note, .level = 0.13, .attack = 0.02, .decay = 0.34}, softBell());
    for (int i = 0; i < 9; ++i) {
        const double start = 0.36 + 0.055 * i + 0.02 * noise.unit();
        const double pitch = 2600.0 + 1800.0 * noise.unit();
        addTone(out, {.start = start, .frequency = pitch, .level = 0.05, .attack = 0.002, .decay = 0.05}, softBell());
    }
    fadeTail(out, 0.15);
    return out;
}

// The dealer wins: two low notes on wood, falling a major third; calm, not scolding.
Samples dealerWins(Noise&)
{
    Samples out = silence(0.90);
    addTone(out, {.start = 0.0, .frequency = kE4, .level = 0.42, .attack = 0.004, .decay = 0.2}, woodBar());
    addTone(out, {.start = 0.17, .frequency = kC4, .level = 0.46, .attack = 0.004, .decay = 0.24}, woodBar());
    fadeTail(out, 0.12);
    return out;
}

// A bust: a muffled thump on the felt and a low note that falls away.
Samples playerBust(Noise& noise)
{
    Samples out = silence(0.70);
    addTap(out, noise, 0.0, 95.0, 0.9);
    addTone(out, {.start = 0.05, .frequency = kD4, .level = 0.3, .attack = 0.004, .decay = 0.1}, woodBar());
    addTone(out, {.start = 0.13, .frequency = kA3, .level = 0.36, .attack = 0.004, .decay = 0.14}, woodBar());
    addTone(out, {.start = 0.13, .frequency = kF3, .level = 0.2, .attack = 0.004, .decay = 0.14}, woodBar());
    fadeTail(out, 0.1);
    return out;
}

// The dealer busts: the dealer's hand knocked down, then a cheerful rising fifth on wood and a bell.
Samples dealerBust(Noise& noise)
{
    Samples out = silence(0.80);
    addTap(out, noise, 0.0, 120.0, 0.6);
    addTone(out, {.start = 0.06, .frequency = kG4, .level = 0.34, .attack = 0.003, .decay = 0.14}, woodBar());
    addTone(out, {.start = 0.15, .frequency = kD5, .level = 0.34, .attack = 0.003, .decay = 0.16}, woodBar());
    addTone(out, {.start = 0.24, .frequency = kA5, .level = 0.16, .attack = 0.004, .decay = 0.2}, softBell());
    fadeTail(out, 0.1);
    return out;
}

// The game is over: three slow falling bell notes, low and long.
Samples gameOver(Noise&)
{
    Samples out = silence(1.45);
    const double notes[] = {kG4, kE4, kC4};
    for (int i = 0; i < 3; ++i) {
        addTone(out, {.start = 0.28 * i, .frequency = notes[i], .level = 0.3, .attack = 0.01, .decay = 0.32},
                softBell());
    }
    addTone(out, {.start = 0.56, .frequency = kC4 / 2.0, .level = 0.12, .attack = 0.02, .decay = 0.3}, softBell());
    fadeTail(out, 0.2);
    return out;
}

// A new game: the deck riffled, its cards falling faster and faster, then squared on the felt.
Samples newGame(Noise& noise)
{
    Samples out = silence(1.00);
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
    addTap(out, noise, 0.84, 150.0, 0.45);
    soften(out, 7000.0);
    soften(out, 7000.0);
    fadeTail(out, 0.04);
    return out;
}

}  // namespace

std::vector<Sound> composeAll()
{
    struct Recipe {
        const char* name;
        Samples (*compose)(Noise&);
    };
    static constexpr Recipe recipes[] = {
        {"card_dealt", cardDealt},   {"card_turned", cardTurned}, {"chip_placed", chipPlaced},
        {"bet_cleared", betCleared}, {"elvarun", elvarun},        {"player_wins", playerWins},
        {"instant_win", instantWin}, {"dealer_wins", dealerWins}, {"player_bust", playerBust},
        {"dealer_bust", dealerBust}, {"game_over", gameOver},     {"new_game", newGame},
    };
    std::vector<Sound> sounds;
    std::uint64_t seed = 0x44F2A1C3ULL;
    for (const Recipe& recipe : recipes) {
        // Each sound its own noise, so changing one recipe leaves the others' bytes alone.
        Noise noise(seed++);
        sounds.push_back({recipe.name, recipe.compose(noise)});
    }
    return sounds;
}

}  // namespace dovrinel::sound_art
