// Whole-file reads checked for size and completeness, and whole-file writes
// through QSaveFile: the data goes to a temporary file in the same folder,
// which replaces the target only once everything is written.
#include "engine/filebytes.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

Failure cannotRead(const QString& path, const QString& why)
{
    return {FailureKind::CannotRead, path, why};
}

Failure cannotWrite(const QString& path, const QString& why)
{
    return {FailureKind::CannotWrite, path, why};
}

}  // namespace

FileBytes readFileBytes(const QString& path, qint64 limit)
{
    FileBytes result;
    const QFileInfo info(path);
    if (!info.exists()) {
        result.failure = {FailureKind::FileMissing, path, {}};
        return result;
    }
    // A device or a pipe could deliver bytes without end.
    if (!info.isFile()) {
        result.failure = cannotRead(path, QStringLiteral("not a regular file"));
        return result;
    }
    if (info.size() > limit) {
        result.failure = cannotRead(path, QStringLiteral("larger than %1 bytes").arg(limit));
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.failure = cannotRead(path, file.errorString());
        return result;
    }
    // Read the size the file had, plus one byte that shows growth: asking
    // QIODevice for `limit + 1` bytes would allocate the whole limit (1 GiB)
    // before reading a small file.
    result.bytes = file.read(info.size() + 1);
    if (file.error() != QFileDevice::NoError) {
        result.failure = cannotRead(path, file.errorString());
        result.bytes.clear();
    } else if (result.bytes.size() > limit) {
        result.failure = cannotRead(path, QStringLiteral("larger than %1 bytes").arg(limit));
        result.bytes.clear();
    } else if (result.bytes.size() != info.size()) {
        // The file changed under the read, or the read stopped early.
        result.failure =
            cannotRead(path, QStringLiteral("read %1 of %2 bytes").arg(result.bytes.size()).arg(info.size()));
        result.bytes.clear();
    }
    return result;
}

FileResult writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Unbuffered, so a short write (full disk, file size limit) shows in the
    // count that write() returns: a buffered QSaveFile can commit a
    // truncated file when its final flush writes only part of the buffer.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {cannotWrite(path, file.errorString())};
    if (file.write(bytes) != bytes.size()) {
        const Failure failure = cannotWrite(path, file.errorString());
        file.cancelWriting();
        return {failure};
    }
    if (!file.commit())
        return {cannotWrite(path, file.errorString())};
    return {};
}

FileResult removeEarlierFile(const QString& path)
{
    const QFileInfo earlier(path);
    if ((earlier.exists() || earlier.isSymLink()) && !QFile::remove(path))
        return {{FailureKind::CannotRemove, path, {}}};
    return {};
}

FileResult writeWorkingFile(const QString& path, const QByteArray& bytes)
{
    // Removing first and creating exclusively never writes through a link
    // planted at the name. The sync a QSaveFile makes costs milliseconds per
    // megabyte and buys nothing for a file that is read right away.
    if (const FileResult removed = removeEarlierFile(path); !removed)
        return removed;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return {cannotWrite(path, file.errorString())};
    if (file.write(bytes) != bytes.size()) {
        const Failure failure = cannotWrite(path, file.errorString());
        file.close();
        QFile::remove(path);
        return {failure};
    }
    file.close();
    return {};
}
