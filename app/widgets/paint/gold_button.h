#pragma once

#include "widgets/paint/look.h"

#include <QSize>
#include <QString>

class QPushButton;
class QWidget;

namespace dovrinel {

// A gold button with a black bold label (start, next round, play again), its corners rounded by
// `radius`. Its white ring at its edge is its only focus mark; it covers part of the padding, so
// the button keeps its size.
QPushButton* makeGoldButton(const QString& objectName, int radius, QSize padding, const look::TextStyle& label,
                            QWidget* parent);

}  // namespace dovrinel
