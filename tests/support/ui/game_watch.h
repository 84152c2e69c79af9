#pragma once

#include "models/game_state.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace dovrinel {
class GameNotifier;
}

namespace dovrinel::testing {

// What is wrong with one published snapshot on its own, or an empty string: money below 0
// or a stake past the bank, a card that is not one of the 24 or that lies in two places, a card
// missing that was not an 11 set aside by elvarun, and hands, flags or an outcome that do not
// belong to the phase.
QString snapshotProblems(const GameState& state);

// The same for a snapshot the game rests in between two of the player's actions, which also
// has to be settled: a player's turn that should have ended at 21 or above, or an outcome that
// does not fit the hands on the table.
QString restingProblems(const GameState& state);

// Follows every snapshot a controller publishes and keeps the first problem it sees: a snapshot
// that is wrong on its own, a step between phases that the game never takes, a round counter
// or bank that changes when it must not, or a settlement that pays the wrong amount.
class GameWatch : public QObject {
public:
    explicit GameWatch(GameNotifier& game, QObject* parent = nullptr);

    // The first problem seen, with the snapshots that led to it; empty while all is well.
    QString problem() const { return problem_; }
    // One line per recent snapshot, oldest first.
    QStringList recent() const { return recent_; }

private:
    void follow(const GameState& state);
    QString stepProblems(const GameState& before, const GameState& after) const;

    std::optional<GameState> last_;
    QString problem_;
    QStringList recent_;
    // Numbers the snapshots in the messages.
    int publications_ = 0;
};

}  // namespace dovrinel::testing
