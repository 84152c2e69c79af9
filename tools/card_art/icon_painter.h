#pragma once

class QPainter;

namespace dovrinel::art {

// Paints the application icon into a square of `size` pixels: two fanned cards on the table's
// green, the front one showing a gold-rimmed 21.
void paintIcon(QPainter& painter, int size);

} // namespace dovrinel::art
