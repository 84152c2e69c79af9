/*
 * Builds a complete card face in layers: paper, frame, centre, then the corner indices. The value
 * alone decides the look: it picks the ink, the plain or gold frame, and either a ring of pips
 * round a medallion or the sunburst of the flexible card. Positions are in card units, so the
 * caller's scaling sets the pixel size. The helpers leave the painter's pen, brush and transform
 * as they found them, so a new layer can be added without resetting anything.
 */
#include "face_painter.h"

#include "art_style.h"
#include "ornaments.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace dovrinel::art {
namespace {

// Selects the sunburst centre and the star under the index. The "12" and the ribbon text in
// paintFlexibleCentre are literals and do not follow this constant.
constexpr int kFlexibleValue = 12;

// One test decides the gold border, the square mark under the index and the medallion's gold rim,
// which keeps the three in step.
bool isFrameCard(int value)
{
    return value == 2 || value == 11;
}

// Odd values are inked in wine red, even values in table green, so neighbours differ at a glance.
QColor inkFor(int value)
{
    return value % 2 == 1 ? colour::wine : colour::feltDark;
}

// These are centres, not baselines, because fittedText centres the ink. The numeral, 27 tall round
// y 32, ends at 45.5, and a star of radius 8.5 round y 61 starts at 52.5, so 7 units stay clear
// between them.
const QPointF kIndexNumeral{30.0, 32.0};
const QPointF kIndexMark{30.0, 61.0};

void paintPlainFrame(QPainter& painter, const QColor& ink)
{
    QColor line = ink;
    line.setAlphaF(0.55);
    strokeRoundedRect(painter, cardRect().adjusted(9, 9, -9, -9), 4.0, line, 1.1);
}

// The frame cards carry a double gold border with lozenges at the middle of each side.
void paintGoldFrame(QPainter& painter)
{
    // The band is stroked centred on this rectangle: 5.4 wide at an inset of 8, it covers 5.3 to
    // 10.7 units from the card's edge. The inner line at an inset of 14 starts at 13.1, which
    // leaves a strip of paper between them.
    const QRectF outer = cardRect().adjusted(8, 8, -8, -8);
    QPainterPath band;
    band.addRoundedRect(outer, 4.0, 4.0);
    goldBand(painter, band, 5.4);
    strokeRoundedRect(painter, outer.adjusted(6.0, 6.0, -6.0, -6.0), 2.5, colour::gold, 1.8);
    // The same path stroked thinner puts a dark core in the gold line, with 0.65 of gold left on
    // either side.
    strokeRoundedRect(painter, outer.adjusted(6.0, 6.0, -6.0, -6.0), 2.5, colour::goldDark, 0.5);

    const QPointF mids[] = {
        {outer.center().x(), outer.top()},
        {outer.center().x(), outer.bottom()},
        {outer.left(), outer.center().y()},
        {outer.right(), outer.center().y()},
    };
    // Painted after the band so the lozenges sit on top of it. The top one reaches 6.5 units above
    // the line at 8, to 1.5, and so stays on the card.
    for (const QPointF& mid : mids) {
        fillAndOutline(painter, pipPath(mid, 13.0), colour::gold, colour::goldDark, 1.0);
        fillAndOutline(painter, pipPath(mid, 5.0), colour::ivory, colour::goldDark, 0.5);
    }
}

// A small square frame: the mark of the frame cards in their corners.
void paintFrameMark(QPainter& painter, QPointF centre)
{
    const QRectF box(centre - QPointF(6.5, 6.5), QSizeF(13.0, 13.0));
    QPainterPath square;
    square.addRect(box);
    goldBand(painter, square, 3.0);
    strokeRoundedRect(painter, box.adjusted(3.2, 3.2, -3.2, -3.2), 0.5, colour::goldDark, 0.8);
}

// Draws the top left corner only; paintBothIndices turns the painter to get the opposite one.
void paintIndex(QPainter& painter, int value, const QColor& ink)
{
    const QFont font = numeralFont();
    const QPainterPath numeral =
        fittedText(QString::number(value), font, kIndexNumeral, 27.0, 33.0);
    fillAndOutline(painter, numeral, ink, ink, 0.0);

    // Only the special cards carry a mark under the index, so the pips round the centre are the
    // only ones to count.
    if (value == kFlexibleValue)
        fillAndOutline(painter, starPath(kIndexMark, 5, 8.5, 3.6), colour::gold, colour::goldDark, 1.0);
    else if (isFrameCard(value))
        paintFrameMark(painter, kIndexMark);
}

void paintBothIndices(QPainter& painter, int value, const QColor& ink)
{
    paintIndex(painter, value, ink);
    painter.save();
    // QPainter applies the last transform to the points first: the centre moves to the origin, the
    // card turns there, and then it moves back. With the centre at (92.5, 143.5), the numeral at
    // (30, 32) lands at (155, 255), upside down.
    painter.translate(cardCentre());
    painter.rotate(180.0);
    painter.translate(-cardCentre());
    paintIndex(painter, value, ink);
    painter.restore();
}

// The value's count of pips, spaced evenly round an oval about the medallion, the first on top.
void paintPipRing(QPainter& painter, int count, const QColor& ink)
{
    const QPointF centre = cardCentre();
    // The radii keep the pips clear of the medallion. Its outer ring reaches 54 sideways and 68
    // upwards, while a pip 17 tall starts about 62 from the centre at the side and 87.5 at the
    // top.
    const qreal radiusX = 68.0;
    const qreal radiusY = 96.0;
    for (int i = 0; i < count; ++i) {
        // Minus a quarter turn puts the first pip on top, and as y grows downwards the rest follow
        // clockwise. A count of 4 gives top, right, bottom, left. The steps are equal in angle
        // before the oval stretches them, not in distance along it.
        const qreal angle = -std::numbers::pi / 2.0 + i * 2.0 * std::numbers::pi / count;
        const QPointF at = centre + QPointF(std::cos(angle) * radiusX, std::sin(angle) * radiusY);
        fillAndOutline(painter, pipPath(at, 17.0), ink, colour::goldDark, 0.7);
    }
}

void paintMedallion(QPainter& painter, int value, const QColor& ink)
{
    const QPointF centre = cardCentre();
    const QRectF oval(centre - QPointF(50, 64), QSizeF(100, 128));
    QPainterPath shape;
    shape.addEllipse(oval);

    QColor tint = ink;
    tint.setAlphaF(0.07);
    // The radius equals the oval's half height, so the full shade is reached at the top and
    // bottom, while the sides, 50 units out, get about 78% of the way.
    QRadialGradient fill(centre, 64);
    fill.setColorAt(0.0, colour::ivory);
    fill.setColorAt(1.0, colour::ivoryShade);
    painter.fillPath(shape, fill);
    painter.fillPath(shape, tint);

    if (isFrameCard(value)) {
        goldBand(painter, shape, 4.0);
    } else {
        painter.save();
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(ink, 2.2));
        painter.drawPath(shape);
        painter.setPen(QPen(colour::gold, 1.2));
        painter.drawEllipse(oval.adjusted(-4, -4, 4, 4));
        painter.restore();
    }
    QPainterPath inner;
    inner.addEllipse(oval.adjusted(6, 6, -6, -6));
    // The hairline follows the rim: dark gold inside the gold band, the card's ink inside the
    // inked outline.
    QColor hairline = isFrameCard(value) ? colour::goldDark : ink;
    hairline.setAlphaF(0.6);
    painter.strokePath(inner, QPen(hairline, 0.9));

    const QPainterPath numeral = fittedText(QString::number(value), numeralFont(), centre, 70.0, 80.0);
    fillAndOutline(painter, numeral, ink, ink, 0.0);
}

// The flexible card: a gold sunburst behind a green medallion, with the three counts on a ribbon.
void paintFlexibleCentre(QPainter& painter)
{
    // Raised by 12 units to make room for the ribbon, which covers the lower rays of the sunburst.
    const QPointF centre = cardCentre() - QPointF(0, 12);

    painter.save();
    QRadialGradient glow(centre, 92);
    QColor warm = colour::gold;
    warm.setAlphaF(0.28);
    glow.setColorAt(0.0, warm);
    // The gradient keeps its own copy of the first colour, so the variable can be reused. Fading
    // to the same gold at zero opacity keeps the hue unchanged on the way out.
    warm.setAlphaF(0.0);
    glow.setColorAt(1.0, warm);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, 88.0, 88.0);
    painter.restore();

    // Both stars share the inner radius of 50, so their valleys meet and the shorter light rays
    // lie inside the darker ones. The disc's band reaches 49 and just fits within those valleys.
    fillAndOutline(painter, starPath(centre, 12, 76.0, 50.0), colour::gold, colour::goldDark, 1.4);
    fillAndOutline(painter, starPath(centre, 12, 59.0, 50.0), colour::goldLight, colour::goldDark, 0.8);

    QPainterPath disc;
    disc.addEllipse(centre, 47.0, 47.0);
    QRadialGradient felt(centre - QPointF(10, 14), 60);
    felt.setColorAt(0.0, colour::feltLight);
    felt.setColorAt(1.0, colour::feltDeep);
    painter.fillPath(disc, felt);
    goldBand(painter, disc, 4.0);
    QPainterPath ring;
    ring.addEllipse(centre, 40.0, 40.0);
    painter.strokePath(ring, QPen(colour::gold, 0.9));

    const QPainterPath numeral = fittedText(QStringLiteral("12"), numeralFont(), centre, 46.0, 62.0);
    fillAndOutline(painter, numeral, colour::gold, colour::goldLight, 0.0);

    // Ribbon with the three counts of the card.
    const QRectF ribbon(centre.x() - 47, centre.y() + 54, 94, 24);
    // The tails hang 5 units lower than the ribbon and are painted before it, so the ribbon hides
    // their inner ends. With side at -1, a tail starts 6 units inside the left end, reaches 7
    // beyond it, and is notched 5 back from the tip.
    QPainterPath tails;
    for (const int side : {-1, 1}) {
        const qreal edge = side < 0 ? ribbon.left() + 6 : ribbon.right() - 6;
        const qreal tip = edge + side * 13;
        tails.moveTo(edge, ribbon.top() + 5);
        tails.lineTo(tip, ribbon.top() + 5);
        tails.lineTo(tip - side * 5, ribbon.center().y() + 2.5);
        tails.lineTo(tip, ribbon.bottom() + 5);
        tails.lineTo(edge, ribbon.bottom() + 5);
        tails.closeSubpath();
    }
    fillAndOutline(painter, tails, colour::wineDeep, colour::goldDark, 1.0);
    QPainterPath band;
    band.addRoundedRect(ribbon, 2.5, 2.5);
    fillAndOutline(painter, band, colour::wine, colour::gold, 1.4);

    QFont legendFont = numeralFont();
    legendFont.setPixelSize(15);
    QPainterPath legend;
    const QString text = QStringLiteral("12 \u00B7 10 \u00B7 9");
    const QFontMetricsF metrics(legendFont);
    const qreal width = metrics.horizontalAdvance(text);
    // addText takes the baseline, so half the capital height below the middle centres the digits
    // vertically. No width limit applies as it does in fittedText; a longer legend needs a wider
    // ribbon.
    legend.addText(ribbon.center().x() - width / 2.0, ribbon.center().y() + metrics.capHeight() / 2.0,
                   legendFont, text);
    fillAndOutline(painter, legend, colour::goldLight, colour::goldLight, 0.0);
}

} // namespace

// The range is left to the caller: 13 would be drawn as a plain card with 13 pips.
void paintFace(QPainter& painter, int value)
{
    const QColor ink = inkFor(value);
    paintIvoryPaper(painter);
    if (isFrameCard(value))
        paintGoldFrame(painter);
    else
        paintPlainFrame(painter, ink);

    if (value == kFlexibleValue) {
        paintFlexibleCentre(painter);
    } else {
        paintPipRing(painter, value, ink);
        paintMedallion(painter, value, ink);
    }
    paintBothIndices(painter, value, ink);
}

} // namespace dovrinel::art
