// Byte-string search tuned for firmware images. Short needles are found by
// letting memchr, which the C library vectorises, jump to each copy of the
// needle's last byte and comparing the rest there; long needles (a whole
// logo stream) go through a Boyer-Moore-Horspool searcher, whose skip grows
// with the needle. The logo itself is found by the shared rule.
#include "engine/logosearch.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace lumvo::engine {

namespace {

// Above this length the Horspool skip table pays for itself.
constexpr qsizetype kLongNeedle = 16;

qsizetype findShort(const char* begin, qsizetype size, const char* needle, qsizetype needleSize, qsizetype from)
{
    const char last = needle[needleSize - 1];
    const qsizetype head = needleSize - 1;
    qsizetype position = from + head;  // where the needle's last byte would lie
    while (position < size) {
        const void* hit = std::memchr(begin + position, static_cast<unsigned char>(last), std::size_t(size - position));
        if (!hit)
            return -1;
        position = static_cast<const char*>(hit) - begin;
        if (std::memcmp(begin + position - head, needle, std::size_t(head)) == 0)
            return position - head;
        ++position;
    }
    return -1;
}

qsizetype findLong(const char* begin, qsizetype size, const char* needle, qsizetype needleSize, qsizetype from)
{
    const std::boyer_moore_horspool_searcher searcher(needle, needle + needleSize);
    const char* end = begin + size;
    const char* hit = std::search(begin + from, end, searcher);
    return hit == end ? -1 : hit - begin;
}

lumvo::codec::StreamBytes streamBytesOf(QByteArrayView bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), std::size_t(bytes.size())};
}

}  // namespace

qsizetype findBytes(QByteArrayView haystack, QByteArrayView needle, qsizetype from)
{
    from = std::max<qsizetype>(from, 0);
    if (needle.isEmpty() || from > haystack.size() - needle.size())
        return -1;
    if (needle.size() > kLongNeedle)
        return findLong(haystack.data(), haystack.size(), needle.data(), needle.size(), from);
    return findShort(haystack.data(), haystack.size(), needle.data(), needle.size(), from);
}

QList<qsizetype> findAllOccurrences(QByteArrayView haystack, QByteArrayView needle)
{
    QList<qsizetype> offsets;
    if (needle.isEmpty())
        return offsets;
    // One searcher for the whole walk: its table is built once.
    if (needle.size() > kLongNeedle) {
        const std::boyer_moore_horspool_searcher searcher(needle.data(), needle.data() + needle.size());
        const char* begin = haystack.data();
        const char* end = begin + haystack.size();
        for (const char* from = begin;;) {
            const char* hit = std::search(from, end, searcher);
            if (hit == end)
                break;
            offsets.append(hit - begin);
            from = hit + needle.size();
        }
        return offsets;
    }
    for (qsizetype at = findBytes(haystack, needle); at >= 0; at = findBytes(haystack, needle, at + needle.size()))
        offsets.append(at);
    return offsets;
}

LogoLocation locateLogo(QByteArrayView image, int logoNumber)
{
    const lumvo::codec::StreamPlace place = lumvo::codec::findLogo(streamBytesOf(image), logoNumber);
    const auto offsetOf = [](std::size_t offset) {
        return offset == lumvo::codec::kNoStartCode ? qsizetype(-1) : qsizetype(offset);
    };
    return {offsetOf(place.headerOffset), offsetOf(place.endOffset)};
}

qsizetype stillCount(QByteArrayView image)
{
    return qsizetype(lumvo::codec::findStills(streamBytesOf(image)).size());
}

QByteArray logoStreamOf(QByteArrayView image, const LogoLocation& location)
{
    if (!location.found())
        return QByteArray();
    return image.sliced(location.streamOffset(), location.streamLength()).toByteArray();
}

}  // namespace lumvo::engine
