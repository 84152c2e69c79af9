#pragma once

#include "widgets/paint/focus_ring.h"

#include <QAbstractButton>
#include <QPointer>

namespace dovrinel {

// Takes the keyboard focus on behalf of a button, so that a screen reader says that button
// again. A screen reader speaks a control when the focus arrives on it and says nothing while the
// focus stays (with Qt 6.4 on Linux it hears no new description either), so a control that is
// asked about twice in a row hands the focus to its stand-in, and the stand-in back to it.
//
// The stand-in carries the button's name and the description it is given, Enter or Space
// presses the button, Tab goes on from the button's place, and the button shows the focus ring
// while its stand-in has the focus. It paints nothing, sits in the middle of the button and lets
// clicks through. It hides once the focus leaves it for anything but another window.
class FocusStandIn : public QAbstractButton, public FocusRingLender {
    Q_OBJECT

public:
    explicit FocusStandIn(QWidget* parent);

    // Takes the focus for `button`, telling `description` with the button's name.
    void standInFor(QAbstractButton& button, const QString& description);
    enum class FocusBack { toButton, toCaller };
    // Hides, giving the focus back to the button it stands in for if asked and if that can still
    // be pressed. Returns false when it keeps the focus, for the caller to send elsewhere: it
    // then hides as soon as the focus goes.
    bool stepAside(FocusBack focusBack = FocusBack::toButton);

    const QWidget* ringOwner() const override { return button_; }
    bool lendsKeyboardFocus() const override { return ring_.showsRing(*this); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void repaintButton();

    QPointer<QAbstractButton> button_;
    FocusRingRule ring_;
    bool retired_ = true;
};

}  // namespace dovrinel
