// The 8202-family firmware image as the players store it: recognising the
// stored form and its mode, the block transform between stored and plain
// form, the 16-bit word sum behind both checksums, and finding the content
// ends back from an image's own bytes.
#pragma once

#include "firmware/containerheader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumvo::firmware::family8202 {

namespace offsets {
inline constexpr std::size_t outerSum = 0x20;         // u32, stored form, never transformed
inline constexpr std::size_t transformStart = 0x40;   // first transformed byte
inline constexpr std::size_t innerSum = 0x40;         // u32, plain form
inline constexpr std::size_t summedFrom = 0x50;       // both sums start here
inline constexpr std::size_t reservedArea = 0x100;    // `rese` in the plain form
inline constexpr std::size_t mode2Marker = 0x114;     // where mode 2 shows its marker
inline constexpr std::size_t markerEnd = 0x118;       // a file shorter than this has no marker
inline constexpr std::size_t minimumContent = 0x400;  // shorter content is refused
}  // namespace offsets

inline constexpr std::size_t blockSize = 0x80;
inline constexpr std::size_t groupSize = 0x20;                // the transformed area ends on this grid
inline constexpr std::size_t storedEndGrid = 0x400;           // the stored content ends on this grid
inline constexpr std::uint32_t plainMarker = 0x65736572;      // "rese" read little-endian
inline constexpr std::uint32_t scrambledMarker = 0xC0D6C0D7;  // "rese" seen through modes 2 and 3

// Mode 0 means "not an 8202-family stored image".
enum class Mode : std::uint32_t { None = 0, Plain = 1, Swapped = 2, Keyed = 3 };

// The mode a stored image announces by its markers; None when it shows none.
// When the bytes show more than one marker, the first of modes 1, 2, 3.
Mode modeOf(ByteView file);

// Every mode whose marker the stored image shows, in the order 1, 2, 3. A
// plain form's bytes at 0x114 can happen to look like a marker through the
// transform, so one image may show two; only the sums can tell them apart.
std::vector<Mode> markedModes(ByteView file);

// True when the plain form's marker `rese` sits at 0x100.
bool hasPlainMarker(ByteView image);

// The unsigned 16-bit little-endian words of bytes [from, to) added into a
// wrapping 32-bit total; an odd last byte is left out.
std::uint32_t wordSum(ByteView bytes, std::size_t from, std::size_t to);

// Applies the mode's block transform in place to bytes [0x40, transformEnd);
// transformEnd lies on the 0x20 grid. Each mode is its own inverse, so the
// same call turns a plain form into a stored one and back.
void applyTransform(std::span<std::uint8_t> image, std::size_t transformEnd, Mode mode);

// Where an image's content ends. In the plain form bytes [plainEnd,
// transformEnd) are zero; in the stored form bytes [transformEnd, storedEnd)
// are zero and everything from storedEnd on is the file's padding.
struct Layout {
    Mode mode = Mode::None;
    std::uint64_t fileLength = 0;
    std::uint64_t plainEnd = 0;      // L: end of the plain content, even
    std::uint64_t transformEnd = 0;  // L rounded up to 0x20: end of the transformed area
    std::uint64_t storedEnd = 0;     // E: end of the stored content, the outer sum's end
};

// L rounded up to the 0x20 grid.
std::uint64_t transformEndFor(std::uint64_t plainEnd);

// The plain content end the image's bytes show: one past the last non-zero
// byte of plain [0x50, transformEnd), rounded up to an even offset. Zero
// bytes at the very end of the content cannot be told from the writer's
// padding, so L is known up to them (the sums do not see them either).
std::uint64_t plainEndOf(ByteView plain, std::uint64_t transformEnd);

// Room left behind a plain form read from a stored image, so the unpacked
// image's trailer can be appended without moving 16 MiB again.
inline constexpr std::size_t plainFormSlack = 0x40;

struct StoredReading {
    FirmwareFault fault = FirmwareFault::None;
    Layout layout;
    Bytes plain;  // the plain form, as long as the file (capacity plainFormSlack more); empty on a fault
};

// Reads a stored image whose mode is known: finds the stored end from the
// outer sum, the transformed area from the zero bytes the writer leaves
// behind it, undoes the transform and checks the inner sum. When
// outerSumOverride is set it stands in for the sum at 0x20 and the stored
// end is not shortened (used to work out a missing outer sum).
StoredReading readStoredImage(ByteView file, Mode mode, const std::uint32_t* outerSumOverride = nullptr);

// Reads a stored image in the first marked mode that checks out; when none
// does, the fault of the first marked mode.
StoredReading readStoredImage(ByteView file, const std::uint32_t* outerSumOverride = nullptr);

// The stored form of a plain image with a known layout: the inner sum written
// at 0x40, the transform applied, the outer sum written at 0x20. Bytes from
// the transformed area's end on are copied unchanged.
Bytes storeImage(ByteView plain, const Layout& layout);

}  // namespace lumvo::firmware::family8202
