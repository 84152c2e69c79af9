#pragma once

#include <QByteArray>
#include <QString>

namespace dovrinel {

enum class SaveResult {
    saved,      // the file at `path` now holds `bytes`, on the disk
    notOpened,  // no temporary file could be made beside it (a read-only or missing folder)
    failed,     // a write, the flush to the disk or the rename failed: the old file is untouched
};

// Replaces the file at `path` with `bytes` atomically: a temporary file beside it is written,
// flushed to the disk and only then renamed over the old one. When any step fails the old file
// stays exactly as it was, whatever the reason (a full disk, an I/O error, a folder made
// read-only, a file removed meanwhile).
SaveResult saveWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace dovrinel
