/*
 * Composes the application icon from a green tile and two overlapping cards, the shared back
 * behind and a 21 in front. Everything is laid out on a fixed square that paintIcon scales to the
 * requested size. Each card is placed by its own transform between a save and a restore, then
 * painted as shadow first and card second.
 */
#include "icon_painter.h"

#include "art_style.h"
#include "back_painter.h"
#include "ornaments.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace dovrinel::art {
namespace {

// The icon is laid out on a 512-unit square.
constexpr qreal kIconUnits = 512.0;
// A card of 185 by 287 units becomes about 196 by 304 icon units.
constexpr qreal kCardScale = 1.06;

void paintTile(QPainter& painter)
{
    const QRectF tile(20, 20, 472, 472);
    QPainterPath shape;
    shape.addRoundedRect(tile, 96, 96);
    QRadialGradient felt(QPointF(230, 200), 340);
    felt.setColorAt(0.0, colour::feltLight);
    felt.setColorAt(1.0, colour::feltDeep);
    painter.fillPath(shape, felt);
    goldBand(painter, shape, 12.0);
    strokeRoundedRect(painter, tile.adjusted(18, 18, -18, -18), 80, colour::gold, 2.0);
}

void paintShadow(QPainter& painter)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    // Eight faint layers, each 2.2 units wider than the last, add up to a soft edge: about 5%
    // black where only the widest lies, about 36% where they all overlap. The shift of 4 and 8 is
    // in card units, so it turns with the card.
    for (int layer = 0; layer < 8; ++layer) {
        const qreal spread = 2.0 + layer * 2.2;
        painter.setBrush(QColor(0, 0, 0, 14));
        painter.drawRoundedRect(cardRect().adjusted(-spread + 4, -spread + 8, spread + 4, spread + 8),
                                kCornerRadius + spread, kCornerRadius + spread);
    }
    painter.restore();
}

// Places the painter so a card drawn in card units stands at `centre`, turned by `degrees`.
void placeCard(QPainter& painter, QPointF centre, qreal degrees)
{
    // Read from the last call up: the card's centre goes to the origin, is scaled and turned
    // there, then moved into place. The transform stays on the painter, so the caller must save
    // and restore.
    painter.translate(centre);
    painter.rotate(degrees);
    painter.scale(kCardScale, kCardScale);
    painter.translate(-cardCentre());
}

void paintTwentyOneFace(QPainter& painter)
{
    paintIvoryPaper(painter);
    strokeRoundedRect(painter, cardRect().adjusted(9, 9, -9, -9), 4.0, colour::gold, 2.2);

    // Lowered by 6 so that the stars at -86 and 98 are both 92 units from the numeral's centre.
    const QPointF centre = cardCentre() + QPointF(0, 6);
    const QPainterPath numeral = fittedText(QStringLiteral("21"), numeralFont(), centre, 104.0, 150.0);
    // The band's inner half is covered by the fill, leaving a gold rim round the digits.
    goldBand(painter, numeral, 6.0);
    fillAndOutline(painter, numeral, colour::wine, colour::wine, 0.0);

    fillAndOutline(painter, starPath(cardCentre() + QPointF(0, -86), 5, 22.0, 9.5), colour::gold,
                   colour::goldDark, 1.6);
    fillAndOutline(painter, starPath(cardCentre() + QPointF(0, 98), 5, 22.0, 9.5), colour::gold,
                   colour::goldDark, 1.6);
}

} // namespace

void paintIcon(QPainter& painter, int size)
{
    painter.save();
    painter.scale(size / kIconUnits, size / kIconUnits);
    paintTile(painter);

    painter.save();
    // The back is painted first so the front card overlaps it.
    placeCard(painter, QPointF(206, 262), -14.0);
    paintShadow(painter);
    paintBack(painter);
    painter.restore();

    painter.save();
    placeCard(painter, QPointF(300, 262), 9.0);
    paintShadow(painter);
    paintTwentyOneFace(painter);
    painter.restore();

    painter.restore();
}

} // namespace dovrinel::art
