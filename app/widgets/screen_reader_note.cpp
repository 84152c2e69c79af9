/*
 * Announces a line through a one-pixel widget in the notification role; the name changes while
 * hidden, so showing it presents the new text.
 */
#include "widgets/screen_reader_note.h"

#include "widgets/accessible_roles.h"

namespace dovrinel {

ScreenReaderNote::ScreenReaderNote(QWidget* parent)
    : QWidget(parent)
{
    setAccessibleRole(*this, QAccessible::Notification);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);
    hide();
}

void ScreenReaderNote::say(const QString& line)
{
    hide();
    setAccessibleName(line);
    show();
}

}  // namespace dovrinel
