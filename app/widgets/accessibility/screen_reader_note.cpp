/*
 * Speaks a line by showing a tiny notification widget that a timer hides again. A line can also
 * wait until the current events are handled, and is then dropped if the newly focused widget's
 * description already contains it.
 */
#include "widgets/accessibility/screen_reader_note.h"

#include "platform/timings.h"
#include "widgets/accessibility/accessible_roles.h"
#include "widgets/accessibility/accessible_text.h"

#include <QApplication>
#include <QTimer>

namespace dovrinel {

ScreenReaderNote::ScreenReaderNote(QWidget* parent)
    : QWidget(parent)
{
    setAccessibleRole(*this, QAccessible::Notification);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);
    hide();
    lifetime_ = new QTimer(this);
    lifetime_->setSingleShot(true);
    lifetime_->setInterval(timing::screenReader::noteShown);
    connect(lifetime_, &QTimer::timeout, this, &QWidget::hide);
}

void ScreenReaderNote::say(const QString& line)
{
    hide();
    if (line.isEmpty())
        return;
    // Shown anew, the note is heard again even when its line reads the same.
    setAccessibleNameIfChanged(*this, line);
    show();
    lifetime_->start();
}

void ScreenReaderNote::changeBegins()
{
    if (changeUnderWay_)
        return;
    // Only the first call of a change records the focus; later ones keep it until the queued reset
    // runs.
    changeUnderWay_ = true;
    focusAtChange_ = QApplication::focusWidget();
    QMetaObject::invokeMethod(this, [this] { changeUnderWay_ = false; }, Qt::QueuedConnection);
}

void ScreenReaderNote::sayUnlessTheFocusSaysIt(const QString& line)
{
    changeBegins();
    QMetaObject::invokeMethod(
        this,
        [this, focused = focusAtChange_, line, ticket = ++lineWaiting_] {
            if (ticket != lineWaiting_)
                return;
            const QWidget* now = QApplication::focusWidget();
            if (now == focused || !now || !now->accessibleDescription().contains(line))
                say(line);
        },
        Qt::QueuedConnection);
}

void ScreenReaderNote::withdraw()
{
    // Makes the ticket of a line still queued out of date.
    ++lineWaiting_;
    hide();
}

void ScreenReaderNote::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Hidden with the screen it is on: it stays hidden when the screen comes back.
    if (!isHidden())
        QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
    lifetime_->stop();
}

}  // namespace dovrinel
