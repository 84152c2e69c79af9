#pragma once

#include <QWidget>

namespace dovrinel {

// A short note for screen readers about something that changed away from the focus, such as a
// card drawn while the focus stays on the draw button. Screen readers speak a notification when
// it appears, so each note hides the last one and shows itself anew. It draws nothing.
class ScreenReaderNote : public QWidget {
    Q_OBJECT

public:
    explicit ScreenReaderNote(QWidget* parent = nullptr);

    void say(const QString& line);
};

}  // namespace dovrinel
