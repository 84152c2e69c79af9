#pragma once

// The one way text is styled: every label, field, button and painted text takes its font and
// colour from a look::TextStyle of the sheet.

#include "widgets/paint/look.h"

#include <QFont>

class QPainter;
class QWidget;

namespace dovrinel {

// The application's font in a style's size, weight, slant and spacing.
QFont fontOf(const look::TextStyle& style);

// Sets a widget's font and text colour: the colour of every role its text is drawn with (a
// label's, a field's, a button's, rich text's), and the style's own colour while disabled.
void styleText(QWidget& widget, const look::TextStyle& style);

// Sets a painter up to draw text in a style.
void useTextStyle(QPainter& painter, const look::TextStyle& style);

}  // namespace dovrinel
