#pragma once

#include <QPalette>
#include <QRgb>

namespace dovrinel {

// The one colour the application theme is generated from (the green palette's base).
inline constexpr QRgb themeSeedColor = 0xFF1B4332;

// A dark colour scheme derived from the seed: surfaces are deep shades of it,
// highlights lighter tints, text near-white.
QPalette darkPaletteFromSeed(QRgb seed);

}  // namespace dovrinel
