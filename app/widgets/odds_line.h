#pragma once

#include "widgets/game_view.h"
#include "widgets/table_command.h"

#include <optional>

class QLabel;

namespace dovrinel {

struct GameState;
class OddsNotifier;
class StateHolders;
struct WeighedDecision;
class Texts;

// "27.1%": a chance as a percentage with one decimal.
QString percentText(double chance);

// "Chance to win: 27.1%": a label and its value.
QString labelled(const QString& label, const QString& value);

// "27.1% to win", in the current language.
QString toWinText(const Texts& texts, double chance);

// The move the odds advise in a state and the chance to win that goes with it.
struct BestMove {
    TableCommand command;
    // Not known yet (the chance at the deal is still being worked out), or none to give.
    std::optional<double> chance;
};

// The move to make now, if the player has one: while betting, confirming the stake (or, with
// nothing staked yet, the smallest chip); in the player's turn, the best of stop, draw and
// elvarun; on a round's result, the next round, without a chance (the one the player had when
// stopping is not the next round's).
// Nothing in the dealer's turn, when there is nothing to press.
std::optional<BestMove> bestMoveOf(const GameState& state, OddsNotifier& odds);

// The chance to win the player had on stopping: that of the hand they stood on. None when
// they did not stop (a bust, an instant win or a 21 ends the turn by itself).
std::optional<double> chanceWhenStopped(const GameState& state);

// What the odds line says, for a screen reader to hear with the control that has the focus:
// "Draw card 31.0%. Stop 44.2%. Best move: Stop." Empty while the odds are not shown.
QString spokenOdds(const Texts& texts, const GameState& state, StateHolders& holders);

// What the line says of a settled round's choices: "Drawing at 17: 31.0%. Stopping had
// 44.2%." for the costliest choice that was not the best, or that every choice was the best.
QString choiceFeedback(const Texts& texts, const WeighedDecision& costliest);

// The odds under the player's area, while the player has chosen to see them: the chance to win
// at the deal while betting, the chance after each move in the player's turn with the best one
// marked (the moves in the order of their buttons), the chance the player had on stopping while
// the dealer plays, and on the result whether the round's choices were the best, and if not,
// what the costliest of them cost. Hidden, it takes no room, so
// the table looks as it does without it; shown, its height never changes.
class OddsLine : public GameView {
    Q_OBJECT

public:
    explicit OddsLine(ViewContext& context, QWidget* parent = nullptr);

    void refresh(const GameState& state) override;

    QLabel* label() const { return label_; }

private:
    QLabel* label_ = nullptr;
};

}  // namespace dovrinel
