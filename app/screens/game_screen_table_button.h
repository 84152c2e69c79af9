#pragma once

#include <QObject>
#include <QPushButton>

namespace dovrinel::game_screen_detail {

// Remembers whether the player last used the keyboard or the pointer, so that focus rings
// show for keyboard users only (a click that hides a focused button hands the focus on).
class InputModality : public QObject {
public:
    // Whether the last input was from the keyboard. The first call starts the watch.
    static bool keyboard();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    bool keyboard_ = false;
};

// A push button whose style sheet can tell keyboard focus ([keyboardFocus="true"]) apart.
class TableButton : public QPushButton {
public:
    explicit TableButton(QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showRing(bool ring);
};

}  // namespace dovrinel::game_screen_detail
