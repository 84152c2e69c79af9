#pragma once

#include "widgets/paint/painted_button.h"

#include <QAbstractButton>
#include "widgets/table/game_view.h"

#include <QWidget>

class QLabel;

namespace dovrinel {

struct ViewContext;
struct GameState;
class PlayerCardRow;
class ScreenReaderNote;
class SumBadge;

// The raised purple button with a bolt that draws with elvarun.
class ElvarunButton : public PaintedButton {
    Q_OBJECT

public:
    static constexpr qreal borderWidth = 1.5;
    static constexpr int horizontalPadding = 20;
    static constexpr int verticalPadding = 10;
    // Room beside and below the button's shape for its shadow.
    static constexpr QMargins outerMargins{3, 0, 3, 5};

    explicit ElvarunButton(QWidget* parent = nullptr);

    // The button's own shape inside the widget.
    QRectF shapeRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;
};

// The player's side of the table: the heading, the player's cards, their totals and, when
// the player may use it, the elvarun button.
class PlayerArea : public GameView {
    Q_OBJECT

public:
    explicit PlayerArea(ViewContext& context, QWidget* parent = nullptr, TableVoice* voice = nullptr);

    // Shows a snapshot of the game; also called on every published state.
    void refresh(const GameState& state) override;

    PlayerCardRow* cardRow() const { return row_; }
    SumBadge* sumBadge() const { return badge_; }
    ElvarunButton* elvarunButton() const { return elvarun_; }

private:
    QLabel* heading_ = nullptr;
    PlayerCardRow* row_ = nullptr;
    SumBadge* badge_ = nullptr;
    ElvarunButton* elvarun_ = nullptr;
    ScreenReaderNote* drawnCardNote_ = nullptr;
};

}  // namespace dovrinel
