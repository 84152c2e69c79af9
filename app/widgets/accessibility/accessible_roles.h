#pragma once

#include <QAccessible>

class QWidget;

namespace dovrinel {

// Screen readers learn what a widget is from its accessible role. Qt gives plain widgets the
// role of a generic client area, so the game's own kinds are given theirs here.

// Gives one widget a role of its own, for example a hand of cards a list and each card an item
// of it, or a group whose name a screen reader says as the focus enters it. Call it before
// anything asks for the widget's accessible interface, that is in the constructor.
void setAccessibleRole(QWidget& widget, QAccessible::Role role);

// Like setAccessibleRole, for a widget whose name and description tell all it shows: assistive
// tools see it without children. A screen reader then says its contents once, from the
// description, rather than again from the labels inside it.
void setAccessibleLeaf(QWidget& widget, QAccessible::Role role);

}  // namespace dovrinel
