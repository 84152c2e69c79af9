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
    // X11 keeps every size in a property on the window; the 512 image is left to the icon theme.
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/dovrinel_%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace dovrinel
