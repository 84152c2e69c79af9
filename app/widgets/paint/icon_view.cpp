/*
 * Shows one glyph in a fixed square and repaints when its glyph, colour or mirroring changes.
 * Whether it is mirrored is worked out at each paint from the flag and the current layout
 * direction.
 */
#include "widgets/paint/icon_view.h"

#include "widgets/paint/icons.h"

#include <QEvent>
#include <QPainter>

namespace dovrinel {

IconView::IconView(char16_t glyph, int size, const QColor& color, QWidget* parent)
    : QWidget(parent)
    , glyph_(glyph)
    , size_(size)
    , color_(color)
{
    setFixedSize(size, size);
    // Clicks and hovering pass through to the widget beneath, so an icon laid on a control does
    // not block it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconView::setGlyph(char16_t glyph)
{
    if (glyph_ == glyph)
        return;
    glyph_ = glyph;
    update();
}

void IconView::setColor(const QColor& color)
{
    if (color_ == color)
        return;
    color_ = color;
    update();
}

void IconView::setMirroredInRightToLeft(bool mirrored)
{
    mirroredInRightToLeft_ = mirrored;
    update();
}

void IconView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (isMirrored()) {
        // The flip alone would put the glyph left of the widget; the shift by the width brings it
        // back. At a width of 24, x = 5 lands on 19.
        painter.translate(width(), 0);
        painter.scale(-1, 1);
    }
    paintIcon(painter, rect(), glyph_, size_, color_);
}

void IconView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        update();
    QWidget::changeEvent(event);
}

}  // namespace dovrinel
