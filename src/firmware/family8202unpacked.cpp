// Writing and reading the unpacked form of 8202-family images.
#include "firmware/family8202unpacked.h"

#include "firmware/littleendian.h"
#include "firmware/zlibbody.h"

#include <algorithm>
#include <zlib.h>

namespace lumvo::firmware::family8202 {

namespace {

// The frame that frameCrcOf hashes is the header bytes before offsets::kSummedFrom. A shorter
// header is zero-padded up to this length.
constexpr std::size_t kHeaderFrame = offsets::kSummedFrom;
// A file ending in fewer leading magic bytes than this is reported as Absent, not Truncated.
constexpr std::size_t kHalfMagic = 4;

// Every refusal in readUnpackedImage goes through here. A refused image carries only its fault,
// with empty views and no slots.
UnpackedImage refused(FirmwareFault fault)
{
    UnpackedImage image;
    image.fault = fault;
    return image;
}

// Continues a running zlib CRC-32 over the bytes. Starting from 0 gives the CRC of the bytes
// alone, and passing a result back in chains several views as if they were one.
std::uint32_t crcAppend(std::uint32_t crc, ByteView bytes)
{
    uLong value = crc;
    for (std::size_t at = 0; at < bytes.size();) {
        // zlib's crc32 takes an unsigned int length, so the view is fed in pieces of at most 1
        // GiB. A 2.5 GiB view, for example, goes as 1, 1 and 0.5 GiB.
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

// Both sum fields are zeroed in the copy, so recomputing either sum leaves this CRC unchanged. Any
// other frame byte, or any byte after E, changes it.
std::uint32_t frameCrcOf(ByteView header, ByteView afterStoredEnd)
{
    std::array<std::uint8_t, kHeaderFrame> frame{};
    // Only the first kHeaderFrame bytes count. A header shorter than that leaves the rest of frame
    // at zero instead of reading past the view.
    std::copy_n(header.begin(), std::min(header.size(), kHeaderFrame), frame.begin());
    writeLe32(frame, offsets::kOuterSum, 0);
    writeLe32(frame, offsets::kInnerSum, 0);
    return crcAppend(crcAppend(0, frame), afterStoredEnd);
}

Bytes makeUnpackedImage(ByteView plain, const Layout& layout, const ModuleTable& table,
                        const std::vector<Bytes>& inflated)
{
    const auto plainEnd = static_cast<std::size_t>(layout.plainEnd);
    const auto storedEnd = static_cast<std::size_t>(layout.storedEnd);
    // Without a module table, T is set to L. The whole plain content then becomes the header area
    // and no module bytes follow it.
    const std::size_t tableOffset = table.found ? table.tableOffset : plainEnd;
    const ByteView afterStoredEnd = plain.subspan(storedEnd);

    Bytes unpacked;
    std::size_t inflatedTotal = 0;
    for (const Bytes& module : inflated)
        inflatedTotal += module.size();
    // plain.size() - tableOffset bounds the stored rooms and the fill, which all come from plain
    // after T. One allocation then holds the content part, the record and the trailer.
    unpacked.reserve(tableOffset + inflatedTotal + afterStoredEnd.size() + (plain.size() - tableOffset) +
                     table.moduleSlots.size() * slotEntry::kSize + trailer::kSize);
    // The content part is plain [0, T), then each module's inflated bytes in table order, then
    // plain from E to its end.
    append(unpacked, plain.first(tableOffset));
    for (const Bytes& module : inflated)
        append(unpacked, module);
    append(unpacked, afterStoredEnd);

    // Everything from here through the trailer is the record. kRecordLength counts it so that the
    // reader can find where the content part ends.
    const std::size_t recordStart = unpacked.size();
    for (const ModuleSlot& slot : table.moduleSlots) {
        std::array<std::uint8_t, slotEntry::kSize> entry{};
        writeLe32(entry, slotEntry::kFlags, slot.raw ? slotEntry::kRawFlag : 0);
        writeLe32(entry, slotEntry::kInflatedLength, slot.inflatedLength);
        writeLe32(entry, slotEntry::kCrc, slot.crc);
        writeLe32(entry, slotEntry::kRoom, static_cast<std::uint32_t>(slot.room));
        writeLe32(entry, slotEntry::kStreamLength, static_cast<std::uint32_t>(slot.streamLength));
        append(unpacked, entry);
    }
    // The raw slot's stored bytes equal its inflated bytes, which are already in the content part.
    // So only the other slots' rooms are copied, followed by the fill [L, E).
    for (const ModuleSlot& slot : table.moduleSlots)
        if (!slot.raw)
            append(unpacked, plain.subspan(slot.offset, slot.room));
    append(unpacked, plain.subspan(plainEnd, storedEnd - plainEnd));
    // The record CRC covers the entries, rooms and fill, but not the trailer written after them.
    const std::uint32_t recordCrc = crc32Of(ByteView(unpacked).subspan(recordStart));

    std::array<std::uint8_t, trailer::kSize> bytes{};
    std::copy(trailer::kMagicBytes.begin(), trailer::kMagicBytes.end(), bytes.begin() + trailer::kMagic);
    writeLe32(bytes, trailer::kRecordLength,
              static_cast<std::uint32_t>(unpacked.size() - recordStart + trailer::kSize));
    writeLe32(bytes, trailer::kVersion, trailer::kCurrentVersion);
    writeLe32(bytes, trailer::kMode, static_cast<std::uint32_t>(layout.mode));
    writeLe32(bytes, trailer::kSlotCount, static_cast<std::uint32_t>(table.moduleSlots.size()));
    writeLe64(bytes, trailer::kFileLength, layout.fileLength);
    writeLe64(bytes, trailer::kPlainEnd, layout.plainEnd);
    writeLe64(bytes, trailer::kStoredEnd, layout.storedEnd);
    writeLe32(bytes, trailer::kTableOffset, static_cast<std::uint32_t>(tableOffset));
    writeLe32(bytes, trailer::kFrameCrc, frameCrcOf(plain, afterStoredEnd));
    writeLe32(bytes, trailer::kRecordCrc, recordCrc);
    // The trailer CRC reads bytes [0, 0x3C), so it must be written after every other trailer
    // field.
    writeLe32(bytes, trailer::kTrailerCrc, crc32Of(ByteView(bytes).first(trailer::kTrailerCrc)));
    append(unpacked, bytes);
    return unpacked;
}

TrailerPresence trailerPresence(ByteView file)
{
    const ByteView magic(trailer::kMagicBytes);
    // The trailer is Whole when the magic starts exactly kSize bytes before the end. A file
    // shorter than kSize cannot hold one.
    if (file.size() >= trailer::kSize && std::equal(magic.begin(), magic.end(), file.end() - trailer::kSize))
        return TrailerPresence::Whole;
    // A cut trailer leaves its magic somewhere in the last 0x3F bytes, or at
    // least its first half at the very end.
    const ByteView tail = file.last(std::min(file.size(), trailer::kSize - 1));
    // The full magic anywhere in the last 0x3F bytes means the trailer lost part of its end.
    if (std::search(tail.begin(), tail.end(), magic.begin(), magic.end()) != tail.end())
        return TrailerPresence::Truncated;
    // This catches a magic cut off by the file's end. A file ending in the magic's first five
    // bytes matches at kept = 5. One ending in only three matches no kept from 4 to 7 and is
    // Absent.
    for (std::size_t kept = kHalfMagic; kept < magic.size(); ++kept)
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
    const ByteView bytes = unpacked.last(trailer::kSize);
    // Version and trailer CRC are checked before any other field is read, so the lengths of a
    // damaged trailer are never used.
    if (readLe32(bytes, trailer::kVersion) != trailer::kCurrentVersion ||
        readLe32(bytes, trailer::kTrailerCrc) != crc32Of(bytes.first(trailer::kTrailerCrc)))
        return refused(FirmwareFault::FamilyTrailerMalformed);

    UnpackedImage image;
    Layout& layout = image.layout;
    const std::uint32_t mode = readLe32(bytes, trailer::kMode);
    const std::size_t recordLength = readLe32(bytes, trailer::kRecordLength);
    const std::size_t slotCount = readLe32(bytes, trailer::kSlotCount);
    layout.fileLength = readLe64(bytes, trailer::kFileLength);
    layout.plainEnd = readLe64(bytes, trailer::kPlainEnd);
    layout.storedEnd = readLe64(bytes, trailer::kStoredEnd);
    image.tableOffset = readLe32(bytes, trailer::kTableOffset);
    image.hasTable = slotCount > 0;
    // L must be even. The ends must run kMarkerEnd <= L <= E <= file length and kMarkerEnd <= T <=
    // L. An image with no slots must have T equal to L, as makeUnpackedImage writes it.
    const bool endsInOrder = layout.plainEnd % 2 == 0 && layout.plainEnd >= offsets::kMarkerEnd &&
                             layout.plainEnd <= layout.storedEnd && layout.storedEnd <= layout.fileLength &&
                             image.tableOffset >= offsets::kMarkerEnd && image.tableOffset <= layout.plainEnd &&
                             (image.hasTable || image.tableOffset == layout.plainEnd);
    // recordLength must hold at least the trailer plus one entry per slot, and it can be no longer
    // than the file. This also keeps the entries within record below.
    if (mode < 1 || mode > kHighestMode || slotCount > kMaximumSlots || !endsInOrder ||
        recordLength < trailer::kSize + slotCount * slotEntry::kSize || recordLength > unpacked.size())
        return refused(FirmwareFault::FamilyTrailerMalformed);
    layout.mode = static_cast<Mode>(mode);
    // The record is the recordLength - kSize bytes just before the trailer.
    const ByteView record = unpacked.subspan(unpacked.size() - recordLength, recordLength - trailer::kSize);
    if (crc32Of(record) != readLe32(bytes, trailer::kRecordCrc))
        return refused(FirmwareFault::FamilyTrailerMalformed);

    // The slots' stored rooms and the fill follow the entries in the record;
    // the inflated modules follow the header area in the content part.
    image.content = unpacked.first(unpacked.size() - recordLength);
    const auto plainEnd = static_cast<std::size_t>(layout.plainEnd);
    const auto storedEnd = static_cast<std::size_t>(layout.storedEnd);
    const std::size_t afterLength = static_cast<std::size_t>(layout.fileLength) - storedEnd;
    if (image.tableOffset > image.content.size())
        return refused(FirmwareFault::FamilyTrailerLengthMismatch);
    // recordAt walks the record past the entries and contentAt walks the content part from T.
    // storedTotal rebuilds the stored layout: T, four bytes per slot, then each room, which must
    // land on L. For example, T = 0x200 with two slots of rooms 0x100 and 0x80 needs L = 0x388.
    std::size_t recordAt = slotCount * slotEntry::kSize;
    std::size_t contentAt = image.tableOffset;
    std::size_t storedTotal = image.hasTable ? image.tableOffset + 4 * slotCount : plainEnd;
    for (std::size_t k = 0; k < slotCount; ++k) {
        const ByteView entry = record.subspan(k * slotEntry::kSize, slotEntry::kSize);
        UnpackedSlot slot;
        const std::uint32_t flags = readLe32(entry, slotEntry::kFlags);
        slot.raw = flags == slotEntry::kRawFlag;
        slot.inflatedLength = readLe32(entry, slotEntry::kInflatedLength);
        slot.crc = readLe32(entry, slotEntry::kCrc);
        const std::size_t room = readLe32(entry, slotEntry::kRoom);
        slot.streamLength = readLe32(entry, slotEntry::kStreamLength);
        // Only bit 0 may be set, and a stream must fit its room. A raw slot is stored as is, so
        // its room, stream length and inflated length must all be equal.
        const bool consistent = (flags & ~slotEntry::kRawFlag) == 0 && slot.streamLength <= room &&
                                (!slot.raw || (room == slot.inflatedLength && slot.streamLength == room));
        // recordAt and contentAt never pass their view's size. Each starts within bounds already
        // checked and grows only by a length just checked to fit, so these subtractions cannot
        // wrap.
        if (!consistent || (!slot.raw && room > record.size() - recordAt))
            return refused(FirmwareFault::FamilyTrailerMalformed);
        // A content part shorter than the modules the record lists.
        if (slot.inflatedLength > image.content.size() - contentAt)
            return refused(FirmwareFault::FamilyTrailerLengthMismatch);
        slot.inflated = image.content.subspan(contentAt, slot.inflatedLength);
        contentAt += slot.inflatedLength;
        // A raw slot takes no record bytes; its stored view is its inflated view in the content
        // part.
        if (slot.raw) {
            slot.stored = slot.inflated;
        } else {
            slot.stored = record.subspan(recordAt, room);
            recordAt += room;
        }
        storedTotal += room;
        image.moduleSlots.push_back(slot);
    }
    // After the loop, the rooms must reach L exactly, and the record bytes left over must be
    // exactly the E - L bytes of fill.
    if (storedTotal != plainEnd || record.size() - recordAt != storedEnd - plainEnd)
        return refused(FirmwareFault::FamilyTrailerMalformed);
    image.fill = record.subspan(recordAt);
    // The content part must end with exactly the file's bytes from E on, no more and no fewer.
    if (image.content.size() != contentAt + afterLength)
        return refused(FirmwareFault::FamilyTrailerLengthMismatch);
    image.headerArea = image.content.first(image.tableOffset);
    image.afterStoredEnd = image.content.subspan(contentAt);
    // The marker and frame CRC are checked last, once every length adds up. A mismatch means the
    // record belongs to other content.
    if (!hasPlainMarker(image.headerArea) ||
        frameCrcOf(image.headerArea, image.afterStoredEnd) != readLe32(bytes, trailer::kFrameCrc))
        return refused(FirmwareFault::FamilyTrailerFrameMismatch);
    return image;
}

}  // namespace lumvo::firmware::family8202
