/*
 * Paints a glyph over a translucent disc that appears on hover, press or keyboard focus. The event
 * handlers only update flags and request a repaint; paintEvent combines them with the button's own
 * state.
 */
#include "widgets/icon_button.h"

#include "widgets/icons.h"

#include <QFocusEvent>
#include <QPainter>

namespace dovrinel {

IconButton::IconButton(char16_t glyph, const QColor& color, int glyphSize, QWidget* parent)
    : QAbstractButton(parent)
    , glyph_(glyph)
    , color_(color)
    , glyphSize_(glyphSize)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

QSize IconButton::sizeHint() const
{
    // Leaves 8 pixels on each side of the glyph: a 24 pixel glyph gives a 40 pixel button.
    return {glyphSize_ + 16, glyphSize_ + 16};
}

void IconButton::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void IconButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void IconButton::focusInEvent(QFocusEvent* event)
{
    // StrongFocus also accepts clicks, so the reason decides: Tab, Backtab or a shortcut turns the
    // halo on, while a mouse click or focus set by code leaves it off.
    const Qt::FocusReason reason = event->reason();
    keyboardFocus_ = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
        || reason == Qt::ShortcutFocusReason;
    update();
    QAbstractButton::focusInEvent(event);
}

void IconButton::focusOutEvent(QFocusEvent* event)
{
    keyboardFocus_ = false;
    update();
    QAbstractButton::focusOutEvent(event);
}

void IconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (hovered_ || isDown() || (keyboardFocus_ && hasFocus())) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, isDown() ? 46 : 26));
        // Drawn one pixel inside the edge so that the smoothed rim is not clipped.
        painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
    }
    paintIcon(painter, rect(), glyph_, glyphSize_, color_);
}

}  // namespace dovrinel
