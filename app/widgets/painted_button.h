#pragma once

#include <QAbstractButton>

namespace dovrinel {

// The common ground of the game's self-painted buttons (chips, the elvarun button, palette
// swatches, language tiles, icon buttons): a pointing hand, a hover state and a focus mark
// that shows only when the focus came from the keyboard, not when it was handed over after a
// click. Enter is not handled here: the application root presses whichever button has the
// focus, painted or not.
class PaintedButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit PaintedButton(QWidget* parent = nullptr);

    bool isHovered() const { return hovered_; }
    bool showsKeyboardFocus() const { return hasFocus() && keyboardFocus_; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool hovered_ = false;
    bool keyboardFocus_ = false;
};

}  // namespace dovrinel
