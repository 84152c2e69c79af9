#pragma once

namespace dovrinel {

// Screen readers learn what a widget is from its accessible role. Qt gives plain widgets the
// role of a generic client area, so the game's own kinds are given theirs here: a hand of
// cards is a list and each card an item of it, and an alert region an alert. Called by the
// constructors of those widgets; installing is done once for the whole program.
void installAccessibleRoles();

}  // namespace dovrinel
