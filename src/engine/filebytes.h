// Whole-file reads and writes for the engine: a read that checks it got every
// byte and refuses files over a size limit, and a write that readers see
// either whole or not at all. Failures carry their reason for the user.
#pragma once

#include <QByteArray>
#include <QString>

// The result of a file operation: empty `error` means success; otherwise it
// holds the path and what failed, in the system's words.
struct FileResult {
    QString error;
    bool ok() const { return error.isEmpty(); }
    explicit operator bool() const { return ok(); }
};

struct FileBytes {
    QByteArray bytes;
    QString error;  // empty when bytes hold the whole file
    bool ok() const { return error.isEmpty(); }
};

// The largest file the engine reads whole: a firmware container at its 1 GiB
// body limit with room for a header and a trailer.
inline constexpr qint64 kLargestFileRead = (qint64(1) << 30) + 4096;

// Reads the whole file at path. Refuses a file that is not a regular file or
// is larger than `limit` before reading it, and a read that ends early.
FileBytes readFileBytes(const QString& path, qint64 limit = kLargestFileRead);

// Writes bytes to path through a temporary file that is renamed into place
// (QSaveFile). On any failure an earlier file stays whole.
FileResult writeFileAtomically(const QString& path, const QByteArray& bytes);
