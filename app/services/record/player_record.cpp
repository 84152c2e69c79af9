#include "services/record/player_record.h"

#include <algorithm>
#include <limits>

namespace dovrinel {

namespace {

constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t smallest = std::numeric_limits<std::int64_t>::min();

// Sums of amounts stop at the ends of the range rather than wrap: a bank may be as large as
// the type allows, and a record that wrapped round would read as nonsense ever after.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b)
{
    if (b > 0 && a > largest - b)
        return largest;
    if (b < 0 && a < smallest - b)
        return smallest;
    return a + b;
}

// Keeps the most recent `cap` entries.
template <typename T>
void keepLast(std::vector<T>& values, std::size_t cap)
{
    if (values.size() > cap)
        values.erase(values.begin(), values.end() - static_cast<std::ptrdiff_t>(cap));
}

void addToTally(LuckTally& tally, bool won, double chance)
{
    tally.rounds = saturatingAdd(tally.rounds, 1);
    if (won)
        tally.wins = saturatingAdd(tally.wins, 1);
    tally.promised += chance;
    tally.variance += chance * (1 - chance);
}

bool isChance(double chance)
{
    return std::isfinite(chance) && chance >= 0 && chance <= 1;
}

bool isTallyPossible(const LuckTally& tally)
{
    // Sums of chances carry rounding: allow a little beyond the exact bounds.
    const double slack = 1e-6 * (1 + static_cast<double>(tally.rounds));
    const auto rounds = static_cast<double>(tally.rounds);
    return tally.rounds >= 0 && tally.wins >= 0 && tally.wins <= tally.rounds && std::isfinite(tally.promised)
        && std::isfinite(tally.variance) && tally.promised >= -slack && tally.promised <= rounds + slack
        && tally.variance >= -slack && tally.variance <= rounds / 4 + slack;
}

// A round's reckoning is added only when its numbers can be right: chances within 0 and 1, no
// choice that gains, no negative variance, and its three parts adding up to the result.
bool isReckoningPossible(const RoundReckoning& reckoning, bool won)
{
    constexpr double slack = 1e-9;
    if (!isChance(reckoning.chanceAtDeal) || !std::isfinite(reckoning.luck) || !std::isfinite(reckoning.luckVariance)
        || reckoning.luckVariance < 0)
        return false;
    for (const WeighedDecision& decision : reckoning.decisions) {
        if (!isChance(decision.chosenChance) || !isChance(decision.bestChance) || decision.cost() < 0
            || !ChoiceKind{decision.chosen, decision.handTotal}.index())
            return false;
    }
    const double parts = reckoning.chanceAtDeal - reckoning.choiceCost() + reckoning.luck;
    return std::abs((won ? 1.0 : 0.0) - parts) <= slack;
}

void addToChoicesAndLuck(ChoicesAndLuck& choices, const RoundReckoning& reckoning, bool won)
{
    choices.rounds = saturatingAdd(choices.rounds, 1);
    if (won)
        choices.wins = saturatingAdd(choices.wins, 1);
    choices.bestPlayPromised += reckoning.chanceAtDeal;
    for (const WeighedDecision& decision : reckoning.decisions) {
        choices.decisions = saturatingAdd(choices.decisions, 1);
        if (decision.wasBest())
            choices.bestDecisions = saturatingAdd(choices.bestDecisions, 1);
        choices.givenUp += decision.cost();
        ChoiceTally& kind = choices.byKind[*ChoiceKind{decision.chosen, decision.handTotal}.index()];
        kind.made = saturatingAdd(kind.made, 1);
        kind.givenUp += decision.cost();
    }
    choices.luck += reckoning.luck;
    choices.luckVariance += reckoning.luckVariance;
    choices.luckLine.push_back(choices.luck);
    choices.luckLineVariance.push_back(choices.luckVariance);
    keepLast(choices.luckLine, recordHistoryCap);
    keepLast(choices.luckLineVariance, recordHistoryCap);
}

// At most this many decisions fit in one round: each but a stop adds a card, and a hand below
// 21 holds at most eight cards (1+1+2+2+3+3+4+4 = 20), so a decision is made on 2 to 8 cards.
constexpr std::int64_t mostDecisionsInARound = 7;

bool areChoicesAndLuckPossible(const ChoicesAndLuck& choices, std::int64_t roundsCounted, std::int64_t won)
{
    if (choices.rounds < 0 || choices.rounds > roundsCounted || choices.wins < 0 || choices.wins > choices.rounds
        || choices.wins > won || choices.decisions < 0 || choices.bestDecisions < 0
        || choices.bestDecisions > choices.decisions)
        return false;
    const bool decisionsFit = choices.rounds >= largest / mostDecisionsInARound
                           || choices.decisions <= choices.rounds * mostDecisionsInARound;
    if (!decisionsFit)
        return false;
    const auto rounds = static_cast<double>(choices.rounds);
    const auto decisions = static_cast<double>(choices.decisions);
    const double slack = 1e-6 * (1 + rounds + decisions);
    for (double number : {choices.bestPlayPromised, choices.givenUp, choices.luck, choices.luckVariance}) {
        if (!std::isfinite(number))
            return false;
    }
    // Every random step's variance is that of a chance, at most 1/4; a round has one step for
    // its deal and one after each decision.
    if (choices.bestPlayPromised < -slack || choices.bestPlayPromised > rounds + slack || choices.givenUp < -slack
        || choices.givenUp > decisions + slack || choices.luckVariance < -slack
        || choices.luckVariance > (rounds + decisions) / 4 + slack)
        return false;
    const double parts = choices.bestPlayPromised - choices.givenUp + choices.luck;
    if (std::abs(static_cast<double>(choices.wins) - parts) > slack)
        return false;

    std::int64_t made = 0;
    double givenUp = 0;
    for (const ChoiceTally& kind : choices.byKind) {
        if (kind.made < 0 || kind.made > choices.decisions - made || !std::isfinite(kind.givenUp)
            || kind.givenUp < -slack || kind.givenUp > static_cast<double>(kind.made) + slack)
            return false;
        made += kind.made;
        givenUp += kind.givenUp;
    }
    if (made != choices.decisions || std::abs(givenUp - choices.givenUp) > slack)
        return false;

    const std::vector<double>& line = choices.luckLine;
    const std::vector<double>& band = choices.luckLineVariance;
    if (line.size() != band.size() || line.size() > recordHistoryCap
        || static_cast<std::int64_t>(line.size()) > choices.rounds)
        return false;
    for (std::size_t point = 0; point < line.size(); ++point) {
        const bool rises = point == 0 || band[point] >= band[point - 1] - slack;
        if (!std::isfinite(line[point]) || std::abs(line[point]) > rounds + decisions + slack
            || !std::isfinite(band[point]) || band[point] < -slack || band[point] > choices.luckVariance + slack
            || !rises)
            return false;
    }
    return line.empty()
        || (std::abs(line.back() - choices.luck) <= slack && std::abs(band.back() - choices.luckVariance) <= slack);
}

bool allWithin(const std::vector<std::int64_t>& banks, std::int64_t best)
{
    return std::all_of(banks.begin(), banks.end(), [best](std::int64_t bank) { return bank >= 0 && bank <= best; });
}

}  // namespace

std::optional<std::size_t> ChoiceKind::index() const
{
    if (handTotal < lowestTotal || handTotal > highestTotal)
        return std::nullopt;
    const std::size_t totals = highestTotal - lowestTotal + 1;
    return static_cast<std::size_t>(move) * totals + static_cast<std::size_t>(handTotal - lowestTotal);
}

ChoiceKind ChoiceKind::at(std::size_t index)
{
    const std::size_t totals = highestTotal - lowestTotal + 1;
    return {.move = static_cast<PlayerMove>(index / totals), .handTotal = lowestTotal + static_cast<int>(index % totals)};
}

std::optional<CostliestChoice> costliestChoiceKind(const ChoicesAndLuck& choices)
{
    std::optional<CostliestChoice> costliest;
    for (std::size_t index = 0; index < choices.byKind.size(); ++index) {
        const ChoiceTally& tally = choices.byKind[index];
        if (tally.givenUp > 0 && (!costliest || tally.givenUp > costliest->tally.givenUp))
            costliest = CostliestChoice{.kind = ChoiceKind::at(index), .tally = tally};
    }
    return costliest;
}

PlayerRecord withGameStarted(PlayerRecord record, std::int64_t bank)
{
    bank = std::max<std::int64_t>(bank, 0);
    record.gamesStarted = saturatingAdd(record.gamesStarted, 1);
    if (!record.currentGameBanks.empty())
        record.lastGameBanks = std::move(record.currentGameBanks);
    record.currentGameBanks = {bank};
    record.bestBank = std::max(record.bestBank, bank);
    return record;
}

PlayerRecord withRoundSettled(PlayerRecord record, const SettledRound& round)
{
    // A record that holds as many rounds as a count can has no room for one more: counting it
    // would wrap the sum of the outcomes round to a negative number. It stays as it is.
    if (record.rounds() == largest)
        return record;
    const std::int64_t before = std::max<std::int64_t>(round.bankBefore, 0);
    const std::int64_t after = std::max<std::int64_t>(round.bankAfter, 0);
    // A round with no game behind it (the record began in the middle of one) starts that game,
    // so that a game lost is always a game started.
    if (record.currentGameBanks.empty())
        record = withGameStarted(std::move(record), before);

    std::int64_t& count = [&]() -> std::int64_t& {
        switch (round.outcome) {
        case RoundOutcome::playerWins:
            return record.outcomes.playerWins;
        case RoundOutcome::dealerWins:
            return record.outcomes.dealerWins;
        case RoundOutcome::playerBust:
            return record.outcomes.playerBust;
        case RoundOutcome::dealerBust:
            return record.outcomes.dealerBust;
        case RoundOutcome::instantWin:
            break;
        }
        return record.outcomes.instantWin;
    }();
    count = saturatingAdd(count, 1);
    if (round.playerUsedElvarun)
        record.playerElvarun = saturatingAdd(record.playerElvarun, 1);
    if (round.dealerUsedElvarun)
        record.dealerElvarun = saturatingAdd(record.dealerElvarun, 1);

    // Both banks lie in [0, largest], so their difference cannot overflow.
    const std::int64_t growth = after - before;
    record.net = saturatingAdd(record.net, growth);
    record.biggestWin = std::max(record.biggestWin, growth);
    record.totalStaked = saturatingAdd(record.totalStaked, std::max<std::int64_t>(round.bet, 0));
    record.bestBank = std::max({record.bestBank, before, after});

    const bool won = isWinForPlayer(round.outcome);
    if (won) {
        record.currentStreak = saturatingAdd(record.currentStreak, 1);
        record.longestStreak = std::max(record.longestStreak, record.currentStreak);
        record.currentLosingStreak = 0;
    } else {
        record.currentStreak = 0;
        record.currentLosingStreak = saturatingAdd(record.currentLosingStreak, 1);
        record.longestLosingStreak = std::max(record.longestLosingStreak, record.currentLosingStreak);
    }
    if (after == 0)
        record.gamesLost = saturatingAdd(record.gamesLost, 1);

    record.currentGameBanks.push_back(after);
    keepLast(record.currentGameBanks, recordHistoryCap + 1);

    // A chance the engine could not work out leaves the round out of its tally altogether, so
    // the wins and the promise stay counted over the same rounds.
    if (round.chanceAtDeal && isChance(*round.chanceAtDeal))
        addToTally(record.dealt, won, *round.chanceAtDeal);
    if (round.chanceWhenStopped && isChance(*round.chanceWhenStopped))
        addToTally(record.stood, won, *round.chanceWhenStopped);
    record.luckLine.push_back(static_cast<double>(record.dealt.wins) - record.dealt.promised);
    keepLast(record.luckLine, recordHistoryCap);
    if (round.reckoning && isReckoningPossible(*round.reckoning, won))
        addToChoicesAndLuck(record.choicesAndLuck, *round.reckoning, won);
    return record;
}

bool isConsistent(const PlayerRecord& record)
{
    const OutcomeCounts& outcomes = record.outcomes;
    const std::int64_t counts[] = {record.gamesStarted, record.gamesLost,    outcomes.playerWins,
                                   outcomes.dealerWins, outcomes.playerBust, outcomes.dealerBust,
                                   outcomes.instantWin, record.playerElvarun, record.dealerElvarun,
                                   record.bestBank,     record.biggestWin,   record.totalStaked,
                                   record.longestStreak, record.currentStreak,
                                   record.longestLosingStreak, record.currentLosingStreak};
    if (std::any_of(std::begin(counts), std::end(counts), [](std::int64_t count) { return count < 0; }))
        return false;

    // The rounds are a sum of counts that must itself fit.
    std::int64_t rounds = 0;
    for (std::int64_t count : {outcomes.playerWins, outcomes.dealerWins, outcomes.playerBust, outcomes.dealerBust,
                               outcomes.instantWin}) {
        if (count > largest - rounds)
            return false;
        rounds += count;
    }
    const std::int64_t won = outcomes.playerWins + outcomes.dealerBust + outcomes.instantWin;
    // Stopping ends the turn before a bust or an instant win can.
    const std::int64_t stoppable = outcomes.playerWins + outcomes.dealerWins + outcomes.dealerBust;
    const std::int64_t wonAfterStop = outcomes.playerWins + outcomes.dealerBust;

    return record.gamesLost <= record.gamesStarted && record.playerElvarun <= rounds
        && record.dealerElvarun <= rounds && record.currentStreak <= record.longestStreak
        && record.longestStreak <= won && record.currentLosingStreak <= record.longestLosingStreak
        && record.longestLosingStreak <= rounds - won && (record.currentStreak == 0 || record.currentLosingStreak == 0)
        && record.biggestWin <= record.bestBank
        && record.currentGameBanks.size() <= recordHistoryCap + 1 && record.lastGameBanks.size() <= recordHistoryCap + 1
        && allWithin(record.currentGameBanks, record.bestBank) && allWithin(record.lastGameBanks, record.bestBank)
        && isTallyPossible(record.dealt) && record.dealt.rounds <= rounds && record.dealt.wins <= won
        && isTallyPossible(record.stood) && record.stood.rounds <= stoppable && record.stood.wins <= wonAfterStop
        && record.roundsBeforeChoices >= 0 && record.roundsBeforeChoices <= rounds
        && areChoicesAndLuckPossible(record.choicesAndLuck, rounds - record.roundsBeforeChoices, won)
        && record.luckLine.size() <= recordHistoryCap
        && std::all_of(record.luckLine.begin(), record.luckLine.end(), [rounds](double point) {
               return std::isfinite(point) && std::abs(point) <= static_cast<double>(rounds) + 1e-6 * (1 + double(rounds));
           });
}

}  // namespace dovrinel
