// The layout trailer Lumvo appends to an unpacked 8202-family image. The
// plain form cannot show which mode or which content ends it came from, so
// lib02L.dll carries them here from unpacking to packing, together with a
// CRC-32 of the bytes a logo change never touches, which ties the trailer to
// its own image.
#pragma once

#include "firmware/family8202image.h"

#include <array>

namespace lumvo::firmware::family8202 {

namespace trailer {
inline constexpr std::size_t magic = 0x00;       // 8 bytes, "LVFW8202"
inline constexpr std::size_t length = 0x08;      // u32, 0x40
inline constexpr std::size_t version = 0x0C;     // u32, 1
inline constexpr std::size_t mode = 0x10;        // u32, 1, 2 or 3
inline constexpr std::size_t reserved1 = 0x14;   // u32, 0
inline constexpr std::size_t fileLength = 0x18;  // u64, length of the stored file = of the plain form
inline constexpr std::size_t plainEnd = 0x20;    // u64, L
inline constexpr std::size_t storedEnd = 0x28;   // u64, E
inline constexpr std::size_t frameCrc = 0x30;    // u32, CRC-32 of the image's frame (below)
inline constexpr std::size_t reserved2 = 0x34;   // 8 bytes, 0
inline constexpr std::size_t trailerCrc = 0x3C;  // u32, CRC-32 of trailer bytes [0, 0x3C)
inline constexpr std::size_t size = 0x40;
static_assert(size <= plainFormSlack);
inline constexpr std::uint32_t currentVersion = 1;
inline constexpr std::array<std::uint8_t, 8> magicBytes{'L', 'V', 'F', 'W', '8', '2', '0', '2'};
}  // namespace trailer

// The CRC-32 of the bytes of a plain image that a logo change leaves alone:
// the header [0, 0x50) with both sum fields counted as zero, then everything
// from the plain content end L to the end of the image (the zero bytes after
// the content and the file's padding).
std::uint32_t frameCrcOf(ByteView plain, std::uint64_t plainEnd);

std::array<std::uint8_t, trailer::size> makeTrailer(ByteView plain, const Layout& layout);

enum class TrailerPresence {
    Absent,     // the file does not end with a trailer
    Whole,      // the magic sits 0x40 bytes before the end
    Truncated,  // the magic (or its first half) shows nearer the end: the trailer was cut
};

TrailerPresence trailerPresence(ByteView file);

struct CarriedImage {
    FirmwareFault fault = FirmwareFault::None;
    Layout layout;
    ByteView plain;  // the image without its trailer
};

// Reads the trailer of an unpacked image and checks that it belongs to the
// plain image in front of it: well-formed trailer, consistent ends, the same
// length, the plain marker, the same frame CRC, and a content end L that the
// plain bytes show too.
CarriedImage readCarriedImage(ByteView unpacked);

}  // namespace lumvo::firmware::family8202
