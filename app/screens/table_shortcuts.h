#pragma once

#include <QKeySequence>
#include <QString>

#include <vector>

class QWidget;

namespace dovrinel {

// One keyboard shortcut of the table and the control it presses.
struct TableShortcut {
    QKeySequence keys;
    const char* controlName;  // objectName of the button it presses
};

// The table's keyboard shortcuts: D draws (or confirms the bet), S stops, E draws with
// elvarun, N starts the next round, P plays again, 1 to 5 add the chips, Backspace clears
// the bet and Ctrl+, opens the settings.
const std::vector<TableShortcut>& tableShortcuts();

// Installs the shortcuts on the game screen. Each one presses its control only while that
// control is shown and enabled, exactly as a click would, so the game's rules decide.
void installTableShortcuts(QWidget& gameScreen);

}  // namespace dovrinel
