#pragma once

// The pieces the table's bars share: the action buttons and the thin rules.

#include <QColor>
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
// shadow and its focus ring.
QPushButton* makeActionButton(const QString& objectName, QRgb fill, QRgb border, QWidget* parent);

// A thin line between the table's bands.
QFrame* makeRule(QWidget* parent);

}  // namespace dovrinel::game_screen_detail
