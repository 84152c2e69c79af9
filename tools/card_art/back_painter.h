#pragma once

class QPainter;

namespace dovrinel::art {

// Paints the back shared by every card, in logical card units.
void paintBack(QPainter& painter);

} // namespace dovrinel::art
