#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QString>

class QPainter;

// Shapes and lettering used by more than one painter.
namespace dovrinel::art {

// The bold serif used for every numeral; loaded from the system's font files when present so the
// art does not depend on what fontconfig would pick, with the generic serif as the fallback.
QFont numeralFont();

// The outline of `text` in `font`, scaled so its ink is `inkHeight` tall and centred on `centre`.
// Text wider than `maxWidth` is condensed horizontally rather than shrunk, so every numeral of the
// deck keeps the same height.
QPainterPath fittedText(const QString& text, const QFont& font, QPointF centre, qreal inkHeight,
                        qreal maxWidth);

// The deck's pip: a four-pointed lozenge with inward-curved sides, `height` tall.
QPainterPath pipPath(QPointF centre, qreal height);

// A star with `points` rays alternating between `outerRadius` and `innerRadius`, one ray straight up.
QPainterPath starPath(QPointF centre, int points, qreal outerRadius, qreal innerRadius);

// Fills `path` with `fill` and outlines it with `line` of the given width.
void fillAndOutline(QPainter& painter, const QPainterPath& path, const QBrush& fill, const QColor& line,
                    qreal lineWidth);

// A rounded rectangle outline centred on the rectangle's edge.
void strokeRoundedRect(QPainter& painter, const QRectF& rect, qreal radius, const QColor& colour,
                       qreal width);

// The ivory card stock with its thin edge, filling the whole rounded card.
void paintIvoryPaper(QPainter& painter);

// A gold band with dark edges, which stays visible on both ivory and green.
void goldBand(QPainter& painter, const QPainterPath& path, qreal width);

} // namespace dovrinel::art
