#pragma once

#include "widgets/table/table_command.h"

#include <QKeySequence>

#include <vector>

namespace dovrinel {

class GameScreen;

// One keyboard shortcut of the table and the command it gives.
struct TableShortcut {
    QKeySequence keys;
    TableCommand command;
};

// The table's keyboard shortcuts: D draws (or confirms the bet), S stops, E draws with
// elvarun, N starts the next round, P plays again, 1 to 5 add the chips, Backspace clears
// the bet and Ctrl+, opens the settings.
const std::vector<TableShortcut>& tableShortcuts();

// Installs the shortcuts on the game screen. Each one presses its command's control only while
// that control is shown and enabled, exactly as a click would, so the game's rules decide.
void installTableShortcuts(GameScreen& gameScreen);

}  // namespace dovrinel
