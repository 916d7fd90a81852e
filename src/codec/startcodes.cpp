// Firmware images run to many megabytes, so a start code is found by letting
// memchr, which the C library vectorises, jump to each copy of one of its
// bytes and comparing the rest there, instead of comparing at every byte.
#include "codec/startcodes.h"

#include <algorithm>
#include <cstring>

namespace lumvo::codec {

namespace {

// Offset of the first byte equal to `byte` at or after `from`, or kNoStartCode.
std::size_t findByte(StreamBytes bytes, std::uint8_t byte, std::size_t from)
{
    if (from >= bytes.size())
        return kNoStartCode;
    const void* hit = std::memchr(bytes.data() + from, byte, bytes.size() - from);
    return hit ? std::size_t(static_cast<const std::uint8_t*>(hit) - bytes.data()) : kNoStartCode;
}

// Whether the start code prefix ends at `last` (which is at least 2).
bool prefixEndsAt(StreamBytes bytes, std::size_t last)
{
    return std::equal(kStartCodePrefix.begin(), kStartCodePrefix.end(), bytes.begin() + std::ptrdiff_t(last - 2));
}

}  // namespace

std::size_t findStartCode(StreamBytes bytes, std::size_t from)
{
    if (bytes.size() < kStartCodeLength || from > bytes.size() - kStartCodeLength)
        return kNoStartCode;
    // The prefix's last byte, the 01, is looked for; the value byte must follow it.
    for (std::size_t at = findByte(bytes, kStartCodePrefix.back(), from + 2);
         at != kNoStartCode && at + 1 < bytes.size(); at = findByte(bytes, kStartCodePrefix.back(), at + 1))
        if (prefixEndsAt(bytes, at))
            return at - 2;
    return kNoStartCode;
}

std::size_t findStartCode(StreamBytes bytes, std::uint8_t value, std::size_t from)
{
    if (bytes.size() < kStartCodeLength || from > bytes.size() - kStartCodeLength)
        return kNoStartCode;
    // The value byte is rarer than the prefix's bytes in coded data and in code.
    for (std::size_t at = findByte(bytes, value, from + 3); at != kNoStartCode; at = findByte(bytes, value, at + 1))
        if (prefixEndsAt(bytes, at - 1))
            return at - 3;
    return kNoStartCode;
}

std::vector<StreamPlace> findStills(StreamBytes image)
{
    std::vector<StreamPlace> stills;
    for (std::size_t from = 0;;) {
        const std::size_t header = findStartCode(image, kSequenceHeaderCode, from);
        if (header == kNoStartCode)
            break;
        const std::size_t end = findStartCode(image, kSequenceEndCode, header + kStartCodeLength);
        if (end == kNoStartCode)
            break;
        stills.push_back({header, end});
        from = end + kStartCodeLength;
    }
    return stills;
}

StreamPlace findLogo(StreamBytes image, int logoNumber)
{
    if (logoNumber == 1)
        return {findStartCode(image, kSequenceHeaderCode), findStartCode(image, kSequenceEndCode)};
    if (logoNumber < 1)
        return {};
    const std::vector<StreamPlace> stills = findStills(image);
    return std::size_t(logoNumber) <= stills.size() ? stills[std::size_t(logoNumber - 1)] : StreamPlace{};
}

}  // namespace lumvo::codec
