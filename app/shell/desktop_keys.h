#pragma once

#include <functional>

class QWidget;

namespace dovrinel {

// The keys every desktop game answers, whatever screen is shown: F11 toggles full screen,
// F1 calls `openRulesGuide` and Ctrl+Q closes the window, which quits the program. They
// live on `root` and act on its window.
void installDesktopKeys(QWidget& root, std::function<void()> openRulesGuide);

}  // namespace dovrinel
