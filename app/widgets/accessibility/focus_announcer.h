#pragma once

#include <QString>
#include <QWidget>

#include <array>

namespace dovrinel {

// Says a line to a screen reader through the keyboard focus, for what happens while the player
// has nothing to press (the dealer's turn). Screen readers speak the name of an object when the
// focus arrives on it; with Qt 6.4 on Linux they do not speak a later change of that name, since
// the event carries no text. So the announcer keeps two unseen voices and gives each new line to
// the one that does not hold it, moving the focus there while the announcer has the focus.
class FocusAnnouncer : public QWidget {
    Q_OBJECT

public:
    explicit FocusAnnouncer(QWidget* parent = nullptr);

    // Makes `line` the current line. While the announcer holds the focus, the focus moves to the
    // voice that says it, so it is heard at once; otherwise it is heard when the focus comes.
    void say(const QString& line);
    // Gives the focus to the voice of the current line.
    void takeFocus();
    // Forgets the current line, so that the next one is said even if it reads the same.
    void clear();

    bool holdsFocus() const;
    QString line() const { return voices_[current_]->accessibleName(); }

private:
    std::array<QWidget*, 2> voices_{};
    std::size_t current_ = 0;
};

}  // namespace dovrinel
