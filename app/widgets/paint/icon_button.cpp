/*
 * Paints a glyph over a round wash that appears under the pointer, while held down or with
 * keyboard focus. The size is fixed from the glyph's size at construction.
 */
#include "widgets/paint/icon_button.h"

#include "widgets/paint/icons.h"
#include "widgets/paint/look.h"

#include <QPainter>

namespace dovrinel {

IconButton::IconButton(char16_t glyph, const QColor& color, int glyphSize, QWidget* parent)
    : PaintedButton(parent)
    , glyph_(glyph)
    , color_(color)
    , glyphSize_(glyphSize)
{
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

QSize IconButton::sizeHint() const
{
    // Leaves 8 pixels around the glyph on each side: a glyph of 24 gives a button of 40.
    return {glyphSize_ + 16, glyphSize_ + 16};
}

void IconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isHovered() || isDown() || showsKeyboardFocus()) {
        painter.setPen(Qt::NoPen);
        // Being held down wins over the pointer and the focus, which share the lighter wash.
        painter.setBrush(QColor::fromRgba(isDown() ? look::pressWash : look::hoverWash));
        painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
    }
    paintIcon(painter, rect(), glyph_, glyphSize_, color_);
}

}  // namespace dovrinel
