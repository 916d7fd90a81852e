// The byte-level work of putting a new logo where the old one was: finding
// every place the old stream occupies in an unpacked firmware image, filling
// the new stream up to the old length, and overwriting each place.
#pragma once

#include <QByteArray>
#include <QList>

// The 0-based start of every occurrence of pattern in bytes, left to right and
// not overlapping (the search resumes behind each match). An empty pattern has
// no occurrences.
QList<qsizetype> occurrencesOf(const QByteArray &bytes, const QByteArray &pattern);

// The stream followed by zero bytes up to targetLength; unchanged when it is
// that long already. A stream longer than targetLength is returned as it is:
// the caller has to refuse it.
QByteArray paddedStream(const QByteArray &stream, qsizetype targetLength);

// A copy of image in which every occurrence of pattern (occurrencesOf) is
// overwritten by replacement, which must have the pattern's length, so the
// image keeps its size and every offset in it. When the lengths differ the
// image is returned unchanged.
QByteArray replaceEveryOccurrence(const QByteArray &image, const QByteArray &pattern,
                                  const QByteArray &replacement);
