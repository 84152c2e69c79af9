/*
 * Supplies the outlines and strokes the card and icon painters share. The shape functions return
 * paths placed round a given centre and touch no painter, while the painting functions save and
 * restore the painter around their own pen and brush. Numerals pass through both: numeralFont
 * picks the face, fittedText turns it into an outline of an exact size, and the caller fills that.
 */
#include "ornaments.h"

#include "art_style.h"

#include <QFontDatabase>
#include <QPainter>
#include <QRadialGradient>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace dovrinel::art {

QFont numeralFont()
{
    // The static runs its search on the first call only, so a font file is not registered again
    // for each numeral. That call needs a running QGuiApplication.
    static const QString family = [] {
        const QStringList files{
            QStringLiteral("/usr/share/fonts/truetype/noto/NotoSerif-Bold.ttf"),
            QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"),
        };
        for (const QString& file : files) {
            const int id = QFontDatabase::addApplicationFont(file);
            // A negative id means the file is missing or unreadable, and the next one is tried.
            if (id < 0)
                continue;
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty())
                return families.first();
        }
        return QStringLiteral("Noto Serif");
    }();
    QFont font(family);
    font.setStyleHint(QFont::Serif, QFont::PreferOutline);
    font.setWeight(QFont::Bold);
    // Large and unhinted, so the outline is not bent to a pixel grid before fittedText rescales
    // it. Text drawn without fittedText must set its own size.
    font.setPixelSize(200);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QPainterPath fittedText(const QString& text, const QFont& font, QPointF centre, qreal inkHeight,
                        qreal maxWidth)
{
    QPainterPath raw;
    raw.addText(0.0, 0.0, font, text);
    const QRectF ink = raw.boundingRect();
    // Empty text or a lone space has no ink, and the divisions below would be by zero.
    if (ink.isEmpty())
        return raw;
    const qreal scaleY = inkHeight / ink.height();
    // Ink 150 tall and 200 wide, fitted to a height of 70 and a width of 80, gets a vertical scale
    // of 0.467, which would make it 93 wide. The horizontal scale therefore drops to 0.4.
    const qreal scaleX = std::min(scaleY, maxWidth / ink.width());
    QTransform placed;
    placed.translate(centre.x(), centre.y());
    placed.scale(scaleX, scaleY);
    // Applied first: it brings the ink's middle, not the text's origin, to zero, so side bearings
    // and the baseline do not shift the result.
    placed.translate(-ink.center().x(), -ink.center().y());
    return placed.map(raw);
}

QPainterPath pipPath(QPointF centre, qreal height)
{
    const qreal h = height / 2.0;
    const qreal w = height * 0.36;
    const qreal pull = 0.18;  // how far the curved sides bow towards the centre
    const QPointF top = centre + QPointF(0, -h);
    const QPointF right = centre + QPointF(w, 0);
    const QPointF bottom = centre + QPointF(0, h);
    const QPointF left = centre + QPointF(-w, 0);
    QPainterPath path(top);
    // The control point lies at 18% of the way out to both tips. At 50% it would fall on the
    // straight line between them and the side would be flat; smaller values curve it deeper.
    path.quadTo(centre + QPointF(w * pull, -h * pull), right);
    path.quadTo(centre + QPointF(w * pull, h * pull), bottom);
    path.quadTo(centre + QPointF(-w * pull, h * pull), left);
    path.quadTo(centre + QPointF(-w * pull, -h * pull), top);
    path.closeSubpath();
    return path;
}

QPainterPath starPath(QPointF centre, int points, qreal outerRadius, qreal innerRadius)
{
    QPainterPath path;
    const int corners = points * 2;
    for (int i = 0; i < corners; ++i) {
        // Half the angle between rays, starting straight up: 5 points give 10 corners 36 degrees
        // apart, with even corners on the outer radius.
        const qreal angle = -std::numbers::pi / 2.0 + i * std::numbers::pi / points;
        const qreal radius = (i % 2 == 0) ? outerRadius : innerRadius;
        const QPointF p = centre + QPointF(std::cos(angle) * radius, std::sin(angle) * radius);
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

void fillAndOutline(QPainter& painter, const QPainterPath& path, const QBrush& fill, const QColor& line,
                    qreal lineWidth)
{
    painter.save();
    painter.setBrush(fill);
    // A QPen of width 0 would still draw a one-pixel line, so zero has to mean no pen.
    if (lineWidth > 0.0)
        painter.setPen(QPen(line, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        painter.setPen(Qt::NoPen);
    painter.drawPath(path);
    painter.restore();
}

void strokeRoundedRect(QPainter& painter, const QRectF& rect, qreal radius, const QColor& colour,
                       qreal width)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawRoundedRect(rect, radius, radius);
    painter.restore();
}

void paintIvoryPaper(QPainter& painter)
{
    const QRectF card = cardRect();
    // On a card 287 tall the radius is about 178, and plain ivory reaches 0.7 of it, about 125.
    // The sides, 92.5 from the centre, stay plain, and the shade shows towards the top, bottom and
    // corners.
    QRadialGradient paper(cardCentre(), kCardHeight * 0.62);
    paper.setColorAt(0.0, colour::ivory);
    paper.setColorAt(0.7, colour::ivory);
    paper.setColorAt(1.0, colour::ivoryShade);
    QPainterPath outline;
    outline.addRoundedRect(card, kCornerRadius, kCornerRadius);
    painter.fillPath(outline, paper);
    // The inset is half the line's width, so the stroke's outer side meets the card's edge instead
    // of being cut off by the image.
    strokeRoundedRect(painter, card.adjusted(0.75, 0.75, -0.75, -0.75), kCornerRadius - 0.75,
                      colour::cardEdge, 1.5);
}

void goldBand(QPainter& painter, const QPainterPath& path, qreal width)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // Three strokes on one path, widest first, since each must leave the one below showing at both
    // sides. A width of 12 gives 12 dark, 7.44 gold and 1.92 light, so the dark edges are 2.28
    // wide. Half the band lies outside the path.
    painter.setPen(QPen(colour::goldDark, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.setPen(QPen(colour::gold, width * 0.62, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.setPen(QPen(colour::goldLight, width * 0.16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.restore();
}

} // namespace dovrinel::art
