/*
 * Copies the running executable into a temporary folder, with permissions that let other users
 * enter the folder and run the copy.
 */
#include "root_checks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace dovrinel::testing {

QString programCopyForOtherUsers(const QTemporaryDir& folder)
{
    const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                  | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    const QString copy = QDir(folder.path()).filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    // QFile::copy does not overwrite, so a second call with the same folder returns an empty path.
    if (!folder.isValid() || !QFile::setPermissions(folder.path(), open)
        || !QFile::copy(QCoreApplication::applicationFilePath(), copy) || !QFile::setPermissions(copy, open))
        return {};
    return copy;
}

}  // namespace dovrinel::testing
