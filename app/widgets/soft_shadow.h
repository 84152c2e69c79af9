#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>

class QPainter;

namespace dovrinel {

// Paints the soft shadow of `shape`, moved by `offset` and blurred as a box shadow of the
// given blur radius, at the painter's pixel density. The shape itself is not painted.
void paintSoftShadow(QPainter& painter, const QPainterPath& shape, const QColor& color, QPointF offset,
                     qreal blurRadius);

}  // namespace dovrinel
