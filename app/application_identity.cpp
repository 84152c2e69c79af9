#include "application_identity.h"

#ifndef DOVRINEL_VERSION
#error "DOVRINEL_VERSION must be defined by the build"
#endif

namespace dovrinel {

QString applicationVersion()
{
    return QStringLiteral(DOVRINEL_VERSION);
}

QIcon applicationIcon()
{
    // X11 keeps every size in a property on the window, sent at start-up. Up to 128 pixels it
    // costs no measurable start-up time; the 256 image alone added several milliseconds. The
    // larger sizes are in the icon theme, which desktops use once they know the desktop entry.
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/icons/dovrinel_%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace dovrinel
