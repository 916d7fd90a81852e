// The byte-level work of putting a new logo where the old one was: filling
// the new stream up to the old length, and overwriting every place the old
// stream occupies in an unpacked firmware image.
#pragma once

#include <QByteArray>

namespace lumvo::engine {

// The stream followed by zero bytes up to targetLength; unchanged when it is
// that long already. A stream longer than targetLength is returned as it is:
// the caller has to refuse it.
QByteArray paddedStream(const QByteArray& stream, qsizetype targetLength);

// A copy of image in which every occurrence of pattern (findAllOccurrences)
// within the `length` bytes from `from` (all of the image by default) is
// overwritten by replacement, which must have the pattern's length, so the
// image keeps its size and every offset in it. When the lengths differ the
// image is returned unchanged.
QByteArray replaceEveryOccurrence(const QByteArray& image, const QByteArray& pattern, const QByteArray& replacement,
                                  qsizetype from = 0, qsizetype length = -1);

}  // namespace lumvo::engine
