#pragma once

// The round result banner.

#include "models/game_state.h"

#include <QColor>
#include <QWidget>

#include <string_view>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QVariantAnimation;

namespace dovrinel {

struct ViewContext;
class IconView;
class TableFocusGuide;

namespace game_screen_detail {

// How the banner shows an outcome: its text key, its icon and its fill.
struct OutcomeLook {
    std::string_view key;
    char16_t icon;
    QRgb fill;
};

OutcomeLook lookOf(RoundOutcome outcome);

// The banner's rounded box: its fill glides to a new colour (timing::animation::bannerFade) when it changes
// while the box is on screen. For screen readers it is a group named by the outcome, which they
// say as the focus enters it on its way to the next-round button.
class BannerBox : public QWidget {
    Q_OBJECT

public:
    explicit BannerBox(QWidget* parent);

    void setFill(const QColor& fill);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVariantAnimation* fade_;
    QColor fill_;
    QColor target_;
};

// The strip at the foot of the table that names the round's outcome and offers the next
// round. It shows nothing for a state without an outcome.
class ResultOverlay : public QWidget {
    Q_OBJECT

public:
    ResultOverlay(ViewContext& context, const TableFocusGuide& guide, QWidget* parent);

    QPushButton* nextRoundButton() const { return next_; }

    void refresh(const GameState& state);

private:
    ViewContext& context_;
    const TableFocusGuide& guide_;
    QVBoxLayout* margins_;
    BannerBox* box_;
    IconView* icon_;
    QLabel* text_;
    QPushButton* next_;
};

}  // namespace game_screen_detail
}  // namespace dovrinel
