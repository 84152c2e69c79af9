#pragma once

#include "widgets/paint/look.h"

#include <QPushButton>
#include <QRectF>

class QPainter;

namespace dovrinel {

// The game's one rule for focus rings: a control shows its ring while it has the focus and the
// player's last input before it took the focus came from the keyboard. A player who clicks sees
// no stray ring, whatever then takes the focus; a player on the keyboard sees where the focus
// went, including when a control that hid handed it on. A control whose stand-in has the focus
// shows the ring in its place.

// Whether the player's last input (a key, or a press of the pointer or a touch) was from the
// keyboard. The first call starts watching the application's input.
bool keyboardInUse();

// A widget that holds the focus on behalf of another control: while it has the focus, that
// control shows the ring in its place (widgets/accessibility/focus_stand_in.h).
class FocusRingLender {
public:
    // The control that shows the ring, if any.
    virtual const QWidget* ringOwner() const = 0;
    // Whether the focus came to the lender from the keyboard.
    virtual bool lendsKeyboardFocus() const = 0;

protected:
    ~FocusRingLender() = default;
};

// The rule for one control: decided as it takes the focus, dropped as it loses it.
class FocusRingRule {
public:
    FocusRingRule() { keyboardInUse(); }

    void focusIn() { keyboardFocus_ = keyboardInUse(); }
    void focusOut() { keyboardFocus_ = false; }
    bool showsRing(const QWidget& control) const;

private:
    bool keyboardFocus_ = false;
};

// Where a focus ring runs: the rectangle the middle of its pen follows, and the radius of its
// corners there.
struct RingPath {
    QRectF line;
    qreal radius;
};

// The ring `distance` outside a rounded box of corner `radius` (inside when negative), its
// corners kept as far from the box's.
RingPath offsetRing(const QRectF& box, qreal radius, qreal distance);

// Where look::ring::around runs around a rounded box: clear of it by the ring's gap.
RingPath ringAround(const QRectF& box, qreal radius);

// Paints a focus ring: every control's ring, whatever its look and wherever it runs. A ring that
// reaches past its control is painted by the control's parent.
void paintFocusRing(QPainter& painter, const RingPath& path, const look::FocusRing& ring);

// A push button drawn by a style sheet. Clicks leave the focus where it was; Tab reaches it.
// Its ring is painted by whoever knows where it goes: the button itself for a gold button, the
// action bar around its buttons.
class FocusRingButton : public QPushButton {
    Q_OBJECT

public:
    explicit FocusRingButton(QWidget* parent = nullptr);

    bool showsKeyboardFocus() const { return ring_.showsRing(*this); }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    FocusRingRule ring_;
};

}  // namespace dovrinel
