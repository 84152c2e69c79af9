/*
 * Supplies the version text, fixed at build time, and an icon assembled from the images embedded
 * as Qt resources.
 */
#include "shell/application_identity.h"

#include <QDir>
#include <QFileInfo>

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
    // Every size compiled in (app/CMakeLists.txt chooses them).
    QIcon icon;
    // With no images in the directory, the icon is simply left null.
    for (const QFileInfo& image : QDir(QStringLiteral(":/icons")).entryInfoList(QDir::Files))
        icon.addFile(image.filePath());
    return icon;
}

}  // namespace dovrinel
