/*
 * Turns pointer and focus events into two flags for painting. Whether the keyboard brought the
 * focus is sampled once, at focus-in, and held until focus-out, so a later change of input device
 * leaves the mark as it was.
 */
#include "widgets/painted_button.h"

#include "widgets/focus_ring.h"

#include <QFocusEvent>

namespace dovrinel {

PaintedButton::PaintedButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    keyboardInUse();
}

void PaintedButton::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void PaintedButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void PaintedButton::focusInEvent(QFocusEvent* event)
{
    keyboardFocus_ = keyboardInUse();
    update();
    QAbstractButton::focusInEvent(event);
}

void PaintedButton::focusOutEvent(QFocusEvent* event)
{
    keyboardFocus_ = false;
    update();
    QAbstractButton::focusOutEvent(event);
}

}  // namespace dovrinel
