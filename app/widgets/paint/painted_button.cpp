/*
 * Keeps the hover flag and the ring rule in step with pointer and focus events. Each handler
 * records the change, requests a repaint, then hands the event on to QAbstractButton, so the next
 * paint reads current state.
 */
#include "widgets/paint/painted_button.h"

#include <QFocusEvent>

namespace dovrinel {

PaintedButton::PaintedButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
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
    ring_.focusIn();
    update();
    QAbstractButton::focusInEvent(event);
}

void PaintedButton::focusOutEvent(QFocusEvent* event)
{
    ring_.focusOut();
    update();
    QAbstractButton::focusOutEvent(event);
}

}  // namespace dovrinel
