/*
 * Fills the exposed part of a page with a gradient fetched from the palette at each paint, so a
 * palette change needs no more than a repaint.
 */
#include "widgets/paint/gradient_background.h"

#include "providers/palette_provider.h"

#include <QPaintEvent>
#include <QPainter>

namespace dovrinel {

GradientBackground::GradientBackground(PaletteNotifier& palette, QWidget* parent)
    : QWidget(parent)
    , palette_(palette)
{
    // Qt no longer clears the background first, so paintEvent() must cover all of the exposed
    // area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&palette_, &PaletteNotifier::paletteChanged, this, qOverload<>(&QWidget::update));
}

void GradientBackground::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The gradient is asked for the full height, not the exposed part's, so a partial repaint
    // matches its surroundings.
    painter.fillRect(event->rect(), palette_.palette().gradient(height()));
}

}  // namespace dovrinel
