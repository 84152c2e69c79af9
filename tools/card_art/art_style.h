#pragma once

#include <QColor>
#include <QRectF>

// Colours and proportions shared by every piece of card art. Painters work in logical card
// units (a card is 185 x 287); the caller scales the painter to the image's resolution.
namespace dovrinel::art {

inline constexpr qreal kCardWidth = 185.0;
inline constexpr qreal kCardHeight = 287.0;
// The table clips every card to this radius at the card's own size.
inline constexpr qreal kCornerRadius = 6.0;

inline QRectF cardRect()
{
    return {0.0, 0.0, kCardWidth, kCardHeight};
}

inline QPointF cardCentre()
{
    return {kCardWidth / 2.0, kCardHeight / 2.0};
}

namespace colour {
inline const QColor feltDark{0x1B, 0x43, 0x32};
inline const QColor feltLight{0x2D, 0x6A, 0x4F};
inline const QColor feltDeep{0x10, 0x2B, 0x20};
inline const QColor wine{0x8B, 0x00, 0x00};
inline const QColor wineDeep{0x5C, 0x00, 0x08};
inline const QColor gold{0xD4, 0xAF, 0x37};
inline const QColor goldLight{0xF3, 0xDC, 0x8A};
inline const QColor goldDark{0x9A, 0x74, 0x18};
inline const QColor ivory{0xFC, 0xF8, 0xEE};
inline const QColor ivoryShade{0xF0, 0xE6, 0xCE};
inline const QColor cardEdge{0xB9, 0xA2, 0x6C};
} // namespace colour

} // namespace dovrinel::art
