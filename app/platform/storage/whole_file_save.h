#pragma once

#include <QByteArray>
#include <QString>

class QFileDevice;

namespace dovrinel {

enum class WriteResult {
    written,            // the file at the path now holds the bytes, on the disk
    folderNotWritable,  // no temporary file could be made beside it (a read-only or missing folder)
    failed,             // a write, the flush to the disk or the rename failed: the old file is untouched
};

// Replaces the file at `path` with `bytes` atomically: a temporary file beside it is written,
// flushed to the disk and only then renamed over the old one. When any step fails the old file
// stays exactly as it was, whatever the reason (a full disk, an I/O error, a folder made
// read-only, a file removed meanwhile).
WriteResult saveWholeFile(const QString& path, const QByteArray& bytes);

// Empties Qt's buffer of `file` and asks for its data on the disk, telling whether both
// worked. Qt 6.4's QSaveFile::commit() does the same but ignores a failure of either: it then
// renames an empty or short file over the good one and reports success.
bool reachesTheDisk(QFileDevice& file);

}  // namespace dovrinel
