#pragma once

#include "models/card_model.h"
#include "platform/storage/record_file.h"
#include "services/record/player_record.h"
#include "services/record/round_reckoning.h"
#include "services/odds/seen_cards.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace dovrinel {

class OddsSource;

// The chances the record's fairness tallies need. Empty functions use the engine's exact ones.
struct RecordChances {
    // The chances of a run's one source (shared with the table's odds, so each is worked out
    // once), with the engine's own reckoning of a round.
    static RecordChances from(std::shared_ptr<OddsSource> source);

    // The chance to win a round that starts with this card, with best play.
    std::function<std::optional<double>(PlayingCard)> atDeal{};
    // The chance to win when the player stops with what they have seen.
    std::function<std::optional<double>(const SeenCards&)> whenStopped{};
    // The round taken apart into promise, choices and luck.
    std::function<std::optional<RoundReckoning>(const RoundPlay&)> reckon{};
};

// What the worker tells the notifier after each step.
struct RecordReport {
    PlayerRecord record{};
    // How the worker stands with the stored file: never startedAfresh, which the notifier tells
    // from movedAsideTo until the player has been told.
    RecordKeeping keeping = RecordKeeping::saved;
    bool loaded = false;
    // Where an unreadable file went, once, from the load that moved it.
    QString movedAsideTo{};
    // Set when this step's record is on disk.
    std::optional<std::int64_t> savedRounds{};
    // How many rounds this worker has been given to settle, and how the last of them was taken
    // apart (none when it could not be).
    std::int64_t roundsSettled = 0;
    std::optional<RoundReckoning> lastRound{};
};

// A round as the table saw it settle; the chances are worked out later, off the UI thread.
struct PlayedRound {
    SettledRound round{};
    std::optional<PlayingCard> firstCard{};
    // What the player had seen when they stopped, if they did.
    std::optional<SeenCards> stopped{};
    // Every decision of the player's turn, in order; none when the table was not followed from
    // the deal, so that some may be missing.
    std::optional<std::vector<PlayerDecision>> decisions{};
};

// The authoritative record and its file. Lives on one worker thread and is called there in the
// order the table's events happened: loading, then every change, each written before the next.
// Changes that arrive before the load wait for it and are applied on top of what was read.
class RecordWorker {
public:
    using Reporter = std::function<void(RecordReport)>;

    RecordWorker(QString filePath, RecordChances chances, Reporter report);

    void load();
    void startGame(std::int64_t bank);
    void settle(const PlayedRound& played);
    // An empty record; a game under way stays counted as started with `bankInPlay`.
    void reset(std::optional<std::int64_t> bankInPlay);
    // Writes the record again if the last write failed or the claim was not had: the game is
    // closing, and the disk may have room by now.
    void saveIfUnsaved();

private:
    void change(std::function<void(PlayerRecord&)> step);
    // Reads the file, or moves it aside when it cannot be used.
    void readStored();
    void report(bool written);
    // Claims the file if this run has not yet, then writes the record.
    bool write();
    void takeUpClaim();
    // Keeps a change made while the file is not claimed, to be put on top of the stored record
    // once it is.
    void keepUntilClaimed(const std::function<void(PlayerRecord&)>& step);

    RecordFile file_;
    RecordChances chances_;
    Reporter report_;
    PlayerRecord record_;
    RecordKeeping keeping_ = RecordKeeping::saved;
    bool loaded_ = false;
    // Decided by the load: false leaves the stored file as it was for the rest of the run.
    bool mayWrite_ = false;
    QString movedAsideTo_;
    std::vector<std::function<void(PlayerRecord&)>> waiting_;
    std::vector<std::function<void(PlayerRecord&)>> unclaimedChanges_;
    std::int64_t roundsSettled_ = 0;
    std::optional<RoundReckoning> lastRound_;
};

}  // namespace dovrinel
