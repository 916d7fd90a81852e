// Boyer-Moore-Horspool over the whole image: a logo stream of some kilobytes
// is found in a multi-megabyte image in a fraction of a byte-by-byte scan.
#include "engine/logoreplacement.h"

#include <algorithm>
#include <cstring>
#include <functional>

QList<qsizetype> occurrencesOf(const QByteArray &bytes, const QByteArray &pattern)
{
    QList<qsizetype> starts;
    if (pattern.isEmpty() || pattern.size() > bytes.size())
        return starts;
    // The searcher's skip table is built once and reused by every search in the loop below.
    const std::boyer_moore_horspool_searcher searcher(pattern.cbegin(), pattern.cend());
    const char *const begin = bytes.cbegin();
    const char *const end = bytes.cend();
    for (const char *from = begin;;) {
        const char *const match = std::search(from, end, searcher);
        if (match == end)
            break;
        starts.append(match - begin);
        // Resuming behind the match keeps the occurrences apart: for pattern "aa" in "aaaa" the
        // starts are 0 and 2, not 0, 1 and 2.
        from = match + pattern.size();
    }
    return starts;
}

QByteArray paddedStream(const QByteArray &stream, qsizetype targetLength)
{
    if (stream.size() >= targetLength)
        return stream;
    QByteArray padded = stream;
    // A 3-byte stream with targetLength 5 gets two zero bytes appended.
    padded.append(targetLength - stream.size(), '\0');
    return padded;
}

QByteArray replaceEveryOccurrence(const QByteArray &image, const QByteArray &pattern,
                                  const QByteArray &replacement)
{
    if (replacement.size() != pattern.size())
        return image;
    QByteArray result = image;
    char *const target = result.data();
    // Offsets come from the untouched image, so bytes already written into result are never
    // searched again, and each copy stays inside the image because every match ends within it.
    for (const qsizetype start : occurrencesOf(image, pattern))
        std::memcpy(target + start, replacement.constData(), size_t(replacement.size()));
    return result;
}
