#pragma once

#include "models/game_state.h"
#include "widgets/table_command.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QAbstractButton;
class QStackedLayout;

namespace dovrinel {

struct ViewContext;

// The table on which the game is played. It follows the game's phase: an empty page that
// hands back to the setup screen when no game is running, the game-over view once the
// bank is gone, and otherwise the table itself: the top bar, the dealer's area, the bet
// controls, the player's area, the action bar and, after a round, the result banner.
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

    // Moves the focus to the button of the best move (the H key), with the move and its chance
    // to win in the button's description ("Draw card: 27.1% to win"), so that a screen reader
    // says both and Enter plays the move. Asked again while that button has the focus, the focus
    // goes to the button's stand-in, which says the same and plays the same move, and the next
    // time back to the button. Does nothing in the dealer's turn, when there is nothing to press.
    void focusBestMove();
    // The status key: says the bank, the bet, the round and both hands, wherever the focus is.
    void sayStatus();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    // Lets the screen see each control of `root` that can take the focus hide.
    void watchFocusedControls(QWidget& root);
    // Guides the focus once the current operation is over.
    void scheduleFocusGuide();
    // Puts the focus on what the player needs next whenever the round moves on (a chip when a
    // round is dealt, draw once the bet is confirmed, the dealer's announcer during its turn, the
    // banner's button at the end), whatever had it before, and when it was lost.
    void guideFocus();
    // The command the player needs next in this state, if there is one to press.
    static std::optional<TableCommand> nextCommand(const GameState& state);

    struct FocusMoment {
        GamePhase phase = GamePhase::setup;
        int round = -1;
        bool operator==(const FocusMoment&) const = default;
    };

    // Takes back the chance from the button H last went to, once the round has moved on.
    void forgetAdvice();

    ViewContext& context_;
    QStackedLayout* pages_ = nullptr;
    std::unique_ptr<Views> views_;
    bool leaving_ = false;
    // A focused control went away and the focus waits for the next one.
    bool focusToHandOn_ = false;
    bool focusGuideQueued_ = false;
    // The moment of the game the focus was last guided for.
    FocusMoment focusedFor_;
    // The button that carries the chance H told of, while it does.
    QPointer<QAbstractButton> advised_;
    QString adviceText_;
    QString adviceBase_;
};

}  // namespace dovrinel
