#pragma once

#include <QSize>
#include <QString>

class QPushButton;
class QWidget;

namespace dovrinel {

// A gold button with a black bold label (start, next round, play again). Its white ring is its
// only focus mark and takes its width from the padding, so the button keeps its size.
QPushButton* makeGoldButton(const QString& objectName, int radius, QSize padding, int fontSize, QWidget* parent);

}  // namespace dovrinel
