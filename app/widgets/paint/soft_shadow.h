#pragma once

#include "widgets/paint/look.h"

#include <QPainterPath>

class QEvent;
class QPainter;

namespace dovrinel {

// Paints `shadow` of `shape` at the painter's pixel density: the shape grown by the spread,
// blurred, tinted and moved by the offset. The shape itself is not painted.
void paintSoftShadow(QPainter& painter, const QPainterPath& shape, const look::Shadow& shadow);

// Whether `event`, sent to a widget whose shadow is painted by a widget below it, moves or
// changes that shadow: the widget moved, changed size, was shown or hidden, enabled or disabled.
bool changesShadow(const QEvent& event);

}  // namespace dovrinel
