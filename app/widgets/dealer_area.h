#pragma once

#include "widgets/game_view.h"

#include <QWidget>

class QLabel;

namespace dovrinel {

class IconView;

struct AppContext;
struct GameState;
class DealerCardRow;
class SumBadge;

// The dealer's side of the table: the heading with the dealer's elvarun mark, the dealer's
// cards (the first one hidden until it is revealed) and either the totals or "hidden", and
// during the dealer's turn a note that the dealer is thinking.
class DealerArea : public GameView {
    Q_OBJECT

public:
    explicit DealerArea(AppContext& context, QWidget* parent = nullptr);

    // Shows a snapshot of the game; also called on every published state.
    void refresh(const GameState& state) override;

    DealerCardRow* cardRow() const { return row_; }
    SumBadge* sumBadge() const { return badge_; }

private:

    QLabel* heading_ = nullptr;
    IconView* elvarunMark_ = nullptr;
    DealerCardRow* row_ = nullptr;
    SumBadge* badge_ = nullptr;
    QLabel* hidden_ = nullptr;
    QLabel* thinking_ = nullptr;
};

}  // namespace dovrinel
