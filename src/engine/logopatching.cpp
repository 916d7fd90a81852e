// Every place of the old stream is found in one pass over the image
// (findAllOccurrences, the same search the extraction uses) and overwritten
// in a single copy of it.
#include "engine/logopatching.h"

#include "engine/logosearch.h"

#include <cstring>

namespace lumvo::engine {

QByteArray paddedStream(const QByteArray& stream, qsizetype targetLength)
{
    if (stream.size() >= targetLength)
        return stream;
    QByteArray padded = stream;
    padded.append(targetLength - stream.size(), '\0');
    return padded;
}

QByteArray replaceEveryOccurrence(const QByteArray& image, const QByteArray& pattern, const QByteArray& replacement,
                                  qsizetype from, qsizetype length)
{
    if (replacement.size() != pattern.size() || from < 0 || from > image.size())
        return image;
    if (length < 0 || length > image.size() - from)
        length = image.size() - from;
    QByteArray result = image;
    char* const target = result.data() + from;
    for (const qsizetype start : findAllOccurrences(QByteArrayView(image).sliced(from, length), pattern))
        std::memcpy(target + start, replacement.constData(), size_t(replacement.size()));
    return result;
}

}  // namespace lumvo::engine
