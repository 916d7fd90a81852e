// Stored and plain forms of the 8202-family image. The reader trusts nothing
// it cannot check: the stored end must reproduce the outer sum, the
// transformed area must end where the writer's zero bytes begin, and the
// plain content must reproduce the inner sum.
#include "firmware/family8202image.h"

#include "firmware/littleendian.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

namespace lumvo::firmware::family8202 {

namespace {

// Mode 3's key: sixteen groups of eight bytes, each four copies of a then
// four copies of b; b is always a less 4.
constexpr std::array<std::uint8_t, 16> keyGroupFirst{0xE5, 0xE5, 0xF5, 0xF5, 0xE5, 0xE5, 0xF5, 0xF5,
                                                     0xA5, 0xA5, 0xB5, 0xB5, 0xA5, 0xA5, 0xB5, 0xB5};

constexpr std::array<std::uint8_t, blockSize> makeKey()
{
    std::array<std::uint8_t, blockSize> key{};
    for (std::size_t i = 0; i < blockSize; ++i) {
        const std::uint8_t first = keyGroupFirst[i / 8];
        key[i] = i % 8 < 4 ? first : static_cast<std::uint8_t>(first - 4);
    }
    return key;
}

constexpr std::array<std::uint8_t, blockSize> keyedMask = makeKey();

constexpr std::uint64_t roundUp(std::uint64_t value, std::uint64_t grid)
{
    return (value + grid - 1) / grid * grid;
}

// Index one past the last byte in [from, to) that differs from filler; from
// when every byte equals it.
std::size_t endOfBytesOtherThan(ByteView bytes, std::size_t from, std::size_t to, std::uint8_t filler)
{
    std::size_t end = to;
    while (end > from && bytes[end - 1] == filler)
        --end;
    return end;
}

std::uint32_t wordAt(ByteView bytes, std::size_t at)
{
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8;
}

StoredReading refused(FirmwareFault fault)
{
    StoredReading reading;
    reading.fault = fault;
    return reading;
}

}  // namespace

std::vector<Mode> markedModes(ByteView file)
{
    std::vector<Mode> modes;
    if (file.size() < offsets::markerEnd)
        return modes;
    if (readLe32(file, offsets::reservedArea) == plainMarker)
        modes.push_back(Mode::Plain);
    if (readLe32(file, offsets::mode2Marker) == scrambledMarker)
        modes.push_back(Mode::Swapped);
    if (readLe32(file, offsets::reservedArea) == scrambledMarker)
        modes.push_back(Mode::Keyed);
    return modes;
}

Mode modeOf(ByteView file)
{
    const std::vector<Mode> modes = markedModes(file);
    return modes.empty() ? Mode::None : modes.front();
}

bool hasPlainMarker(ByteView image)
{
    return image.size() >= offsets::markerEnd && readLe32(image, offsets::reservedArea) == plainMarker;
}

std::uint32_t wordSum(ByteView bytes, std::size_t from, std::size_t to)
{
    std::uint32_t sum = 0;
    std::size_t at = from;
    if constexpr (std::endian::native == std::endian::little) {
        // Eight bytes at a time: words 0 and 2 and words 1 and 3 of each
        // chunk go into the two 32-bit lanes of one accumulator. A lane gains
        // at most 2 * 0xFFFF per chunk, so it is folded into the sum well
        // before it could carry into its neighbour.
        constexpr std::uint64_t lanes = 0x0000FFFF0000FFFFull;
        constexpr std::size_t chunksPerFold = 16384;
        while (at + 8 <= to) {
            std::uint64_t accumulator = 0;
            for (std::size_t chunk = 0; chunk < chunksPerFold && at + 8 <= to; ++chunk, at += 8) {
                std::uint64_t word4 = 0;
                std::memcpy(&word4, bytes.data() + at, sizeof word4);
                accumulator += (word4 & lanes) + ((word4 >> 16) & lanes);
            }
            sum += static_cast<std::uint32_t>(accumulator) + static_cast<std::uint32_t>(accumulator >> 32);
        }
    }
    for (; at + 1 < to; at += 2)
        sum += wordAt(bytes, at);
    return sum;
}

std::uint64_t transformEndFor(std::uint64_t plainEnd)
{
    return roundUp(plainEnd, groupSize);
}

void applyTransform(std::span<std::uint8_t> image, std::size_t transformEnd, Mode mode)
{
    const std::size_t end = std::min(transformEnd, image.size());
    if (end <= offsets::transformStart)
        return;
    switch (mode) {
    case Mode::None:
    case Mode::Plain:
        return;
    case Mode::Swapped:
        // Byte i moving to i XOR 0x14 keeps its place inside its 4-byte unit
        // and moves the unit k of its 0x20-byte group to k XOR 5, so each
        // group is handled alone, and an area cut on that grid is whole.
        for (std::size_t group = offsets::transformStart; group + groupSize <= end; group += groupSize) {
            std::array<std::uint32_t, 8> units{};
            std::memcpy(units.data(), image.data() + group, groupSize);
            std::array<std::uint32_t, 8> moved{};
            for (std::size_t k = 0; k < units.size(); ++k)
                moved[k ^ 5] = units[k] ^ 0xA5A5A5A5u;
            std::memcpy(image.data() + group, moved.data(), groupSize);
        }
        return;
    case Mode::Keyed:
        for (std::size_t block = offsets::transformStart; block < end; block += blockSize) {
            const std::size_t length = std::min(blockSize, end - block);
            std::uint8_t* bytes = image.data() + block;
            for (std::size_t i = 0; i < length; ++i)
                bytes[i] ^= keyedMask[i];
        }
        return;
    }
}

std::uint64_t plainEndOf(ByteView plain, std::uint64_t transformEnd)
{
    const std::size_t end = static_cast<std::size_t>(std::min<std::uint64_t>(transformEnd, plain.size()));
    return roundUp(endOfBytesOtherThan(plain, offsets::summedFrom, end, 0x00), 2);
}

StoredReading readStoredImage(ByteView file, Mode mode, const std::uint32_t* outerSumOverride)
{
    if (mode == Mode::None)
        return refused(FirmwareFault::FamilyLayoutUnknown);
    const std::size_t fileLength = file.size();
    if (fileLength < offsets::minimumContent)
        return refused(FirmwareFault::FamilyContentTooShort);

    // The stored end starts as the last byte that is not flash padding,
    // rounded up to the 0x400 grid, and is shortened word by word until the
    // running sum equals the outer sum.
    const std::size_t unpadded = endOfBytesOtherThan(file, 0, fileLength, 0xFF);
    const std::uint64_t firstGuess = std::max<std::uint64_t>(roundUp(unpadded, storedEndGrid), offsets::minimumContent);
    if (firstGuess > fileLength)
        return refused(FirmwareFault::FamilyContentPastFileEnd);
    std::size_t storedEnd = static_cast<std::size_t>(firstGuess);
    std::uint32_t sum = wordSum(file, offsets::summedFrom, storedEnd);
    const std::uint32_t outerSum = outerSumOverride ? *outerSumOverride : readLe32(file, offsets::outerSum);
    if (!outerSumOverride) {
        while (sum != outerSum && storedEnd > offsets::minimumContent) {
            storedEnd -= 2;
            sum -= wordAt(file, storedEnd);
        }
    }
    if (sum != outerSum)
        return refused(FirmwareFault::FamilyOuterSumMismatch);

    // The writer leaves zero bytes behind the transformed area, while every
    // transformed zero byte is non-zero in modes 2 and 3: the last non-zero
    // stored byte marks the area's last 0x20-byte group.
    const std::size_t transformEnd = static_cast<std::size_t>(
        roundUp(endOfBytesOtherThan(file, offsets::transformStart, storedEnd, 0x00), groupSize));
    if (transformEnd > storedEnd)
        return refused(FirmwareFault::FamilyLayoutUnknown);

    StoredReading reading;
    reading.plain.reserve(file.size() + plainFormSlack);
    reading.plain.assign(file.begin(), file.end());
    applyTransform(reading.plain, transformEnd, mode);
    const auto plainEnd = static_cast<std::size_t>(plainEndOf(reading.plain, transformEnd));
    // A last group that is all zero in the plain form would not have been
    // transformed by the writer: the stored bytes contradict the layout.
    if (transformEndFor(plainEnd) != transformEnd)
        return refused(FirmwareFault::FamilyLayoutUnknown);
    if (plainEnd < offsets::minimumContent)
        return refused(FirmwareFault::FamilyContentTooShort);
    if (wordSum(reading.plain, offsets::summedFrom, plainEnd) != readLe32(reading.plain, offsets::innerSum))
        return refused(FirmwareFault::FamilyInnerSumMismatch);

    reading.layout = Layout{mode, fileLength, plainEnd, transformEnd, storedEnd};
    return reading;
}

StoredReading readStoredImage(ByteView file, const std::uint32_t* outerSumOverride)
{
    const std::vector<Mode> modes = markedModes(file);
    if (modes.empty())
        return refused(FirmwareFault::FamilyLayoutUnknown);
    StoredReading first = readStoredImage(file, modes.front(), outerSumOverride);
    for (std::size_t i = 1; i < modes.size() && first.fault != FirmwareFault::None; ++i) {
        StoredReading other = readStoredImage(file, modes[i], outerSumOverride);
        if (other.fault == FirmwareFault::None)
            return other;
    }
    return first;
}

Bytes storeImage(ByteView plain, const Layout& layout)
{
    Bytes stored(plain.begin(), plain.end());
    writeLe32(stored, offsets::innerSum,
              wordSum(plain, offsets::summedFrom, static_cast<std::size_t>(layout.plainEnd)));
    applyTransform(stored, static_cast<std::size_t>(layout.transformEnd), layout.mode);
    writeLe32(stored, offsets::outerSum,
              wordSum(stored, offsets::summedFrom, static_cast<std::size_t>(layout.storedEnd)));
    return stored;
}

}  // namespace lumvo::firmware::family8202
