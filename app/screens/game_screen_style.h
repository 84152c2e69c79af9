#pragma once

// The table's colours and the pieces its bars share: the raised buttons and the thin rules.

#include <QColor>
#include <QSize>
#include <QString>

#include <cstdint>

class QFrame;
class QPushButton;
class QWidget;

namespace dovrinel::game_screen_detail {

// "$" and the amount in plain digits.
QString money(std::int64_t amount);

// Enables or disables a button together with its pointer.
void followEnabled(QPushButton* button, bool enabled);

// One of the action bar's buttons: a rounded box with a bold white label. The bar paints its
// shadow.
QPushButton* makeActionButton(const QString& objectName, QRgb fill, QRgb border, QWidget* parent);

// A gold button with a black bold label (next round, play again). The focus ring takes its
// width from the padding, so the button keeps its size.
QPushButton* makeGoldButton(const QString& objectName, int radius, QSize padding, int fontSize, QWidget* parent);

// A thin line between the table's bands.
QFrame* makeRule(QWidget* parent);

}  // namespace dovrinel::game_screen_detail
