#include "platform/storage/record_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace dovrinel {

namespace {

enum class RenameResult { moved, nameTaken, failed };

// A claim writes its process into its lock file as it makes it, so an empty one older than
// this is what a start killed half-way through its claim left behind.
constexpr qint64 halfMadeClaimSeconds = 5;

// The lock file of a claim cut short by a kill is empty and names no process, so it would never
// count as stale and would keep every later start from saving. Once old enough, it is removed.
void removeHalfMadeClaim(const QString& lockPath)
{
    const QFileInfo info(lockPath);
    if (info.isFile() && info.size() == 0
        && info.lastModified().secsTo(QDateTime::currentDateTime()) >= halfMadeClaimSeconds)
        QFile::remove(lockPath);
}

// Renames `from` to `to` only if nothing is at `to`. A hard link is the atomic way to claim the
// new name (and it takes a link itself, not its target); where the file system has none, or
// `from` is a folder, look first and rename.
RenameResult renameWithoutReplacing(const QString& from, const QString& to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::linkat(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), 0) == 0) {
        if (::unlink(source.constData()) == 0)
            return RenameResult::moved;
        // The file now has both names: take the new one back, so it stays where it was.
        ::unlink(target.constData());
        return RenameResult::failed;
    }
    if (errno == EEXIST)
        return RenameResult::nameTaken;
    struct stat status {};
    if (::lstat(target.constData(), &status) == 0)
        return RenameResult::nameTaken;
    if (errno != ENOENT)
        return RenameResult::failed;
    return std::rename(source.constData(), target.constData()) == 0 ? RenameResult::moved : RenameResult::failed;
}

}  // namespace

RecordFile::RecordFile(QString path, qint64 sizeCap)
    : path_(std::move(path))
    , sizeCap_(sizeCap)
{
}

RecordFile::~RecordFile() = default;

RecordFile::ReadResult RecordFile::read() const
{
    const QFileInfo info(path_);
    if (info.isSymLink())
        return {.kind = ReadResult::Kind::notRegular};
    if (!info.exists())
        return {.kind = ReadResult::Kind::missing};
    // A folder, a pipe or a device: a pipe could keep a read waiting for ever.
    if (!info.isFile())
        return {.kind = ReadResult::Kind::notRegular};
    if (info.size() > sizeCap_)
        return {.kind = ReadResult::Kind::tooBig};
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return {.kind = ReadResult::Kind::failed};
    // One byte more than the cap tells a file that grew since it was measured.
    QByteArray bytes = file.read(sizeCap_ + 1);
    if (file.error() != QFileDevice::NoError)
        return {.kind = ReadResult::Kind::failed};
    if (bytes.size() > sizeCap_)
        return {.kind = ReadResult::Kind::tooBig};
    return {.kind = ReadResult::Kind::read, .bytes = std::move(bytes)};
}

QString RecordFile::moveAside(const QDateTime& when) const
{
    const QString base = path_ + QStringLiteral(".unreadable-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        const QString candidate = attempt == 1 ? base : base + QStringLiteral("-%1").arg(attempt);
        switch (renameWithoutReplacing(path_, candidate)) {
        case RenameResult::moved:
            return candidate;
        case RenameResult::nameTaken:
            continue;
        case RenameResult::failed:
            return {};
        }
    }
    return {};
}

RecordFile::WriteResult RecordFile::write(const QByteArray& bytes) const
{
    const QFileInfo info(path_);
    if (!QDir().mkpath(info.absolutePath()))
        return WriteResult::folderNotWritable;
    // A temporary file renamed over a link would follow it on some systems and replace it on
    // others; neither is ours to do.
    if (info.isSymLink())
        return WriteResult::failed;
    return saveWholeFile(path_, bytes);
}

bool RecordFile::claim()
{
    if (isClaimed())
        return true;
    const QFileInfo info(path_);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    const QString lockPath = path_ + QStringLiteral(".lock");
    removeHalfMadeClaim(lockPath);
    auto lock = std::make_unique<QLockFile>(lockPath);
    // Only a claim whose process is gone is stale, however old a running one is.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    lock_ = std::move(lock);
    for (const QString& stray : strayTemporaryFiles())
        QFile::remove(stray);
    return true;
}

bool RecordFile::isClaimed() const
{
    return lock_ && lock_->isLocked();
}

QStringList RecordFile::strayTemporaryFiles() const
{
    const QFileInfo info(path_);
    const QRegularExpression temporary(QStringLiteral("^%1\\.[A-Za-z0-9]{6}$")
                                           .arg(QRegularExpression::escape(info.fileName())));
    QStringList found;
    const QDir folder = info.absoluteDir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (temporary.match(name).hasMatch())
            found << folder.filePath(name);
    }
    return found;
}

}  // namespace dovrinel
