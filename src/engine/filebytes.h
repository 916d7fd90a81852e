// Whole-file reads and writes for the engine: a read that checks it got every
// byte and refuses files over a size limit, and a write that readers see
// either whole or not at all. Failures carry their reason for the user.
#pragma once

#include <QByteArray>
#include <QString>

#include "engine/failure.h"

namespace lumvo::engine {

// The result of a write: no failure means success.
struct FileResult {
    Failure failure;
    bool ok() const { return !failure.failed(); }
    explicit operator bool() const { return ok(); }
};

struct FileBytes {
    QByteArray bytes;
    Failure failure;  // none when bytes hold the whole file
    bool ok() const { return !failure.failed(); }
};

// The largest file the engine reads whole: a firmware container at its 1 GiB
// body limit with room for a header and a trailer.
inline constexpr qint64 kLargestFileRead = (qint64(1) << 30) + 4096;

// Reads the whole file at path. Refuses a file that is not a regular file or
// is larger than `limit` before reading it, and a read that ends early.
FileBytes readFileBytes(const QString& path, qint64 limit = kLargestFileRead);

// Writes bytes to path through a temporary file that is renamed into place.
// On any failure an earlier file stays whole, and the failure carries the
// system's reason (a full disk, a file-size limit, a read-only folder).
FileResult writeFileAtomically(const QString& path, const QByteArray& bytes);

// Removes a working file (or a link) an earlier run left at path, so that a
// tool's missing output is never mistaken for its new one. CannotRemove when
// it stays; nothing at path is a success.
FileResult removeEarlierFile(const QString& path);

// Writes a working file of the program directory, one the next step reads at
// once and the next run writes again (the encoder's picture and parameters,
// the image for the firmware tools): an earlier file or link of that name is
// removed first, then the file is written as by writeFileAtomically (without
// a sync to disk). A failed write leaves no file at path.
FileResult writeWorkingFile(const QString& path, const QByteArray& bytes);

}  // namespace lumvo::engine
