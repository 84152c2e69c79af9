#pragma once

#include <QIcon>
#include <QString>

namespace dovrinel {

// The reverse-DNS id that names the desktop entry, the icon in the icon theme and the
// AppStream metadata (and, on Wayland, the window's app id). The macOS bundle has the same.
inline constexpr char desktopFileId[] = "game.dovrinel.Dovrinel";

// The version the program reports, the project's version.
QString applicationVersion();

// The program's icon, compiled in, in the sizes window systems ask for.
QIcon applicationIcon();

}  // namespace dovrinel
