#pragma once

#include <QWidget>

class QHBoxLayout;
class QPushButton;

namespace dovrinel {

struct ViewContext;
struct GameState;
class TableFocusGuide;

namespace game_screen_detail {

// The player's main commands: confirm the stake while betting, draw or stop in the turn.
// Below the buttons that can be pressed it paints their raised shadows and the keyboard focus
// ring, which reach past the buttons' own boxes.
class ActionButtons : public QWidget {
    Q_OBJECT

public:
    ActionButtons(ViewContext& context, const TableFocusGuide& guide, QWidget* parent);

    void refresh(const GameState& state);

    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* drawButton() const { return draw_; }
    QPushButton* stopButton() const { return stop_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ViewContext& context_;
    const TableFocusGuide& guide_;
    QHBoxLayout* row_;
    QPushButton* confirm_;
    QPushButton* draw_;
    QPushButton* stop_;
};

}  // namespace game_screen_detail
}  // namespace dovrinel
