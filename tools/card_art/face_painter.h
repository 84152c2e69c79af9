#pragma once

class QPainter;

namespace dovrinel::art {

// Paints the face of the card with `value` (1 to 12) in logical card units.
void paintFace(QPainter& painter, int value);

} // namespace dovrinel::art
