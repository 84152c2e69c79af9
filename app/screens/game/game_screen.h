#pragma once

#include "models/game_state.h"
#include "widgets/table/table_command.h"

#include <QWidget>

#include <memory>

class QAbstractButton;
class QStackedLayout;

namespace dovrinel {

struct ViewContext;
class TableFocusGuide;

// The table on which the game is played. It follows the game's phase: an empty page that
// hands back to the setup screen when no game is running, the game-over view once the
// bank is gone, and otherwise the table itself: the top bar, the dealer's area, the bet
// controls, the player's area, the action bar and, after a round, the result banner. Where the
// focus goes and what a screen reader hears there is the table's focus guide's to decide.
class GameScreen : public QWidget {
    Q_OBJECT

public:
    explicit GameScreen(ViewContext& context, QWidget* parent = nullptr);
    ~GameScreen() override;

    // The control that does `command`, shown or not; null while the view that holds it is not
    // up (the banner's next-round button outside a round's result, play again before the end).
    QAbstractButton* control(TableCommand command) const;
    // The control that does `command` if the player can press it now (shown and enabled),
    // otherwise null: what a key, or the focus, may go to.
    QAbstractButton* activeControl(TableCommand command) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Views;

    void refresh(const GameState& state);
    void showTable(const GameState& state);
    // Puts up the result banner for a state that has one, if it is not up yet.
    void prepareNextCommand(const GameState& state);
    void prepareBanner(const GameState& state);
    void showGameOver(const GameState& state);
    void dropBanner();
    void dropGameOver();
    // Goes back to the setup screen once the current frame is out, at most once.
    void leaveForSetup();

    ViewContext& context_;
    QStackedLayout* pages_ = nullptr;
    std::unique_ptr<Views> views_;
    // Where the focus goes and what is heard; made before the views, which speak through it.
    TableFocusGuide* guide_ = nullptr;
    bool leaving_ = false;
};

}  // namespace dovrinel
