/*
 * Turns key presses at the table into button clicks or spoken answers. installTableKeys puts one
 * event filter on the game screen, and the filter adds itself to the window once the screen is
 * shown there. Each press is looked up in the list from tableKeys by its exact key and modifiers;
 * a match either calls the focus guide or clicks the first of its controls that is active.
 */
#include "screens/game/table_shortcuts.h"

#include "screens/game/game_screen.h"
#include "screens/game/table_focus_guide.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace dovrinel {

namespace {

TableKey pressing(QKeyCombination keys, std::vector<TableCommand> commands)
{
    return TableKey{.keys = keys, .commands = std::move(commands), .voice = std::nullopt};
}

TableKey saying(QKeyCombination keys, TableVoiceKey voice)
{
    return TableKey{.keys = keys, .commands = {}, .voice = voice};
}

// Watches the key presses that reach the game screen: those its focused control did not take.
class TableKeyHandler : public QObject {
public:
    TableKeyHandler(GameScreen& screen, TableFocusGuide& guide)
        : QObject(&screen)
        , screen_(screen)
        , guide_(guide)
    {
    }

protected:
    // Every show installs the filter on the window again, which is harmless: Qt keeps one entry
    // for a filter object, so a key is not handled twice.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A key goes to the focused control and on up to the window; with nothing focused, to
        // the window alone. So the keys are watched on the window too, once the screen is in it.
        if (watched == &screen_ && event->type() == QEvent::Show && screen_.window() != &screen_)
            screen_.window()->installEventFilter(this);
        // The filter stays on the window while another page is up, so the visibility check is what
        // keeps the table's keys from acting there.
        if (event->type() != QEvent::KeyPress || !screen_.isVisible())
            return QObject::eventFilter(watched, event);
        const auto* press = static_cast<const QKeyEvent*>(event);
        // A digit on the number pad adds its chip too.
        const QKeyCombination keys(press->modifiers() & ~Qt::KeypadModifier, Qt::Key(press->key()));
        // Only the keypad modifier was masked out, so keypad 1 matches the first chip, while
        // Shift+D matches nothing and travels on.
        for (const TableKey& entry : tableKeys()) {
            if (entry.keys == keys) {
                act(entry);
                // Accepted and returned as handled together: QApplication otherwise offers the
                // press to the parents, and the window's filter would act on it a second time.
                // This holds even when no control was active, so a known key is consumed either
                // way.
                event->accept();
                return true;
            }
        }
        return false;
    }

private:
    void act(const TableKey& entry)
    {
        if (entry.voice) {
            switch (*entry.voice) {
            case TableVoiceKey::bestMove:
                guide_.focusBestMove();
                break;
            case TableVoiceKey::status:
                guide_.sayStatus();
                break;
            case TableVoiceKey::sound:
                guide_.toggleSound();
                break;
            case TableVoiceKey::lastOutcome:
                guide_.sayLastOutcome();
                break;
            }
            return;
        }
        // Stops after one click. Clicking confirm may bring up the draw button at once, and D must
        // not confirm and draw with the same press.
        for (const TableCommand command : entry.commands) {
            if (QAbstractButton* control = screen_.activeControl(command)) {
                control->click();
                return;
            }
        }
    }

    GameScreen& screen_;
    TableFocusGuide& guide_;
};

}  // namespace

const std::vector<TableKey>& tableKeys()
{
    static const std::vector<TableKey> keys{
        pressing(Qt::Key_D, {TableCommand::confirmBet, TableCommand::draw}),
        pressing(Qt::Key_S, {TableCommand::stop}),
        pressing(Qt::Key_E, {TableCommand::elvarun}),
        pressing(Qt::Key_N, {TableCommand::nextRound}),
        pressing(Qt::Key_P, {TableCommand::playAgain}),
        pressing(Qt::Key_1, {TableCommand::chip1}),
        pressing(Qt::Key_2, {TableCommand::chip5}),
        pressing(Qt::Key_3, {TableCommand::chip10}),
        pressing(Qt::Key_4, {TableCommand::chip25}),
        pressing(Qt::Key_5, {TableCommand::chip100}),
        pressing(Qt::Key_Backspace, {TableCommand::clearBet}),
        pressing(Qt::CTRL | Qt::Key_Comma, {TableCommand::openSettings}),
        saying(Qt::Key_H, TableVoiceKey::bestMove),
        saying(Qt::Key_I, TableVoiceKey::status),
        saying(Qt::Key_M, TableVoiceKey::sound),
        saying(Qt::Key_R, TableVoiceKey::lastOutcome),
    };
    return keys;
}

void installTableKeys(GameScreen& gameScreen, TableFocusGuide& guide)
{
    // The screen owns the handler as its QObject parent. The handler keeps a plain reference to
    // the guide, so the guide must live as long as keys can arrive.
    gameScreen.installEventFilter(new TableKeyHandler(gameScreen, guide));
}

}  // namespace dovrinel
