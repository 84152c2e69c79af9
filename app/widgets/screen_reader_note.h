#pragma once

#include <QWidget>

class QTimer;

namespace dovrinel {

// A short note for screen readers about something that changed away from the focus, such as a
// card drawn while the focus stays on the draw button. Screen readers speak a notification when
// it appears, so each note hides the last one and shows itself anew. It hides again soon after,
// and whenever its window part hides, so that it is never met again later. It draws nothing.
class ScreenReaderNote : public QWidget {
    Q_OBJECT

public:
    explicit ScreenReaderNote(QWidget* parent = nullptr);

    // Shows `line` as a new note, heard once; nothing for an empty line.
    void say(const QString& line);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QTimer* lifetime_ = nullptr;
};

}  // namespace dovrinel
