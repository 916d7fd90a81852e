// The 8202-family firmware image as the players store it: recognising the
// stored form and its mode, the transform between stored and plain form, the
// 16-bit word sum behind both checksums, and finding the content ends back
// from an image's own bytes.
#pragma once

#include "firmware/containerheader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumvo::firmware::family8202 {

namespace offsets {
inline constexpr std::size_t kVersionText = 0x18;  // 8 ASCII bytes, plain form
inline constexpr std::size_t kVersionLength = 8;
inline constexpr std::size_t kOuterSum = 0x20;         // u32, stored form, never transformed
inline constexpr std::size_t kKeyedStart = 0x28;       // modes 3 and 4 transform from here
inline constexpr std::size_t kSwappedStart = 0x40;     // mode 2 transforms 0x20-byte blocks from here
inline constexpr std::size_t kInnerSum = 0x40;         // u32, plain form
inline constexpr std::size_t kSummedFrom = 0x50;       // both sums start here
inline constexpr std::size_t kSwappedMarker = 0x68;    // u32 0xA5A5A5A5 in mode 2
inline constexpr std::size_t kModeMarker = 0x70;       // u32: 0 plain, 0xF5F5F5F5 mode 3, 0xB1B1B1B1 mode 4
inline constexpr std::size_t kCustomerText = 0xB0;     // ASCII, plain form, up to the first zero byte
inline constexpr std::size_t kCustomerLength = 0x50;   // at most this long (up to `reserved area`)
inline constexpr std::size_t kReservedArea = 0x100;    // `rese` in the plain form
inline constexpr std::size_t kMarkerEnd = 0x104;       // a file shorter than this has no marker
inline constexpr std::size_t kMinimumContent = 0x400;  // the stored end is never below this
}  // namespace offsets

inline constexpr std::size_t kSwapBlock = 0x20;            // mode 2's block; the plain end rounds up to it
inline constexpr std::size_t kStoredEndGrid = 0x400;       // the stored content ends on this grid
inline constexpr std::size_t kPlainEndSearch = 0x400;      // L lies at most this far below E
inline constexpr std::uint32_t kPlainMarker = 0x65736572;  // "rese" read little-endian
inline constexpr std::uint32_t kSwappedMarkerValue = 0xA5A5A5A5;
inline constexpr std::uint32_t kKeyedMarkerValue = 0xF5F5F5F5;
inline constexpr std::uint32_t kLongKeyedMarkerValue = 0xB1B1B1B1;

// Mode 0 means "not an 8202-family stored image".
enum class Mode : std::uint32_t {
    None = 0,
    Plain = 1,      // nothing transformed
    Swapped = 2,    // 0x20-byte blocks from 0x40: XOR 0xA5, byte i to i XOR 0x14
    Keyed = 3,      // bytes from 0x28: XOR a 0x80-byte key by file offset
    LongKeyed = 4,  // bytes from 0x28: XOR a 0x200-byte key by file offset
};

inline constexpr std::uint32_t kHighestMode = 4;

// Every mode whose marker field the stored image shows, in the order 2, 3, 4,
// 1. Only one can hold, but a damaged image may show none or the plain form's
// marker beside another; the sums and `rese` in the plain form decide.
std::vector<Mode> markedModes(ByteView file);

// The first of markedModes, None when there is none.
Mode modeOf(ByteView file);

// True when the plain form's marker `rese` sits at 0x100.
bool hasPlainMarker(ByteView image);

// The unsigned 16-bit little-endian words of bytes [from, to) added into a
// wrapping 32-bit total; an odd last byte is left out.
std::uint32_t wordSum(ByteView bytes, std::size_t from, std::size_t to);

// Where an image's content ends. The fill between L and E is kept as it is
// stored (the transform never touches it); everything from E on is the
// file's own, kept verbatim too.
struct Layout {
    Mode mode = Mode::None;
    std::uint64_t fileLength = 0;
    std::uint64_t plainEnd = 0;   // L: end of the plain content, even
    std::uint64_t storedEnd = 0;  // E: end of the stored content, the outer sum's end
};

// One past the last byte the mode transforms for a plain end L: L itself for
// modes 3 and 4, L rounded up to mode 2's block, 0 for the plain mode.
std::uint64_t transformEndFor(Mode mode, std::uint64_t plainEnd);

// E for a plain end L: L rounded up to 0x20, then to 0x400.
std::uint64_t storedEndFor(std::uint64_t plainEnd);

// Applies the mode's transform in place to the bytes a plain end L covers.
// Each mode is its own inverse, so the same call turns a plain form into a
// stored one and back.
void applyTransform(std::span<std::uint8_t> image, std::uint64_t plainEnd, Mode mode);

struct StoredReading {
    FirmwareFault fault = FirmwareFault::None;
    Layout layout;
    Bytes plain;  // the plain form, as long as the file; empty on a fault
};

// Reads a stored image in a known mode, as the players' own readers do:
// the stored end from the outer sum, the plain end from the inner sum (at
// most 0x400 bytes below it), the transform undone below it, `rese` checked.
// When outerSumOverride is set it stands in for the sum at 0x20 and the
// stored end is not shortened (used to work out a missing outer sum).
StoredReading readStoredImage(ByteView file, Mode mode, const std::uint32_t* outerSumOverride = nullptr);

// Reads a stored image in the first marked mode that checks out; when none
// does, the fault of the first marked mode.
StoredReading readStoredImage(ByteView file, const std::uint32_t* outerSumOverride = nullptr);

// The stored form of a plain image with a known layout: the inner sum written
// at 0x40, the transform applied, the outer sum written at 0x20. Bytes past
// the transformed area are copied unchanged.
Bytes storeImage(ByteView plain, const Layout& layout);

}  // namespace lumvo::firmware::family8202
