#include "widgets/accessibility/focus_stand_in.h"

#include "widgets/accessibility/accessible_text.h"

#include <QApplication>
#include <QFocusEvent>

namespace dovrinel {

namespace {

bool canBePressed(const QAbstractButton* button)
{
    return button && button->isVisible() && button->isEnabled();
}

}  // namespace

FocusStandIn::FocusStandIn(QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("focusStandIn"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Reached only when the game sends the focus here, never by Tab.
    setFocusPolicy(Qt::ClickFocus);
    hide();
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (canBePressed(button_))
            button_->click();
    });
}

void FocusStandIn::standInFor(QAbstractButton& button, const QString& description)
{
    if (button_ != &button) {
        button_ = &button;
        // Tab and Shift+Tab go on as from the button, which is the stop before this one.
        setTabOrder(&button, this);
    }
    setAccessibleNameIfChanged(*this, spokenName(button));
    setAccessibleDescriptionIfChanged(*this, description);
    // A dot in the middle of the button, for a magnifier that follows the focus. Not the button's
    // whole box: a screen reader takes two objects of one name, role and box for the same one,
    // and would not say the focus that moves between them.
    setGeometry(QRect(parentWidget()->mapFromGlobal(button.mapToGlobal(button.rect().center())), QSize(1, 1)));
    retired_ = false;
    show();
    setFocus(Qt::ShortcutFocusReason);
}

bool FocusStandIn::stepAside(FocusBack focusBack)
{
    retired_ = true;
    if (focusBack == FocusBack::toButton && hasFocus() && canBePressed(button_))
        button_->setFocus(Qt::OtherFocusReason);
    // Hiding with the focus would pass it to the next Tab stop: the caller decides where it
    // goes, and the stand-in hides once it went.
    if (hasFocus())
        return false;
    hide();
    return true;
}

void FocusStandIn::paintEvent(QPaintEvent*)
{
    // The button beneath shows itself and its ring.
}

void FocusStandIn::focusInEvent(QFocusEvent* event)
{
    ring_.focusIn();
    repaintButton();
    QAbstractButton::focusInEvent(event);
}

void FocusStandIn::focusOutEvent(QFocusEvent* event)
{
    ring_.focusOut();
    repaintButton();
    QAbstractButton::focusOutEvent(event);
    // Once the focus went elsewhere in the window (another control, the settings screen) the
    // stand-in has said its piece; it is kept only while the window itself is left.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        retired_ = true;
    if (retired_)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (retired_ && !hasFocus())
                    hide();
            },
            Qt::QueuedConnection);
}

void FocusStandIn::repaintButton()
{
    // Some rings reach past their button and are painted by its parent.
    if (button_) {
        button_->update();
        if (QWidget* holder = button_->parentWidget())
            holder->update();
    }
}

}  // namespace dovrinel
