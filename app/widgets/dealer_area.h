#pragma once

#include "widgets/game_view.h"

#include <QWidget>

#include <cstddef>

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
    explicit DealerArea(ViewContext& context, QWidget* parent = nullptr);

    // Shows a snapshot of the game; also called on every published state.
    void refresh(const GameState& state) override;

    DealerCardRow* cardRow() const { return row_; }
    SumBadge* sumBadge() const { return badge_; }
    // Says each step of the dealer's turn to a screen reader while it holds the focus.
    FocusAnnouncer* turnAnnouncer() const { return turnAnnouncer_; }

private:
    // Says each step of the dealer's turn as it happens: the revealed card and each card
    // drawn with the total, and the use of elvarun.
    void announceDealerTurn(const GameState& state);

    // How far the dealer's turn of a round has been said.
    struct Spoken {
        int round = -1;
        std::size_t cards = 0;
        bool elvarun = false;
    };

    QLabel* heading_ = nullptr;
    IconView* elvarunMark_ = nullptr;
    DealerCardRow* row_ = nullptr;
    SumBadge* badge_ = nullptr;
    QLabel* hidden_ = nullptr;
    QLabel* thinking_ = nullptr;
    FocusAnnouncer* turnAnnouncer_ = nullptr;
    Spoken spoken_;
};

}  // namespace dovrinel
