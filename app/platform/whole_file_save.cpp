#include "platform/whole_file_save.h"

#include <QSaveFile>

#include <unistd.h>

namespace dovrinel {

SaveResult saveWholeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Unbuffered on purpose. Through Qt's buffer, write() only fills memory and the real write
    // happens in the flush inside commit(); Qt 6.4 does not count a failure there (ENOSPC, EIO)
    // as a write error, so commit() renames the empty or short temporary file over the good one
    // and returns true. Unbuffered, every write reaches the file at once and a failed one is
    // remembered, so commit() refuses to rename.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return SaveResult::notOpened;
    const bool written = file.write(bytes) == bytes.size() && file.error() == QFileDevice::NoError;
    // commit() asks for the data on the disk too, but ignores a failure: a file system that
    // allocates late reports a full disk only here.
    if (!written || ::fsync(file.handle()) != 0) {
        file.cancelWriting();
        return SaveResult::failed;
    }
    return file.commit() ? SaveResult::saved : SaveResult::failed;
}

}  // namespace dovrinel
