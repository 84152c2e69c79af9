/*
 * Builds a push button whose whole look, including hover, press and keyboard focus, is one style
 * sheet filled in from the arguments and the shared colours.
 */
#include "widgets/gold_button.h"

#include "widgets/focus_ring.h"
#include "widgets/look.h"

namespace dovrinel {

QPushButton* makeGoldButton(const QString& objectName, int radius, QSize padding, int fontSize, QWidget* parent)
{
    auto* button = new FocusRingButton(parent);
    button->setObjectName(objectName);
    // Padding is written vertical first, so the height comes before the width. A padding of 24 by
    // 10 gives "10px 24px", and with focus "8px 22px" plus the 2px border, the same outer size.
    // Both sides must be at least 2.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %7; color: %8; border: none; border-radius: %1px;"
                       " font-size: %2px; font-weight: bold; padding: %3px %4px; outline: none; }"
                       "QPushButton:hover { background: %9; }"
                       "QPushButton:pressed { background: %10; }"
                       "QPushButton[keyboardFocus=\"true\"] { border: 2px solid %11; padding: %5px %6px; }")
            .arg(radius)
            .arg(fontSize)
            .arg(padding.height())
            .arg(padding.width())
            .arg(padding.height() - 2)
            .arg(padding.width() - 2)
            .arg(look::css(look::gold), look::css(look::textOnGold), look::css(look::goldHover),
                 look::css(look::goldPressed), look::css(look::focusRing)));
    return button;
}

}  // namespace dovrinel
