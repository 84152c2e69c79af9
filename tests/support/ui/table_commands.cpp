/*
 * Ties table commands to the controls that carry them out, for tests. Names come from objectNameOf
 * and controls from the table's own lookup, so both directions, command to click and widget to
 * command, rest on the same mapping.
 */
#include "table_commands.h"

#include "screens/game/game_screen.h"

#include <QAbstractButton>
#include <QTest>

#include <algorithm>

namespace dovrinel {

char* toString(TableCommand command)
{
    // QTest::toString allocates the string, and QCOMPARE frees it after printing.
    return QTest::toString(objectNameOf(command));
}

namespace testing {

QStringList namesOf(const QList<TableCommand>& commands)
{
    QStringList names;
    for (TableCommand command : commands)
        names << objectNameOf(command);
    return names;
}

QStringList sortedNamesOf(const QList<TableCommand>& commands)
{
    QStringList names = namesOf(commands);
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<TableCommand> chipCommandFor(std::int64_t amount)
{
    for (const ChipCommand& chip : chipCommands) {
        if (chip.amount == amount)
            return chip.command;
    }
    return std::nullopt;
}

QString pressCommand(GameScreen* table, TableCommand command)
{
    const QString name = objectNameOf(command);
    // Each check guards the next: the table before the lookup, the control before its state. A
    // control both hidden and disabled is reported as hidden.
    if (!table)
        return QStringLiteral("no table to press %1 on").arg(name);
    QAbstractButton* control = table->control(command);
    if (!control)
        return QStringLiteral("%1 is not on the table").arg(name);
    if (!control->isVisible())
        return QStringLiteral("%1 is hidden").arg(name);
    if (!control->isEnabled())
        return QStringLiteral("%1 is disabled").arg(name);
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
    return {};
}

std::optional<TableCommand> commandOf(const GameScreen* table, const QWidget* control)
{
    // A null control must stop here, or it would match a command whose lookup gives null.
    if (!table || !control)
        return std::nullopt;
    for (TableCommand command : allTableCommands) {
        if (table->control(command) == control)
            return command;
    }
    return std::nullopt;
}

}  // namespace testing
}  // namespace dovrinel
