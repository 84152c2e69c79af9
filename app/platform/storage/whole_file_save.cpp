/*
 * Saves bytes by filling a temporary file in the target's folder, giving it the old file's mode,
 * syncing it, and only then renaming it over the target. The first try uses a file without a name,
 * which is linked to a temporary name once its contents are on the disk; where that is not
 * possible, the file has its name from the start. The search for leftovers rebuilds the same name
 * pattern, so the two must change together.
 */
#include "platform/storage/whole_file_save.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>

namespace dovrinel {

namespace {

const QString saveMarker = QStringLiteral(".dovrinel-save-");

QString temporaryName(const QFileInfo& target)
{
    // sizeof counts the closing zero and bounded() excludes its limit, so 63 - 1 = 62 gives
    // indexes 0 to 61.
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return target.absoluteDir().filePath(u'.' + target.fileName() + saveMarker + suffix);
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        // A write may take only part of the bytes: if 4 of 10 go out, the next call starts at
        // offset 4 with 6 left.
        const ssize_t step = ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return false;
        written += step;
    }
    return true;
}

// The permissions of the file there now, to give the new one; none for a new file, which gets
// what open() gives under the process's umask.
std::optional<mode_t> modeOf(const QByteArray& path)
{
    struct stat status {};
    if (::stat(path.constData(), &status) == 0)
        return status.st_mode & 07777;
    return std::nullopt;
}

WriteResult save(const QFileInfo& target, const QByteArray& bytes, bool unnamedIfPossible)
{
    const QByteArray finalName = QFile::encodeName(target.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    const std::optional<mode_t> mode = modeOf(finalName);

    // Unnamed while it is written, where the file system allows it; named as the game's own
    // otherwise.
    QByteArray tempName;
    int fd = unnamedIfPossible ? ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666) : -1;
    const bool unnamed = fd >= 0;
    if (!unnamed) {
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            tempName = QFile::encodeName(temporaryName(target));
            // O_EXCL makes a taken name fail with EEXIST, so another file is never opened; only
            // that error earns a new name.
            fd = ::open(tempName.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
            if (fd < 0 && errno != EEXIST)
                break;
        }
        if (fd < 0)
            return WriteResult::folderNotWritable;
    }
    // Closing is enough to discard a file that has no name; one that has a name must also be
    // unlinked.
    const auto fail = [&] {
        ::close(fd);
        if (!tempName.isEmpty())
            ::unlink(tempName.constData());
        return WriteResult::failed;
    };
    // A file system that allocates late reports a full disk only when asked to sync.
    if (!writeAll(fd, bytes) || (mode && ::fchmod(fd, *mode) != 0) || ::fsync(fd) != 0)
        return fail();
    if (unnamed) {
        char descriptor[64];
        std::snprintf(descriptor, sizeof descriptor, "/proc/self/fd/%d", fd);
        int linkError = 0;
        for (int attempt = 0; attempt < 100; ++attempt) {
            tempName = QFile::encodeName(temporaryName(target));
            // AT_SYMLINK_FOLLOW links the open file itself rather than the /proc entry that points
            // to it.
            if (::linkat(AT_FDCWD, descriptor, AT_FDCWD, tempName.constData(), AT_SYMLINK_FOLLOW) == 0) {
                linkError = 0;
                break;
            }
            // Kept at once, since the close in fail() may change errno before the fallback is
            // chosen.
            linkError = errno;
            tempName.clear();
            if (linkError != EEXIST)
                break;
        }
        if (tempName.isEmpty()) {
            fail();
            // Without /proc an unnamed file cannot be given a name: a named one is written instead.
            return linkError == ENOENT ? save(target, bytes, false) : WriteResult::failed;
        }
    }
    if (::rename(tempName.constData(), finalName.constData()) != 0)
        return fail();
    ::close(fd);
    return WriteResult::written;
}

}  // namespace

WriteResult saveWholeFile(const QString& path, const QByteArray& bytes)
{
    return save(QFileInfo(path), bytes, true);
}

QStringList leftoversOfSaves(const QString& path)
{
    const QFileInfo target(path);
    const QRegularExpression ours(QStringLiteral("^\\.%1%2[A-Za-z0-9]{6}$")
                                      .arg(QRegularExpression::escape(target.fileName()),
                                           QRegularExpression::escape(saveMarker)));
    QStringList found;
    const QDir folder = target.absoluteDir();
    // The temporary names begin with a dot, so the listing must include hidden files.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (ours.match(name).hasMatch())
            found << folder.filePath(name);
    }
    return found;
}

}  // namespace dovrinel
