// Writing and reading the unpacked form of 8202-family images.
#include "firmware/family8202unpacked.h"

#include "firmware/littleendian.h"
#include "firmware/zlibbody.h"

#include <algorithm>
#include <zlib.h>

namespace lumvo::firmware::family8202 {

namespace {

constexpr std::size_t headerFrame = offsets::summedFrom;
constexpr std::size_t halfMagic = 4;

UnpackedImage refused(FirmwareFault fault)
{
    UnpackedImage image;
    image.fault = fault;
    return image;
}

std::uint32_t crcAppend(std::uint32_t crc, ByteView bytes)
{
    uLong value = crc;
    for (std::size_t at = 0; at < bytes.size();) {
        const auto piece = static_cast<uInt>(std::min<std::size_t>(bytes.size() - at, 1u << 30));
        value = crc32(value, bytes.data() + at, piece);
        at += piece;
    }
    return static_cast<std::uint32_t>(value);
}

void append(Bytes& to, ByteView bytes)
{
    to.insert(to.end(), bytes.begin(), bytes.end());
}

}  // namespace

std::uint32_t frameCrcOf(ByteView header, ByteView afterStoredEnd)
{
    std::array<std::uint8_t, headerFrame> frame{};
    std::copy_n(header.begin(), std::min(header.size(), headerFrame), frame.begin());
    writeLe32(frame, offsets::outerSum, 0);
    writeLe32(frame, offsets::innerSum, 0);
    return crcAppend(crcAppend(0, frame), afterStoredEnd);
}

Bytes makeUnpackedImage(ByteView plain, const Layout& layout, const ModuleTable& table,
                        const std::vector<Bytes>& inflated)
{
    const auto plainEnd = static_cast<std::size_t>(layout.plainEnd);
    const auto storedEnd = static_cast<std::size_t>(layout.storedEnd);
    const std::size_t tableOffset = table.found ? table.tableOffset : plainEnd;
    const ByteView afterStoredEnd = plain.subspan(storedEnd);

    Bytes unpacked;
    std::size_t inflatedTotal = 0;
    for (const Bytes& module : inflated)
        inflatedTotal += module.size();
    unpacked.reserve(tableOffset + inflatedTotal + afterStoredEnd.size() + (plain.size() - tableOffset) +
                     table.moduleSlots.size() * slotEntry::size + trailer::size);
    append(unpacked, plain.first(tableOffset));
    for (const Bytes& module : inflated)
        append(unpacked, module);
    append(unpacked, afterStoredEnd);

    const std::size_t recordStart = unpacked.size();
    for (const ModuleSlot& slot : table.moduleSlots) {
        std::array<std::uint8_t, slotEntry::size> entry{};
        writeLe32(entry, slotEntry::flags, slot.raw ? slotEntry::rawFlag : 0);
        writeLe32(entry, slotEntry::inflatedLength, slot.inflatedLength);
        writeLe32(entry, slotEntry::crc, slot.crc);
        writeLe32(entry, slotEntry::room, static_cast<std::uint32_t>(slot.room));
        writeLe32(entry, slotEntry::streamLength, static_cast<std::uint32_t>(slot.streamLength));
        append(unpacked, entry);
    }
    for (const ModuleSlot& slot : table.moduleSlots)
        if (!slot.raw)
            append(unpacked, plain.subspan(slot.offset, slot.room));
    append(unpacked, plain.subspan(plainEnd, storedEnd - plainEnd));
    const std::uint32_t recordCrc = crc32Of(ByteView(unpacked).subspan(recordStart));

    std::array<std::uint8_t, trailer::size> bytes{};
    std::copy(trailer::magicBytes.begin(), trailer::magicBytes.end(), bytes.begin() + trailer::magic);
    writeLe32(bytes, trailer::recordLength, static_cast<std::uint32_t>(unpacked.size() - recordStart + trailer::size));
    writeLe32(bytes, trailer::version, trailer::currentVersion);
    writeLe32(bytes, trailer::mode, static_cast<std::uint32_t>(layout.mode));
    writeLe32(bytes, trailer::slotCount, static_cast<std::uint32_t>(table.moduleSlots.size()));
    writeLe64(bytes, trailer::fileLength, layout.fileLength);
    writeLe64(bytes, trailer::plainEnd, layout.plainEnd);
    writeLe64(bytes, trailer::storedEnd, layout.storedEnd);
    writeLe32(bytes, trailer::tableOffset, static_cast<std::uint32_t>(tableOffset));
    writeLe32(bytes, trailer::frameCrc, frameCrcOf(plain, afterStoredEnd));
    writeLe32(bytes, trailer::recordCrc, recordCrc);
    writeLe32(bytes, trailer::trailerCrc, crc32Of(ByteView(bytes).first(trailer::trailerCrc)));
    append(unpacked, bytes);
    return unpacked;
}

TrailerPresence trailerPresence(ByteView file)
{
    const ByteView magic(trailer::magicBytes);
    if (file.size() >= trailer::size && std::equal(magic.begin(), magic.end(), file.end() - trailer::size))
        return TrailerPresence::Whole;
    // A cut trailer leaves its magic somewhere in the last 0x3F bytes, or at
    // least its first half at the very end.
    const ByteView tail = file.last(std::min(file.size(), trailer::size - 1));
    if (std::search(tail.begin(), tail.end(), magic.begin(), magic.end()) != tail.end())
        return TrailerPresence::Truncated;
    for (std::size_t kept = halfMagic; kept < magic.size(); ++kept)
        if (tail.size() >= kept && std::equal(magic.begin(), magic.begin() + kept, tail.end() - kept))
            return TrailerPresence::Truncated;
    return TrailerPresence::Absent;
}

UnpackedImage readUnpackedImage(ByteView unpacked)
{
    switch (trailerPresence(unpacked)) {
    case TrailerPresence::Absent:
        return refused(FirmwareFault::FamilyTrailerMissing);
    case TrailerPresence::Truncated:
        return refused(FirmwareFault::FamilyTrailerTruncated);
    case TrailerPresence::Whole:
        break;
    }
    const ByteView bytes = unpacked.last(trailer::size);
    if (readLe32(bytes, trailer::version) != trailer::currentVersion ||
        readLe32(bytes, trailer::trailerCrc) != crc32Of(bytes.first(trailer::trailerCrc)))
        return refused(FirmwareFault::FamilyTrailerMalformed);

    UnpackedImage image;
    Layout& layout = image.layout;
    const std::uint32_t mode = readLe32(bytes, trailer::mode);
    const std::size_t recordLength = readLe32(bytes, trailer::recordLength);
    const std::size_t slotCount = readLe32(bytes, trailer::slotCount);
    layout.fileLength = readLe64(bytes, trailer::fileLength);
    layout.plainEnd = readLe64(bytes, trailer::plainEnd);
    layout.storedEnd = readLe64(bytes, trailer::storedEnd);
    image.tableOffset = readLe32(bytes, trailer::tableOffset);
    image.hasTable = slotCount > 0;
    const bool endsInOrder = layout.plainEnd % 2 == 0 && layout.plainEnd >= offsets::markerEnd &&
                             layout.plainEnd <= layout.storedEnd && layout.storedEnd <= layout.fileLength &&
                             image.tableOffset >= offsets::markerEnd && image.tableOffset <= layout.plainEnd &&
                             (image.hasTable || image.tableOffset == layout.plainEnd);
    if (mode < 1 || mode > highestMode || slotCount > maximumSlots || !endsInOrder ||
        recordLength < trailer::size + slotCount * slotEntry::size || recordLength > unpacked.size())
        return refused(FirmwareFault::FamilyTrailerMalformed);
    layout.mode = static_cast<Mode>(mode);
    const ByteView record = unpacked.subspan(unpacked.size() - recordLength, recordLength - trailer::size);
    if (crc32Of(record) != readLe32(bytes, trailer::recordCrc))
        return refused(FirmwareFault::FamilyTrailerMalformed);

    // The slots' stored rooms and the fill follow the entries in the record;
    // the inflated modules follow the header area in the content part.
    image.content = unpacked.first(unpacked.size() - recordLength);
    const auto plainEnd = static_cast<std::size_t>(layout.plainEnd);
    const auto storedEnd = static_cast<std::size_t>(layout.storedEnd);
    const std::size_t afterLength = static_cast<std::size_t>(layout.fileLength) - storedEnd;
    if (image.tableOffset > image.content.size())
        return refused(FirmwareFault::FamilyTrailerLengthMismatch);
    std::size_t recordAt = slotCount * slotEntry::size;
    std::size_t contentAt = image.tableOffset;
    std::size_t storedTotal = image.hasTable ? image.tableOffset + 4 * slotCount : plainEnd;
    for (std::size_t k = 0; k < slotCount; ++k) {
        const ByteView entry = record.subspan(k * slotEntry::size, slotEntry::size);
        UnpackedSlot slot;
        const std::uint32_t flags = readLe32(entry, slotEntry::flags);
        slot.raw = flags == slotEntry::rawFlag;
        slot.inflatedLength = readLe32(entry, slotEntry::inflatedLength);
        slot.crc = readLe32(entry, slotEntry::crc);
        const std::size_t room = readLe32(entry, slotEntry::room);
        slot.streamLength = readLe32(entry, slotEntry::streamLength);
        const bool consistent = (flags & ~slotEntry::rawFlag) == 0 && slot.streamLength <= room &&
                                (!slot.raw || (room == slot.inflatedLength && slot.streamLength == room));
        if (!consistent || (!slot.raw && room > record.size() - recordAt))
            return refused(FirmwareFault::FamilyTrailerMalformed);
        // A content part shorter than the modules the record lists.
        if (slot.inflatedLength > image.content.size() - contentAt)
            return refused(FirmwareFault::FamilyTrailerLengthMismatch);
        slot.inflated = image.content.subspan(contentAt, slot.inflatedLength);
        contentAt += slot.inflatedLength;
        if (slot.raw) {
            slot.stored = slot.inflated;
        } else {
            slot.stored = record.subspan(recordAt, room);
            recordAt += room;
        }
        storedTotal += room;
        image.moduleSlots.push_back(slot);
    }
    if (storedTotal != plainEnd || record.size() - recordAt != storedEnd - plainEnd)
        return refused(FirmwareFault::FamilyTrailerMalformed);
    image.fill = record.subspan(recordAt);
    if (image.content.size() != contentAt + afterLength)
        return refused(FirmwareFault::FamilyTrailerLengthMismatch);
    image.headerArea = image.content.first(image.tableOffset);
    image.afterStoredEnd = image.content.subspan(contentAt);
    if (!hasPlainMarker(image.headerArea) ||
        frameCrcOf(image.headerArea, image.afterStoredEnd) != readLe32(bytes, trailer::frameCrc))
        return refused(FirmwareFault::FamilyTrailerFrameMismatch);
    return image;
}

}  // namespace lumvo::firmware::family8202
