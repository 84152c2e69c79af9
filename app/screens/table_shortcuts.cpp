/*
 * Ties keys to the buttons of the game screen through one table of key and object name. Installing
 * makes one shortcut per distinct key, and each press walks the table again to click the first
 * matching button that is shown and enabled at that moment.
 */
#include "screens/table_shortcuts.h"

#include <QAbstractButton>

#include <algorithm>
#include <QShortcut>
#include <QWidget>

namespace dovrinel {

const std::vector<TableShortcut>& tableShortcuts()
{
    // Order matters where a key repeats: for D, confirmBetButton is tried before drawButton.
    static const std::vector<TableShortcut> shortcuts{
        {QKeySequence(Qt::Key_D), "confirmBetButton"},
        {QKeySequence(Qt::Key_D), "drawButton"},
        {QKeySequence(Qt::Key_S), "stopButton"},
        {QKeySequence(Qt::Key_E), "elvarunButton"},
        {QKeySequence(Qt::Key_N), "nextRoundButton"},
        {QKeySequence(Qt::Key_P), "playAgainButton"},
        {QKeySequence(Qt::Key_1), "chip1"},
        {QKeySequence(Qt::Key_2), "chip5"},
        {QKeySequence(Qt::Key_3), "chip10"},
        {QKeySequence(Qt::Key_4), "chip25"},
        {QKeySequence(Qt::Key_5), "chip100"},
        {QKeySequence(Qt::Key_Backspace), "clearBetButton"},
        {QKeySequence(Qt::CTRL | Qt::Key_Comma), "settingsButton"},
    };
    return shortcuts;
}

namespace {

// The shown, enabled control of that name, if there is one right now.
QAbstractButton* activeControl(QWidget& screen, const char* name)
{
    const auto controls = screen.findChildren<QAbstractButton*>(QString::fromLatin1(name));
    for (QAbstractButton* control : controls) {
        if (control->isVisible() && control->isEnabled())
            return control;
    }
    return nullptr;
}

}  // namespace

// Call this once per screen, as a second set of the same keys would make every press ambiguous.
void installTableShortcuts(QWidget& gameScreen)
{
    // Keys shared by several controls (D) get one shortcut that presses whichever is shown.
    std::vector<QKeySequence> installed;
    for (const TableShortcut& entry : tableShortcuts()) {
        // Qt does not emit activated when two enabled shortcuts in the same context share a key,
        // so a second D would stop both from working.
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
                if (QAbstractButton* control = activeControl(gameScreen, candidate.controlName)) {
                    control->click();
                    // Stops after one click, because that click may bring up the next button with
                    // the same key, which this press must not click too.
                    return;
                }
            }
        });
    }
}

}  // namespace dovrinel
