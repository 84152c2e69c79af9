#include "platform/storage/whole_file_save.h"

#include <QSaveFile>

#include <unistd.h>

namespace dovrinel {

bool reachesTheDisk(QFileDevice& file)
{
    // A file system that allocates late reports a full disk only when asked to sync.
    return file.flush() && ::fsync(file.handle()) == 0;
}

WriteResult saveWholeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Unbuffered, so that every write reaches the file at once and a failed one is seen here,
    // not in the flush inside commit(), which Qt 6.4 does not count as a failure.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return WriteResult::folderNotWritable;
    const bool written = file.write(bytes) == bytes.size() && file.error() == QFileDevice::NoError;
    if (!written || !reachesTheDisk(file)) {
        file.cancelWriting();
        return WriteResult::failed;
    }
    return file.commit() ? WriteResult::written : WriteResult::failed;
}

}  // namespace dovrinel
