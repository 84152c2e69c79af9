/*
 * Turns the tallies of choices and luck into the words and rounded numbers that the statistics
 * screen shows. Each function works from its arguments alone and returns early when there is
 * nothing counted, before a division or a sentence needs a number. Whether the cards were kind,
 * harsh or fair is read from the unrounded luck and spread, while the numbers put into sentences
 * are rounded to tenths. Functions that return a StatLine fill one template twice: with direction
 * marks for the eye and without them for the screen reader.
 */
#include "screens/statistics/verdicts.h"

#include "screens/statistics/plural.h"
#include "widgets/view_context.h"

#include <algorithm>
#include <cmath>

namespace dovrinel::statistics_detail {

namespace {

// Halves round away from zero, as std::round does: 0.25 becomes 0.3 and −0.25 becomes −0.3.
double roundedToTenths(double value)
{
    return std::round(value * 10.0) / 10.0;
}

std::string_view verdictKey(LuckReading reading)
{
    // Fair leaves the switch for the shared return, so a value outside the enumerators still gets
    // a key.
    switch (reading) {
    case LuckReading::kind:
        return text_keys::statsVerdictKind;
    case LuckReading::harsh:
        return text_keys::statsVerdictHarsh;
    case LuckReading::fair:
        break;
    }
    return text_keys::statsVerdictFair;
}

std::string_view stoodVerdictKey(LuckReading reading)
{
    switch (reading) {
    case LuckReading::kind:
        return text_keys::statsStoodKind;
    case LuckReading::harsh:
        return text_keys::statsStoodHarsh;
    case LuckReading::fair:
        break;
    }
    return text_keys::statsStoodFair;
}

// What the choices cost, in whole wins, or that every choice was the best move.
QString choicesVerdict(const Texts& texts, const ChoicesAndLuck& choices)
{
    if (choices.decisions <= 0)
        return texts.text(text_keys::statsNoDecisions);
    if (choices.bestDecisions >= choices.decisions)
        return texts.text(text_keys::statsAllChoicesBest);
    // Rounded to the nearest whole win: 1.5 is told as 2, while 0.4 becomes 0 and takes the
    // wording for a small cost. A count below 1 therefore never reaches pluralText.
    const auto wins = static_cast<std::int64_t>(std::llround(choices.givenUp));
    if (wins < 1)
        return texts.text(text_keys::statsVerdictCostSmall);
    return pluralText(texts,
                      {text_keys::statsVerdictCostOne, text_keys::statsVerdictCostTwo, text_keys::statsVerdictCostOther},
                      wins);
}

}  // namespace

LuckReading readLuck(double luck, double spread)
{
    // Both comparisons are strict, so luck equal to the spread is fair: with a spread of 6.1, 6.1
    // is fair, 6.2 is kind and −6.2 is harsh.
    if (luck > spread)
        return LuckReading::kind;
    if (luck < -spread)
        return LuckReading::harsh;
    return LuckReading::fair;
}

ShownLuckTerms shownLuckTerms(const ChoicesAndLuck& choices)
{
    ShownLuckTerms terms{.rounds = choices.rounds,
                         .wins = choices.wins,
                         .bestMoveWins = roundedToTenths(choices.bestPlayPromised),
                         .choicesCost = roundedToTenths(std::max(choices.givenUp, 0.0))};
    // Luck is worked out from the rounded parts, not rounded on its own. With 10 wins, 17.94
    // promised and 6.68 given up, the parts are 17.9 and 6.7 and luck is 10 − 17.9 + 6.7 = −1.2.
    // The unrounded remainder, −1.26, would show as −1.3 and the line would add up to 9.9. The
    // last rounding clears what binary fractions leave behind.
    terms.luck = roundedToTenths(static_cast<double>(terms.wins) - terms.bestMoveWins + terms.choicesCost);
    return terms;
}

QString wonOfPlayedText(const Texts& texts, std::int64_t won, std::int64_t played)
{
    // Keeps the percentage below from dividing by zero.
    if (played <= 0)
        return countText(0);
    const auto percent = static_cast<std::int64_t>(std::llround(100.0 * static_cast<double>(won) / static_cast<double>(played)));
    return texts.text(text_keys::statsWonOfPlayed).arg(countText(won), countText(played), countText(percent));
}

QString averageText(const Texts& texts, double value)
{
    return texts.text(text_keys::statsOnAverage).arg(tenthsText(value));
}

QString costText(const Texts& texts, double cost)
{
    // A cost of 0.04 would round to zero and read as no cost, so it gets its own words; exactly 0
    // goes on to tenthsText.
    if (cost > 0 && roundedToTenths(cost) == 0)
        return texts.text(text_keys::statsUnderATenth);
    return tenthsText(cost);
}

QString verdict(const Texts& texts, const ChoicesAndLuck& choices)
{
    if (choices.rounds <= 0)
        return {};
    // The two halves are independent: counted rounds without a single decision still get a reading
    // of the cards after the sentence for no decisions.
    const LuckReading cards = readLuck(choices.luck, choices.luckSpread());
    return choicesVerdict(texts, choices) + u' ' + texts.text(verdictKey(cards));
}

StatLine luckFormula(const Texts& texts, const ChoicesAndLuck& choices)
{
    if (choices.rounds <= 0)
        return {};
    const ShownLuckTerms terms = shownLuckTerms(choices);
    const QString parts[] = {countText(terms.wins), tenthsText(terms.bestMoveWins), tenthsText(terms.choicesCost),
                             tenthsText(terms.luck, true)};
    const QString formula = texts.text(text_keys::statsLuckFormula);
    // All the parts go into one arg call, which replaces the placeholders in a single pass, so
    // text already put in is not searched for placeholders again.
    return {formula.arg(leftToRight(parts[0]), leftToRight(parts[1]), leftToRight(parts[2]), leftToRight(parts[3])),
            formula.arg(parts[0], parts[1], parts[2], parts[3])};
}

StatLine stoodSentence(const Texts& texts, const LuckTally& stood)
{
    if (stood.rounds <= 0) {
        const QString none = texts.text(text_keys::statsNoneStood);
        return {none, none};
    }
    // For a single round the promised wins are simply the chance of winning it, so it is told as a
    // percentage: 0.62 becomes "62.0%". No band is mentioned.
    if (stood.rounds == 1) {
        const QString sentence = texts.text(stood.wins > 0 ? text_keys::statsStoodOneWon : text_keys::statsStoodOneLost);
        const QString chance = QString::number(stood.promised * 100.0, 'f', 1) + u'%';
        return {sentence.arg(leftToRight(chance)), sentence.arg(chance)};
    }
    // A single round has returned above, so the slot that choicesVerdict fills with the form for
    // one holds the general form here.
    const QString sentence = pluralText(
        texts, {text_keys::statsStoodOther, text_keys::statsStoodTwo, text_keys::statsStoodOther, 4}, stood.rounds);
    const QString expected = tenthsText(stood.promised);
    const QString spread = tenthsText(stood.spread());
    const QString reading =
        texts.text(stoodVerdictKey(readLuck(static_cast<double>(stood.wins) - stood.promised, stood.spread())));
    return {sentence.arg(countText(stood.wins), leftToRight(expected), leftToRight(spread)) + u' ' + reading,
            sentence.arg(countText(stood.wins), expected, spread) + u' ' + reading};
}

StatLine luckCheckSentence(const Texts& texts, const ChoicesAndLuck& choices)
{
    if (choices.rounds <= 0) {
        const QString none = texts.text(text_keys::statsNonePlayed);
        return {none, none};
    }
    // The number comes from shownLuckTerms, so it agrees with the one in luckFormula. The reading
    // below takes the unrounded luck, as verdict does, so the two sentences draw the same
    // conclusion.
    const QString luck = tenthsText(shownLuckTerms(choices).luck, true);
    const QString spread = tenthsText(choices.luckSpread());
    const QString sentence = texts.text(text_keys::statsLuckCheck);
    const QString reading = texts.text(verdictKey(readLuck(choices.luck, choices.luckSpread())));
    return {sentence.arg(leftToRight(luck), leftToRight(spread)) + u' ' + reading,
            sentence.arg(luck, spread) + u' ' + reading};
}

}  // namespace dovrinel::statistics_detail
