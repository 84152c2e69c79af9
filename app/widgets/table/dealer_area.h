#pragma once

#include "widgets/table/game_view.h"

#include <QWidget>

class QLabel;

namespace dovrinel {

class FocusAnnouncer;
class IconView;

struct ViewContext;
struct GameState;
class DealerCardRow;
class SumBadge;

// The dealer's side of the table: the heading with the dealer's elvarun mark, the dealer's
// cards (the first one hidden until it is revealed) and either the totals or "hidden", and
// during the dealer's turn a note that the dealer is thinking.
class DealerArea : public GameView {
    Q_OBJECT

public:
    explicit DealerArea(ViewContext& context, QWidget* parent = nullptr, TableVoice* voice = nullptr);

    // Shows a snapshot of the game; also called on every published state.
    void refresh(const GameState& state) override;

    DealerCardRow* cardRow() const { return row_; }
    SumBadge* sumBadge() const { return badge_; }
    // Says each step of the dealer's turn to a screen reader while it holds the focus.
    FocusAnnouncer* turnAnnouncer() const { return turnAnnouncer_; }

private:
    QLabel* heading_ = nullptr;
    IconView* elvarunMark_ = nullptr;
    DealerCardRow* row_ = nullptr;
    SumBadge* badge_ = nullptr;
    QLabel* hidden_ = nullptr;
    QLabel* thinking_ = nullptr;
    FocusAnnouncer* turnAnnouncer_ = nullptr;
};

}  // namespace dovrinel
