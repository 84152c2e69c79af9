#pragma once

// The table's controls as the tests reach them: through the commands they do, never by a name
// spelled in a test.

#include "widgets/table/table_command.h"

#include <QList>
#include <QStringList>

#include <cstdint>
#include <optional>

class QWidget;

namespace dovrinel {

class GameScreen;

// The name of the command's control, rather than a number, in QCOMPARE's messages.
char* toString(TableCommand command);

namespace testing {

// The names of the commands' controls, in the given order: to compare with lists of controls
// read off the screen by name.
QStringList namesOf(const QList<TableCommand>& commands);

// The same names in alphabetical order, as lists sorted by name come.
QStringList sortedNamesOf(const QList<TableCommand>& commands);

// The chip that adds `amount`, if there is one.
std::optional<TableCommand> chipCommandFor(std::int64_t amount);

// Clicks the control of `command` in its centre, as a player would. Returns what stood in the
// way (no table, no such control, hidden, disabled), or an empty string once the click is made.
[[nodiscard]] QString pressCommand(GameScreen* table, TableCommand command);

// The command `control` does on `table`, if it is one of the table's controls.
std::optional<TableCommand> commandOf(const GameScreen* table, const QWidget* control);

}  // namespace testing
}  // namespace dovrinel
