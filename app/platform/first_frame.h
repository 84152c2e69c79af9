#pragma once

#include <functional>

namespace dovrinel {

// Runs `action` once the program's first frame is out: after the paint events of the first
// painted frame, on the next turn of the event loop. Work that the first frame does not show
// waits here, so it does not delay the window's content. Needs the QApplication.
void afterFirstFrame(std::function<void()> action);

// For start-up measurements from outside the program: when DOVRINEL_FIRST_FRAME_REPORT is
// set, the first frame is reported on standard error as
//     first-frame-ns <wall-clock nanoseconds since the epoch> peak-rss-kb <kilobytes>
// and with the value "quit" the program then quits. Without the variable it does nothing.
void reportFirstFrameIfAsked();

}  // namespace dovrinel
