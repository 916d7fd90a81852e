// Whole-file writes through QSaveFile: the data goes to a temporary file in
// the same folder, which replaces the target only once everything is written.
#include "engine/atomicfile.h"

#include <QSaveFile>

bool writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Unbuffered, so a short write (full disk, file size limit) shows in the
    // count that write() returns: a buffered QSaveFile can commit a
    // truncated file when its final flush writes only part of the buffer.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
