#pragma once

namespace dovrinel {

// For start-up measurements from outside the program: when DOVRINEL_FIRST_FRAME_REPORT is
// set, the first frame the program paints is reported on standard error as
//     first-frame-ns <wall-clock nanoseconds since the epoch> peak-rss-kb <kilobytes>
// and with the value "quit" the program then quits. Without the variable it does nothing.
// Needs the QApplication.
void reportFirstFrameIfAsked();

}  // namespace dovrinel
