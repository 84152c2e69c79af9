#include "screens/game/table_shortcuts.h"

#include "screens/game/game_screen.h"

#include <QAbstractButton>
#include <QShortcut>

#include <algorithm>

namespace dovrinel {

const std::vector<TableShortcut>& tableShortcuts()
{
    static const std::vector<TableShortcut> shortcuts{
        {QKeySequence(Qt::Key_D), TableCommand::confirmBet},
        {QKeySequence(Qt::Key_D), TableCommand::draw},
        {QKeySequence(Qt::Key_S), TableCommand::stop},
        {QKeySequence(Qt::Key_E), TableCommand::elvarun},
        {QKeySequence(Qt::Key_N), TableCommand::nextRound},
        {QKeySequence(Qt::Key_P), TableCommand::playAgain},
        {QKeySequence(Qt::Key_1), TableCommand::chip1},
        {QKeySequence(Qt::Key_2), TableCommand::chip5},
        {QKeySequence(Qt::Key_3), TableCommand::chip10},
        {QKeySequence(Qt::Key_4), TableCommand::chip25},
        {QKeySequence(Qt::Key_5), TableCommand::chip100},
        {QKeySequence(Qt::Key_Backspace), TableCommand::clearBet},
        {QKeySequence(Qt::CTRL | Qt::Key_Comma), TableCommand::openSettings},
    };
    return shortcuts;
}

void installTableShortcuts(GameScreen& gameScreen)
{
    // Keys shared by several commands (D) get one shortcut that presses whichever is shown.
    std::vector<QKeySequence> installed;
    for (const TableShortcut& entry : tableShortcuts()) {
        if (std::find(installed.begin(), installed.end(), entry.keys) != installed.end())
            continue;
        installed.push_back(entry.keys);
        auto* shortcut = new QShortcut(entry.keys, &gameScreen);
        // Active while the table is the shown screen of the active window.
        shortcut->setContext(Qt::WindowShortcut);
        const QKeySequence keys = entry.keys;
        QObject::connect(shortcut, &QShortcut::activated, &gameScreen, [&gameScreen, keys] {
            for (const TableShortcut& candidate : tableShortcuts()) {
                if (candidate.keys != keys)
                    continue;
                if (QAbstractButton* control = gameScreen.activeControl(candidate.command)) {
                    control->click();
                    return;
                }
            }
        });
    }
}

}  // namespace dovrinel
