#pragma once

#include "platform/storage/whole_file_save.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>

class QLockFile;

namespace dovrinel {

// One small file of the player's own data, kept safe: read with a size limit, written
// atomically (a temporary file renamed over the old one, so a crash leaves the old file or the
// new one), and moved aside rather than deleted when it cannot be used.
//
// A link at the file's place is never followed: reading reports it as a link, and writing
// refuses it. The caller moves it aside like a damaged file, so the link and whatever it
// points at stay as the user made them, and nothing is written through it.
class RecordFile {
public:
    // Anything larger is not this game's record; it is never read into memory.
    static constexpr qint64 defaultSizeCap = 1024 * 1024;

    explicit RecordFile(QString path, qint64 sizeCap = defaultSizeCap);
    ~RecordFile();

    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    const QString& path() const { return path_; }

    struct ReadResult {
        enum class Kind {
            missing,     // no file there: a first run
            read,        // `bytes` holds the whole file
            tooBig,      // larger than the size cap; not read
            notRegular,  // a link, a folder or some other thing that is not a plain file
            failed,      // there, but it could not be opened or read (permissions, I/O)
        };
        Kind kind = Kind::missing;
        QByteArray bytes{};
    };
    ReadResult read() const;

    // Renames whatever is at the path (a link itself, not its target) to
    // "<name>.unreadable-<yyyyMMdd-HHmmss>", with "-2", "-3" ... added when that name is taken:
    // never over another file. Returns the new path, or an empty string when it could not move.
    QString moveAside(const QDateTime& when = QDateTime::currentDateTime()) const;

    using WriteResult = dovrinel::WriteResult;
    // Creates the folder if needed, then replaces the file with `bytes` atomically. Refuses to
    // replace anything but a plain file, and a file its owner made read-only.
    WriteResult write(const QByteArray& bytes) const;

    // Claims the file for this run, so that a second copy of the program running at the same time
    // does not write over the first one's record, and removes what saves cut short left
    // (leftoversOfSaves: the game's own names, nothing else). A claim left by a process that is
    // gone is taken over; whatever else is at the claim's place (a folder, a pipe, a link, a file that is no
    // claim) is moved aside like a damaged file, never waited on. False when another running
    // process holds it, or the folder cannot hold the claim (a full disk, a read-only folder):
    // the caller tries again later.
    bool claim();
    bool isClaimed() const;

private:
    QString path_;
    qint64 sizeCap_;
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace dovrinel
