#pragma once

#include "screens/statistics/texts.h"

#include <cstdint>

namespace dovrinel {

class Texts;

namespace statistics_detail {

// What luck did beside its band: within it, or beyond it either way.
enum class LuckReading { fair, kind, harsh };
// Within the band that luck alone stays in about 19 times in 20 (ends included) is fair.
LuckReading readLuck(double luck, double spread);

// The counted rounds taken apart as the screen shows them: each part rounded to tenths, and
// luck as what is left, so that the shown numbers add up to the rounds won exactly.
struct ShownLuckTerms {
    std::int64_t rounds = 0;
    std::int64_t wins = 0;
    // Wins the player could expect, had every move been the best one.
    double bestMoveWins = 0;
    // Wins the choices cost: never below 0.
    double choicesCost = 0;
    double luck = 0;
};
ShownLuckTerms shownLuckTerms(const ChoicesAndLuck& choices);

// "10 of 40 (25%)"; just "0" before the first round.
QString wonOfPlayedText(const Texts& texts, std::int64_t won, std::int64_t played);
// "6.7 on average": a number of wins that is an average, not a count.
QString averageText(const Texts& texts, double value);
// Wins given up, in tenths; a cost too small to show in tenths is "under 0.1", not "0.0".
QString costText(const Texts& texts, double cost);

// The ten-second answer: what the choices cost, in whole wins, and whether the cards were fair,
// from luck against its band. Empty before the first counted round.
QString verdict(const Texts& texts, const ChoicesAndLuck& choices);
// "Rounds won 10 = wins you could expect 17.9 − what your choices cost you 6.7 + luck −1.2."
StatLine luckFormula(const Texts& texts, const ChoicesAndLuck& choices);

// The rounds the player stopped in, where the cards alone decided: the wins against what the
// cards held made likely, and whether that is within what luck alone gives.
StatLine stoodSentence(const Texts& texts, const LuckTally& stood);
// Luck over the counted rounds against its band, and what that says of the cards.
StatLine luckCheckSentence(const Texts& texts, const ChoicesAndLuck& choices);

}  // namespace statistics_detail
}  // namespace dovrinel
