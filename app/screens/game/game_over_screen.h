#pragma once

#include "widgets/paint/gradient_background.h"

#include <cstdint>

class QLabel;
class QPushButton;

namespace dovrinel {

struct GameState;
struct ViewContext;
class TableFocusGuide;

namespace game_screen_detail {

// The page that replaces the table once the bank is gone: the final bank and a way to
// start again.
class GameOverScreen : public GradientBackground {
    Q_OBJECT

public:
    GameOverScreen(ViewContext& context, const TableFocusGuide& guide, QWidget* parent);

    QPushButton* playAgainButton() const { return playAgain_; }

    void refresh(const GameState& state);

private:
    ViewContext& context_;
    const TableFocusGuide& guide_;
    QLabel* title_;
    QLabel* bankLine_;
    QPushButton* playAgain_;
};

}  // namespace game_screen_detail
}  // namespace dovrinel
