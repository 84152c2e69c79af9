/*
 * Builds buttons whose box comes from a style sheet and whose focus ring is painted on top of it.
 * The same radius goes into the style sheet and the ring, so the corners of both agree.
 */
#include "widgets/paint/gold_button.h"

#include "widgets/paint/focus_ring.h"
#include "widgets/paint/text_style.h"

#include <QPainter>

namespace dovrinel {

namespace {

// Draws its ring over the box its style sheet draws.
class GoldButton : public FocusRingButton {
public:
    GoldButton(int radius, QWidget* parent)
        : FocusRingButton(parent)
        , radius_(radius)
    {
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The style sheet's box has to be painted first, or it would cover the ring.
        FocusRingButton::paintEvent(event);
        if (!showsKeyboardFocus())
            return;
        QPainter painter(this);
        const look::FocusRing& ring = look::ring::onGold;
        // Half the pen's width inwards keeps the whole line within the button: a width of 2 puts
        // the path 1 inside, and a radius of 12 becomes 11 there.
        paintFocusRing(painter, offsetRing(QRectF(rect()), radius_, -ring.width / 2), ring);
    }

private:
    int radius_;
};

}  // namespace

QPushButton* makeGoldButton(const QString& objectName, int radius, QSize padding, const look::TextStyle& label,
                            QWidget* parent)
{
    auto* button = new GoldButton(radius, parent);
    button->setObjectName(objectName);
    styleText(*button, label);
    // Each arg() fills the lowest marker left, so the order of the calls matters: the radius, then
    // the height before the width, as a style sheet's padding names the vertical value first. The
    // last call fills the three colours together.
    button->setStyleSheet(QStringLiteral("QPushButton { background: %4; border: none; border-radius: %1px;"
                                         " padding: %2px %3px; outline: none; }"
                                         "QPushButton:hover { background: %5; }"
                                         "QPushButton:pressed { background: %6; }")
                              .arg(radius)
                              .arg(padding.height())
                              .arg(padding.width())
                              .arg(look::css(look::gold), look::css(look::goldHover), look::css(look::goldPressed)));
    return button;
}

}  // namespace dovrinel
