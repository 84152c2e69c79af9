#pragma once

#include <QWidget>

namespace dovrinel {

struct ViewContext;
struct GameState;
class TableVoice;

// A part of the table that follows the game: it is shown afresh from every published state
// and whenever the language changes. What it says to a screen reader comes from its voice.
class GameView : public QWidget {
    Q_OBJECT

public:
    GameView(ViewContext& context, QWidget* parent = nullptr, TableVoice* voice = nullptr);

    // Shows a snapshot of the game.
    virtual void refresh(const GameState& state) = 0;

protected:
    // Starts following the game and shows its current state; the last step of a derived
    // view's constructor, once its children exist.
    void followGame();

    ViewContext& context_;
    // Null for a view shown on its own, which then says nothing.
    TableVoice* const voice_;

private:
    void showPublished(const GameState& state);
};

}  // namespace dovrinel
