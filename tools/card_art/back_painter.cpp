/*
 * Draws the back of a card in logical card units, from the bottom layer up. paintBack fixes one
 * panel rectangle for the lattice and the border, then paints felt, lattice, rosette, emblem and
 * border; each covers part of what lies below, so their order shapes the picture. The lattice and
 * the rosette restore the painter they change, which keeps the lattice's clip from cutting the
 * later layers.
 */
#include "back_painter.h"

#include "art_style.h"
#include "ornaments.h"

#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace dovrinel::art {
namespace {

QColor goldAlpha(qreal alpha)
{
    QColor c = colour::gold;
    c.setAlphaF(alpha);
    return c;
}

void paintFelt(QPainter& painter)
{
    QPainterPath outline;
    outline.addRoundedRect(cardRect(), kCornerRadius, kCornerRadius);
    // The radius is 172.2 and a corner of the card lies about 170.7 from the centre, so the felt
    // reaches its darkest tone just at the corners.
    QRadialGradient felt(cardCentre(), kCardHeight * 0.6);
    felt.setColorAt(0.0, colour::feltLight);
    felt.setColorAt(1.0, colour::feltDark);
    painter.fillPath(outline, felt);
    strokeRoundedRect(painter, cardRect().adjusted(0.6, 0.6, -0.6, -0.6), kCornerRadius - 0.6,
                      colour::feltDeep, 1.2);
}

// A diagonal gold lattice with a small lozenge at every crossing.
void paintLattice(QPainter& painter, const QRectF& panel)
{
    painter.save();
    QPainterPath clip;
    clip.addRoundedRect(panel, 3.0, 3.0);
    painter.setClipPath(clip);

    const qreal step = 14.0;
    const QPointF origin = cardCentre();
    const qreal reach = kCardHeight;
    painter.setPen(QPen(goldAlpha(0.32), 0.7));
    // The reach is 20.5 steps, so the lines cross the horizontal axis at -7, 7, 21 and so on from
    // the centre, never at it. They run far past the panel and the clip trims them.
    for (qreal offset = -reach; offset <= reach; offset += step) {
        painter.drawLine(origin + QPointF(offset - reach, -reach), origin + QPointF(offset + reach, reach));
        painter.drawLine(origin + QPointF(offset + reach, -reach), origin + QPointF(offset - reach, reach));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(goldAlpha(0.55));
    for (qreal y = -reach; y <= reach; y += step / 2.0) {
        // Crossings sit half a step apart in y, with alternate rows shifted by 7: at y 0 they fall
        // on x -7 and 7, at y 7 on x 0. Negative odd rows give -1, hence the test against zero.
        const bool odd = std::lround(y / (step / 2.0)) % 2 != 0;
        for (qreal x = -reach + (odd ? step / 2.0 : 0.0); x <= reach; x += step) {
            const QPointF at = origin + QPointF(x, y);
            if (panel.adjusted(-4, -4, 4, 4).contains(at))
                painter.drawPath(pipPath(at, 4.2));
        }
    }
    painter.restore();
}

// Interlaced rose curves, the engraved rosette behind the emblem.
void paintRosette(QPainter& painter, QPointF centre)
{
    painter.save();
    QPainterPath clearing;
    clearing.addEllipse(centre, 66.0, 80.0);
    QRadialGradient felt(centre, 80.0);
    felt.setColorAt(0.0, colour::feltLight);
    felt.setColorAt(1.0, colour::feltDark);
    painter.fillPath(clearing, felt);

    painter.setBrush(Qt::NoBrush);
    const int lobes = 12;
    const int strands = 6;
    for (int strand = 0; strand < strands; ++strand) {
        // Each strand is turned 5 degrees further, a sixth of the 30 degrees one lobe takes, so
        // the six interlace evenly.
        const qreal phase = strand * 2.0 * std::numbers::pi / (lobes * strands);
        QPainterPath curve;
        const int samples = 720;
        for (int i = 0; i <= samples; ++i) {
            const qreal t = i * 2.0 * std::numbers::pi / samples;
            // The factor runs from 0.89 to 1.11, so a strand reaches at most about 64.4 by 77.7
            // and stays within the 66 by 80 clearing.
            const qreal r = 1.0 + 0.11 * std::sin(lobes * t + phase * lobes);
            const QPointF p = centre + QPointF(std::cos(t) * 58.0 * r, std::sin(t) * 70.0 * r);
            if (i == 0)
                curve.moveTo(p);
            else
                curve.lineTo(p);
        }
        painter.setPen(QPen(goldAlpha(0.6), 0.7));
        painter.drawPath(curve);
    }
    painter.setPen(QPen(goldAlpha(0.9), 1.2));
    painter.drawEllipse(centre, 66.0, 80.0);
    painter.restore();
}

void paintEmblem(QPainter& painter, QPointF centre)
{
    QPainterPath oval;
    oval.addEllipse(centre, 36.0, 46.0);
    QRadialGradient wine(centre - QPointF(8, 12), 56.0);
    wine.setColorAt(0.0, colour::wine);
    wine.setColorAt(1.0, colour::wineDeep);
    painter.fillPath(oval, wine);
    goldBand(painter, oval, 3.6);
    QPainterPath inner;
    inner.addEllipse(centre, 30.0, 40.0);
    painter.strokePath(inner, QPen(goldAlpha(0.8), 0.8));

    fillAndOutline(painter, starPath(centre, 8, 26.0, 10.5), colour::gold, colour::goldDark, 1.0);
    fillAndOutline(painter, starPath(centre, 8, 13.0, 6.0), colour::goldLight, colour::goldDark, 0.6);
    fillAndOutline(painter, pipPath(centre, 7.0), colour::wine, colour::goldDark, 0.5);
}

void paintBorder(QPainter& painter, const QRectF& panel)
{
    // Painted last, the border covers the lattice's clipped edge.
    const QRectF outer = cardRect().adjusted(6, 6, -6, -6);
    QPainterPath band;
    band.addRoundedRect(outer, 4.0, 4.0);
    goldBand(painter, band, 3.4);
    strokeRoundedRect(painter, panel, 3.0, colour::gold, 1.0);

    const QPointF corners[] = {panel.topLeft(), panel.topRight(), panel.bottomLeft(), panel.bottomRight()};
    for (const QPointF& corner : corners)
        fillAndOutline(painter, pipPath(corner, 13.0), colour::gold, colour::goldDark, 0.8);
}

} // namespace

void paintBack(QPainter& painter)
{
    const QRectF panel = cardRect().adjusted(13, 13, -13, -13);
    paintFelt(painter);
    paintLattice(painter, panel);
    paintRosette(painter, cardCentre());
    paintEmblem(painter, cardCentre());
    paintBorder(painter, panel);
}

} // namespace dovrinel::art
