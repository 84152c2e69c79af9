#pragma once

#include <QPushButton>

class QPainter;
class QRectF;

namespace dovrinel {

// The game's one rule for focus marks: a control shows its ring while it has the focus and the
// player's last input came from the keyboard. A player who clicks sees no stray ring, whatever
// then takes the focus; a player on the keyboard sees where the focus went, including when a
// control that hid handed it on.

// Whether the player's last input (a key, or a press of the pointer or a touch) was from the
// keyboard. The first call starts watching the application's input.
bool keyboardInUse();

// The ring around a focused chip or action button, painted by the control's parent since it
// reaches past the control: look::chipFocusRing, clear of the control's rounded `box` (in the
// painter's coordinates; a disc is a box whose radius is half its side) by the ring's gap.
void paintFocusRingAround(QPainter& painter, const QRectF& box, qreal radius);

// A push button drawn by a style sheet, which shows the ring with the selector
// QPushButton[keyboardFocus="true"]. Clicks leave the focus where it was; Tab reaches it.
class FocusRingButton : public QPushButton {
    Q_OBJECT

public:
    explicit FocusRingButton(QWidget* parent = nullptr);

    bool showsKeyboardFocus() const { return hasFocus() && property("keyboardFocus").toBool(); }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showRing(bool ring);
};

}  // namespace dovrinel
