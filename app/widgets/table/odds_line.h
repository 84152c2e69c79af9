#pragma once

#include "widgets/table/game_view.h"
#include "widgets/table/table_command.h"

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

// "27.1% to win", in the current language.
QString toWinText(const Texts& texts, double chance);

// The move the odds advise in a state and the chance to win that goes with it.
struct BestMove {
    TableCommand command;
    // None to give.
    std::optional<double> chance;
};

// The control that plays the move the odds advise now (adviceFor), with its chance.
std::optional<BestMove> bestMoveOf(const GameState& state, OddsNotifier& odds);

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
