#pragma once

#include "models/game_state.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace dovrinel {

// The player's record across games and runs: what the statistics view shows and statistics.json
// keeps. Plain data; the rules that change it are the functions below.

// The format of the stored record. A file of a higher version is read as far as it is
// understood and never written over.
inline constexpr int recordFormatVersion = 1;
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
};

// How the record is being kept, for the statistics view to say.
enum class RecordKeeping {
    // Read (or started anew where there was none) and written after every round.
    saved,
    // The stored file could not be read (damaged, wrong types, impossible values, too big): it
    // was moved aside and a new record started. Said once.
    startedAfresh,
    // The stored file is of a newer format: read as far as understood, never written over.
    newerFormat,
    // The folder cannot be written: the game goes on, and the record is not saved.
    notSaved,
    // The last save failed (a full disk, for one): the file keeps the last saved record, and
    // every change tries again.
    saveFailed,
};

bool isPlayersWin(RoundOutcome outcome);

// A new game with `bank` to start with: the current history becomes the last game's.
PlayerRecord withGameStarted(PlayerRecord record, std::int64_t bank);
// The record after `round`; a round that empties the bank also ends the game as lost.
PlayerRecord withRoundSettled(PlayerRecord record, const SettledRound& round);
// Whether the numbers can belong together (no negative count, outcomes that add up to the
// rounds, streaks within the rounds, tallies within their rounds, chances within 0 and 1 ...):
// what a stored record must satisfy to be read.
bool isConsistent(const PlayerRecord& record);

}  // namespace dovrinel
