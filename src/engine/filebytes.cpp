// Whole-file reads checked for size and completeness, and whole-file writes
// through a temporary file in the same folder, which replaces the target
// only once everything is written.
#include "engine/filebytes.h"

#include "fileio/atomicwrite.h"

#include <QFile>
#include <QFileInfo>

namespace lumvo::engine {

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

namespace {

// The firmware tools' own atomic write: a fresh temporary file beside the
// target, renamed over it once whole, so a link planted at the name is
// replaced and never written through; a failure carries the system's words
// (a full disk, a file-size limit, a read-only file system).
FileResult writeThroughTemporaryFile(const QString& path, const QByteArray& bytes)
{
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                             std::size_t(bytes.size()));
    if (const lumvo::fileio::FileOutcome problem =
            lumvo::fileio::writeFileAtomically(std::filesystem::path(path.toStdU16String()), data))
        return {cannotWrite(path, QString::fromStdString(lumvo::fileio::describeFault(*problem)))};
    return {};
}

}  // namespace

FileResult writeFileAtomically(const QString& path, const QByteArray& bytes)
{
    return writeThroughTemporaryFile(path, bytes);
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
    // An earlier file goes first, so a failed write leaves none behind that
    // the next step could take for this one's.
    if (const FileResult removed = removeEarlierFile(path); !removed)
        return removed;
    return writeThroughTemporaryFile(path, bytes);
}

}  // namespace lumvo::engine
