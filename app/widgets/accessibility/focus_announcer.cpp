#include "widgets/accessibility/focus_announcer.h"

#include "widgets/accessibility/accessible_text.h"

namespace dovrinel {

FocusAnnouncer::FocusAnnouncer(QWidget* parent)
    : QWidget(parent)
{
    // Nothing to see or click: the voices only carry the focus and a name.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 1, 1);
    for (QWidget*& voice : voices_) {
        voice = new QWidget(this);
        voice->setAttribute(Qt::WA_TransparentForMouseEvents);
        voice->setGeometry(0, 0, 1, 1);
        // Focusable for screen readers, but no Tab stop: it is reached only when the game sends
        // the focus there.
        voice->setFocusPolicy(Qt::ClickFocus);
    }
}

void FocusAnnouncer::say(const QString& line)
{
    if (line == this->line())
        return;
    const bool heardNow = holdsFocus();
    current_ = 1 - current_;
    setAccessibleNameIfChanged(*voices_[current_], line);
    if (heardNow)
        takeFocus();
}

void FocusAnnouncer::takeFocus()
{
    voices_[current_]->setFocus(Qt::OtherFocusReason);
}

void FocusAnnouncer::clear()
{
    for (QWidget* voice : voices_)
        setAccessibleNameIfChanged(*voice, QString());
}

bool FocusAnnouncer::holdsFocus() const
{
    return voices_[0]->hasFocus() || voices_[1]->hasFocus();
}

}  // namespace dovrinel
