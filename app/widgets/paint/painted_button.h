#pragma once

#include "widgets/paint/focus_ring.h"

#include <QAbstractButton>

namespace dovrinel {

// The common ground of the game's self-painted buttons (chips, the elvarun button, palette
// swatches, language tiles, icon buttons): a pointing hand, a hover state and a focus mark
// under the game's one rule for rings (widgets/paint/focus_ring.h). Enter is not handled here: the
// application root presses whichever button has the focus, painted or not.
class PaintedButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit PaintedButton(QWidget* parent = nullptr);

    bool isHovered() const { return hovered_; }
    bool showsKeyboardFocus() const { return ring_.showsRing(*this); }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool hovered_ = false;
    FocusRingRule ring_;
};

}  // namespace dovrinel
