#pragma once

#include "models/game_state.h"
#include "providers/record/record_worker.h"
#include "services/record/player_record.h"
#include "services/odds/seen_cards.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>

class QThread;

namespace dovrinel {

class GameNotifier;

// The player's record, kept in statistics.json in the user's data folder. It follows the game:
// a started game and every settled round change it, and each change is written at once,
// atomically, off the UI thread (the chances the fairness check needs are worked out there too).
// Nothing is read before the first frame: load() starts the reading.
//
// A file that cannot be used (not JSON, wrong types, impossible numbers, too big, a link or a
// folder in its place) is moved aside as "statistics.json.unreadable-<time>" and a new record
// starts. A file of a newer format is read as far as it is understood and never written; the
// rounds of this run are still counted in memory. Where the folder takes no files, or another
// running copy of the game keeps the file, the game goes on, counts the rounds in memory and
// tries again at every save; once it may write, the rounds go on top of the stored record.
class RecordNotifier : public QObject {
    Q_OBJECT

public:
    // `filePath` is where the record lives (the real one: <AppDataLocation>/statistics.json).
    RecordNotifier(GameNotifier& game, QString filePath, QObject* parent = nullptr);
    // The same with chances of the caller's choosing for the fairness tallies (tests fix them).
    RecordNotifier(GameNotifier& game, QString filePath, RecordChances chances, QObject* parent = nullptr);
    // Writes every change still waiting before it returns.
    ~RecordNotifier() override;

    // The real place of the record: <AppDataLocation>/statistics.json.
    static QString defaultFilePath();

    // Starts reading the stored record; recordChanged tells when it is in.
    void load();
    bool isLoaded() const;

    const PlayerRecord& record() const;
    RecordKeeping keeping() const;
    // Where a damaged file was moved, while the player has not been told (startedAfresh).
    QString movedAsideTo() const;
    // The player has been told that the damaged file was moved aside: keeping() is saved again.
    void acknowledgeStartAfresh();

    // The round on the table, taken apart into promise, choices and luck once it has settled
    // and the record has worked it out (recordChanged tells when); none before that, from the
    // next deal on, or when the round could not be taken apart. costliestDecision() finds what
    // to say of its choices.
    const std::optional<RoundReckoning>& settledRound() const;

    // Clears the record and writes the empty one (the view asks the player first). A game under
    // way stays counted as started, with the bank it holds now, so that its end still adds up.
    // A record of a newer format is cleared in memory only: that file is never written.
    void reset();

signals:
    // The record, or how it is kept, changed.
    void recordChanged();
    // A write is on disk: the stored record now holds `rounds` rounds.
    void saved(qint64 rounds);

private:
    void follow(const GameState& state);
    // Notes the player's decision, if this step of the table took one.
    void noteDecision(const GameState& before, const GameState& state);
    void receive(RecordReport report);
    // Runs `step` on the worker thread, after everything sent before it.
    void post(std::function<void(RecordWorker&)> step);

    GameNotifier& game_;
    // Cleared when closing leaves a worker that does not answer behind: its reports go nowhere.
    std::shared_ptr<std::atomic<bool>> listening_ = std::make_shared<std::atomic<bool>>(true);
    std::unique_ptr<QThread> thread_;
    std::unique_ptr<QObject> workerContext_;
    std::unique_ptr<RecordWorker> worker_;

    // The UI thread's copy, as the worker last reported it.
    PlayerRecord record_;
    RecordKeeping keeping_ = RecordKeeping::saved;
    bool loaded_ = false;
    bool loadAsked_ = false;
    bool changesSent_ = false;
    QString movedAsideTo_;
    std::optional<RoundReckoning> settledRound_;
    // Rounds sent to the worker to be settled.
    std::int64_t roundsSent_ = 0;

    // What the table has shown so far of the game.
    GameState previous_;
    bool gameStartSeen_ = false;
    bool roundSettled_ = false;
    std::optional<SeenCards> stopped_;
    // The player's decisions in the round under way, while it has been followed from its deal.
    std::optional<std::vector<PlayerDecision>> decisions_;
};

}  // namespace dovrinel
