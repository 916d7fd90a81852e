// The unpacked form lib02L.dll writes for an 8202-family image. Its content
// part is what the logo search and the replacement see: the plain header area
// (everything before the module table), every module inflated in table order
// (the raw slot as it is), and the bytes after the stored content end E. A
// layout record follows it with what packing needs to rebuild the stored form
// byte for byte: the mode and ends, every slot's stored bytes, CRC and
// inflated length, and the fill between L and E. The record ends with a fixed
// 0x40-byte trailer whose magic sits 0x40 bytes before the end of the file.
#pragma once

#include "firmware/family8202image.h"
#include "firmware/family8202modules.h"

#include <array>

namespace lumvo::firmware::family8202 {

namespace trailer {
inline constexpr std::size_t kMagic = 0x00;         // 8 bytes, "LVFW8202"
inline constexpr std::size_t kRecordLength = 0x08;  // u32, the whole record with this trailer
inline constexpr std::size_t kVersion = 0x0C;       // u32, 2
inline constexpr std::size_t kMode = 0x10;          // u32, 1 to 4
inline constexpr std::size_t kSlotCount = 0x14;     // u32, 0 when the image has no module table
inline constexpr std::size_t kFileLength = 0x18;    // u64, length of the stored file
inline constexpr std::size_t kPlainEnd = 0x20;      // u64, L
inline constexpr std::size_t kStoredEnd = 0x28;     // u64, E
inline constexpr std::size_t kTableOffset = 0x30;   // u32, T (L when there is no table)
inline constexpr std::size_t kFrameCrc = 0x34;      // u32, CRC-32 of the frame (below)
inline constexpr std::size_t kRecordCrc = 0x38;     // u32, CRC-32 of the record before this trailer
inline constexpr std::size_t kTrailerCrc = 0x3C;    // u32, CRC-32 of trailer bytes [0, 0x3C)
inline constexpr std::size_t kSize = 0x40;
inline constexpr std::uint32_t kCurrentVersion = 2;
inline constexpr std::array<std::uint8_t, 8> kMagicBytes{'L', 'V', 'F', 'W', '8', '2', '0', '2'};
}  // namespace trailer

// One slot's entry in the record, in table order.
namespace slotEntry {
inline constexpr std::size_t kFlags = 0x00;           // u32, bit 0: the raw slot
inline constexpr std::size_t kInflatedLength = 0x04;  // u32
inline constexpr std::size_t kCrc = 0x08;             // u32, of the inflated bytes
inline constexpr std::size_t kRoom = 0x0C;            // u32, stored bytes up to the next slot
inline constexpr std::size_t kStreamLength = 0x10;    // u32, stream and trailer within the room
inline constexpr std::size_t kSize = 0x14;
inline constexpr std::uint32_t kRawFlag = 1;
}  // namespace slotEntry

// The CRC-32 of the header's first 0x50 bytes with both sum fields counted as
// zero, then the bytes after E: what ties a record to the content in front
// of it, beside the lengths.
std::uint32_t frameCrcOf(ByteView header, ByteView afterStoredEnd);

// The unpacked form of a stored image read with its module table.
Bytes makeUnpackedImage(ByteView plain, const Layout& layout, const ModuleTable& table,
                        const std::vector<Bytes>& inflated);

enum class TrailerPresence {
    Absent,     // the file does not end with a trailer
    Whole,      // the magic sits 0x40 bytes before the end
    Truncated,  // the magic (or its first half) shows nearer the end: the trailer was cut
};

TrailerPresence trailerPresence(ByteView file);

struct UnpackedSlot {
    bool raw = false;
    std::uint32_t inflatedLength = 0;
    std::uint32_t crc = 0;
    std::size_t streamLength = 0;
    ByteView inflated;  // in the content part
    ByteView stored;    // the stored room, from the record (a raw slot's: its inflated bytes)
};

struct UnpackedImage {
    FirmwareFault fault = FirmwareFault::None;
    Layout layout;
    std::size_t tableOffset = 0;
    bool hasTable = false;
    std::vector<UnpackedSlot> moduleSlots;
    ByteView content;         // the content part
    ByteView headerArea;      // content [0, T)
    ByteView afterStoredEnd;  // the stored file's bytes from E on
    ByteView fill;            // the stored bytes between L and E
    std::size_t modulesEnd() const { return content.size() - afterStoredEnd.size(); }
};

// Reads and checks an unpacked image: a whole, well-formed trailer and
// record whose lengths add up to the file, the plain marker, and a frame CRC
// that ties the record to this content.
UnpackedImage readUnpackedImage(ByteView unpacked);

}  // namespace lumvo::firmware::family8202
