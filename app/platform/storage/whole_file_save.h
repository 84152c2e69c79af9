#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace dovrinel {

enum class WriteResult {
    written,            // the file at the path now holds the bytes, on the disk
    folderNotWritable,  // no temporary file could be made beside it (a read-only or missing folder)
    failed,             // a write, the sync to the disk or the rename failed: the old file is untouched
};

// Replaces the file at `path` with `bytes` atomically: a temporary file beside it is written,
// synced to the disk and only then renamed over the old one, with the old one's permissions.
// When any step fails the old file stays exactly as it was, whatever the reason (a full disk, an
// I/O error, a folder made read-only, a file removed meanwhile).
//
// The temporary file has no name while it is written (O_TMPFILE); it is given one of the game's
// own, ".<name>.dovrinel-save-XXXXXX", just before the rename (or for the whole write, where the
// file system has no unnamed files). A kill in that moment leaves it behind; nothing else is
// ever named so, and leftoversOfSaves() finds them.
WriteResult saveWholeFile(const QString& path, const QByteArray& bytes);

// The temporary files of saves of `path` that a kill cut short: the game's own names only.
QStringList leftoversOfSaves(const QString& path);

}  // namespace dovrinel
