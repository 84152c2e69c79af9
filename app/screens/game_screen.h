#pragma once

#include <QWidget>

#include <memory>

class QStackedLayout;

namespace dovrinel {

struct ViewContext;
struct GameState;

// The table on which the game is played. It follows the game's phase: an empty page that
// hands back to the setup screen when no game is running, the game-over view once the
// bank is gone, and otherwise the table itself: the top bar, the dealer's area, the bet
// controls, the player's area, the action bar and, after a round, the result banner.
class GameScreen : public QWidget {
    Q_OBJECT

public:
    explicit GameScreen(ViewContext& context, QWidget* parent = nullptr);
    ~GameScreen() override;

private:
    struct Views;

    void refresh(const GameState& state);
    void showTable(const GameState& state);
    void showGameOver(const GameState& state);
    void dropBanner();
    void dropGameOver();
    // Goes back to the setup screen once the current frame is out, at most once.
    void leaveForSetup();
    // Notes when a command the player reached from the keyboard goes away under the focus.
    void noteFocusLeaving(QWidget* from, QWidget* to);
    // Gives the focus to what the player is likely to press next, once it is there.
    void handOnFocus(const GameState& state);

    ViewContext& context_;
    QStackedLayout* pages_ = nullptr;
    std::unique_ptr<Views> views_;
    bool leaving_ = false;
    // A focused command went away and the focus waits for the next one.
    bool focusToHandOn_ = false;
    // Cut when the screen goes: its children hand their focus back while they are destroyed.
    QMetaObject::Connection focusWatch_;
};

}  // namespace dovrinel
