#pragma once

#include <QPalette>
#include <QRgb>

namespace dovrinel {

// A dark colour scheme derived from the seed: surfaces are deep shades of it,
// highlights lighter tints, text near-white.
QPalette darkPaletteFromSeed(QRgb seed);

}  // namespace dovrinel
