#pragma once

#include "widgets/paint/painted_button.h"

#include <QWidget>

#include <functional>

class QKeyEvent;
class QLabel;
class QScrollArea;

namespace dovrinel {

class PaletteNotifier;

// The frame shared by the screens that show a scrolling list under a title bar (the settings,
// the statistics): the bar, its back arrow, the list's scroll area and its keys.

// A flat bar in the palette's darkest shade.
class TitleBar : public QWidget {
    Q_OBJECT

public:
    TitleBar(PaletteNotifier& palette, QWidget* parent);

    static constexpr int height = 56;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PaletteNotifier& palette_;
};

// The gold back arrow; it points the way back in either reading direction.
class BackButton : public PaintedButton {
    Q_OBJECT

public:
    explicit BackButton(QWidget* parent);

    bool isMirrored() const { return isRightToLeft(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
};

// A screen's title bar: the back arrow where reading starts and the title in the middle, named
// "<name>TitleBar", "<name>BackButton" and "<name>Title".
struct TitleBarParts {
    TitleBar* bar;
    BackButton* back;
    QLabel* title;
};
TitleBarParts makeTitleBar(PaletteNotifier& palette, const QString& name, QWidget& screen);

// Lays a screen out: its title bar over its list.
void stackTitleBarOverList(QWidget& screen, QWidget& titleBar, QScrollArea& list);

// Escape and the platform's Back key run `back`, whichever control of the screen has the focus.
void addBackKeys(QWidget& screen, std::function<void()> back);

// Gives a scroll area the list's look: no frame, the palette showing through, the thin
// scroll bar, and no Tab stop of its own (the screen passes it the scrolling keys).
void styleListScrollArea(QScrollArea& area, QWidget& content);

// Scrolls the list whenever the focus comes to one of its controls, however it came (Tab,
// Shift+Tab from outside the list, a control that hands the focus on), so that what has the
// focus is always in view. styleListScrollArea sets it up.
void keepFocusInView(QScrollArea& area);
// How much of the list around a focused control is brought into view with it.
inline constexpr int focusViewMargin = 16;

// Scrolls the list for a scrolling key (Up, Down, Page Up, Page Down, Home, End), whichever
// control of the screen has the focus. Returns whether the key was one of them.
bool scrollListForKey(QScrollArea& area, QKeyEvent& event);

// The texts of the back arrow: Qt's own word for Back in the current language.
void nameBackButton(QWidget& backButton);

}  // namespace dovrinel
