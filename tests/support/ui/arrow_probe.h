#pragma once

class QWidget;

namespace dovrinel::testing {

enum class Pointing { left, right, unknown };

// Which way an arrow drawn by a widget points, read from its pixels: the head of an arrow
// spans far more height than its shaft. The widget's corner pixel is taken as background.
Pointing arrowPointing(QWidget* widget);

const char* pointingName(Pointing pointing);

}  // namespace dovrinel::testing
