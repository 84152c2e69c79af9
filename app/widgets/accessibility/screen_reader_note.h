#pragma once

#include <QPointer>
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
    // Marks that a change is under way (one of the game's operations, which may publish several
    // states before the event loop runs again): the focus is remembered as it was when the
    // first of them arrived. Called by the view on every published state.
    void changeBegins();
    // Says `line` once the change under way is over, unless the keyboard focus has moved in that
    // change to a control whose description says it: a screen reader speaks that control as the
    // focus arrives (the draw button after elvarun, say), and the note would be heard twice.
    void sayUnlessTheFocusSaysIt(const QString& line);
    // Hides the note and drops a line still waiting to be said: what it told is no longer so.
    void withdraw();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QTimer* lifetime_ = nullptr;
    bool changeUnderWay_ = false;
    // Counts the lines given to sayUnlessTheFocusSaysIt; only the last one waiting is said.
    int lineWaiting_ = 0;
    QPointer<QWidget> focusAtChange_;
};

}  // namespace dovrinel
