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

// Colours of the table's frame, bars, banner and game-over view.
constexpr QRgb roundValueColor = 0xB3FFFFFF;
constexpr QRgb captionColor = 0x8AFFFFFF;
constexpr QRgb ruleColor = 0x3DFFFFFF;
constexpr QRgb drawFill = 0xFF8B0000;
constexpr QRgb stopFill = 0xFF2C3E50;
constexpr QRgb stopBorder = 0x62FFFFFF;
constexpr QRgb wonFill = 0xFF388E3C;
constexpr QRgb lostFill = 0xFFC62828;
constexpr QRgb bankLineColor = 0xB3FFFFFF;

constexpr int bannerAnimationMs = 300;

// "rgba(r, g, b, a)" for style sheets.
QString css(QRgb color);

// "$" and the amount in plain digits.
QString money(std::int64_t amount);

// A raised look: a soft shadow under the button, gone while it is disabled.
void addRaisedLook(QPushButton* button);

// Enables or disables a button together with its pointer and its raised look.
void followEnabled(QPushButton* button, bool enabled);

// One of the action bar's buttons: a rounded box with a bold white label.
QPushButton* makeActionButton(const QString& objectName, QRgb fill, QRgb border, QWidget* parent);

// A gold button with a black bold label (next round, play again). The focus ring takes its
// width from the padding, so the button keeps its size.
QPushButton* makeGoldButton(const QString& objectName, int radius, QSize padding, int fontSize, QWidget* parent);

// A thin line between the table's bands.
QFrame* makeRule(QWidget* parent);

}  // namespace dovrinel::game_screen_detail
