#pragma once

#include "models/game_state.h"
#include "services/record/round_reckoning.h"
#include "services/odds/win_chances.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace dovrinel {

// The player's record across games and runs: what the statistics view shows and statistics.json
// keeps. Plain data; the rules that change it are the functions below.

// The format of the stored record. A file of a higher version is read as far as it is
// understood and never written over. Version 1 had no tallies of choices and luck.
inline constexpr int recordFormatVersion = 2;
// How many banks a game's history keeps (the most recent ones), and how many points the luck
// line keeps.
inline constexpr std::size_t recordHistoryCap = 500;

struct OutcomeCounts {
    std::int64_t playerWins = 0;
    std::int64_t dealerWins = 0;
    std::int64_t playerBust = 0;
    std::int64_t dealerBust = 0;
    std::int64_t instantWin = 0;

    std::int64_t total() const { return playerWins + dealerWins + playerBust + dealerBust + instantWin; }
    // Rounds that ended in the player's favour.
    std::int64_t won() const { return playerWins + dealerBust + instantWin; }
    friend bool operator==(const OutcomeCounts&, const OutcomeCounts&) = default;
};

// Wins against what the cards promised: each round adds its chance to win (promised) and the
// variance of that one round's result, chance * (1 - chance).
struct LuckTally {
    std::int64_t rounds = 0;
    std::int64_t wins = 0;
    double promised = 0;
    double variance = 0;

    // Two standard deviations of the promised wins: how far the wins may be off by chance alone.
    double spread() const { return 2 * std::sqrt(variance); }
    friend bool operator==(const LuckTally&, const LuckTally&) = default;
};

// A kind of choice: the move, and the hand's best total when it was made ("drawing at 17").
// Every decision is made on a hand whose best total is 2 to 20.
struct ChoiceKind {
    static constexpr int lowestTotal = 2;
    static constexpr int highestTotal = 20;
    // How many kinds there are: every move at every total.
    static constexpr std::size_t count = 3 * (highestTotal - lowestTotal + 1);

    PlayerMove move = PlayerMove::stop;
    int handTotal = lowestTotal;

    // Where this kind is kept in ChoicesAndLuck::byKind; none for a total outside 2 to 20.
    std::optional<std::size_t> index() const;
    static ChoiceKind at(std::size_t index);
    friend bool operator==(const ChoiceKind&, const ChoiceKind&) = default;
};

// How often one kind of choice was made, and the wins it gave up in all.
struct ChoiceTally {
    std::int64_t made = 0;
    double givenUp = 0;
    friend bool operator==(const ChoiceTally&, const ChoiceTally&) = default;
};

// The rounds taken apart into what best play promised, what the player's choices gave up and
// luck (see RoundReckoning), summed over the same rounds, so that
//
//     wins = bestPlayPromised - givenUp + luck
//
// up to the rounding of sums. Luck alone stays within luck ± luckSpread() about 19 times in 20.
struct ChoicesAndLuck {
    // The rounds counted here: every round since these tallies began whose play the record
    // saw from its deal (a record that starts in the middle of a round leaves that one out).
    std::int64_t rounds = 0;
    // Those of them won.
    std::int64_t wins = 0;
    // The sum of the chances to win at the deal with best play: what best play would have won.
    double bestPlayPromised = 0;
    // Decisions of the player's turn (stop, draw, elvarun), and how many of them were the best
    // move.
    std::int64_t decisions = 0;
    std::int64_t bestDecisions = 0;
    // The wins the choices gave up: the sum of every decision's cost (best move's chance minus
    // the chosen move's chance), so never below 0.
    double givenUp = 0;
    // The decisions by kind, indexed by ChoiceKind::index(); costliestChoiceKind() finds the one
    // that gave up most.
    std::array<ChoiceTally, ChoiceKind::count> byKind{};
    // What luck did in all (above 0: the cards were kind), and the variance of that sum.
    double luck = 0;
    double luckVariance = 0;
    // `luck` after each counted round, the most recent recordHistoryCap of them, and beside each
    // point `luckVariance` at that point, so a chart can draw the ± band round by round.
    std::vector<double> luckLine;
    std::vector<double> luckLineVariance;

    // Two standard deviations of luck: how far luck alone goes about 19 times in 20.
    double luckSpread() const { return 2 * std::sqrt(luckVariance); }
    friend bool operator==(const ChoicesAndLuck&, const ChoicesAndLuck&) = default;
};

struct PlayerRecord {
    std::int64_t gamesStarted = 0;
    // Games that ended with an empty bank.
    std::int64_t gamesLost = 0;
    // One count per outcome; their sum is the rounds played.
    OutcomeCounts outcomes;
    std::int64_t playerElvarun = 0;
    std::int64_t dealerElvarun = 0;
    // The highest bank ever held, a starting bank included.
    std::int64_t bestBank = 0;
    // The most the bank grew in one round.
    std::int64_t biggestWin = 0;
    std::int64_t totalStaked = 0;
    // Won minus lost, over all rounds.
    std::int64_t net = 0;
    // Rounds in the player's favour in a row: the longest ever and the one going on now.
    std::int64_t longestStreak = 0;
    std::int64_t currentStreak = 0;
    // Rounds against the player in a row, the same way; a record kept before these were
    // counted starts them at 0.
    std::int64_t longestLosingStreak = 0;
    std::int64_t currentLosingStreak = 0;
    // The bank at the start of the game and after each of its rounds, the most recent
    // recordHistoryCap + 1 of them; the game before is kept as it ended.
    std::vector<std::int64_t> currentGameBanks;
    std::vector<std::int64_t> lastGameBanks;
    // The rounds the player ended by stopping, with the chance to win at that moment.
    LuckTally stood;
    // Every round, with the chance to win at the deal with best play.
    LuckTally dealt;
    // dealt.wins - dealt.promised after each round, the most recent recordHistoryCap of them.
    std::vector<double> luckLine;
    // The rounds the record already held when choicesAndLuck began: a record kept by a version
    // of the game before those tallies (format 1) carries its rounds on, and the tallies count
    // from round roundsBeforeChoices + 1. 0 for a record started since, or reset.
    std::int64_t roundsBeforeChoices = 0;
    ChoicesAndLuck choicesAndLuck;

    std::int64_t rounds() const { return outcomes.total(); }
    friend bool operator==(const PlayerRecord&, const PlayerRecord&) = default;
};

// What the record learns from one settled round.
struct SettledRound {
    RoundOutcome outcome = RoundOutcome::dealerWins;
    std::int64_t bet = 0;
    std::int64_t bankBefore = 0;
    std::int64_t bankAfter = 0;
    bool playerUsedElvarun = false;
    bool dealerUsedElvarun = false;
    // The chance to win with best play, knowing the first card; none if it could not be worked out.
    std::optional<double> chanceAtDeal{};
    // Set when the player ended the turn by stopping: the chance to win at that moment.
    std::optional<double> chanceWhenStopped{};
    // The round taken apart into promise, choices and luck; none when it could not be (the
    // record did not see the round from its deal).
    std::optional<RoundReckoning> reckoning{};
};

// How the record is being kept: how its worker stands with the stored file, and what the
// statistics view says.
enum class RecordKeeping {
    // Read (or started anew where there was none) and written after every round.
    saved,
    // The stored file could not be read (damaged, wrong types, impossible values, too big): it
    // was moved aside and a new record started. Said once.
    startedAfresh,
    // The stored file is of a newer format: read as far as understood, never written over.
    newerFormat,
    // The record cannot be claimed (a full disk, a read-only folder, another running copy) or
    // its file read: the game goes on, counts in memory, and every save tries again.
    notSaved,
    // The last save failed (a full disk, for one): the file keeps the last saved record, and
    // every change tries again.
    saveFailed,
};

// The kind of choice that gave up the most wins, with its tally; none while no choice gave
// anything up. Of kinds that gave up the same, the first by ChoiceKind::index().
struct CostliestChoice {
    ChoiceKind kind{};
    ChoiceTally tally{};
};
std::optional<CostliestChoice> costliestChoiceKind(const ChoicesAndLuck& choices);

// A new game with `bank` to start with: the current history becomes the last game's.
PlayerRecord withGameStarted(PlayerRecord record, std::int64_t bank);
// The record after `round`; a round that empties the bank also ends the game as lost. Every
// count stops at the largest the record can hold; a record with 2^63 - 1 rounds takes no more.
PlayerRecord withRoundSettled(PlayerRecord record, const SettledRound& round);
// Whether the numbers can belong together (no negative count, outcomes that add up to the
// rounds, streaks within the rounds, tallies within their rounds, chances within 0 and 1 ...):
// what a stored record must satisfy to be read.
bool isConsistent(const PlayerRecord& record);

}  // namespace dovrinel
