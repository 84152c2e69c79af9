#include "platform/storage/record_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QScopeGuard>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace dovrinel {

namespace {

enum class RenameResult { moved, nameTaken, failed };

// A claim writes its process into its lock file as it makes it, so an empty one older than
// this is what a start killed half-way through its claim left behind.
constexpr qint64 halfMadeClaimSeconds = 5;
constexpr qint64 maxClaimSize = 4096;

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

// Moves `path` aside under the first free "<path>.unreadable-<when>[-n]" name.
QString moveAsideFrom(const QString& path, const QDateTime& when)
{
    const QString base = path + QStringLiteral(".unreadable-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        const QString candidate = attempt == 1 ? base : base + QStringLiteral("-%1").arg(attempt);
        switch (renameWithoutReplacing(path, candidate)) {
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

// Makes the lock file's place fit for a claim, without waiting on anything there. Qt's lock
// opens and reads an existing lock file to learn its process, which waits for ever on a pipe and
// fails for good on a folder; such a thing, a link, or a regular file that names no process and
// is older than a claim takes to make is not a claim at all: it is moved aside, so the player
// keeps it. An empty one is what a start killed half-way through its claim left: removed.
// False when the place stays unfit.
bool clearUnusableClaim(const QString& lockPath)
{
    const QByteArray name = QFile::encodeName(lockPath);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0)
        return errno == ENOENT;
    const QDateTime now = QDateTime::currentDateTime();
    const bool settled = QDateTime::fromSecsSinceEpoch(status.st_mtime).secsTo(now) >= halfMadeClaimSeconds;
    if (S_ISREG(status.st_mode)) {
        if (!settled)
            return true;
        if (status.st_size == 0)
            return ::unlink(name.constData()) == 0 || errno == ENOENT;
        qint64 pid = 0;
        QString host;
        QString application;
        // A claim holds a process number, a host name and a program name: a few dozen bytes.
        const bool aClaim = status.st_size <= maxClaimSize && QLockFile(lockPath).getLockInfo(&pid, &host, &application);
        return aClaim || !moveAsideFrom(lockPath, now).isEmpty();
    }
    return !moveAsideFrom(lockPath, now).isEmpty();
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
    const QByteArray name = QFile::encodeName(path_);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0)
        return {.kind = errno == ENOENT ? ReadResult::Kind::missing : ReadResult::Kind::failed};
    // A link, a folder, a pipe, a socket or a device: a pipe or a device could keep a read
    // waiting for ever, so none of them is opened.
    if (!S_ISREG(status.st_mode))
        return {.kind = ReadResult::Kind::notRegular};
    if (status.st_size > sizeCap_)
        return {.kind = ReadResult::Kind::tooBig};
    // Something else may have taken the name since: never follow a link, never wait on opening.
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {.kind = errno == ELOOP ? ReadResult::Kind::notRegular : ReadResult::Kind::failed};
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    if (::fstat(fd, &status) != 0)
        return {.kind = ReadResult::Kind::failed};
    if (!S_ISREG(status.st_mode))
        return {.kind = ReadResult::Kind::notRegular};
    // One byte more than the file's size tells a file that grew since it was measured; it may
    // grow up to one byte past the cap, which tells one too big.
    QByteArray bytes(std::min<qint64>(status.st_size, sizeCap_) + 1, Qt::Uninitialized);
    qint64 size = 0;
    while (size < sizeCap_ + 1) {
        if (size == bytes.size())
            bytes.resize(sizeCap_ + 1);
        const ssize_t step = ::read(fd, bytes.data() + size, static_cast<size_t>(bytes.size() - size));
        if (step < 0 && errno == EINTR)
            continue;
        if (step < 0)
            return {.kind = ReadResult::Kind::failed};
        if (step == 0)
            break;
        size += step;
    }
    if (size > sizeCap_)
        return {.kind = ReadResult::Kind::tooBig};
    bytes.truncate(size);
    return {.kind = ReadResult::Kind::read, .bytes = std::move(bytes)};
}

QString RecordFile::moveAside(const QDateTime& when) const
{
    return moveAsideFrom(path_, when);
}

RecordFile::WriteResult RecordFile::write(const QByteArray& bytes) const
{
    const QFileInfo info(path_);
    if (!QDir().mkpath(info.absolutePath()))
        return WriteResult::folderNotWritable;
    // A temporary file renamed over a link would follow it on some systems and replace it on
    // others, and one renamed over a folder, a pipe or a device would take the player's thing
    // away: none of them is ours to replace. The caller moves them aside first.
    struct stat status {};
    if (::lstat(QFile::encodeName(path_).constData(), &status) == 0) {
        if (!S_ISREG(status.st_mode))
            return WriteResult::failed;
        // A file its owner made read-only is kept as it is, even by a user who could replace it.
        if ((status.st_mode & S_IWUSR) == 0)
            return WriteResult::failed;
    }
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
    if (!clearUnusableClaim(lockPath))
        return false;
    auto lock = std::make_unique<QLockFile>(lockPath);
    // Only a claim whose process is gone is stale, however old a running one is.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    lock_ = std::move(lock);
    // A save cut short by a kill may have left its temporary file, under a name only the game
    // gives; with the claim held, no save of another copy is under way.
    for (const QString& leftover : leftoversOfSaves(path_))
        QFile::remove(leftover);
    return true;
}

bool RecordFile::isClaimed() const
{
    return lock_ && lock_->isLocked();
}

}  // namespace dovrinel
