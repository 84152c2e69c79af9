#pragma once

#include "widgets/table/table_command.h"

#include <QKeyCombination>

#include <optional>
#include <vector>

namespace dovrinel {

class GameScreen;
class TableFocusGuide;

// What a key of the table says or does beside pressing a control.
enum class TableVoiceKey { bestMove, status, sound, lastOutcome };

// One key of the table: the controls it presses (the first one shown and enabled, so D confirms
// the bet while betting and draws in the player's turn), or what it says.
struct TableKey {
    QKeyCombination keys;
    std::vector<TableCommand> commands;
    std::optional<TableVoiceKey> voice;
};

// Every key of the table, once each: D draws (or confirms the bet), S stops, E draws with
// elvarun, N starts the next round, P plays again, 1 to 5 add the chips, Backspace clears the
// bet, Ctrl+, opens the settings; H goes to the best move, I says where the game stands, M turns
// the sound off or on and R says the last round's outcome again.
const std::vector<TableKey>& tableKeys();

// Handles the table's keys as key presses that reach the game screen, not as shortcuts: a
// screen reader sees a key press only when the accessibility bridge forwards it, and it stops
// its old speech for a key it sees pressed. Each key presses its control only while that
// control is shown and enabled, exactly as a click would, so the game's rules decide.
void installTableKeys(GameScreen& gameScreen, TableFocusGuide& guide);

}  // namespace dovrinel
