/*
 * Lets a button show its focus ring only when the keyboard was used last. One event filter on the
 * application notes key and pointer presses, and a button that gains the focus reads that note and
 * sets the property its style sheet matches.
 */
#include "screens/game_screen_table_button.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QStyle>

namespace dovrinel::game_screen_detail {

bool InputModality::keyboard()
{
    static QPointer<InputModality> instance;
    // The application owns the watcher, and the QPointer clears itself when that is deleted.
    // Without an application the answer is false.
    if (!instance && qApp) {
        instance = new InputModality(qApp);
        qApp->installEventFilter(instance);
    }
    return instance && instance->keyboard_;
}

bool InputModality::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        keyboard_ = true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        keyboard_ = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

TableButton::TableButton(QWidget* parent)
    : QPushButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Mouse clicks leave the focus where it was; the keyboard still reaches the button.
    setFocusPolicy(Qt::TabFocus);
    setAutoDefault(false);
    // Starts the watch now, so that input before the first focus change counts.
    InputModality::keyboard();
}

void TableButton::focusInEvent(QFocusEvent* event)
{
    showRing(InputModality::keyboard());
    QPushButton::focusInEvent(event);
}

void TableButton::focusOutEvent(QFocusEvent* event)
{
    showRing(false);
    QPushButton::focusOutEvent(event);
}

void TableButton::showRing(bool ring)
{
    if (property("keyboardFocus").toBool() == ring)
        return;
    setProperty("keyboardFocus", ring);
    // A changed property alone does not make the style sheet apply again; polishing anew does.
    style()->unpolish(this);
    style()->polish(this);
}

}  // namespace dovrinel::game_screen_detail
