#pragma once

// Sine, cosine and exponential from additions and multiplications only. The C library's own
// may round differently from one version to the next; these give the same bits everywhere.
namespace dovrinel::sound_art {

inline constexpr double kPi = 3.14159265358979323846;

// sin(2 pi * turns), for any number of turns.
double sineOfTurns(double turns);
// cos(2 pi * turns).
double cosineOfTurns(double turns);
// e^x, for x from -700 to 700.
double exponential(double x);
// 10^(decibels / 20).
double decibelsToGain(double decibels);

}  // namespace dovrinel::sound_art
