#pragma once

#include <QAccessible>

class QWidget;

namespace dovrinel {

// Screen readers learn what a widget is from its accessible role. Qt gives plain widgets the
// role of a generic client area, so the game's own kinds are given theirs here: a hand of
// cards is a list and each card an item of it. Called by the constructors of those widgets;
// installing is done once for the whole program.
void installAccessibleRoles();

// Gives one widget a role of its own, for example a group whose name a screen reader says as
// the focus enters it. Call it before anything asks for the widget's accessible interface,
// that is in the constructor.
void setAccessibleRole(QWidget& widget, QAccessible::Role role);

// Like setAccessibleRole, for a widget whose name and description tell all it shows: assistive
// tools see it without children. A screen reader then says its contents once, from the
// description, rather than again from the labels inside it.
void setAccessibleLeaf(QWidget& widget, QAccessible::Role role);

}  // namespace dovrinel
