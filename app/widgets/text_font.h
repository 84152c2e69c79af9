#pragma once

#include <QFont>

namespace dovrinel {

// The application's font at a pixel size, with the given weight, slant and letter spacing.
QFont textFont(int pixelSize, bool bold = false, bool italic = false, qreal letterSpacing = 0);

}  // namespace dovrinel
