#include "plain_math.h"

#include <cmath>

namespace dovrinel::sound_art {

namespace {

// sin(x) for x in [-pi/2, pi/2]: its Taylor series to x^15, closer than a 16-bit sample needs.
double sineNearZero(double x)
{
    const double x2 = x * x;
    double term = x;
    double sum = x;
    for (int n = 1; n <= 7; ++n) {
        term = -term * x2 / static_cast<double>((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

}  // namespace

double sineOfTurns(double turns)
{
    // floor() is exact, so the reduction to one turn is too.
    double t = turns - std::floor(turns);  // [0, 1)
    if (t > 0.5)
        t -= 1.0;  // (-0.5, 0.5]
    // sin(2 pi t) = sin(pi - 2 pi t): fold into [-1/4, 1/4] turn.
    if (t > 0.25)
        t = 0.5 - t;
    else if (t < -0.25)
        t = -0.5 - t;
    return sineNearZero(2.0 * kPi * t);
}

double cosineOfTurns(double turns)
{
    return sineOfTurns(turns + 0.25);
}

double exponential(double x)
{
    // e^x = 2^k * e^r with |r| <= ln2 / 2; ldexp scales exactly.
    constexpr double ln2 = 0.69314718055994530942;
    const double k = std::floor(x / ln2 + 0.5);
    const double r = x - k * ln2;
    double term = 1.0;
    double sum = 1.0;
    for (int n = 1; n <= 16; ++n) {
        term = term * r / static_cast<double>(n);
        sum += term;
    }
    return std::ldexp(sum, static_cast<int>(k));
}

double decibelsToGain(double decibels)
{
    constexpr double ln10 = 2.30258509299404568402;
    return exponential(decibels / 20.0 * ln10);
}

}  // namespace dovrinel::sound_art
